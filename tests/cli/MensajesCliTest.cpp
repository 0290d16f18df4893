// What tavisco-cli says when a file is not what it should be: each message names the file and
// what is wrong with it, in Spanish, with the exit status a script can act on.
#include "editor/store/ArchivoProyecto.h"
#include "model/Asignatura.h"
#include "model/Profesor.h"
#include "tests/cli/CorrerCli.h"
#include "tests/support/RegistrosPrueba.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace tavisco;

// The name is split into two literals so the hex escape stops before the following 'a', which is
// itself a hex digit and would otherwise be read into the escape. The ProfesoresQueFaltan message
// spells the name the same way.
const std::string kProfesores = "acma\xc3\xb1"
                                "ana.dat";

// Writes the bytes as they are, in binary mode. An empty string leaves a zero-length file, which
// is what the "vacío" project cases need. The temporary stream is flushed and closed at the end of
// the statement.
void escribir(const fs::path& ruta, const std::string& bytes) {
    std::ofstream(ruta, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One teacher and the given subjects as shift 1 of the folder `datos`.
void turnoUno(const fs::path& datos, const std::vector<Asignatura>& asignaturas) {
    // create_directories, not create_directory, so that a nested folder such as `c / "datos"` is
    // made along with its parent.
    fs::create_directories(datos);
    pruebas::escribirRegistros(datos / kProfesores,
                               std::vector<Profesor>{pruebas::profesorPrueba(u"Ana", u"Pérez", 1)});
    pruebas::escribirRegistros(datos / "mat1.dat", asignaturas);
}

// The hours are a parameter so that HorasNegativas can build subjects with negative hours. The
// rest of the record stays fixed for every case.
Asignatura ingles(int horas) {
    return pruebas::materiaPrueba(u"Inglés", u"1° A", 1, 1, horas, 2, kIndiferente,
                                  {0, 1, 9, 10, 18});
}

// The folder `datos` packed as the project `proyecto`.
void empaquetar(const fs::path& datos, const fs::path& proyecto) {
    // listar and empaquetar both get the same slash-terminated folder string, so the names that
    // are listed are packed from the folder they were listed in.
    const std::string carpeta = datos.string() + "/";
    ArchivoProyecto::empaquetar(carpeta, ArchivoProyecto::listar(carpeta), proyecto.string());
}

// One row of the message table. codigo is the exit status the run must return. mensaje only has to
// appear somewhere in the text that correrCli returns, so it can be a fragment.
struct CasoMensaje {
    const char* nombre;
    std::function<void(const fs::path&)> preparar; // in the case's own folder
    std::vector<std::string> argumentos;           // '@' stands for that folder
    int codigo;
    std::string mensaje; // '@' stands for that folder
};

// Used by cases that need no files. ProfesoresQueFaltan depends on the folder being left empty.
void nada(const fs::path&) {}

std::vector<CasoMensaje> casos() {
    // The example project is only read by these cases. Every output, page or timetable the cases
    // ask for goes into the case's own folder.
    const std::string escuela = TAVISCO_ESCUELA_EJEMPLO;
    return {
        {"ProyectoVacio",
         [](const fs::path& c) { escribir(c / "p.tav", ""); },
         {"generar", "@/p.tav", "--turno", "1"},
         2,
         "Error: El archivo de proyecto \"@/p.tav\" está vacío."},
        {"ProyectoVacioEnResumen",
         [](const fs::path& c) { escribir(c / "p.tav", ""); },
         {"resumen", "@/p.tav", "--turno", "1"},
         2,
         "El archivo de proyecto \"@/p.tav\" está vacío."},
        {"ProyectoDeTexto",
         [](const fs::path& c) { escribir(c / "p.tav", "Hola, esto es texto\n"); },
         {"mostrar", "@/p.tav", "--turno", "1"},
         2,
         "\"@/p.tav\" no es un archivo de proyecto de Tavisco: no empieza con un número"},
        {"ProyectoConNumeroEnorme",
         [](const fs::path& c) { escribir(c / "p.tav", "99999999999 a.dat 1 x"); },
         {"convertir", "@/p.tav", "@/q.tav"},
         2,
         "El archivo de proyecto \"@/p.tav\" está dañado: su primer número es demasiado grande."},
        {"ProyectoQueEsCarpeta",
         [](const fs::path& c) { fs::create_directory(c / "p.tav"); },
         {"exportar", "@/p.tav", "--turno", "1", "--html", "@/paginas"},
         2,
         "\"@/p.tav\" no es un archivo de proyecto: es una carpeta."},
        {"SalidaQueEsCarpeta",
         nada,
         {"generar", escuela, "--turno", "3", "--salida", "@"},
         2,
         "Error: No se puede guardar el proyecto en \"@\": es una carpeta, no un archivo."},
        {"SalidaEnCarpetaQueFalta",
         nada,
         {"convertir", escuela, "@/no/hay/p.tav"},
         2,
         "Error: No se puede guardar el proyecto en \"@/no/hay/p.tav\": no existe la carpeta "
         "\"@/no/hay\"."},
        {"HorarioQueEsCarpeta",
         [](const fs::path& c) {
             // horario1.dat already exists as a folder, so writing the timetable there must fail.
             // The folder also keeps the test's final "not a regular file" check true.
             turnoUno(c, {ingles(2)});
             fs::create_directory(c / "horario1.dat");
         },
         {"generar", "--datos", "@", "--turno", "1"},
         2,
         "Error: No se puede escribir el horario en \"@/horario1.dat\": es una carpeta, no un "
         "archivo."},
        {"PaginasSobreUnArchivo",
         [](const fs::path& c) { escribir(c / "paginas", "x"); },
         {"exportar", escuela, "--turno", "1", "--html", "@/paginas"},
         2,
         "Error: No se pudo crear la carpeta de las páginas \"@/paginas\": ya existe un archivo "
         "con ese nombre."},
        {"AsignaturasVacias",
         [](const fs::path& c) { turnoUno(c, {}); },
         {"generar", "--datos", "@", "--turno", "1"},
         1,
         "El archivo de asignaturas está vacío: \"@/mat1.dat\"."},
        {"AsignaturasCortas",
         [](const fs::path& c) {
             // The 300 bytes replace the records turnoUno wrote. 300 is less than the 480 bytes of
             // one record, so no record is complete and all 300 bytes are left over, exactly as
             // the message states.
             turnoUno(c, {});
             escribir(c / "mat1.dat", std::string(300, 'x'));
         },
         {"generar", "--datos", "@", "--turno", "1", "--variante", "0"},
         1,
         "El archivo de asignaturas tiene 300 bytes sobrantes y ningún registro completo (cada "
         "uno ocupa 480 bytes): \"@/mat1.dat\"."},
        {"HorasNegativas",
         [](const fs::path& c) {
             // Both subjects carry negative hours, so there is nothing to place. The run ends with
             // status 1 rather than 2.
             turnoUno(c, {ingles(-3), ingles(-1)});
         },
         {"generar", "--datos", "@", "--turno", "1"},
         1,
         "El turno no tiene asignaturas con horas para ubicar"},
        {"ProfesoresQueFaltan",
         nada,
         {"generar", "--datos", "@", "--turno", "1"},
         2,
         "Error: Fallo al abrir el archivo de profesores (\"@/acma\xc3\xb1"
         "ana.dat\": no existe el archivo o la carpeta)."},
        {"AsignaturasQueSonCarpeta",
         [](const fs::path& c) {
             turnoUno(c, {});
             // The file is removed first because create_directory does not replace an existing
             // file.
             fs::remove(c / "mat1.dat");
             fs::create_directory(c / "mat1.dat");
         },
         {"generar", "--datos", "@", "--turno", "1"},
         2,
         "Error: Error al abrir el archivo de las asignaturas (\"@/mat1.dat\": es una carpeta, no "
         "un archivo)."},
        {"ProyectoSinAsignaturas",
         [](const fs::path& c) {
             // The data is built in a subfolder so that only it, without p.tav, gets packed.
             // mat1.dat is removed before packing, so the project has no subjects entry at all.
             turnoUno(c / "datos", {});
             fs::remove(c / "datos" / "mat1.dat");
             empaquetar(c / "datos", c / "p.tav");
         },
         {"generar", "@/p.tav", "--turno", "1"},
         2,
         "Error: Error al abrir el archivo de las asignaturas (\"mat1.dat\" del proyecto "
         "\"@/p.tav\": no existe el archivo o la carpeta)."},
        {"AsignaturasVaciasEnUnProyecto",
         [](const fs::path& c) {
             // Here the empty mat1.dat is packed. The message has to name the entry inside the
             // project, not a path on disk.
             turnoUno(c / "datos", {});
             empaquetar(c / "datos", c / "p.tav");
         },
         {"generar", "@/p.tav", "--turno", "1"},
         1,
         "El archivo de asignaturas está vacío: \"mat1.dat\" del proyecto \"@/p.tav\"."},
    };
}

// Empty fixture: each case carries its own preparation in the parameter.
class MensajesDeArchivos : public testing::TestWithParam<CasoMensaje> {};

// Replaces every '@' with the folder. The search resumes after the inserted text, so an '@' inside
// the folder path itself is never replaced again. Example: "@/p.tav" with the folder "/b/x"
// becomes "/b/x/p.tav".
std::string conCarpeta(std::string texto, const std::string& carpeta) {
    for (std::size_t donde = texto.find('@'); donde != std::string::npos;
         donde = texto.find('@', donde + carpeta.size())) {
        texto.replace(donde, 1, carpeta);
    }
    return texto;
}

TEST_P(MensajesDeArchivos, NombranElArchivoYLoQueLeFalta) {
    const CasoMensaje& caso = GetParam();
    // Each case works in its own folder under the build directory, named after the case, so cases
    // never see each other's files. remove_all clears whatever a failed earlier run left there.
    const fs::path carpeta = fs::path(TAVISCO_BINARY_DIR) / "mensajes-cli" / caso.nombre;
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
    // Preparation runs before the arguments are expanded. A case that uses `nada` therefore runs
    // against an empty folder.
    caso.preparar(carpeta);
    std::vector<std::string> argumentos;
    for (const std::string& a : caso.argumentos) {
        argumentos.push_back(conCarpeta(a, carpeta.string()));
    }
    const pruebas::SalidaCli salida = pruebas::correrCli(argumentos);
    // The full output is streamed on failure, so a mismatch shows what the tool actually said.
    EXPECT_EQ(salida.codigo, caso.codigo) << salida.texto;
    EXPECT_NE(salida.texto.find(conCarpeta(caso.mensaje, carpeta.string())), std::string::npos)
        << salida.texto;
    // Nothing blames the timetable, nothing is left in English, no private folder is named.
    EXPECT_EQ(salida.texto.find("No se encontró una solución"), std::string::npos) << salida.texto;
    EXPECT_EQ(salida.texto.find("stoi"), std::string::npos) << salida.texto;
    EXPECT_EQ(salida.texto.find("tavisco-cli."), std::string::npos) << salida.texto;
    // A directory named horario1.dat, as in HorarioQueEsCarpeta, passes this check. Only a
    // timetable written as a regular file fails it.
    EXPECT_FALSE(fs::exists(carpeta / "horario1.dat") &&
                 fs::is_regular_file(carpeta / "horario1.dat"));
    // The folder is kept when a check fails, so its files can be inspected after the run.
    if (!HasFailure()) {
        fs::remove_all(carpeta);
    }
}

// Test names come from `nombre`. gtest requires them to be unique and made only of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Casos, MensajesDeArchivos, testing::ValuesIn(casos()),
                         [](const testing::TestParamInfo<CasoMensaje>& prueba) {
                             return std::string(prueba.param.nombre);
                         });

} // namespace
