/*
 * Implements `importar`. It validates the options and exactly two positional words, then reads the
 * whole spreadsheet into a TablaHoja before opening the project through trabajarEnDocumento.
 * Inside the callback the shift is selected, every row is checked by hojas::importar against the
 * shift's current teachers, subjects and groups, and only a fully accepted import is applied with
 * aplicarImportacion. The status the callback returns is what trabajarEnDocumento receives. On
 * success a count summary goes to stdout; every refusal goes to stderr with status 2.
 */
#include "cli/ImportarHoja.h"

#include "cli/Argumentos.h"
#include "cli/LecturaTurno.h"
#include "cli/ProyectoPrivado.h"
#include "cli/Subcomando.h"
#include "editor/store/DocumentoProyecto.h"
#include "hojas/AplicacionImportacion.h"
#include "hojas/ImportacionHoja.h"
#include "hojas/LecturaHoja.h"
#include "model/Codificacion.h"

#include <array>
#include <iostream>
#include <string_view>

namespace tavisco::cli {

namespace {

int usoIncorrecto(const std::string& mensaje) {
    std::cerr << "tavisco-cli importar: " << mensaje << "\n"
              << "Uso: tavisco-cli importar DATOS PROYECTO.tav --turno N [--salida OTRO.tav] "
                 "[--reemplazar]\n"
              << "Más información: tavisco-cli --help\n";
    return kSalidaUsoIncorrecto;
}

// Only exactly 1 takes the singular: cantidad(1, "grupo", "grupos") gives "1 grupo", and 0 gives
// "0 grupos".
std::string cantidad(std::size_t n, const char* singular, const char* plural) {
    return std::to_string(n) + " " + (n == 1 ? singular : plural);
}

} // namespace

// Always true: every argument list is taken by this handler, and malformed ones are refused later
// in ejecutar with status 2.
bool ImportarHoja::acepta(std::span<const std::string>) {
    return true;
}

int ImportarHoja::ejecutar(std::span<const std::string> argumentos) {
    static constexpr std::array<std::string_view, 2> kOpciones = {"--turno", "--salida"};
    static constexpr std::array<std::string_view, 1> kBanderas = {"--reemplazar"};
    std::string error;
    const auto leidos = Argumentos::leer(argumentos, kOpciones, error, kBanderas);
    if (!leidos) {
        return usoIncorrecto(error);
    }
    // Fewer and more than two positional words get different messages, so the user learns which
    // way they are off.
    if (leidos->palabras().size() != 2) {
        return usoIncorrecto(leidos->palabras().size() < 2
                                 ? "Faltan el archivo de datos y el proyecto (DATOS PROYECTO.tav)."
                                 : "Sobran argumentos: se esperan DATOS y PROYECTO.tav.");
    }
    const std::string& archivoDatos = leidos->palabras()[0];
    const std::string& proyecto = leidos->palabras()[1];
    const auto textoTurno = leidos->opcion("--turno");
    if (!textoTurno) {
        return usoIncorrecto("Falta el turno (--turno 1, 2 o 3).");
    }
    // Only the exact texts "1", "2" and "3" are accepted; anything else is a usage error.
    const auto turno = LecturaTurno::turno(*textoTurno);
    if (!turno) {
        return usoIncorrecto("El turno debe ser 1 (Mañana), 2 (Tarde) o 3 (Noche).");
    }
    // Without --salida the project is rewritten in place, while an explicit empty --salida is
    // refused.
    const std::string salida = leidos->opcion("--salida").value_or(proyecto);
    if (salida.empty()) {
        return usoIncorrecto("Falta el nombre del archivo de salida (--salida OTRO.tav).");
    }
    // Adding is the default; rows replace the shift's data only with --reemplazar.
    const auto modo = leidos->bandera("--reemplazar") ? hojas::ModoImportacion::reemplazar
                                                      : hojas::ModoImportacion::agregar;

    // The spreadsheet is read before the project is touched.
    hojas::TablaHoja tabla;
    // An unreadable or malformed spreadsheet stops here with status 2, so the project file is
    // never opened or created.
    try {
        tabla = hojas::LecturaHoja::leerArchivo(archivoDatos);
    } catch (const hojas::ErrorHoja& e) {
        std::cerr << "No se importó nada: " << e.what() << "\n";
        return kSalidaUsoIncorrecto;
    }

    return trabajarEnDocumento(
        proyecto, salida, true, [&](DocumentoProyecto& documento, const std::string&) {
            const Resultado elegido = documento.seleccionarTurno(*turno);
            for (const Aviso& a : elegido.avisos) {
                std::cerr << a.texto << "\n";
            }
            // Any selection warning is also a refusal, not only a failed selection, so the import
            // never runs on a shift the store had to report about.
            if (!elegido || !elegido.avisos.empty()) {
                return kSalidaUsoIncorrecto;
            }
            // Rows are checked against the shift's lists as they stand now, in both modes, and
            // nothing in the document changes during the check.
            const hojas::Importacion importacion = hojas::importar(
                tabla, {documento.profesores(), documento.asignaturas(), documento.grupos()}, modo);
            if (!importacion.correcta()) {
                const std::size_t listados = importacion.errores.size();
                // The std::string on one branch gives the conditional a string type, so "+"
                // concatenates. One error reads "el archivo tiene un error", and three read "el
                // archivo tiene errores".
                std::cerr << "No se importó nada: "
                          << (listados == 1 ? std::string("el archivo tiene un error")
                                            : "el archivo tiene errores") +
                                 " (el proyecto no cambió):\n";
                for (const hojas::ErrorImportacion& e : importacion.errores) {
                    std::cerr << "  " << e.texto() << "\n";
                }
                return kSalidaUsoIncorrecto;
            }
            // This point is reached only when every row passed, which is what makes the import all
            // or nothing. The returned counts feed the summary line.
            const hojas::ResumenImportacion resumen =
                hojas::aplicarImportacion(documento, importacion, modo);
            std::cout << (modo == hojas::ModoImportacion::reemplazar
                              ? "Se reemplazaron los datos del turno "
                              : "Se agregaron al turno ")
                      << *turno << " (" << aUtf8(nombreTurno(*turno))
                      << "): " << cantidad(resumen.profesores, "profesor", "profesores") << ", "
                      << cantidad(resumen.grupos, "grupo", "grupos") << " y "
                      << cantidad(resumen.asignaturas, "asignatura", "asignaturas") << ".\n";
            return kSalidaExito;
        });
}

} // namespace tavisco::cli
