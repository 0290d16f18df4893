// The shift the viewer shows: loading the three files of a shift, the lists, the group rows found
// through the key order, and the week texts of a teacher and of a group, also over damaged files.

#include "editor/results/TurnoConsultado.h"
#include "model/ClaveGrupo.h"
#include "model/Turno.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/RegistrosPrueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <vector>

namespace tavisco::results {
namespace {

namespace fs = std::filesystem;
using pruebas::bytesDe;
using pruebas::CarpetaPrueba;
using pruebas::escribirRegistros;
using pruebas::materiaPrueba;
using pruebas::profesorPrueba;

class TurnoConsultadoTest : public ::testing::Test {
protected:
    // Each fixture gets its own folder under the build directory.
    CarpetaPrueba carpeta_{fs::path(TAVISCO_BINARY_DIR) / "prueba-resultados"};
    std::string datos_ = carpeta_.ruta().string() + "/";

    // Teachers: Ana Pérez (1), a free record, Luis Gómez (2), one without surname (3).
    // Subjects: Matemática 1° A (Ana), a free record, Historia 2° B (Ana), Lengua 1° a (Luis),
    // Física 2° B (Luis). "1° A" and "1° a" are two groups with one name in the group list.
    std::vector<Profesor> profesores_ = {profesorPrueba(u"Ana", u"Pérez", 1), profesorEnBlanco(),
                                         profesorPrueba(u"Luis", u"Gómez", 2),
                                         profesorPrueba(u"Sin", u"", 3)};
    std::vector<Asignatura> asignaturas_ = {
        materiaPrueba(u"Matemática", u"1° A", 1, 1, 2, 1, 0, {0, 1, 2}), asignaturaEnBlanco(),
        materiaPrueba(u"Historia", u"2° B", 1, 2, 1, 1, 0, {1, 2}),
        materiaPrueba(u"Lengua", u"1° a", 2, 1, 1, 1, 0, {1, 2}),
        materiaPrueba(u"Física", u"2° B", 2, 2, 1, 1, 0, {0, 2})};

    // Rows are the rank of each group's key among the three live groups' keys, sorted. "1° A" and
    // "1° a" have different keys, so they get separate rows even though the group list shows them
    // once.
    std::size_t fila(std::u16string_view grupo) const {
        std::vector<std::uint64_t> claves = {claveGrupo(u"1° A"), claveGrupo(u"2° B"),
                                             claveGrupo(u"1° a")};
        std::sort(claves.begin(), claves.end());
        return static_cast<std::size_t>(std::find(claves.begin(), claves.end(), claveGrupo(grupo)) -
                                        claves.begin());
    }

    // Three rows of 54 cells each; -1 marks an empty cell.
    std::vector<std::int32_t> grillaVacia() const { return std::vector<std::int32_t>(3 * 54, -1); }

    // Matemática Monday 1st, Historia Monday 2nd, Física Monday 1st, Lengua Monday 2nd.
    std::vector<std::int32_t> grillaValida() const {
        auto g = grillaVacia();
        // Grid values are indexes into asignaturas_ in file order: 0 Matemática, 2 Historia, 3
        // Lengua, 4 Física. Index 1 is the free record.
        g[fila(u"1° A") * 54 + 0] = 0;
        g[fila(u"2° B") * 54 + 1] = 2;
        g[fila(u"2° B") * 54 + 0] = 4;
        g[fila(u"1° a") * 54 + 1] = 3;
        return g;
    }

    void escribirTurno(Turno turno, const std::vector<std::int32_t>& grilla,
                       std::size_t extra = 0) {
        escribirRegistros(datos_ + archivoProfesores(turno), profesores_);
        escribirRegistros(datos_ + archivoAsignaturas(turno), asignaturas_);
        // `extra` appends stray 0x7f bytes after the whole grid, to check that surplus bytes do
        // not stop a load.
        const std::string horario = bytesDe(grilla) + std::string(extra, '\x7f');
        escribirRegistros(datos_ + archivoHorario(turno), horario.data(), horario.size());
    }
};

TEST_F(TurnoConsultadoTest, LoadsListsRowsAndWeeks) {
    // Five stray bytes after the grid still give a complete load.
    escribirTurno(2, grillaValida(), 5);
    TurnoConsultado t(datos_);
    ASSERT_EQ(t.cargar(2), TurnoConsultado::Carga::completa);
    EXPECT_EQ(t.mensaje(), "");
    EXPECT_EQ(t.turno(), 2u);

    // Free records and teachers without surname are not listed; the list is sorted.
    EXPECT_EQ(t.etiquetasProfesores(),
              (std::vector<std::u16string>{u"Gómez, Luis", u"Pérez, Ana"}));
    // "1° A" and "1° a" appear once, the first met kept.
    EXPECT_EQ(t.nombresGrupos(), (std::vector<std::u16string>{u"1° A", u"2° B"}));
    EXPECT_EQ(t.filaDeGrupo(u"2° B"), fila(u"2° B"));
    EXPECT_EQ(t.filaDeGrupo(u"1° a"), fila(u"1° a"));
    EXPECT_EQ(t.filaDeGrupo(u"3° C"), std::nullopt);

    const Profesor* luis = t.profesorPorEtiqueta(u"Gómez, Luis");
    ASSERT_NE(luis, nullptr);
    EXPECT_EQ(TurnoConsultado::nombreCompleto(*luis), u"Luis Gómez");
    // Luis's week has 54 texts: the two classes, with the other 52 cells empty (""), not blank as
    // on printed sheets.
    const TextosSemana semanaLuis = t.semanaProfesor(luis->id, u" ", true);
    EXPECT_EQ(semanaLuis[0], u"Física 2° B");
    EXPECT_EQ(semanaLuis[1], u"Lengua 1° a");
    EXPECT_EQ(std::count(semanaLuis.begin(), semanaLuis.end(), u""), 52);
    // Id 1 is Ana, and the separator argument is what joins subject and group.
    EXPECT_EQ(t.semanaProfesor(1, u"&nbsp;", false)[1], u"Historia&nbsp;2° B");

    const TextosSemana semanaGrupo = t.semanaGrupo(fila(u"2° B"));
    EXPECT_EQ(semanaGrupo[0], u"Física");
    EXPECT_EQ(semanaGrupo[1], u"Historia");
    // The row keeps its own spelling, although the group list merges it with "1° A".
    EXPECT_EQ(t.nombreDeFila(fila(u"1° a")), u"1° a");
}

// 99 is past the five subjects, 1 is the free record, 0 belongs to 1° A's row, and -7 is negative.
// Each is read as an empty cell: index -1 and empty text.
TEST_F(TurnoConsultadoTest, EntriesThatNameNoSubjectOfTheRowAreFree) {
    auto g = grillaValida();
    const std::size_t b = fila(u"2° B") * 54;
    g[b + 10] = 99; // past the subject file
    g[b + 11] = 1;  // the free record
    g[b + 12] = 0;  // Matemática belongs to 1° A
    g[b + 13] = -7; // nonsense
    escribirTurno(1, g);
    TurnoConsultado t(datos_);
    ASSERT_EQ(t.cargar(1), TurnoConsultado::Carga::completa);
    for (int c : {10, 11, 12, 13}) {
        EXPECT_EQ(t.asignaturaEn(fila(u"2° B"), c), -1) << c;
        EXPECT_EQ(t.semanaGrupo(fila(u"2° B"))[static_cast<std::size_t>(c)], u"") << c;
    }
    // Cell 12 names Ana's Matemática but sits in 2° B's row, so her week does not show it.
    EXPECT_EQ(t.semanaProfesor(1, u" ", true)[12], u"");
}

// Ana has Matemática and Historia both in slot 5. Historia is later in the file (index 2 > 0), so
// it is shown.
TEST_F(TurnoConsultadoTest, TheLastSubjectInFileOrderWinsASharedSlot) {
    auto g = grillaValida();
    g[fila(u"1° A") * 54 + 5] = 0;
    g[fila(u"2° B") * 54 + 5] = 2;
    escribirTurno(1, g);
    TurnoConsultado t(datos_);
    ASSERT_EQ(t.cargar(1), TurnoConsultado::Carga::completa);
    EXPECT_EQ(t.semanaProfesor(1, u" ", true)[5], u"Historia 2° B");
}

TEST_F(TurnoConsultadoTest, MissingOrShortFilesLeaveNothingToShow) {
    struct Caso {
        const char* nombre;
        std::function<void(const std::string& datos)> preparar;
    };
    // Each case damages one file after a good load. The reload must then report sinHorario, empty
    // the lists and leave no message. A row is 54 entries of 4 bytes (216), so 3 * 216 - 4 is one
    // entry short.
    const Caso casos[] = {
        {"no result file", [](const std::string& d) { fs::remove(d + archivoHorario(1)); }},
        {"no teacher file", [](const std::string& d) { fs::remove(d + archivoProfesores(1)); }},
        {"no subject file", [](const std::string& d) { fs::remove(d + archivoAsignaturas(1)); }},
        {"result one entry short",
         [](const std::string& d) { fs::resize_file(d + archivoHorario(1), 3 * 216 - 4); }},
        {"a folder in the result's place",
         [](const std::string& d) {
             fs::remove(d + archivoHorario(1));
             fs::create_directory(d + archivoHorario(1));
         }},
        {"no live subject",
         [](const std::string& d) {
             escribirRegistros(d + archivoAsignaturas(1),
                               std::vector<Asignatura>{asignaturaEnBlanco()});
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Clears the folder left in the result's place by an earlier case, so that the files can
        // be written again.
        fs::remove_all(datos_ + archivoHorario(1));
        escribirTurno(1, grillaValida());
        TurnoConsultado t(datos_);
        ASSERT_EQ(t.cargar(1), TurnoConsultado::Carga::completa);
        caso.preparar(datos_);
        EXPECT_EQ(t.cargar(1), TurnoConsultado::Carga::sinHorario);
        EXPECT_FALSE(t.hayHorario());
        EXPECT_TRUE(t.etiquetasProfesores().empty());
        EXPECT_TRUE(t.nombresGrupos().empty());
        EXPECT_EQ(t.semanaGrupo(0)[0], u"");
        EXPECT_EQ(t.mensaje(), "");
    }
}

TEST_F(TurnoConsultadoTest, AFileThatCannotBeOpenedKeepsThePreviousShiftWhole) {
    escribirTurno(1, grillaValida());
    escribirTurno(2, grillaVacia());
    fs::remove(datos_ + archivoProfesores(2));
    // A FIFO in place of the teacher file makes the load fail instead of reporting a missing
    // schedule.
    ASSERT_EQ(::mkfifo((datos_ + archivoProfesores(2)).c_str(), 0600), 0);
    TurnoConsultado t(datos_);
    ASSERT_EQ(t.cargar(1), TurnoConsultado::Carga::completa);

    EXPECT_EQ(t.cargar(2), TurnoConsultado::Carga::fallida);
    // The message names the file and the reason.
    EXPECT_EQ(t.mensaje(), "Fallo al abrir el archivo de profesores \"" + datos_ +
                               archivoProfesores(2) +
                               "\": no es un archivo que se pueda usar así.");
    EXPECT_EQ(t.turno(), 1u);
    // Shift 2's grid is empty, so "Física" here can only come from the shift 1 data kept from the
    // earlier load.
    EXPECT_EQ(t.semanaGrupo(fila(u"2° B"))[0], u"Física");
}

TEST_F(TurnoConsultadoTest, ATrailingPartialRecordIsNotCounted) {
    escribirTurno(3, grillaValida());
    // Appends one byte, a partial teacher record.
    std::ofstream(datos_ + archivoProfesores(3), std::ios::binary | std::ios::app) << 'x';
    TurnoConsultado t(datos_);
    ASSERT_EQ(t.cargar(3), TurnoConsultado::Carga::completa);
    // All four records count, the free one included; the partial record does not.
    EXPECT_EQ(t.profesores().size(), 4u);
}

TEST(NombresTurno, LongShiftNames) {
    EXPECT_EQ(TurnoConsultado::nombreTurnoLargo(1), u"Turno Mañana");
    EXPECT_EQ(TurnoConsultado::nombreTurnoLargo(2), u"Turno Tarde");
    EXPECT_EQ(TurnoConsultado::nombreTurnoLargo(3), u"Turno Noche");
    // The caption always names a shift: any other value reads as the night.
    EXPECT_EQ(TurnoConsultado::nombreTurnoLargo(0), u"Turno Noche");
    EXPECT_EQ(TurnoConsultado::nombreTurnoLargo(7), u"Turno Noche");
}

} // namespace
} // namespace tavisco::results
