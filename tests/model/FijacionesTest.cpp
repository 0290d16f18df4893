// The locked classes of a shift: the locks file read from hand-written bytes, damaged files and
// lines dropped with a notice naming them, every name a record can hold written and read back
// unit for unit; locks matched with the records and dropped when they no longer fit, with a notice
// naming them; and locks that clash reported by name.

#include "model/ArchivoFijaciones.h"
#include "model/Codificacion.h"
#include "model/FijacionesTurno.h"
#include "model/Semana.h"
#include "model/TextoFijo.h"
#include "tests/support/EscuelaAjuste.h"
#include "tests/support/RegistrosPrueba.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace tavisco {
namespace {

namespace fs = std::filesystem;
using pruebas::EscuelaAjuste;
using pruebas::lun;
using pruebas::mar;

// Any nonzero key serves, since a zero key is rejected. It is written as sixteen lower-case hex
// digits and read back in either letter case.
constexpr std::uint64_t kClave2A = 0x1234abcd5678ef90; // any key, for the file's own tests

// Builds an entry in the field order of EntradaFijacion: surname, first name, subject, group,
// group key and hour index.
EntradaFijacion fijacion(std::u16string apellido, std::u16string nombre, std::u16string asignatura,
                         std::u16string grupo, std::uint64_t clave, int casilla) {
    return EntradaFijacion{std::move(apellido),
                           std::move(nombre),
                           std::move(asignatura),
                           std::move(grupo),
                           clave,
                           casilla};
}

TEST(ArchivoFijaciones, ReadsTheHandWrittenBytes) {
    const std::string texto = "TAVISCO-FIJAS 1\r\n"
                              "Lunes 1\xC2\xAA\t1234abcd5678ef90\tP\xC3\xA9rez\tLuis\t"
                              "Matem\xC3\xA1tica\t2\xC2\xB0 A\r\n"
                              "\r\n"
                              "Mi\xC3\xA9rcoles 9\xC2\xAA\t1234ABCD5678EF90\tA\\\\B\tC\\tD\t"
                              "E\\nF\\rG\tH\\u0001\\uD800I\n";
    const auto lectura = ArchivoFijaciones::leerTexto(texto, "fijas1.dat");
    // No notice: the blank line is skipped and the upper-case key is accepted.
    EXPECT_EQ(lectura.avisos, std::vector<std::string>{});
    const std::vector<EntradaFijacion> esperadas = {
        fijacion(u"Pérez", u"Luis", u"Matemática", u"2° A", kClave2A, casilla(0, 0)),
        fijacion(u"A\\B", u"C\tD", u"E\nF\rG", std::u16string(u"H\u0001") + u'\xD800' + u"I",
                 kClave2A, casilla(2, 8))};
    EXPECT_EQ(lectura.fijaciones, esperadas);
}

TEST(ArchivoFijaciones, WritesTheSameBytesItReads) {
    const std::vector<EntradaFijacion> fijaciones = {
        fijacion(u"Pérez", u"Luis", u"Matemática", u"2° A", kClave2A, casilla(0, 0))};
    // The output is fixed byte for byte: a header line, then one line per entry, each ended by CR
    // LF, with tab-separated fields and the key as sixteen lower-case hex digits.
    EXPECT_EQ(ArchivoFijaciones::texto(fijaciones),
              "TAVISCO-FIJAS 1\r\n"
              "Lunes 1\xC2\xAA\t1234abcd5678ef90\tP\xC3\xA9rez\tLuis\tMatem\xC3\xA1tica\t"
              "2\xC2\xB0 A\r\n");
}

TEST(ArchivoFijaciones, EveryNameARecordCanHoldComesBackUnitForUnit) {
    // Mixes every escaped character with a control unit and with lone surrogates on both sides of
    // a valid pair. The round trip must therefore keep UTF-16 units that do not form valid text.
    std::u16string raro = u"a\\b\tc\nd\re\u0007f";
    raro += u'\xDC00';       // a lone low surrogate
    raro += u"g\U0001F600h"; // a pair
    raro += u'\xD83D';       // a lone high surrogate at the end
    // The second entry covers the edges: empty names, the all-ones key and the last hour of the
    // week.
    const std::vector<EntradaFijacion> fijaciones = {
        fijacion(raro, u"ñ", u"Ω", raro, 1, 0),
        fijacion(u"", u"", u"", u"", ~std::uint64_t{0}, kCasillas - 1)};
    const auto lectura =
        ArchivoFijaciones::leerTexto(ArchivoFijaciones::texto(fijaciones), "fijas1.dat");
    EXPECT_EQ(lectura.avisos, std::vector<std::string>{});
    EXPECT_EQ(lectura.fijaciones, fijaciones);
}

struct CasoDanado {
    const char* nombre;
    std::string texto;
    std::size_t quedan; // entries read
    const char* aviso;  // the notice, whole; empty when none
};

class ArchivoDanado : public testing::TestWithParam<CasoDanado> {};

// Each case expects at most one notice. A file that fails as a whole loses every entry, while a
// bad line loses only itself and the lines after it are still read.
TEST_P(ArchivoDanado, DropsWhatCannotBeReadWithANotice) {
    const auto lectura = ArchivoFijaciones::leerTexto(GetParam().texto, "fijas2.dat");
    EXPECT_EQ(lectura.fijaciones.size(), GetParam().quedan);
    const std::string aviso = GetParam().aviso;
    EXPECT_EQ(lectura.avisos,
              aviso.empty() ? std::vector<std::string>{} : std::vector<std::string>{aviso});
}

// A well-formed entry line, reused to show which lines survive next to a damaged one.
const std::string kBuena = "Lunes 2\xC2\xAA\t0000000000000001\tP\tL\tM\tG\r\n";

INSTANTIATE_TEST_SUITE_P(
    Casos, ArchivoDanado,
    testing::Values(
        CasoDanado{"Empty", "", 0, ""}, CasoDanado{"HeaderOnly", "TAVISCO-FIJAS 1\n", 0, ""},
        CasoDanado{"NoHeader", kBuena, 0,
                   "No se reconoce el archivo de clases fijadas fijas2.dat: está dañado. Se "
                   "descartaron todas sus clases fijadas."},
        CasoDanado{"AnotherVersion", "TAVISCO-FIJAS 2\r\n" + kBuena, 0,
                   "No se reconoce el archivo de clases fijadas fijas2.dat: está dañado. Se "
                   "descartaron todas sus clases fijadas."},
        CasoDanado{"Binary", std::string("\0\x01\x02\xff", 4), 0,
                   "No se reconoce el archivo de clases fijadas fijas2.dat: está dañado. Se "
                   "descartaron todas sus clases fijadas."},
        CasoDanado{"MissingField",
                   "TAVISCO-FIJAS 1\r\nLunes 1\t0000000000000001\tP\tL\tM\r\n" + kBuena, 1,
                   "Se descartó la línea 2 del archivo de clases fijadas fijas2.dat, que está "
                   "dañada: «Lunes 1 0000000000000001 P L M»."},
        CasoDanado{"BadEscape",
                   "TAVISCO-FIJAS 1\r\n" + kBuena + "Lunes 1\t0000000000000001\tP\\x\tL\tM\tG\r\n",
                   1,
                   "Se descartó la línea 3 del archivo de clases fijadas fijas2.dat, que está "
                   "dañada: «Lunes 1 0000000000000001 P\\x L M G»."},
        CasoDanado{"ShortUnicodeEscape",
                   "TAVISCO-FIJAS 1\r\nLunes 1\t0000000000000001\tP\tL\tM\tG\\u12\r\n", 0,
                   "Se descartó la línea 2 del archivo de clases fijadas fijas2.dat, que está "
                   "dañada: «Lunes 1 0000000000000001 P L M G\\u12»."},
        CasoDanado{
            "NoSuchHour",
            "TAVISCO-FIJAS 1\r\nLunes 12\xC2\xAA\t0000000000000001\tP\u00e9rez\tLuis\tM\tG\r\n", 0,
            "Se descartó la clase fijada de M (G, Pérez, Luis) en la línea 2 del archivo "
            "de clases fijadas fijas2.dat: «Lunes 12ª» no es una hora de la semana."},
        CasoDanado{"BadKey", "TAVISCO-FIJAS 1\r\nLunes 1\t00000000000000g1\tP\tL\tM\tG\r\n", 0,
                   "Se descartó la clase fijada de M (G, P, L) en la línea 2 del archivo de "
                   "clases fijadas fijas2.dat: la clave de su grupo está dañada."},
        CasoDanado{"ZeroKey", "TAVISCO-FIJAS 1\r\nLunes 1\t0000000000000000\tP\tL\tM\tG\r\n", 0,
                   "Se descartó la clase fijada de M (G, P, L) en la línea 2 del archivo de "
                   "clases fijadas fijas2.dat: la clave de su grupo está dañada."},
        CasoDanado{"RepeatedEntryKeptOnce", "TAVISCO-FIJAS 1\n" + kBuena + kBuena, 1, ""},
        CasoDanado{"LongDamagedLineQuotedShort",
                   "TAVISCO-FIJAS 1\r\n" + std::string(200, 'x') + "\r\n", 0,
                   "Se descartó la línea 2 del archivo de clases fijadas fijas2.dat, que está "
                   "dañada: «xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…»."}),
    [](const testing::TestParamInfo<CasoDanado>& prueba) {
        // Names each instance after its case, so a failure shows which input broke.
        return std::string(prueba.param.nombre);
    });

// Gives each test its own fresh folder under the build directory, made by mkdtemp, and removes it
// with all its content afterwards.
class CarpetaFijaciones : public testing::Test {
protected:
    void SetUp() override {
        std::string plantilla = std::string(TAVISCO_BINARY_DIR) + "/fijaciones-XXXXXX";
        // ASSERT ends SetUp on failure, so no test body runs without its folder.
        ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
        // The trailing slash lets ruta() join folder and file name by plain concatenation.
        carpeta_ = plantilla + "/";
    }
    void TearDown() override {
        std::error_code error;
        // The error_code overload keeps a failed removal from throwing during teardown.
        fs::remove_all(carpeta_, error);
    }
    // Shift 1's locks file, whose name is fijas1.dat, as the folder listings check.
    std::string ruta() const { return carpeta_ + archivoFijaciones(1); }
    std::string leer() const {
        std::ifstream entrada(ruta(), std::ios::binary);
        return {std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
    }
    // Lists every entry in the folder, so tests can check that a write left no temporary file
    // behind.
    std::vector<std::string> archivos() const {
        std::vector<std::string> nombres;
        for (const auto& e : fs::directory_iterator(carpeta_)) {
            nombres.push_back(e.path().filename().string());
        }
        return nombres;
    }
    std::string carpeta_;
};

TEST_F(CarpetaFijaciones, AMissingFileHoldsNoLocksAndSaysNothing) {
    const auto lectura = ArchivoFijaciones::leer(ruta());
    EXPECT_TRUE(lectura.fijaciones.empty());
    EXPECT_TRUE(lectura.avisos.empty());
}

// Both cases give a notice and no entries instead of throwing. One byte over kTamanoMaximo is
// already enough to be refused.
TEST_F(CarpetaFijaciones, AFolderOrAHugeFileIsDroppedWithANotice) {
    fs::create_directory(ruta());
    EXPECT_EQ(ArchivoFijaciones::leer(ruta()).avisos,
              std::vector<std::string>{"No se pudieron leer las clases fijadas (fijas1.dat): es "
                                       "una carpeta, no un archivo. Se descartaron."});
    // The folder must go before a file can take its path. resize_file then pads the valid header
    // with zero bytes up to the size.
    fs::remove(ruta());
    std::ofstream(ruta()) << "TAVISCO-FIJAS 1\r\n";
    fs::resize_file(ruta(), ArchivoFijaciones::kTamanoMaximo + 1);
    EXPECT_EQ(ArchivoFijaciones::leer(ruta()).avisos,
              std::vector<std::string>{"El archivo de clases fijadas fijas1.dat es demasiado "
                                       "grande para ser uno de verdad: se descartaron todas sus "
                                       "clases fijadas."});
}

TEST_F(CarpetaFijaciones, WritesAtomicallyAndRemovesTheFileWhenNothingIsLocked) {
    const std::vector<EntradaFijacion> una = {
        fijacion(u"Pérez", u"Luis", u"Matemática", u"2° A", kClave2A, 0)};
    // One entry leaves exactly the text texto() gives and nothing else in the folder. An empty
    // list deletes the file, and deleting again when it is already gone raises nothing.
    ArchivoFijaciones::escribir(ruta(), una);
    EXPECT_EQ(leer(), ArchivoFijaciones::texto(una));
    EXPECT_EQ(archivos(), std::vector<std::string>{"fijas1.dat"}); // nothing left beside it
    ArchivoFijaciones::escribir(ruta(), {});
    EXPECT_TRUE(archivos().empty());
    ArchivoFijaciones::escribir(ruta(), {}); // nothing to remove: no error
}

TEST_F(CarpetaFijaciones, AFailedWriteLeavesNothingBesideTheTarget) {
    // A folder in the file's place cannot be replaced, whatever the user's privileges.
    fs::create_directories(fs::path(ruta()) / "dentro");
    const std::vector<EntradaFijacion> una = {fijacion(u"P", u"L", u"M", u"G", 1, 0)};
    // The write must throw a runtime_error whose message starts with the quoted path. Reaching
    // ADD_FAILURE means it returned normally.
    try {
        ArchivoFijaciones::escribir(ruta(), una);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(
            std::string(e.what()).rfind("No se pudo escribir el archivo \"" + ruta() + "\": ", 0),
            0u)
            << e.what();
    }
    // The folder and its content are left untouched, and no temporary file remains beside it.
    EXPECT_TRUE(fs::is_directory(fs::path(ruta()) / "dentro"));
    EXPECT_EQ(archivos(), std::vector<std::string>{"fijas1.dat"});
}

// --- Matching the entries with the records -------------------------------------------------

// The school's subjects by index: 0 Matemática 2° A (Pérez, at most 1 a day), 1 Física 2° A
// (Gómez, Imperativa, at most 2), 2 Historia 2° A (Sanz), 3 Química 2° B (Pérez), 4 Dibujo 2° B.
EntradaFijacion deLaEscuela(std::int32_t asignatura, int casilla) {
    // Copies the subject record by index from the fixture. Its profesor field counts from 1, so it
    // is shifted down by one to index the teachers.
    const Asignatura a = EscuelaAjuste::asignaturas()[static_cast<std::size_t>(asignatura)];
    const Profesor p = EscuelaAjuste::profesores()[static_cast<std::size_t>(a.profesor - 1)];
    // The names are read out of the records with textoDe, so an unedited school matches every such
    // entry.
    return fijacion(textoDe(p.apellido), textoDe(p.nombre), textoDe(a.nombre), textoDe(a.grupo),
                    a.claveGrupo, casilla);
}

// editar changes the school before matching. quedan lists the (subject index, hour) pairs that
// must remain, and avisos the notices in order.
struct CasoAjuste {
    const char* nombre;
    std::vector<EntradaFijacion> entradas;
    void (*editar)(std::vector<Asignatura>&, std::vector<Profesor>&);
    std::vector<FijacionClase> quedan;
    std::vector<std::string> avisos;
};

class FijacionesQueYaNoCaben : public testing::TestWithParam<CasoAjuste> {};

// Each case edits a copy of the fixture, as if the school had changed after the locks were saved,
// then resolves the entries against it.
TEST_P(FijacionesQueYaNoCaben, AreDroppedWithANoticeNamingThem) {
    std::vector<Asignatura> asignaturas = EscuelaAjuste::asignaturas();
    std::vector<Profesor> profesores = EscuelaAjuste::profesores();
    // A null editor is allowed and leaves the fixture unchanged.
    if (GetParam().editar != nullptr) {
        GetParam().editar(asignaturas, profesores);
    }
    std::vector<std::string> avisos;
    // resolver matches each entry with the records and appends one notice for each entry it drops.
    const FijacionesTurno fijaciones =
        FijacionesTurno::resolver(GetParam().entradas, profesores, asignaturas, avisos);
    // clases() is a std::set, so the expected pairs are written in its sorted order.
    EXPECT_EQ(std::vector<FijacionClase>(fijaciones.clases().begin(), fijaciones.clases().end()),
              GetParam().quedan);
    EXPECT_EQ(avisos, GetParam().avisos);
}

void sinCambios(std::vector<Asignatura>&, std::vector<Profesor>&) {}

// Only ASCII letter case is ignored. PÉREZ differs from Pérez in a non-ASCII letter, so that entry
// names no subject, while pérez, LUIS and matemática are kept. A deleted teacher is reported like
// a deleted subject. HoursLowered and DailyMaximumLowered keep the earlier hour even when it is
// listed second. ImperativaBlockTooLong drops the third hour because it is not contiguous with the
// first. An hour index of kCasillas, one past the week, gives a notice with no hour name.
INSTANTIATE_TEST_SUITE_P(
    Casos, FijacionesQueYaNoCaben,
    testing::Values(
        CasoAjuste{"AllFit",
                   {deLaEscuela(0, lun(0)), deLaEscuela(1, lun(1)), deLaEscuela(1, lun(2))},
                   sinCambios,
                   {{0, lun(0)}, {1, lun(1)}, {1, lun(2)}},
                   {}},
        CasoAjuste{"NamesCompareAsTheEditorCompares",
                   {fijacion(u"PÉREZ", u"luis", u"MATEMáTICA", u"2° a",
                             EscuelaAjuste::asignaturas()[0].claveGrupo, lun(0))},
                   sinCambios,
                   {},
                   {"Se descartó la clase fijada de MATEMáTICA (2° a, PÉREZ, luis) el Lunes 1ª: "
                    "la asignatura ya no existe."}},
        CasoAjuste{"AsciiLetterCaseIgnored",
                   {fijacion(u"pérez", u"LUIS", u"matemática", u"2° A",
                             EscuelaAjuste::asignaturas()[0].claveGrupo, lun(0))},
                   sinCambios,
                   {{0, lun(0)}},
                   {}},
        CasoAjuste{
            "SubjectDeleted",
            {deLaEscuela(2, lun(3)), deLaEscuela(0, lun(0))},
            [](std::vector<Asignatura>& a, std::vector<Profesor>&) { a[2] = asignaturaEnBlanco(); },
            {{0, lun(0)}},
            {"Se descartó la clase fijada de Historia (2° A, Sanz, Eva) el Lunes 4ª: la "
             "asignatura ya no existe."}},
        CasoAjuste{
            "TeacherDeleted",
            {deLaEscuela(2, lun(3))},
            [](std::vector<Asignatura>&, std::vector<Profesor>& p) { p[2] = profesorEnBlanco(); },
            {},
            {"Se descartó la clase fijada de Historia (2° A, Sanz, Eva) el Lunes 4ª: la "
             "asignatura ya no existe."}},
        CasoAjuste{
            "AvailabilityChanged",
            {deLaEscuela(0, lun(0))},
            [](std::vector<Asignatura>& a, std::vector<Profesor>&) { a[0].disponible[lun(0)] = 0; },
            {},
            {"Se descartó la clase fijada de Matemática (2° A, Pérez, Luis) el Lunes 1ª: "
             "esa hora ya no está disponible para la asignatura."}},
        CasoAjuste{
            "HoursLowered",
            {deLaEscuela(0, mar(0)), deLaEscuela(0, lun(0))},
            [](std::vector<Asignatura>& a, std::vector<Profesor>&) { a[0].horasSemanales = 1; },
            {{0, lun(0)}},
            {"Se descartó la clase fijada de Matemática (2° A, Pérez, Luis) el Martes 1ª: "
             "la asignatura tiene ahora 1 hora semanal y sus otras clases fijadas ya las "
             "ocupan."}},
        CasoAjuste{"DailyMaximumLowered",
                   {deLaEscuela(1, lun(1)), deLaEscuela(1, lun(2))},
                   [](std::vector<Asignatura>& a, std::vector<Profesor>&) { a[1].maxDiaria = 1; },
                   {{1, lun(1)}},
                   {"Se descartó la clase fijada de Física (2° A, Gómez, Ana) el Lunes 3ª: su "
                    "máximo diario es ahora de 1 hora y ese día ya tiene 1 fijadas."}},
        CasoAjuste{"ImperativaBlockTooLong",
                   {deLaEscuela(1, lun(0)), deLaEscuela(1, lun(2))},
                   sinCambios,
                   {{1, lun(0)}},
                   {"Se descartó la clase fijada de Física (2° A, Gómez, Ana) el Lunes 3ª: su "
                    "contigüidad es imperativa y esa hora no forma un bloque de horas "
                    "disponibles (de hasta 2) con las otras fijadas de ese día."}},
        CasoAjuste{"OutsideTheWeek",
                   {deLaEscuela(0, kCasillas)},
                   sinCambios,
                   {},
                   {"Se descartó la clase fijada de Matemática (2° A, Pérez, Luis): su hora no "
                    "es de la semana."}}),
    [](const testing::TestParamInfo<CasoAjuste>& prueba) {
        return std::string(prueba.param.nombre);
    });

// All four locks are kept with no notice, since a clash is not a reason to drop one. Dibujo on
// Tuesday clashes with nothing, so conflictos reports only Monday 1st: here the teacher clash
// comes first, then the group clash.
TEST(FijacionesTurno, ClashingLocksAreKeptAndReportedByName) {
    // Pérez's two subjects (2° A's Matemática and 2° B's Química) and 2° A's Matemática and
    // Historia on Monday 1st.
    const std::vector<EntradaFijacion> entradas = {deLaEscuela(0, lun(0)), deLaEscuela(3, lun(0)),
                                                   deLaEscuela(2, lun(0)), deLaEscuela(4, mar(0))};
    std::vector<std::string> avisos;
    const FijacionesTurno fijaciones = FijacionesTurno::resolver(
        entradas, EscuelaAjuste::profesores(), EscuelaAjuste::asignaturas(), avisos);
    EXPECT_TRUE(avisos.empty());
    EXPECT_EQ(fijaciones.clases().size(), 4u);
    EXPECT_EQ(
        fijaciones.conflictos(EscuelaAjuste::profesores(), EscuelaAjuste::asignaturas()),
        (std::vector<std::string>{
            "Pérez, Luis tiene fijadas 2 clases a la misma hora, el Lunes 1ª: Matemática (2° A) y "
            "Química (2° B).",
            "El grupo 2° A tiene fijadas 2 clases a la misma hora, el Lunes 1ª: Matemática "
            "(Pérez, Luis) y Historia (Sanz, Eva)."}));
}

// fijar takes a subject index and an hour. guardar writes shift 1's file into the folder, and
// cargar reads it back and resolves it against the same records, so the same set must return.
TEST_F(CarpetaFijaciones, LocksSurviveSavingAndReopening) {
    FijacionesTurno fijaciones;
    fijaciones.fijar(1, lun(1));
    fijaciones.fijar(1, lun(2));
    fijaciones.fijar(3, mar(1));
    fijaciones.guardar(carpeta_, 1, EscuelaAjuste::profesores(), EscuelaAjuste::asignaturas());
    std::vector<std::string> avisos;
    const FijacionesTurno leidas = FijacionesTurno::cargar(carpeta_, 1, EscuelaAjuste::profesores(),
                                                           EscuelaAjuste::asignaturas(), avisos);
    EXPECT_TRUE(avisos.empty());
    EXPECT_EQ(leidas.clases(), fijaciones.clases());

    // The subject of two of them deleted (a free record in its place): they go, with a notice.
    std::vector<Asignatura> asignaturas = EscuelaAjuste::asignaturas();
    // A blank record at Física's index counts as a deleted subject. Both Física locks are dropped,
    // each with a notice in hour order, and only Química's lock remains.
    asignaturas[1] = asignaturaEnBlanco();
    const FijacionesTurno sinFisica =
        FijacionesTurno::cargar(carpeta_, 1, EscuelaAjuste::profesores(), asignaturas, avisos);
    EXPECT_EQ(sinFisica.clases(), (std::set<FijacionClase>{{3, mar(1)}}));
    EXPECT_EQ(avisos, (std::vector<std::string>{
                          "Se descartó la clase fijada de Física (2° A, Gómez, Ana) el Lunes "
                          "2ª: la asignatura ya no existe.",
                          "Se descartó la clase fijada de Física (2° A, Gómez, Ana) el Lunes "
                          "3ª: la asignatura ya no existe."}));
}

} // namespace
} // namespace tavisco
