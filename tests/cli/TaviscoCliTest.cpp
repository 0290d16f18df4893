// tavisco-cli as a user runs it: exit status and messages of `generar` on a data folder.
#include "model/Profesor.h"
#include "tests/cli/CorrerCli.h"
#include "tests/support/LecturaArchivos.h"
#include "tests/support/RegistrosPrueba.h"
#include "tests/support/ValidadorHorario.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Salida = tavisco::pruebas::SalidaCli;

// Every use test goes through this one runner, which returns the exit status and the text of the
// run.
Salida correr(const std::vector<std::string>& argumentos) {
    return tavisco::pruebas::correrCli(argumentos);
}

// Each test gets a new folder from mkdtemp under the build directory. The destructor removes it
// through an error_code, so a cleanup failure does not throw.
class Carpeta {
public:
    Carpeta() {
        std::string plantilla = std::string(TAVISCO_BINARY_DIR) + "/datos-cli-XXXXXX";
        // mkdtemp fills in the XXXXXX in place, which needs the writable buffer data() gives. A
        // test without its folder can't run, so the process aborts.
        if (mkdtemp(plantilla.data()) == nullptr) {
            std::abort();
        }
        ruta_ = plantilla;
    }
    ~Carpeta() {
        std::error_code error;
        fs::remove_all(ruta_, error);
    }
    const fs::path& ruta() const { return ruta_; }
    // Creates the named file, or truncates it, to zero bytes.
    void vacio(const char* nombre) const {
        std::fclose(std::fopen((ruta_ / nombre).c_str(), "wb"));
    }
    // Copies the example teachers and subjects files. copy_file throws if the target already
    // exists, so call this once per folder.
    void ejemplo() const {
        for (const char* nombre : {"acma\xc3\xb1"
                                   "ana.dat",
                                   "mat1.dat"}) {
            fs::copy_file(fs::path(TAVISCO_EJEMPLO) / nombre, ruta_ / nombre);
        }
    }

private:
    fs::path ruta_;
};

struct CasoUso {
    const char* nombre;
    // Only the first '@' of each argument is replaced, so `--datos=@` becomes `--datos=` followed
    // by the folder.
    std::vector<std::string> argumentos; // '@' stands for an empty data folder
    int codigo;
    const char* mensaje;
};

class UsoDeLaHerramienta : public testing::TestWithParam<CasoUso> {};

// The folder is created for every case, including those that never mention '@'.
TEST_P(UsoDeLaHerramienta, SaleConSuCodigoYSuMensaje) {
    Carpeta carpeta;
    std::vector<std::string> argumentos = GetParam().argumentos;
    for (std::string& a : argumentos) {
        if (const auto arroba = a.find('@'); arroba != std::string::npos) {
            a.replace(arroba, 1, carpeta.ruta().string());
        }
    }
    const Salida salida = correr(argumentos);
    EXPECT_EQ(salida.codigo, GetParam().codigo) << salida.texto;
    // mensaje is matched as a substring of the output, so a prefix such as "El turno debe ser" is
    // enough.
    EXPECT_NE(salida.texto.find(GetParam().mensaje), std::string::npos) << salida.texto;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, UsoDeLaHerramienta,
    testing::Values(
        CasoUso{"Ayuda", {"--help"}, 0, "tavisco-cli generar --datos CARPETA --turno N"},
        CasoUso{"AyudaDeGenerar", {"generar", "--help"}, 0, "--variante 0|1"},
        CasoUso{"AyudaNombraLasBusquedas",
                {"generar", "--help"},
                0,
                "--solo-heuristica   las dos variantes de la búsqueda habitual, sin la completa\n"
                "                          ni la mejora (no tiene en cuenta las clases fijadas)\n"
                "      --solo-completa     solo la búsqueda completa, sin la mejora"},
        CasoUso{"DosBusquedasSolas",
                {"generar", "--datos", "@", "--turno", "1", "--solo-heuristica", "--solo-completa"},
                2,
                "--variante, --solo-heuristica y --solo-completa no pueden usarse juntas."},
        CasoUso{"VarianteYCompleta",
                {"generar", "--datos", "@", "--turno", "1", "--variante", "0", "--solo-completa"},
                2,
                "no pueden usarse juntas"},
        CasoUso{"BanderaConValor",
                {"generar", "--datos", "@", "--turno", "1", "--solo-completa=1"},
                2,
                "La opción --solo-completa no lleva valor"},
        CasoUso{
            "BanderaRepetida",
            {"generar", "--datos", "@", "--turno", "1", "--solo-heuristica", "--solo-heuristica"},
            2,
            "aparece más de una vez"},
        CasoUso{"SinArgumentos", {}, 2, "Uso: tavisco-cli"},
        CasoUso{"OrdenDesconocida", {"ordenar"}, 2, "orden desconocida \"ordenar\""},
        CasoUso{"GenerarSinDatosNiProyecto", {"generar", "--turno", "1"}, 2, "Uso: tavisco-cli"},
        CasoUso{"SinTurno", {"generar", "--datos", "@"}, 2, "Falta el turno"},
        CasoUso{"TurnoCuatro",
                {"generar", "--datos", "@", "--turno", "4"},
                2,
                "El turno debe ser 1 (Mañana), 2 (Tarde) o 3 (Noche)."},
        CasoUso{"TurnoNoNumerico",
                {"generar", "--datos", "@", "--turno", "1x"},
                2,
                "El turno debe ser"},
        CasoUso{"VarianteDos",
                {"generar", "--datos", "@", "--turno", "1", "--variante", "2"},
                2,
                "La variante debe ser 0 o 1."},
        CasoUso{"OpcionDesconocida",
                {"generar", "--datos", "@", "--turno", "1", "--salida", "x"},
                2,
                "Opción desconocida: --salida"},
        CasoUso{"OpcionRepetida",
                {"generar", "--datos", "@", "--turno", "1", "--turno", "2"},
                2,
                "aparece más de una vez"},
        CasoUso{"CarpetaInexistente",
                {"generar", "--datos", "/no/existe/tavisco", "--turno", "1"},
                2,
                "No existe la carpeta de datos \"/no/existe/tavisco\"."},
        CasoUso{"CarpetaVacia",
                {"generar", "--datos=@", "--turno=1"},
                2,
                "Error: Fallo al abrir el archivo de profesores"}),
    [](const testing::TestParamInfo<CasoUso>& prueba) { return std::string(prueba.param.nombre); });

// Only the shift 2 files exist, and both are empty. The run must end with status 1 and blame the
// teachers file, and no timetable file may be written.
TEST(Generar, ArchivosVaciosNoDanHorario) {
    Carpeta carpeta;
    carpeta.vacio("actarde.dat");
    carpeta.vacio("mat2.dat");
    const Salida salida = correr({"generar", "--datos", carpeta.ruta().string(), "--turno", "2"});
    EXPECT_EQ(salida.codigo, 1) << salida.texto;
    // The file is to blame, not the timetable the data asks for.
    EXPECT_NE(salida.texto.find("El archivo de profesores está vacío: \"" +
                                carpeta.ruta().string() + "/actarde.dat\"."),
              std::string::npos)
        << salida.texto;
    EXPECT_EQ(salida.texto.find("No se encontró una solución"), std::string::npos) << salida.texto;
    EXPECT_FALSE(fs::exists(carpeta.ruta() / "horario2.dat"));
}

class GenerarEjemplo : public testing::TestWithParam<std::vector<std::string>> {};

// The parameter's flags go after `--turno 1`, so every search mode runs against the same example
// data.
TEST_P(GenerarEjemplo, SaleConCeroYElHorarioOConUnoSinEl) {
    Carpeta carpeta;
    carpeta.ejemplo();
    std::vector<std::string> argumentos = {"generar", "--datos", carpeta.ruta().string(), "--turno",
                                           "1"};
    argumentos.insert(argumentos.end(), GetParam().begin(), GetParam().end());
    const Salida salida = correr(argumentos);
    EXPECT_EQ(salida.texto.find("Error"), std::string::npos) << salida.texto;
    // Every mode solves this small school.
    ASSERT_EQ(salida.codigo, 0) << salida.texto;
    EXPECT_NE(salida.texto.find("Horario generado en"), std::string::npos) << salida.texto;
    const auto grilla = tavisco::pruebas::leerGrilla(carpeta.ruta() / "horario1.dat");
    ASSERT_TRUE(grilla.has_value());
    // The grid must have exactly 4 × 54 = 216 entries.
    EXPECT_EQ(grilla->size(), 4u * 54);
    const auto asignaturas = tavisco::pruebas::leerAsignaturas(carpeta.ruta() / "mat1.dat");
    ASSERT_TRUE(asignaturas.has_value());
    // revisar returns the rules the grid breaks. An empty list means the grid passes.
    EXPECT_EQ(tavisco::pruebas::ValidadorHorario(*asignaturas).revisar(*grilla),
              std::vector<std::string>{});
}

// The example school project: the engine (both searches racing) timetables each shift.
class GenerarEscuelaEjemplo : public testing::TestWithParam<const char*> {};

TEST_P(GenerarEscuelaEjemplo, CadaTurnoTieneHorario) {
    Carpeta carpeta;
    const fs::path salida = carpeta.ruta() / "escuela.tav";
    // The output path is passed in the argument list, where the fs::path converts to a string.
    const Salida s =
        correr({"generar", TAVISCO_ESCUELA_EJEMPLO, "--turno", GetParam(), "--salida", salida});
    EXPECT_EQ(s.codigo, 0) << s.texto;
    EXPECT_NE(s.texto.find("Proyecto guardado en"), std::string::npos) << s.texto;
    // The private folder the engine worked in is gone: its path is not worth showing.
    EXPECT_EQ(s.texto.find("tavisco-cli."), std::string::npos) << s.texto;
    // stoi turns the shift parameter "1", "2" or "3" into the number faltasDelHorario takes.
    EXPECT_EQ(tavisco::pruebas::faltasDelHorario(salida, std::stoi(GetParam())),
              std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Turnos, GenerarEscuelaEjemplo, testing::Values("1", "2", "3"));

// A project takes the same search modes as a data folder.
TEST(GenerarProyecto, TomaLosModosDeBusqueda) {
    Carpeta carpeta;
    const fs::path salida = carpeta.ruta() / "escuela.tav";
    // Both modes write the same output path, so each run overwrites the last. That is why the
    // check comes right after each run.
    for (const char* modo : {"--solo-completa", "--solo-heuristica"}) {
        const Salida s =
            correr({"generar", TAVISCO_ESCUELA_EJEMPLO, "--turno", "3", "--salida", salida, modo});
        EXPECT_EQ(s.codigo, 0) << modo << ": " << s.texto;
        EXPECT_EQ(tavisco::pruebas::faltasDelHorario(salida, 3), std::vector<std::string>{})
            << modo;
    }
    // Combining --solo-completa with --variante is a usage error (status 2), even with a valid
    // project and shift.
    const Salida juntos = correr({"generar", TAVISCO_ESCUELA_EJEMPLO, "--turno", "3", "--salida",
                                  salida, "--solo-completa", "--variante", "1"});
    EXPECT_EQ(juntos.codigo, 2) << juntos.texto;
    EXPECT_NE(juntos.texto.find("no pueden usarse juntas"), std::string::npos) << juntos.texto;
}

INSTANTIATE_TEST_SUITE_P(Variantes, GenerarEjemplo,
                         testing::Values(std::vector<std::string>{},
                                         std::vector<std::string>{"--variante", "0"},
                                         std::vector<std::string>{"--variante", "1"},
                                         std::vector<std::string>{"--solo-heuristica"},
                                         std::vector<std::string>{"--solo-completa"}));

// A school without timetable: one subject with more hours than slots.
void escribirImposible(const fs::path& carpeta) {
    using namespace tavisco;
    pruebas::escribirRegistros(
        carpeta / "acma\xc3\xb1"
                  "ana.dat",
        std::vector<Profesor>{pruebas::profesorPrueba(u"Ana", u"García", 1)});
    pruebas::escribirRegistros(carpeta / "mat1.dat",
                               std::vector<Asignatura>{pruebas::materiaPrueba(
                                   u"Matemática", u"1º A", 1, 1, 5, 5, kIndiferente, {0, 1, 2})});
}

TEST(Generar, SinHorarioPosibleDiceLosMotivosTrasElMensaje) {
    Carpeta carpeta;
    escribirImposible(carpeta.ruta());
    const Salida salida = correr({"generar", "--datos", carpeta.ruta().string(), "--turno", "1"});
    EXPECT_EQ(salida.codigo, 1) << salida.texto;
    // The reasons follow the general message after a blank line, one "- " line for each reason.
    EXPECT_NE(salida.texto.find("No se encontró una solución para esta distribución de "
                                "asignaturas.\n\nNo existe ningún horario que cumpla todas las "
                                "condiciones:\n- Matemática, grupo 1º A, García, Ana: tiene 5 "
                                "horas semanales y solo 3 horas disponibles.\n"),
              std::string::npos)
        << salida.texto;
}

// Same impossible school, but only the heuristic search runs. The test expects the general failure
// message without the list of reasons.
TEST(Generar, SinLaBusquedaCompletaNoHayMotivos) {
    Carpeta carpeta;
    escribirImposible(carpeta.ruta());
    const Salida salida = correr(
        {"generar", "--datos", carpeta.ruta().string(), "--turno", "1", "--solo-heuristica"});
    EXPECT_EQ(salida.codigo, 1) << salida.texto;
    EXPECT_NE(salida.texto.find("No se encontró una solución"), std::string::npos);
    EXPECT_EQ(salida.texto.find("No existe ningún horario"), std::string::npos) << salida.texto;
}

} // namespace

namespace {

// The tool links no Qt: a subcommand that writes no PDF runs without the loader ever looking
// for a Qt library (only `exportar --pdf` starts the helper that draws with Qt).
TEST(SinQt, LasOrdenesSinPdfNoCarganQt) {
    // The example data is copied because `generar` needs a writable data folder. `resumen` and
    // `mostrar` read the example project directly.
    Carpeta carpeta;
    carpeta.ejemplo();
    const std::vector<std::vector<std::string>> ordenes = {
        {"resumen", TAVISCO_ESCUELA_EJEMPLO, "--turno", "1"},
        {"mostrar", TAVISCO_ESCUELA_EJEMPLO, "--turno", "2"},
        {"generar", "--datos", carpeta.ruta().string(), "--turno", "1", "--variante", "0"},
    };
    for (const auto& orden : ordenes) {
        // LD_DEBUG=libs makes the glibc loader report every library it searches for, and these
        // tests look for that report in the output text.
        const Salida salida = tavisco::pruebas::correrCli(orden, "LD_DEBUG=libs");
        EXPECT_EQ(salida.codigo, 0) << orden.front() << ": " << salida.texto;
        // The loader did report its searches, so their absence below means something.
        EXPECT_NE(salida.texto.find("find library=libc.so"), std::string::npos) << orden.front();
        // No library whose name starts with libQt may be searched for by any of the three
        // commands.
        EXPECT_EQ(salida.texto.find("libQt"), std::string::npos) << orden.front();
    }
}

} // namespace
