// tavisco-cli's mover, fijar and soltar as a user runs them on a small project: exit status and
// messages, the timetable and the locks written back into the project (every adjusted timetable
// checked by the independent validator), and a project whose locks file is damaged or names
// subjects that are gone, which still opens.

#include "editor/store/ArchivoProyecto.h"
#include "model/ArchivoFijaciones.h"
#include "model/GrillaResultado.h"
#include "model/Turno.h"
#include "tests/cli/CorrerCli.h"
#include "tests/support/EscuelaAjuste.h"
#include "tests/support/RegistrosPrueba.h"
#include "tests/support/ValidadorHorario.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tavisco {
namespace {

namespace fs = std::filesystem;
using pruebas::EscuelaAjuste;
using pruebas::SalidaCli;
using namespace pruebas; // lun(), mar(), mie()

// Reads a whole file as raw bytes. A file that cannot be opened yields an empty string, so
// comparisons against a missing file fail instead of throwing.
std::string leer(const fs::path& ruta) {
    std::ifstream entrada(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
}

// Substring test: most expectations check a message inside the full CLI output rather than the
// whole text.
bool contiene(const std::string& texto, const std::string& parte) {
    return texto.find(parte) != std::string::npos;
}

// "escuela.tav": the adjusting school on shift 1; shift 2 has records but no timetable.
class ProyectoAjuste : public testing::Test {
protected:
    // Each test gets a fresh folder under the build directory. mkdtemp replaces the XXXXXX with a
    // unique suffix, so tests never share files.
    void SetUp() override {
        std::string plantilla = std::string(TAVISCO_BINARY_DIR) + "/ajuste-cli-XXXXXX";
        // A failed ASSERT here aborts SetUp, and the test body is then skipped.
        ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
        raiz_ = plantilla;
        fs::create_directory(raiz_ / "datos");
        // Both shifts get their records first. Only shift 2's timetable is then removed, so the
        // packed project has a shift with data but no timetable, which the ShiftWithoutTimetable
        // case relies on.
        EscuelaAjuste::escribir(datos(), 1);
        EscuelaAjuste::escribir(datos(), 2);
        fs::remove(datos() + archivoHorario(2));
        // Packing must come after every change to datos(). Tests that rewrite a data file call
        // empaquetar() again before running the CLI.
        empaquetar();
    }
    void TearDown() override {
        std::error_code error;
        // The error_code overload makes a failed cleanup silent instead of throwing from TearDown.
        fs::remove_all(raiz_, error);
    }
    // Ends in "/" because callers append file names directly, as in datos() + archivoHorario(2).
    std::string datos() const { return (raiz_ / "datos").string() + "/"; }
    std::string proyecto() const { return (raiz_ / "escuela.tav").string(); }
    void empaquetar() const {
        ArchivoProyecto::empaquetar(datos(), ArchivoProyecto::listar(datos()), proyecto());
    }

    // Puts the project path right after the command word, so each test writes argument lists as
    // "command, options". The list must hold at least the command.
    SalidaCli correr(std::vector<std::string> argumentos) const {
        argumentos.insert(argumentos.begin() + 1, proyecto());
        return pruebas::correrCli(argumentos);
    }

    // The files the project holds, unpacked into a folder of their own.
    fs::path desempaquetar() const {
        const fs::path destino = raiz_ / ("leido" + std::to_string(++leidos_));
        fs::create_directory(destino);
        std::ifstream entrada(proyecto(), std::ios::binary);
        // The header is read with the file's total size. Extraction then starts at the header's
        // inicioDatos offset, so the seek must come before extraer.
        const CabeceraProyecto cabecera =
            ArchivoProyecto::leerCabecera(entrada, fs::file_size(proyecto()));
        entrada.seekg(static_cast<std::streamoff>(cabecera.inicioDatos));
        ArchivoProyecto::extraer(entrada, cabecera, destino.string() + "/");
        return destino;
    }
    std::vector<std::int32_t> grillaGuardada() const {
        // Reinterprets the stored timetable bytes as int32 cells in host byte order; trailing
        // bytes short of a whole cell are dropped.
        const std::string bytes = leer(desempaquetar() / archivoHorario(1));
        std::vector<std::int32_t> grilla(bytes.size() / sizeof(std::int32_t));
        std::memcpy(grilla.data(), bytes.data(), grilla.size() * sizeof(std::int32_t));
        return grilla;
    }
    std::string fijasGuardadas() const { return leer(desempaquetar() / archivoFijaciones(1)); }
    // The timetable in the project, checked by the validator.
    void esValido() const {
        // The independent validator judges the saved grid against the school's own subjects; an
        // empty complaint list means every rule holds.
        const pruebas::ValidadorHorario validador(EscuelaAjuste::asignaturas());
        EXPECT_EQ(validador.revisar(grillaGuardada()), std::vector<std::string>{});
    }

    fs::path raiz_;
    mutable int leidos_ = 0;
};

// Builds the expected grid: the school's starting timetable with some of 2° A's cells replaced.
// Each cell sits at row * kCasillas + slot and holds a subject's position in
// EscuelaAjuste::asignaturas(): 0 is Matemática, 1 is Física, 2 is Historia.
std::vector<std::int32_t> grillaCon(std::initializer_list<std::pair<int, std::int32_t>> filaA) {
    std::vector<std::int32_t> g = EscuelaAjuste::grilla();
    for (const auto& [c, s] : filaA) {
        g[EscuelaAjuste::fila(u"2° A") * kCasillas + static_cast<std::size_t>(c)] = s;
    }
    return g;
}

// A free target is swapped, not just filled. Matemática (0) goes from lun(0) to lun(2), and Física
// (1) comes back to lun(0). The target "lunes 3" shows that case and the ordinal sign are
// optional.
TEST_F(ProyectoAjuste, MoverSwapsAndSavesTheAdjustedTimetable) {
    const SalidaCli salida = correr(
        {"mover", "--turno", "1", "--grupo", "2° A", "--desde", "Lunes 1ª", "--hasta", "lunes 3"});
    ASSERT_EQ(salida.codigo, 0) << salida.texto;
    EXPECT_TRUE(contiene(salida.texto, "Matemática (2° A, Pérez, Luis): Lunes 1ª → Lunes 3ª\n"
                                       "Física (2° A, Gómez, Ana): Lunes 3ª → Lunes 1ª\n"
                                       "Proyecto guardado en " +
                                           proyecto() + ".\n"))
        << salida.texto;
    EXPECT_EQ(grillaGuardada(), grillaCon({{lun(0), 1}, {lun(2), 0}}));
    esValido();
}

// The teacher can be given as "Ana Gómez" and the hours as "LUNES 2" or "miercoles 1a". Física's
// two-hour Monday block moves whole: lun(1) and lun(2) empty (-1) and mie(0) and mie(1) become 1.
TEST_F(ProyectoAjuste, MoverByTeacherMovesAWholeBlockToAnotherDay) {
    const SalidaCli salida = correr({"mover", "--turno", "1", "--profesor", "Ana Gómez", "--desde",
                                     "LUNES 2", "--hasta", "miercoles 1a"});
    ASSERT_EQ(salida.codigo, 0) << salida.texto;
    EXPECT_TRUE(
        contiene(salida.texto, "Física (2° A, Gómez, Ana): Lunes 2ª y 3ª → Miércoles 1ª y 2ª\n"))
        << salida.texto;
    EXPECT_EQ(grillaGuardada(), grillaCon({{lun(1), -1}, {lun(2), -1}, {mie(0), 1}, {mie(1), 1}}));
    esValido();
}

// With --salida the adjusted project goes to the other path; the original file's bytes must stay
// unchanged.
TEST_F(ProyectoAjuste, MoverWritesIntoAnotherProjectWhenAsked) {
    const fs::path otro = raiz_ / "otro.tav";
    const std::string antes = leer(proyecto());
    const SalidaCli salida = correr({"mover", "--turno", "1", "--grupo", "2° A", "--desde",
                                     "Lunes 1ª", "--hasta", "Miércoles 1ª", "--salida", otro});
    ASSERT_EQ(salida.codigo, 0) << salida.texto;
    EXPECT_EQ(leer(proyecto()), antes);
    EXPECT_TRUE(fs::exists(otro));
}

// codigo is the expected exit status. In these cases, 1 is a move the rules refuse, 2 is input the
// CLI cannot resolve, and 0 is nothing to do. mensaje only has to appear somewhere in the output.
struct CasoRechazo {
    const char* nombre;
    std::vector<std::string> argumentos; // after the project
    int codigo;
    const char* mensaje;
};

// Mixing the fixture with WithParamInterface gives every case its own freshly packed project.
class MoverRechazado : public ProyectoAjuste, public testing::WithParamInterface<CasoRechazo> {};

// Every case, including those exiting with 0, must save nothing: no "Proyecto guardado" line and
// the same project bytes as before.
TEST_P(MoverRechazado, SaysWhyAndChangesNothing) {
    const std::string antes = leer(proyecto());
    std::vector<std::string> argumentos = GetParam().argumentos;
    const std::string orden = argumentos.front();
    const SalidaCli salida = correr(argumentos);
    EXPECT_EQ(salida.codigo, GetParam().codigo) << salida.texto;
    EXPECT_TRUE(contiene(salida.texto, GetParam().mensaje)) << salida.texto;
    EXPECT_FALSE(contiene(salida.texto, "Proyecto guardado")) << salida.texto;
    EXPECT_EQ(leer(proyecto()), antes);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, MoverRechazado,
    testing::Values(
        CasoRechazo{"TeacherClash",
                    {"mover", "--turno", "1", "--grupo", "2° A", "--desde", "Lunes 1ª", "--hasta",
                     "Martes 2ª"},
                    1,
                    "No se puede llevar Matemática (2° A) del Lunes 1ª al Martes 2ª. Pérez, Luis "
                    "ya tiene clase con 2° B a esa hora.\n"},
        CasoRechazo{
            "BreaksABlock",
            {"mover", "--turno", "1", "--grupo", "2° a", "--desde", "lun 1", "--hasta", "lun 2"},
            1,
            "Física (2° A) tiene contigüidad imperativa y sus horas del Lunes dejarían de "
            "ser consecutivas.\n"},
        CasoRechazo{"NoClassThere",
                    {"mover", "--turno", "1", "--grupo", "2° A", "--desde", "Martes 4ª", "--hasta",
                     "Lunes 1ª"},
                    2,
                    "Error: 2° A no tiene clase el Martes 4ª.\n"},
        CasoRechazo{"TeacherWithoutAClassThere",
                    {"mover", "--turno", "1", "--profesor", "Sanz, Eva", "--desde", "Martes 1ª",
                     "--hasta", "Lunes 1ª"},
                    2,
                    "Error: Sanz, Eva no tiene clase el Martes 1ª.\n"},
        CasoRechazo{"NoSuchDay",
                    {"mover", "--turno", "1", "--grupo", "2° A", "--desde", "Domingo 1ª", "--hasta",
                     "Lunes 1ª"},
                    2,
                    "No se reconoce la hora \"Domingo 1ª\": escriba el día y la hora, como "
                    "\"Lunes 1ª\" o \"martes 3\"."},
        CasoRechazo{"NoSuchHour",
                    {"mover", "--turno", "1", "--grupo", "2° A", "--desde", "Lunes 1ª", "--hasta",
                     "Lunes 10ª"},
                    2,
                    "No se reconoce la hora \"Lunes 10ª\""},
        CasoRechazo{"NoSuchGroup",
                    {"mover", "--turno", "1", "--grupo", "3° C", "--desde", "Lunes 1ª", "--hasta",
                     "Lunes 2ª"},
                    2,
                    "Error: no hay un grupo \"3° C\" en el turno 1.\nGrupos de este turno:\n  2° "
                    "A\n  2° B\n"},
        CasoRechazo{"NoSuchTeacher",
                    {"mover", "--turno", "1", "--profesor", "Ruiz, Ana", "--desde", "Lunes 1ª",
                     "--hasta", "Lunes 2ª"},
                    2,
                    "Error: no hay un profesor \"Ruiz, Ana\" en el turno 1."},
        CasoRechazo{"GroupAndTeacher",
                    {"mover", "--turno", "1", "--grupo", "2° A", "--profesor", "Pérez, Luis",
                     "--desde", "Lunes 1ª", "--hasta", "Lunes 2ª"},
                    2,
                    "indique un grupo (--grupo G) o un profesor"},
        CasoRechazo{"MissingTarget",
                    {"mover", "--turno", "1", "--grupo", "2° A", "--desde", "Lunes 1ª"},
                    2,
                    "Faltan la hora de la clase (--desde) y la hora a la que se lleva"},
        CasoRechazo{"RepeatedFlag",
                    {"mover", "--turno", "1", "--grupo", "2° A", "--desde", "Lunes 2ª", "--hasta",
                     "Martes 1ª", "--forzar", "--forzar"},
                    2,
                    "tavisco-cli mover:"},
        CasoRechazo{"ForcingWhereTheSubjectIsNotAvailable",
                    {"mover", "--turno", "1", "--grupo", "2° A", "--desde", "Lunes 1ª", "--hasta",
                     "Miércoles 4ª", "--forzar"},
                    1,
                    "No se puede llevar Matemática (2° A) del Lunes 1ª al Miércoles 4ª. La "
                    "asignatura no tiene disponible esa hora.\n"},
        CasoRechazo{"ShiftWithoutTimetable",
                    {"mover", "--turno", "2", "--grupo", "2° A", "--desde", "Lunes 1ª", "--hasta",
                     "Lunes 2ª"},
                    1,
                    "El turno 2 (Tarde) del proyecto no tiene horario."},
        CasoRechazo{"SameSlot",
                    {"mover", "--turno", "1", "--grupo", "2° A", "--desde", "Lunes 1ª", "--hasta",
                     "lunes 1"},
                    0,
                    "Matemática (2° A) ya está el Lunes 1ª: no hay nada que mover.\n"},
        CasoRechazo{"LockOnAnEmptyHour",
                    {"fijar", "--turno", "1", "--grupo", "2° A", "--hora", "Miércoles 1ª"},
                    2,
                    "Error: 2° A no tiene clase el Miércoles 1ª.\n"},
        CasoRechazo{"LockADayWithoutClasses",
                    {"fijar", "--turno", "1", "--grupo", "2° B", "--dia", "Jueves"},
                    2,
                    "Error: 2° B no tiene clases el Jueves.\n"},
        CasoRechazo{"LockNeedsOneScope",
                    {"fijar", "--turno", "1", "--grupo", "2° B", "--dia", "Lunes", "--semana"},
                    2,
                    "una sola de ellas"},
        CasoRechazo{"UnlockWhatIsNotLocked",
                    {"soltar", "--turno", "1", "--grupo", "2° A", "--hora", "Lunes 1ª"},
                    0,
                    "No estaba fijada: Matemática (2° A, Pérez, Luis) el Lunes 1ª\n"}),
    [](const testing::TestParamInfo<CasoRechazo>& prueba) {
        // Case names become test names, so they must stay valid identifiers and be unique.
        return std::string(prueba.param.nombre);
    });

// --semana for a teacher locks all three of Pérez's classes across both groups.
TEST_F(ProyectoAjuste, LockedClassesStayThroughMovesAndSaving) {
    SalidaCli salida = correr({"fijar", "--turno", "1", "--profesor", "Pérez, Luis", "--semana"});
    ASSERT_EQ(salida.codigo, 0) << salida.texto;
    EXPECT_TRUE(contiene(salida.texto, "Fijada: Matemática (2° A, Pérez, Luis) el Lunes 1ª\n"
                                       "Fijada: Matemática (2° A, Pérez, Luis) el Martes 1ª\n"
                                       "Fijada: Química (2° B, Pérez, Luis) el Martes 2ª\n"))
        << salida.texto;
    // The locks file the project carries, in its own bytes.
    const Asignatura mat = EscuelaAjuste::asignaturas()[0];
    const Asignatura qui = EscuelaAjuste::asignaturas()[3];
    // Each buffer holds 16 hex digits plus the terminating NUL written by snprintf.
    char claves[2][17];
    std::snprintf(claves[0], 17, "%016llx", static_cast<unsigned long long>(mat.claveGrupo));
    std::snprintf(claves[1], 17, "%016llx", static_cast<unsigned long long>(qui.claveGrupo));
    // Expected locks file: a version header, then one CRLF line per lock with slot, group key as
    // 16 hex digits, surname, name, subject and group, separated by tabs. Both Matemática lines
    // share one key.
    EXPECT_EQ(fijasGuardadas(), std::string("TAVISCO-FIJAS 1\r\n") + "Lunes 1ª\t" + claves[0] +
                                    "\tPérez\tLuis\tMatemática\t2° A\r\n" + "Martes 1ª\t" +
                                    claves[0] + "\tPérez\tLuis\tMatemática\t2° A\r\n" +
                                    "Martes 2ª\t" + claves[1] + "\tPérez\tLuis\tQuímica\t2° B\r\n");

    // A locked class does not move, and is not pushed aside.
    salida = correr(
        {"mover", "--turno", "1", "--grupo", "2° A", "--desde", "Lunes 1ª", "--hasta", "Mié 1"});
    // The locked class itself cannot leave its hour.
    EXPECT_EQ(salida.codigo, 1) << salida.texto;
    EXPECT_TRUE(contiene(salida.texto, "Matemática (2° A) está fijada el Lunes 1ª; suéltela para "
                                       "moverla."))
        << salida.texto;
    salida = correr(
        {"mover", "--turno", "1", "--grupo", "2° A", "--desde", "Lunes 2ª", "--hasta", "Lunes 1ª"});
    // Moving another class onto a locked one is also refused, because the swap would push the
    // locked class aside.
    EXPECT_EQ(salida.codigo, 1) << salida.texto;
    EXPECT_TRUE(contiene(salida.texto, "Matemática (2° A) está fijada en esa hora."))
        << salida.texto;
    // Locking again changes nothing and saves nothing.
    const std::string antes = leer(proyecto());
    // "martes 1" names a class that is already locked: exit 0, and the project bytes stay the
    // same.
    salida = correr({"fijar", "--turno", "1", "--grupo", "2° A", "--hora", "martes 1"});
    EXPECT_EQ(salida.codigo, 0) << salida.texto;
    EXPECT_TRUE(contiene(salida.texto, "Ya estaba fijada: Matemática (2° A, Pérez, Luis) el "
                                       "Martes 1ª\n"));
    EXPECT_EQ(leer(proyecto()), antes);

    // Unlocked, it moves.
    salida = correr({"soltar", "--turno", "1", "--grupo", "2° A", "--dia", "Lunes"});
    ASSERT_EQ(salida.codigo, 0) << salida.texto;
    EXPECT_TRUE(contiene(salida.texto, "Soltada: Matemática (2° A, Pérez, Luis) el Lunes 1ª\n"));
    salida = correr(
        {"mover", "--turno", "1", "--grupo", "2° A", "--desde", "Lunes 1ª", "--hasta", "Mié 1"});
    ASSERT_EQ(salida.codigo, 0) << salida.texto;
    esValido();
    EXPECT_EQ(fijasGuardadas(), std::string("TAVISCO-FIJAS 1\r\n") + "Martes 1ª\t" + claves[0] +
                                    "\tPérez\tLuis\tMatemática\t2° A\r\n" + "Martes 2ª\t" +
                                    claves[1] + "\tPérez\tLuis\tQuímica\t2° B\r\n");
    // Every lock released: the project carries no locks file.
    salida = correr({"soltar", "--turno", "1", "--profesor", "Luis Pérez", "--semana"});
    ASSERT_EQ(salida.codigo, 0) << salida.texto;
    // Once no lock remains, the locks file is dropped from the project, not written empty.
    EXPECT_FALSE(fs::exists(desempaquetar() / archivoFijaciones(1)));
}

// Historia (2) at lun(3) cannot take lun(0) without other changes. With --forzar the search moves
// the fewest other classes: Matemática leaves 2° A's lun(0), and Dibujo leaves 2° B's, since it
// shares Sanz with Historia.
TEST_F(ProyectoAjuste, ForcingMovesTheFewestOtherClasses) {
    // Without --forzar the reason, and a hint.
    SalidaCli salida = correr(
        {"mover", "--turno", "1", "--grupo", "2° A", "--desde", "Lunes 4ª", "--hasta", "Lunes 1ª"});
    EXPECT_EQ(salida.codigo, 1) << salida.texto;
    EXPECT_TRUE(contiene(salida.texto, "Con --forzar se busca el horario que la deja allí"))
        << salida.texto;

    // Historia to Monday 1st: 2° A's Matemática must leave it, and so must 2° B's Dibujo (the
    // same teacher's).
    salida = correr({"mover", "--turno", "1", "--grupo", "2° A", "--desde", "Lunes 4ª", "--hasta",
                     "Lunes 1ª", "--forzar"});
    ASSERT_EQ(salida.codigo, 0) << salida.texto;
    EXPECT_TRUE(contiene(salida.texto, "Cambian de hora 2 clases más (las menos posibles):\n"))
        << salida.texto;
    EXPECT_TRUE(contiene(salida.texto, "Historia (2° A, Sanz, Eva): Lunes 4ª → Lunes 1ª\n"))
        << salida.texto;
    EXPECT_TRUE(contiene(salida.texto, "Dibujo (2° B, Sanz, Eva): Lunes 1ª → ")) << salida.texto;
    const std::vector<std::int32_t> grilla = grillaGuardada();
    // After the forced move, Historia's index 2 sits in 2° A's Monday first hour.
    EXPECT_EQ(grilla[EscuelaAjuste::fila(u"2° A") * kCasillas + lun(0)], 2);
    esValido();

    // A locked class is neither forced away nor pushed aside.
    ASSERT_EQ(correr({"fijar", "--turno", "1", "--grupo", "2° A", "--hora", "Lunes 1ª"}).codigo, 0);
    salida = correr({"mover", "--turno", "1", "--grupo", "2° A", "--desde", "Lunes 1ª", "--hasta",
                     "Lunes 2ª", "--forzar"});
    EXPECT_EQ(salida.codigo, 1) << salida.texto;
    EXPECT_TRUE(contiene(salida.texto, "Historia (2° A) está fijada el Lunes 1ª; suéltela para "
                                       "moverla."))
        << salida.texto;
    // Forcing another class into the locked hour finds no timetable at all, because every
    // candidate would move the locked class.
    salida = correr({"mover", "--turno", "1", "--grupo", "2° A", "--desde", "Lunes 2ª", "--hasta",
                     "Lunes 1ª", "--forzar"});
    EXPECT_EQ(salida.codigo, 1) << salida.texto;
    EXPECT_TRUE(contiene(salida.texto, "No hay ningún horario con la clase en esa hora sin mover "
                                       "las clases fijadas.\n"))
        << salida.texto;
    esValido();
}

// The locks file holds a good line, a line naming a subject the school lacks, and a line of
// garbage. The project must still open; the last two lines are only reported.
TEST_F(ProyectoAjuste, ADamagedLocksFileDoesNotStopTheProject) {
    // One good line, one naming a subject that is gone, one damaged.
    EntradaFijacion buena{
        u"Sanz", u"Eva", u"Historia", u"2° A", EscuelaAjuste::asignaturas()[2].claveGrupo, lun(3)};
    EntradaFijacion perdida = buena;
    perdida.asignatura = u"Música";
    std::string texto = ArchivoFijaciones::texto(std::vector<EntradaFijacion>{buena, perdida});
    texto += "basura\r\n";
    std::ofstream(datos() + archivoFijaciones(1), std::ios::binary) << texto;
    empaquetar();

    // Exit 1 comes from the move itself: Física's block would push aside Historia's surviving lock
    // at lun(3). The warnings are printed first.
    const SalidaCli salida = correr(
        {"mover", "--turno", "1", "--grupo", "2° A", "--desde", "Lunes 2ª", "--hasta", "Lunes 3ª"});
    EXPECT_EQ(salida.codigo, 1) << salida.texto;
    EXPECT_TRUE(contiene(salida.texto,
                         "Aviso: Se descartó la línea 4 del archivo de clases fijadas "
                         "fijas1.dat, que está dañada: «basura».\n"
                         "Aviso: Se descartó la clase fijada de Música (2° A, Sanz, Eva) el Lunes "
                         "4ª: la asignatura ya no existe.\n"))
        << salida.texto;
    // Historia's lock still holds: Física's block cannot push it aside.
    EXPECT_TRUE(contiene(salida.texto, "Historia (2° A) está fijada el Lunes 4ª.")) << salida.texto;

    // The next change saves the locks that are left, and only those.
    ASSERT_EQ(correr({"fijar", "--turno", "1", "--grupo", "2° B", "--hora", "Lunes 1ª"}).codigo, 0);
    EntradaFijacion dibujo{
        u"Sanz", u"Eva", u"Dibujo", u"2° B", EscuelaAjuste::asignaturas()[4].claveGrupo, lun(0)};
    EXPECT_EQ(fijasGuardadas(),
              ArchivoFijaciones::texto(std::vector<EntradaFijacion>{buena, dibujo}));
}

// Historia's lock at mie(0) is kept by generar even though the current grid has Historia
// elsewhere; the lock for the missing Música is dropped with a warning.
TEST_F(ProyectoAjuste, GenerarKeepsTheLocksAndTellsOfThoseDropped) {
    // Historia (2° A) locked where the timetable has no class of it; a lock of a subject that is
    // gone.
    EntradaFijacion historia{
        u"Sanz", u"Eva", u"Historia", u"2° A", EscuelaAjuste::asignaturas()[2].claveGrupo, mie(0)};
    EntradaFijacion perdida = historia;
    perdida.asignatura = u"Música";
    std::ofstream(datos() + archivoFijaciones(1), std::ios::binary)
        << ArchivoFijaciones::texto(std::vector<EntradaFijacion>{historia, perdida});
    empaquetar();

    const SalidaCli salida = correr({"generar", "--turno", "1"});
    ASSERT_EQ(salida.codigo, 0) << salida.texto;
    EXPECT_TRUE(contiene(salida.texto, "Aviso: Se descartó la clase fijada de Música (2° A, Sanz, "
                                       "Eva) el Miércoles 1ª: la asignatura ya no existe.\n"
                                       "Se mantiene en su hora 1 clase fijada.\n"))
        << salida.texto;
    esValido();
    // The regenerated grid has Historia (index 2) in the locked hour.
    EXPECT_EQ(grillaGuardada()[EscuelaAjuste::fila(u"2° A") * kCasillas + mie(0)], 2);
}

// The stale Matemática lock at mie(0) and a hand-edited grid with Química at mie(0) would together
// give Pérez two locked classes in the same hour. The new lock is refused, and the clash is named
// in the message.
TEST_F(ProyectoAjuste, ALockThatWouldClashIsRefusedByName) {
    // A lock left for 2° A's Matemática on Wednesday 1st, where the timetable no longer has it.
    const EntradaFijacion vieja{
        u"Pérez", u"Luis", u"Matemática", u"2° A", EscuelaAjuste::asignaturas()[0].claveGrupo,
        mie(0)};
    std::ofstream(datos() + archivoFijaciones(1), std::ios::binary)
        << ArchivoFijaciones::texto(std::vector<EntradaFijacion>{vieja});
    // Química of 2° B (Pérez) moved to Wednesday 1st by hand.
    std::vector<std::int32_t> grilla = EscuelaAjuste::grilla();
    // Química's Tuesday 2nd hour is emptied and its index 3 is written at Wednesday 1st, so the
    // grid keeps the same number of Química hours.
    grilla[EscuelaAjuste::fila(u"2° B") * kCasillas + mar(1)] = kCeldaVacia;
    grilla[EscuelaAjuste::fila(u"2° B") * kCasillas + mie(0)] = 3;
    pruebas::escribirRegistros(datos() + archivoHorario(1), grilla);
    empaquetar();
    const std::string antes = leer(proyecto());

    const SalidaCli salida =
        correr({"fijar", "--turno", "1", "--grupo", "2° B", "--hora", "Miércoles 1ª"});
    EXPECT_EQ(salida.codigo, 1) << salida.texto;
    EXPECT_TRUE(contiene(salida.texto,
                         "No se puede fijar: chocaría con clases ya fijadas.\n"
                         "  Pérez, Luis tiene fijadas 2 clases a la misma hora, el Miércoles 1ª: "
                         "Matemática (2° A) y Química (2° B).\n"))
        << salida.texto;
    EXPECT_EQ(leer(proyecto()), antes);
}

TEST_F(ProyectoAjuste, ATimetableThatNoLongerFitsItsDataIsNotAdjusted) {
    std::vector<Asignatura> asignaturas = EscuelaAjuste::asignaturas();
    // Historia's availability array is indexed by slot. Clearing lun(3) makes the saved timetable
    // break its own data, so adjusting is refused with a hint to regenerate.
    asignaturas[2].disponible[lun(3)] = 0; // Historia may no longer be on Monday 4th
    pruebas::escribirRegistros(datos() + archivoAsignaturas(1), asignaturas);
    empaquetar();
    const SalidaCli salida = correr(
        {"mover", "--turno", "1", "--grupo", "2° A", "--desde", "Lunes 1ª", "--hasta", "Mié 1"});
    EXPECT_EQ(salida.codigo, 1) << salida.texto;
    EXPECT_TRUE(contiene(salida.texto,
                         "El horario del turno 1 (Mañana) ya no corresponde a sus datos: Historia "
                         "(2° A, Sanz, Eva) está el Lunes 4ª, que ya no tiene disponible.\n"
                         "Genérelo de nuevo antes de ajustarlo: tavisco-cli generar PROYECTO.tav "
                         "--turno 1\n"))
        << salida.texto;
}

// Calls correrCli directly, because correr would insert the fixture's existing project path.
TEST_F(ProyectoAjuste, AMissingProjectIsAnError) {
    const SalidaCli salida =
        pruebas::correrCli({"mover", (raiz_ / "no.tav").string(), "--turno", "1", "--grupo", "2° A",
                            "--desde", "Lunes 1ª", "--hasta", "Lunes 2ª"});
    EXPECT_EQ(salida.codigo, 2) << salida.texto;
}

} // namespace
} // namespace tavisco
