// tavisco-cli: the timetable engine and the project files from the command line. Each subcommand
// is a class of its own; adding one is one more line in the table below.
#include "cli/CalidadProyecto.h"
#include "cli/CarpetaPrivada.h"
#include "cli/ConvertirProyecto.h"
#include "cli/ExportarProyecto.h"
#include "cli/FijarClase.h"
#include "cli/GenerarDatos.h"
#include "cli/GenerarProyecto.h"
#include "cli/ImportarHoja.h"
#include "cli/InformeCalidad.h"
#include "cli/MostrarHorario.h"
#include "cli/MoverClase.h"
#include "cli/ResumenProyecto.h"
#include "cli/SenalTerminacion.h"
#include "cli/Subcomando.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {

using tavisco::cli::Subcomando;

// The order matters. When several entries share a name, main runs the first one whose `acepta`
// takes the arguments, so `generar` on a data folder is tried before `generar` on a project.
// `fijar` and `soltar` share `FijarClase::acepta` but run different functions. Help lists the
// entries in this same order.
constexpr Subcomando kSubcomandos[] = {
    {"generar",
     "generar --datos CARPETA --turno N [--sin-mejora] [--variante 0|1 | --solo-heuristica |\n"
     "          --solo-completa]",
     "Genera el horario del turno N con los archivos de profesores y asignaturas de\n"
     "      CARPETA y lo deja allí (horarioN.dat). Como en el editor, corren juntas la\n"
     "      búsqueda habitual (sus dos variantes) y la búsqueda completa, que decide si\n"
     "      existe un horario y, si no existe, explica por qué. Después mejora el horario\n"
     "      hallado (a lo sumo unos 10 segundos) y muestra sus cifras de calidad antes y\n"
     "      después (ver abajo); solo lo reemplaza por uno mejor. Las clases fijadas\n"
     "      (fijasN.dat) quedan en su hora: con alguna fijada corre solo la búsqueda\n"
     "      completa, y la mejora tampoco las mueve.\n"
     "      --sin-mejora        escribe el horario tal como lo halló la búsqueda\n"
     "      --variante 0|1      solo esa variante de la búsqueda habitual, sin la completa\n"
     "                          ni la mejora (no tiene en cuenta las clases fijadas)\n"
     "      --solo-heuristica   las dos variantes de la búsqueda habitual, sin la completa\n"
     "                          ni la mejora (no tiene en cuenta las clases fijadas)\n"
     "      --solo-completa     solo la búsqueda completa, sin la mejora",
     &tavisco::cli::GenerarDatos::acepta, &tavisco::cli::GenerarDatos::ejecutar},
    {"generar",
     "generar PROYECTO.tav --turno N [--salida OTRO.tav] [--html CARPETA] [--sin-mejora]\n"
     "          [--variante 0|1 | --solo-heuristica | --solo-completa]",
     "Genera el horario del turno N del proyecto y guarda el proyecto con el horario\n"
     "      nuevo en OTRO.tav (o en el mismo PROYECTO.tav). Con --html escribe además\n"
     "      sus páginas web en CARPETA, como exportar. Las búsquedas y la mejora, como\n"
     "      con --datos.",
     &tavisco::cli::GenerarProyecto::acepta, &tavisco::cli::GenerarProyecto::ejecutar},
    {"calidad", "calidad PROYECTO.tav --turno N",
     "Muestra las cifras de calidad del horario guardado del turno N (ver abajo): los\n"
     "      totales, y las de cada grupo y cada profesor con sus horas de cada día.",
     &tavisco::cli::CalidadProyecto::acepta, &tavisco::cli::CalidadProyecto::ejecutar},
    {"convertir", "convertir ENTRADA.tav SALIDA.tav",
     "Abre el proyecto como lo hace el editor (uno de una versión anterior se convierte)\n"
     "      y lo guarda en SALIDA.tav.",
     &tavisco::cli::ConvertirProyecto::acepta, &tavisco::cli::ConvertirProyecto::ejecutar},
    {"resumen", "resumen PROYECTO.tav --turno N",
     "Muestra el resumen de datos del turno N del proyecto (horas semanales del turno,\n"
     "      de cada grupo y de cada profesor), tal como lo guarda el editor.",
     &tavisco::cli::ResumenProyecto::acepta, &tavisco::cli::ResumenProyecto::ejecutar},
    {"exportar",
     "exportar PROYECTO.tav --turno N (--html CARPETA [--pdf ARCHIVO.pdf] | --xlsx ARCHIVO |\n"
     "          --ods ARCHIVO | --csv CARPETA)",
     "Con --html escribe en CARPETA las páginas web del horario del turno N: todos los\n"
     "      profesores, todos los grupos, y una página por profesor y por grupo. Con --pdf\n"
     "      escribe además las páginas impresas de profesores y grupos en un archivo PDF.\n"
     "      Con --xlsx u --ods escribe una hoja de cálculo: la hoja \"Datos\" (una fila por\n"
     "      asignatura, en el formato que lee importar) y, si el turno tiene horario, una\n"
     "      hoja por profesor y por grupo con la misma grilla que las páginas impresas.\n"
     "      Con --csv escribe esas hojas como archivos CSV en CARPETA (datos.csv y uno por\n"
     "      profesor y por grupo). Las opciones pueden ir juntas.",
     &tavisco::cli::ExportarProyecto::acepta, &tavisco::cli::ExportarProyecto::ejecutar},
    {"importar", "importar DATOS PROYECTO.tav --turno N [--salida OTRO.tav] [--reemplazar]",
     "Lee la hoja de cálculo DATOS (.csv, .xlsx u .ods; de un libro, su primera hoja),\n"
     "      una fila por asignatura, y agrega sus profesores, grupos y asignaturas al turno N\n"
     "      del proyecto (con --reemplazar, reemplazan los datos del turno). Guarda en\n"
     "      OTRO.tav o en el mismo PROYECTO.tav, que se crea si no existe.\n"
     "      Columnas (por su título, en cualquier orden; mayúsculas y acentos no importan):\n"
     "      Profesor (\"Apellido, Nombre\"; o Apellido y Nombre), Asignatura, Grupo,\n"
     "      Horas semanales (1 a 99), Máximo por día (1 a 9) y, si se quiere, Horas seguidas\n"
     "      (Indiferente, Deseable o Imperativa; vacía: Indiferente) y Horas disponibles\n"
     "      (por ejemplo \"Lunes 1ª-4ª; Martes; Jueves 2ª, 5ª\"; vacía: todas las horas).\n"
     "      Cada fila se revisa como en la página de asignaturas. Si alguna no se puede\n"
     "      cargar, no se importa nada y se listan los errores (línea, columna y motivo).",
     &tavisco::cli::ImportarHoja::acepta, &tavisco::cli::ImportarHoja::ejecutar},
    {"mostrar", "mostrar PROYECTO.tav --turno N [--grupo NOMBRE] [--profesor \"Apellido, Nombre\"]",
     "Muestra en la terminal la semana de un grupo y/o de un profesor del turno N\n"
     "      (sin --grupo ni --profesor: el primer grupo y el primer profesor de las listas).",
     &tavisco::cli::MostrarHorario::acepta, &tavisco::cli::MostrarHorario::ejecutar},
    {"mover",
     "mover PROYECTO.tav --turno N (--grupo G | --profesor \"Apellido, Nombre\")\n"
     "          --desde \"Lunes 1ª\" --hasta \"Martes 3ª\" [--forzar] [--salida OTRO.tav]",
     "Lleva la clase de ese grupo o profesor de una hora a otra de la semana de su\n"
     "      grupo, como en el editor: a una hora libre, intercambiándola con la clase que\n"
     "      esté allí, o con todo su bloque si es de contigüidad imperativa. Se respetan\n"
     "      todas las reglas y las clases fijadas; si no se puede, dice por qué (sale con 1).\n"
     "      --forzar   si no se puede, rehace el horario con la clase allí, sin mover las\n"
     "                 fijadas y cambiando de hora la menor cantidad de otras clases.\n"
     "      Guarda el proyecto con el horario ajustado. Días y horas como en el editor\n"
     "      (\"Lunes 1ª\"), también sin tildes y en minúsculas (\"miercoles 3\").",
     &tavisco::cli::MoverClase::acepta, &tavisco::cli::MoverClase::ejecutar},
    {"fijar",
     "fijar PROYECTO.tav --turno N (--grupo G | --profesor \"Apellido, Nombre\")\n"
     "          (--hora \"Lunes 1ª\" | --dia Lunes | --semana) [--salida OTRO.tav]",
     "Fija en su lugar la clase de esa hora, las de ese día o las de toda la semana del\n"
     "      grupo o profesor: no se mueven a mano y la generación las respeta. Guarda el\n"
     "      proyecto.",
     &tavisco::cli::FijarClase::acepta, &tavisco::cli::FijarClase::fijar},
    {"soltar",
     "soltar PROYECTO.tav --turno N (--grupo G | --profesor \"Apellido, Nombre\")\n"
     "          (--hora \"Lunes 1ª\" | --dia Lunes | --semana) [--salida OTRO.tav]",
     "Suelta las clases fijadas de esa hora, ese día o toda la semana. Guarda el proyecto.",
     &tavisco::cli::FijarClase::acepta, &tavisco::cli::FijarClase::soltar},
};

// With no name, every entry is listed; with a name, only the entries of that name, so both forms
// of `generar` appear together. The quality definitions and the general notes are always printed.
void mostrarAyuda(std::ostream& salida, std::string_view soloNombre = {}) {
    salida << "Uso: tavisco-cli ORDEN [OPCIONES]\n\n"
              "Arma horarios escolares con el motor de Tavisco sin abrir el editor.\n\n"
              "Órdenes:\n";
    for (const Subcomando& s : kSubcomandos) {
        if (soloNombre.empty() || s.nombre == soloNombre) {
            salida << "  tavisco-cli " << s.uso << "\n      " << s.descripcion << "\n";
        }
    }
    salida << "\n" << tavisco::cli::InformeCalidad::kDefiniciones;
    salida << "\nTurnos: 1 (Mañana), 2 (Tarde), 3 (Noche).\n"
              "Los textos de avance se muestran en la salida de errores.\n"
              "Código de salida: 0 éxito, 1 no se encontró un horario (o el turno no tiene datos\n"
              "para armarlo), 2 uso incorrecto, datos ilegibles o un archivo que no se pudo "
              "escribir.\n"
              "Interrumpida (Ctrl+C, TERM, HUP), la orden detiene el motor, no guarda nada a\n"
              "medias, borra su carpeta temporal y termina por esa misma señal (el intérprete\n"
              "muestra 130, 143 o 129): no cambió ningún archivo. Una señal que llega cuando el\n"
              "horario o el proyecto ya quedaron guardados no deshace nada: la orden lo avisa y\n"
              "termina con 0.\n"
              "Cada orden trabaja en una carpeta temporal propia (tavisco-cli.XXXXXX en $TMPDIR\n"
              "o /tmp); las que dejó una orden que murió sin terminar (kill -9, falta de memoria)\n"
              "se borran en la orden siguiente.\n";
}

// The help flag is recognised anywhere after the subcommand name, not only right after it.
bool pideAyuda(const std::vector<std::string>& argumentos) {
    return std::any_of(argumentos.begin(), argumentos.end(), [](const std::string& a) {
        return a == "--help" || a == "-h" || a == "--ayuda";
    });
}

} // namespace

int main(int argc, char** argv) {
    // The handlers are installed before anything else, as `SenalTerminacion` requires.
    tavisco::cli::SenalTerminacion::instalar();
    const std::vector<std::string> todos(argv + 1, argv + argc);
    // With no arguments, the help goes to stderr and the call exits 2, as for any misuse.
    if (todos.empty()) {
        mostrarAyuda(std::cerr);
        return tavisco::cli::kSalidaUsoIncorrecto;
    }
    const std::string& nombre = todos.front();
    // A help request as the first word goes to stdout with exit 0. The bare word "ayuda" is
    // recognised only in this position.
    if (nombre == "--help" || nombre == "-h" || nombre == "--ayuda" || nombre == "ayuda") {
        mostrarAyuda(std::cout);
        return tavisco::cli::kSalidaExito;
    }
    const std::vector<std::string> resto(todos.begin() + 1, todos.end());
    bool conocida = false;
    // Each entry with the name is tried in table order. `conocida` records that the name exists
    // even when no entry accepts the arguments, which decides the error message below.
    for (const Subcomando& s : kSubcomandos) {
        if (s.nombre != nombre) {
            continue;
        }
        conocida = true;
        // Help is checked before `acepta`, so "generar --help" shows both forms and exits 0 even
        // when the other arguments are invalid. No work is done.
        if (pideAyuda(resto)) {
            mostrarAyuda(std::cout, nombre);
            return tavisco::cli::kSalidaExito;
        }
        if (s.acepta(resto)) {
            // Private folders left by earlier calls that died are removed only when a subcommand
            // is about to run, not for help or bad usage.
            tavisco::cli::CarpetaPrivada::limpiarAbandonadas(tavisco::cli::CarpetaPrivada::base());
            // This status stands when `ejecutar` throws.
            int codigo = tavisco::cli::kSalidaUsoIncorrecto;
            // An error no subcommand expected still unwinds the call, so its private folder goes.
            try {
                // After an unexpected exception is reported, the call ends with exit 2 through
                // `terminar`, like any other outcome.
                codigo = s.ejecutar(resto);
            } catch (const std::exception& e) {
                std::cerr << "tavisco-cli: error inesperado: " << e.what() << "\n";
            }
            // Every run goes through `terminar`. If a signal came during the work, the process
            // ends by that signal; if it came after the work was done, it is reported and the
            // subcommand's own status is kept.
            return tavisco::cli::SenalTerminacion::terminar(codigo);
        }
    }
    // A known name whose arguments no entry accepted gets that subcommand's help; an unknown name
    // gets the full help. Both go to stderr and exit 2.
    if (conocida) {
        std::cerr << "tavisco-cli: argumentos no válidos para \"" << nombre << "\".\n";
        mostrarAyuda(std::cerr, nombre);
    } else {
        std::cerr << "tavisco-cli: orden desconocida \"" << nombre << "\".\n";
        mostrarAyuda(std::cerr);
    }
    return tavisco::cli::kSalidaUsoIncorrecto;
}
