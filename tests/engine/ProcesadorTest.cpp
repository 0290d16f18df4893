/*
 * Drives the engine's shift processing through EstadoMotor and Procesador against prepared data
 * folders and checks what each run leaves behind. The helper correr installs Observacion as the
 * reporter, runs one shift and gathers the result, the final channel text, the explanation and the
 * priority before and after into a Corrida, which each test compares. Parameterized cases cover
 * missing, empty, short, oversized or non-regular input files and invalid shift numbers. Other
 * tests cover short kernel reads, record counting by Procesador's own loaders, the example school
 * in each mode, and a result path that cannot be opened.
 */
#include "ApoyoMotor.h"

#include "engine/interface/CanalProgreso.h"
#include "engine/interface/EstadoMotor.h"
#include "engine/run/ElevacionPrioridad.h"
#include "engine/run/Procesador.h"
#include "model/Codificacion.h"
#include "tests/support/LecturaArchivos.h"
#include "tests/support/RegistrosPrueba.h"
#include "tests/support/ValidadorHorario.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tavisco::motor {
namespace {

using pruebas::CarpetaDatosPrueba;
using pruebas::escribirRegistros;
using pruebas::kAsignaturas1;
using pruebas::kProfesores1;
using pruebas::materiaPrueba;
using pruebas::profesorPrueba;

// Exact report texts the engine must produce: the two "abrir" ones are expected by the
// parameterized cases, and the two "leer" ones by the short-read tests.
const std::string kAbrirProfesores = "Fallo al abrir el archivo de profesores";
const std::string kLeerProfesores =
    "Error durante la lectura del archivo con los datos de los profesores de este turno.";
const std::string kAbrirAsignaturas = "Error al abrir el archivo de las asignaturas.";
const std::string kLeerAsignaturas =
    "Error durante la lectura del archivo con los datos de las asignaturas de este turno.";

// What a run showed: its reports, and what the channel and the priority were when each report
// was made.
struct Observacion {
    EstadoMotor* estado = nullptr;
    std::vector<std::string> mensajes;
    std::vector<std::u16string> textoAlInformar;
    std::vector<int> prioridadAlInformar;

    // Reporter callback; contexto must be the Observacion, and estado must already point at the
    // running EstadoMotor, because each report reads its channel. Sampling the channel text and
    // the priority at report time lets tests prove that the report precedes "done" and comes after
    // the priority is restored.
    static void informar(const char* texto, void* contexto) {
        auto* o = static_cast<Observacion*>(contexto);
        o->mensajes.emplace_back(texto);
        o->textoAlInformar.push_back(o->estado->canal().leer());
        o->prioridadAlInformar.push_back(ElevacionPrioridad::actual());
    }
};

struct Corrida {
    bool hallado = false;
    Observacion observacion;
    std::u16string textoFinal;
    std::string explicacion;
    bool faltanDatos = false;
    int prioridadAntes = 0;
    int prioridadDespues = 0;
};

// Runs one shift with a fresh EstadoMotor on a local channel. The reporter is installed before
// procesar, so no report is missed. Priority is sampled on both sides of the call to show that any
// raise is undone. The channel, the explanation and the missing-data flag are read only after
// procesar returns. With soloVariante set, ModoCorrida::variante runs that variant alone;
// otherwise the normal mode runs.
Corrida correr(Turno turno, std::optional<std::uint32_t> soloVariante = {}) {
    EstadoMotor estado(CanalProgreso::local());
    Corrida corrida;
    corrida.observacion.estado = &estado;
    estado.informador().establecer(&Observacion::informar, &corrida.observacion);
    corrida.prioridadAntes = ElevacionPrioridad::actual();
    corrida.hallado = estado.procesar(turno, soloVariante ? ModoCorrida::variante(*soloVariante)
                                                          : ModoCorrida::normal());
    corrida.prioridadDespues = ElevacionPrioridad::actual();
    corrida.textoFinal = estado.canal().leer();
    corrida.explicacion = estado.explicacion().leer();
    corrida.faltanDatos = estado.explicacion().faltanDatos();
    return corrida;
}

// A free subject record (the blank record), as file bytes.
std::string asignaturaLibre() {
    const Asignatura a = asignaturaEnBlanco();
    // The record is written as its raw object bytes, so each copy adds exactly sizeof(Asignatura)
    // bytes to the file.
    return std::string(reinterpret_cast<const char*>(&a), sizeof a);
}

// One failing-input case: the files preparar creates in the data folder, the shift to run, the
// single report expected (if any) and the explanation expected.
struct CasoEntrada {
    const char* nombre;
    Turno turno;
    std::function<void(const CarpetaDatosPrueba&)> preparar;
    std::string mensaje;    // empty: no report
    std::string sinDatos{}; // why the shift gave nothing to place ("RUTA" stands for the path)
};

void nada(const CarpetaDatosPrueba&) {}

// Every case ends without a timetable. The sizes probe the record boundaries named in the
// messages, 124 bytes per teacher and 480 per subject, so 123 or 479 bytes hold zero complete
// records. A file with no records is explained through sinDatos rather than reported.
std::vector<CasoEntrada> casosEntrada() {
    return {
        {"SinArchivos", 1, nada, kAbrirProfesores},
        {"ProfesoresVacios", 1,
         [](const CarpetaDatosPrueba& c) {
             // The subject file holds one whole zero record, so only the teacher side is empty.
             c.ceros(kProfesores1, 0);
             c.ceros(kAsignaturas1, 480);
         },
         "",
         "El archivo de profesores está vacío: \"RUTA/acma\xc3\xb1"
         "ana.dat\"."},
        {"Profesores123Bytes", 1, [](const CarpetaDatosPrueba& c) { c.ceros(kProfesores1, 123); },
         "",
         "El archivo de profesores tiene 123 bytes sobrantes y ningún registro completo (cada "
         "uno ocupa 124 bytes): \"RUTA/acma\xc3\xb1"
         "ana.dat\"."},
        {"SinAsignaturas", 1, [](const CarpetaDatosPrueba& c) { c.ceros(kProfesores1, 124); },
         kAbrirAsignaturas},
        {"AsignaturasVacias", 1,
         [](const CarpetaDatosPrueba& c) {
             c.ceros(kProfesores1, 124);
             c.ceros(kAsignaturas1, 0);
         },
         "", "El archivo de asignaturas está vacío: \"RUTA/mat1.dat\"."},
        {"Asignaturas479Bytes", 1,
         [](const CarpetaDatosPrueba& c) {
             c.ceros(kProfesores1, 124);
             c.ceros(kAsignaturas1, 479);
         },
         "",
         "El archivo de asignaturas tiene 479 bytes sobrantes y ningún registro completo (cada "
         "uno ocupa 480 bytes): \"RUTA/mat1.dat\"."},
        {"Asignaturas1Byte", 1,
         [](const CarpetaDatosPrueba& c) {
             c.ceros(kProfesores1, 124);
             c.ceros(kAsignaturas1, 1);
         },
         "",
         "El archivo de asignaturas tiene 1 byte sobrante y ningún registro completo (cada uno "
         "ocupa 480 bytes): \"RUTA/mat1.dat\"."},
        {"NingunaAsignaturaConHoras", 1,
         [](const CarpetaDatosPrueba& c) {
             // The two subjects carry -2 and 0 weekly hours, and the free record's 3 hours do not
             // count, so nothing is placeable and the shift is explained instead of reported.
             std::vector<Asignatura> asignaturas = {
                 materiaPrueba(u"Inglés", u"1° A", 1, 1, -2, 1, kIndiferente, {0, 1, 2}),
                 materiaPrueba(u"Física", u"1° B", 1, 2, 0, 1, kIndiferente, {0, 1, 2}),
                 asignaturaEnBlanco()};
             asignaturas[2].horasSemanales = 3; // a free record's hours are not placed
             escribirRegistros(c.ruta() / std::string(kProfesores1),
                               std::vector<Profesor>{profesorPrueba(u"Ana", u"Pérez", 1)});
             escribirRegistros(c.ruta() / std::string(kAsignaturas1), asignaturas);
         },
         "",
         "El turno no tiene asignaturas con horas para ubicar: ninguna asignatura del archivo "
         "tiene horas semanales."},
        {"ProfesoresEsUnaCarpeta", 1,
         [](const CarpetaDatosPrueba& c) {
             // A directory at the teacher path must give the same open-failure report as a missing
             // file.
             std::filesystem::create_directory(c.ruta() / std::string(kProfesores1));
         },
         kAbrirProfesores},
        {"AsignaturasEsUnaTuberia", 1,
         [](const CarpetaDatosPrueba& c) {
             c.ceros(kProfesores1, 124);
             // A named pipe at the subject path: the case expects the open-failure report, so the
             // pipe must be refused rather than read, since a plain read-only open of a FIFO with
             // no writer would wait.
             ASSERT_EQ(mkfifo((c.ruta() / std::string(kAsignaturas1)).c_str(), 0600), 0);
         },
         kAbrirAsignaturas},
        {"ProfesoresDemasiados", 1,
         [](const CarpetaDatosPrueba& c) {
             c.ceros(kProfesores1, 0);
             // Grows the empty file to 124 × (kMaxProfesores + 1) bytes of zeros, one record past
             // the limit, which the message reports as 30001 against 30000.
             std::filesystem::resize_file(c.ruta() / std::string(kProfesores1),
                                          124ull * (Procesador::kMaxProfesores + 1));
         },
         "El archivo de profesores tiene demasiados registros (30001); el máximo es 30000."},
        {"AsignaturasDemasiadas", 2,
         [](const CarpetaDatosPrueba& c) {
             c.ceros("actarde.dat", 124);
             c.ceros("mat2.dat", 0);
             // Shift 2's subject file at 2^40 bytes: 1099511627776 / 480 = 2290649224 whole
             // records, rounded down, far past the 30000 limit.
             std::filesystem::resize_file(c.ruta() / "mat2.dat", 1ull << 40);
         },
         "El archivo de las asignaturas tiene demasiados registros (2290649224); el máximo es "
         "30000."},
        {"TurnoCero", 0, nada,
         "El turno 0 no existe. Los turnos son 1 (Mañana), 2 (Tarde) y 3 (Noche)."},
        {"TurnoCuatro", 4,
         [](const CarpetaDatosPrueba& c) {
             // Night-shift files exist, so the refusal can only come from the shift number itself,
             // not from missing files.
             c.ceros("acnoche.dat", 124);
             c.ceros("mat3.dat", 480);
         },
         "El turno 4 no existe. Los turnos son 1 (Mañana), 2 (Tarde) y 3 (Noche)."},
    };
}

class Entradas : public testing::TestWithParam<CasoEntrada> {};

// Each failing input must leave no result, at most the one expected report, the expected
// explanation, "done" on the channel, the priority from before, and no horario1.dat.
TEST_P(Entradas, TerminanConSuMensajeDoneYLaPrioridadDeAntes) {
    CarpetaDatosPrueba carpeta;
    GetParam().preparar(carpeta);
    const Corrida c = correr(GetParam().turno);
    EXPECT_FALSE(c.hallado);
    if (GetParam().mensaje.empty()) {
        // The streamed front() is evaluated only when the expectation fails, so it runs only on a
        // non-empty list and shows the unexpected report.
        EXPECT_TRUE(c.observacion.mensajes.empty()) << c.observacion.mensajes.front();
    } else {
        ASSERT_EQ(c.observacion.mensajes, std::vector<std::string>{GetParam().mensaje});
        // The report comes before "done", with the priority already back.
        EXPECT_EQ(c.observacion.textoAlInformar.front(), u"Buscando una solución...");
        EXPECT_EQ(c.observacion.prioridadAlInformar.front(), c.prioridadAntes);
    }
    std::string sinDatos = GetParam().sinDatos;
    if (const auto donde = sinDatos.find("RUTA"); donde != std::string::npos) {
        // The explanation quotes the full file path, so the placeholder is replaced by this run's
        // temporary folder before comparing.
        sinDatos.replace(donde, 4, carpeta.ruta().string());
    }
    EXPECT_EQ(c.explicacion, sinDatos);
    // The missing-data flag must be set exactly when an explanation is expected.
    EXPECT_EQ(c.faltanDatos, !sinDatos.empty());
    EXPECT_EQ(c.textoFinal, u"done");
    EXPECT_EQ(c.prioridadDespues, c.prioridadAntes);
    // The result name is shift 1's; every case must leave no result file behind.
    EXPECT_FALSE(std::filesystem::exists(carpeta.ruta() / "horario1.dat"));
}

// Names each instance after the case's nombre, so those names must be unique and valid as gtest
// test names.
INSTANTIATE_TEST_SUITE_P(Casos, Entradas, testing::ValuesIn(casosEntrada()),
                         [](const testing::TestParamInfo<CasoEntrada>& prueba) {
                             return std::string(prueba.param.nombre);
                         });

// A file of the kernel's that claims 4096 bytes but delivers fewer: the read comes short.
const char* const kArchivoCorto = "/sys/kernel/mm/transparent_hugepage/enabled";

// The short-read tests run only where this file reports exactly 4096 bytes and is readable;
// anywhere else they skip.
bool hayArchivoCorto() {
    std::error_code error;
    return std::filesystem::file_size(kArchivoCorto, error) == 4096 &&
           access(kArchivoCorto, R_OK) == 0;
}

TEST(LecturaCorta, DeProfesoresDaSuMensaje) {
    if (!hayArchivoCorto()) {
        GTEST_SKIP() << kArchivoCorto << " is not available here";
    }
    CarpetaDatosPrueba carpeta;
    // Through the symlink, the teacher file reports 4096 bytes (33 whole 124-byte records), but
    // the read returns fewer, which must produce the read-error report, not the open-error one.
    std::filesystem::create_symlink(kArchivoCorto, carpeta.ruta() / std::string(kProfesores1));
    const Corrida c = correr(1);
    EXPECT_EQ(c.observacion.mensajes, std::vector<std::string>{kLeerProfesores});
    EXPECT_EQ(c.textoFinal, u"done");
}

TEST(LecturaCorta, DeAsignaturasDaSuMensaje) {
    if (!hayArchivoCorto()) {
        GTEST_SKIP() << kArchivoCorto << " is not available here";
    }
    CarpetaDatosPrueba carpeta;
    // One whole teacher record lets loading get past the teacher file and reach the short subject
    // file.
    carpeta.ceros(kProfesores1, 124);
    std::filesystem::create_symlink(kArchivoCorto, carpeta.ruta() / std::string(kAsignaturas1));
    const Corrida c = correr(1);
    EXPECT_EQ(c.observacion.mensajes, std::vector<std::string>{kLeerAsignaturas});
    EXPECT_EQ(c.textoFinal, u"done");
}

// Teachers: a zero record (id 0), then p (id 7), then 50 stray bytes, giving 2 records in file
// order. Subjects: two free records plus 479 bytes, giving 2.
TEST(Carga, CuentaSoloLosRegistrosEnterosEnOrdenDeArchivo) {
    CarpetaDatosPrueba carpeta;
    Profesor p = profesorEnBlanco();
    p.id = 7;
    std::string profesores(124, '\0');
    profesores += std::string(reinterpret_cast<const char*>(&p), sizeof p);
    profesores += std::string(50, '\x7f'); // a partial record is not counted
    carpeta.escribir(kProfesores1, profesores);
    carpeta.escribir(kAsignaturas1, asignaturaLibre() + asignaturaLibre() + std::string(479, 'x'));

    auto canal = CanalProgreso::local();
    Coordinacion coordinacion;
    Informador informador;
    // Built directly, without EstadoMotor, so the loaders can be called one at a time and their
    // counts inspected.
    Procesador procesador(1, coordinacion, *canal, informador);
    ASSERT_TRUE(procesador.cargarProfesores());
    ASSERT_TRUE(procesador.cargarAsignaturas());
    EXPECT_EQ(procesador.cantProfesores(), 2);
    ASSERT_EQ(procesador.profesores().size(), 2u);
    EXPECT_EQ(procesador.profesores()[0].id, 0);
    EXPECT_EQ(procesador.profesores()[1].id, 7);
    EXPECT_EQ(procesador.cantAsignaturas(), 2);
    // The second free record's fields arrive as written, with profesor -1 and maxDiaria 1.
    EXPECT_EQ(procesador.asignaturas()[1].profesor, -1);
    EXPECT_EQ(procesador.asignaturas()[1].maxDiaria, 1);
}

// Shift 2: an empty teacher file and a 479-byte subject file, under one 480-byte record, both make
// their loader return false and leave its count at 0.
TEST(Carga, UnArchivoVacioDevuelveFalsoSinError) {
    CarpetaDatosPrueba carpeta;
    carpeta.ceros("actarde.dat", 0);
    carpeta.ceros("mat2.dat", 479);
    auto canal = CanalProgreso::local();
    Coordinacion coordinacion;
    Informador informador;
    Procesador procesador(2, coordinacion, *canal, informador);
    EXPECT_FALSE(procesador.cargarProfesores());
    EXPECT_FALSE(procesador.cargarAsignaturas());
    EXPECT_EQ(procesador.cantProfesores(), 0);
    EXPECT_EQ(procesador.cantAsignaturas(), 0);
}

// Trailing partial records are dropped silently: 2 teachers plus 60 bytes and 1 subject plus 100
// bytes load, and the run reports nothing.
TEST(Corrida, ArchivosTruncadosSeCarganSinMensaje) {
    CarpetaDatosPrueba carpeta;
    carpeta.ceros(kProfesores1, 124 * 2 + 60);
    carpeta.escribir(kAsignaturas1, asignaturaLibre() + std::string(100, '\x01'));
    const Corrida c = correr(1);
    EXPECT_TRUE(c.observacion.mensajes.empty()) << c.observacion.mensajes.front();
    EXPECT_EQ(c.textoFinal, u"done");
    EXPECT_EQ(c.prioridadDespues, c.prioridadAntes);
}

// The example school: a run, each search alone, and a result file that cannot be written.
class EscuelaDeEjemplo : public testing::TestWithParam<std::optional<std::uint32_t>> {};

// The grid must hold 4 group rows of 54 slots, and the helper validator must find no broken rule
// in it.
TEST_P(EscuelaDeEjemplo, TerminaSinErroresConDoneYLaPrioridadDeAntes) {
    CarpetaDatosPrueba carpeta;
    carpeta.copiarEjemplo();
    const Corrida c = correr(1, GetParam());
    EXPECT_TRUE(c.observacion.mensajes.empty()) << c.observacion.mensajes.front();
    EXPECT_EQ(c.textoFinal, u"done");
    EXPECT_EQ(c.prioridadDespues, c.prioridadAntes);
    // A small school that both variants solve: each mode must find its timetable.
    ASSERT_TRUE(c.hallado);
    const auto grilla = pruebas::leerGrilla(carpeta.ruta() / "horario1.dat");
    ASSERT_TRUE(grilla.has_value());
    EXPECT_EQ(grilla->size(), 4u * 54);
    const auto asignaturas = pruebas::leerAsignaturas(carpeta.ruta() / "mat1.dat");
    ASSERT_TRUE(asignaturas.has_value());
    EXPECT_EQ(pruebas::ValidadorHorario(*asignaturas).revisar(*grilla), std::vector<std::string>{});
}

// nullopt runs the normal mode; 0 and 1 each run one variant alone.
INSTANTIATE_TEST_SUITE_P(Variantes, EscuelaDeEjemplo,
                         testing::Values(std::nullopt, std::optional<std::uint32_t>(0),
                                         std::optional<std::uint32_t>(1)));

TEST(Corrida, UnResultadoQueNoSePuedeEscribirSeInforma) {
    CarpetaDatosPrueba carpeta;
    carpeta.copiarEjemplo();
    // A directory at the result path makes writing fail after the example is solved. The run must
    // return false, report the open failure once the priority is already restored, and still end
    // on "done".
    std::filesystem::create_directory(carpeta.ruta() / "horario1.dat");
    const Corrida c = correr(1);
    EXPECT_FALSE(c.hallado);
    EXPECT_EQ(c.observacion.mensajes,
              std::vector<std::string>{"Fallo al abrir el archivo de Horarios"});
    EXPECT_EQ(c.observacion.prioridadAlInformar.front(), c.prioridadAntes);
    EXPECT_EQ(c.textoFinal, u"done");
    EXPECT_EQ(c.prioridadDespues, c.prioridadAntes);
}

} // namespace
} // namespace tavisco::motor
