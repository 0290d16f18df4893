// `tavisco-cli resumen` as a user runs it: the exact bytes on stdout for a small project, nothing
// on stdout and exit status 2 with a Spanish message on stderr for every bad call.
#include "model/Asignatura.h"
#include "model/Profesor.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/RegistrosPrueba.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace tavisco {
namespace {

namespace fs = std::filesystem;
using pruebas::bytesDe;
using pruebas::materiaPrueba;
using pruebas::profesorPrueba;

// codigo stays at -1 when popen fails or the child does not exit normally. No real exit status can
// be confused with that.
struct Salida {
    int codigo = -1;
    std::string salida; // stdout, byte for byte
    std::string errores;
};

// Single-quotes an argument for the shell. Each quote inside it becomes '\'' (close, escaped
// quote, reopen). Example: a'b becomes 'a'\''b'.
std::string entreComillas(const std::string& argumento) {
    std::string citado = "'";
    for (const char c : argumento) {
        citado += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return citado + "'";
}

// Reads the whole file as bytes. If the file can't be opened, nothing is inserted and the result
// is an empty string.
std::string leer(const fs::path& ruta) {
    std::ifstream entrada(ruta, std::ios::binary);
    std::ostringstream texto;
    texto << entrada.rdbuf();
    return texto.str();
}

class ResumenCli : public testing::Test {
protected:
    pruebas::CarpetaPrueba carpeta_{fs::path(TAVISCO_BINARY_DIR) / "prueba-resumen-cli"};

    // stderr is redirected into a file inside the fixture folder, while stdout is read through the
    // pipe. This keeps the two streams apart byte for byte, so the tests can demand an empty
    // stdout on errors.
    Salida correr(const std::vector<std::string>& argumentos) const {
        const fs::path errores = carpeta_.ruta() / "errores.txt";
        std::string orden = entreComillas(TAVISCO_BINARY_DIR "/bin/tavisco-cli");
        for (const std::string& a : argumentos) {
            orden += " " + entreComillas(a);
        }
        orden += " 2>" + entreComillas(errores.string());
        Salida s;
        std::FILE* tubo = popen(orden.c_str(), "r");
        if (tubo == nullptr) {
            return s;
        }
        char trozo[512];
        std::size_t leidos = 0;
        // Reads 512-byte chunks until end of file. append with an explicit count keeps any NUL
        // bytes in the output.
        while ((leidos = std::fread(trozo, 1, sizeof trozo, tubo)) > 0) {
            s.salida.append(trozo, leidos);
        }
        // pclose returns the child's wait status. Death by a signal is mapped to -1.
        const int estado = pclose(tubo);
        s.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
        // stderr is read only after pclose, when the child has finished writing the file.
        s.errores = leer(errores);
        return s;
    }

    // Returns the path as a string so it can be passed straight to the tool as an argument.
    std::string escribir(const char* nombre, const std::string& bytes) const {
        const fs::path ruta = carpeta_.ruta() / nombre;
        std::ofstream(ruta, std::ios::binary) << bytes;
        return ruta.string();
    }

    // The morning of a small school: Ana Pérez, a free record, Luis gómez, Eva Ruiz without
    // subjects; subjects of 1° A and 1° a, and one of a teacher who is not in the file.
    std::string escuela() const {
        const std::string profesores = bytesDe(std::vector<Profesor>{
            profesorPrueba(u"Ana", u"Pérez", 1), profesorEnBlanco(),
            profesorPrueba(u"Luis", u"gómez", 2), profesorPrueba(u"Eva", u"Ruiz", 3)});
        const std::string asignaturas = bytesDe(
            std::vector<Asignatura>{materiaPrueba(u"Matemática", u"1° A", 1, 1, 5, 1, 0, {0}),
                                    materiaPrueba(u"Historia", u"1° a", 2, 1, 3, 1, 0, {0}),
                                    materiaPrueba(u"Física", u"1° A", 2, 2, 10, 1, 0, {0}),
                                    materiaPrueba(u"Química", u"2° B", 7, 1, 4, 1, 0, {0})});
        // After the first two fields, the header lists each entry's name followed by the byte size
        // of its data, and the data follows in that order. The sizes are taken from the serialized
        // bytes, so they stay right if a record changes. The literal is split so the hex escape
        // does not swallow the next 'a'.
        return escribir("escuela.tav", "64 2 acma\xF1"
                                       "ana.dat " +
                                           std::to_string(profesores.size()) + " mat1.dat " +
                                           std::to_string(asignaturas.size()) + " " + profesores +
                                           asignaturas);
    }
};

// Traced totals: the shift has 18 = 5 + 3 + 10, leaving out Química's 4. "1° A" has 15 = 5 + 10,
// and "1° a" has 3, because the two groups differ in case. gómez has 13 = 3 + 10, and Eva appears
// with 0. Names are padded to 11 characters, not bytes, and numbers to width 2. gómez sorts after
// Ruiz, as in a byte-wise comparison.
TEST_F(ResumenCli, ImprimeElResumenDelTurnoConCrLf) {
    const std::string proyecto = escuela();
    const Salida s = correr({"resumen", proyecto, "--turno", "1"});
    EXPECT_EQ(s.codigo, 0) << s.errores;
    EXPECT_EQ(s.salida, "---------------------------------\r\n"
                        "HORAS SEMANALES DEL TURNO = 18\r\n"
                        "---------------------------------\r\n"
                        "\r\n"
                        "---------------------------------\r\n"
                        "HORAS SEMANALES DE LOS GRUPOS\r\n"
                        "---------------------------------\r\n"
                        "\r\n"
                        "1\xC2\xB0 A = 15\r\n"
                        "1\xC2\xB0 a =  3\r\n"
                        "\r\n"
                        "---------------------------------\r\n"
                        "HORAS SEMANALES DE LOS PROFESORES\r\n"
                        "---------------------------------\r\n"
                        "\r\n"
                        "P\xC3\xA9rez, Ana  =  5\r\n"
                        "Ruiz, Eva   =  0\r\n"
                        "g\xC3\xB3mez, Luis = 13\r\n");
    // A successful summary writes nothing at all to stderr.
    EXPECT_EQ(s.errores, "");
}

// Shift 3 has no files in this project. It still exits 0, with zero hours and empty group and
// teacher sections.
TEST_F(ResumenCli, UnTurnoSinArchivosDaElResumenVacio) {
    const std::string raya = "---------------------------------\r\n";
    const Salida s = correr({"resumen", escuela(), "--turno=3"});
    EXPECT_EQ(s.codigo, 0) << s.errores;
    EXPECT_EQ(s.salida, raya + "HORAS SEMANALES DEL TURNO = 0\r\n" + raya + "\r\n" + raya +
                            "HORAS SEMANALES DE LOS GRUPOS\r\n" + raya + "\r\n\r\n" + raya +
                            "HORAS SEMANALES DE LOS PROFESORES\r\n" + raya + "\r\n");
}

// The "%" form also works on its own: a bare "%" becomes the fixture folder itself, which the
// UnaCarpeta case uses.
struct CasoError {
    const char* nombre;
    std::vector<std::string> argumentos; // "@" stands for the small school, "%" for the folder
    const char* mensaje;
};

// Makes gtest print a case by its name rather than as raw bytes.
void PrintTo(const CasoError& caso, std::ostream* salida) {
    *salida << caso.nombre;
}

// Combines the fixture with the parameter, so every error case gets the same folder and helpers.
class ResumenCliErrores : public ResumenCli, public testing::WithParamInterface<CasoError> {};

TEST_P(ResumenCliErrores, SaleConDosSinImprimirElResumen) {
    const std::string proyecto = escuela();
    // The two broken projects are written before every case, so the table can refer to them by
    // name.
    escribir("danado.tav", "64 1 ../fuera.dat 1 x");
    escribir("texto.tav", "Esto no es un proyecto.\n");
    std::vector<std::string> argumentos = {"resumen"};
    for (std::string a : GetParam().argumentos) {
        if (a == "@") {
            a = proyecto;
        } else if (a.front() == '%') {
            a = (carpeta_.ruta() / a.substr(1)).string();
        }
        argumentos.push_back(a);
    }
    const Salida s = correr(argumentos);
    EXPECT_EQ(s.codigo, 2);
    // No error case may print even part of a summary on stdout.
    EXPECT_EQ(s.salida, "");
    EXPECT_NE(s.errores.find(GetParam().mensaje), std::string::npos) << s.errores;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ResumenCliErrores,
    testing::Values(
        CasoError{"SinTurno", {"@"}, "Falta el turno (--turno N)."},
        CasoError{"TurnoCero", {"@", "--turno", "0"}, "El turno debe ser 1 (Mañana), 2 (Tarde)"},
        CasoError{"TurnoCuatro", {"@", "--turno", "4"}, "El turno debe ser 1 (Mañana), 2 (Tarde)"},
        CasoError{"TurnoNoNumerico", {"@", "--turno", "uno"}, "El turno debe ser"},
        CasoError{"SinProyecto", {"--turno", "1"}, "Se espera un archivo de proyecto"},
        CasoError{"DosProyectos", {"@", "@", "--turno", "1"}, "Se espera un archivo de proyecto"},
        CasoError{"OpcionDesconocida",
                  {"@", "--turno", "1", "--salida", "x"},
                  "Opción desconocida: --salida"},
        CasoError{"ArchivoInexistente",
                  {"%no-existe.tav", "--turno", "1"},
                  "No existe el archivo de proyecto"},
        CasoError{"UnaCarpeta", {"%", "--turno", "1"}, "no es un archivo de proyecto"},
        CasoError{"CabeceraDanada",
                  {"%danado.tav", "--turno", "1"},
                  "Error al intentar abrir el archivo de proyecto."},
        CasoError{"NoEsUnProyecto",
                  {"%texto.tav", "--turno", "1"},
                  "texto.tav\" no es un archivo de proyecto de Tavisco: no empieza con un "
                  "número"}),
    [](const testing::TestParamInfo<CasoError>& prueba) {
        // Test names are taken from the case names, which must be unique identifiers.
        return std::string(prueba.param.nombre);
    });

} // namespace
} // namespace tavisco
