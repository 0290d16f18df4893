/*
 * Implements the `resumen` subcommand. It reads the project path and `--turno`, checks that the
 * project can be read, unpacks it into a `DocumentoProyecto`, loads the shift and builds the
 * summary text with `results::ResumenDatos`. The finished bytes are written to stdout only once
 * every step has succeeded. Every failure prints a message prefixed "tavisco-cli resumen:" and
 * returns `kSalidaUsoIncorrecto`, so the caller sees either the whole summary or nothing.
 */
#include "cli/ResumenProyecto.h"

#include "cli/Argumentos.h"
#include "cli/CarpetaPrivada.h"
#include "cli/LecturaTurno.h"
#include "cli/ProyectoLegible.h"
#include "cli/Subcomando.h"
#include "editor/results/ResumenDatos.h"
#include "editor/store/DocumentoProyecto.h"

#include <array>
#include <iostream>
#include <string_view>

namespace tavisco::cli {

namespace {

// Used for argument errors: it adds the usage line and a pointer to --help, while `ilegible`
// prints the message alone. Both return 2.
int usoIncorrecto(const std::string& mensaje) {
    std::cerr << "tavisco-cli resumen: " << mensaje << "\n"
              << "Uso: tavisco-cli resumen PROYECTO.tav --turno N\n"
              << "Más información: tavisco-cli --help\n";
    return kSalidaUsoIncorrecto;
}

int ilegible(const std::string& mensaje) {
    std::cerr << "tavisco-cli resumen: " << mensaje << "\n";
    return kSalidaUsoIncorrecto;
}

// The summary of shift `turno` of the project unpacked into the document's data folder; false
// after the messages on stderr when the shift's files cannot be read whole.
bool resumirTurno(DocumentoProyecto& documento, Turno turno, std::string& bytes) {
    // The warnings are printed before the check, so the user sees every reason the shift could not
    // be read, not just the first.
    const Resultado cargado = documento.seleccionarTurno(turno);
    for (const Aviso& a : cargado.avisos) {
        std::cerr << "tavisco-cli resumen: " << a.texto << "\n";
    }
    // Any warning counts as failure even when the selection itself succeeded, so a shift that was
    // only partly read never yields a summary.
    if (!cargado || !cargado.avisos.empty()) {
        return false;
    }
    const std::u16string texto =
        results::ResumenDatos::texto(documento.profesores(), documento.asignaturas());
    bytes = results::ResumenDatos::bytesGuardados(results::ResumenDatos::lineas(texto));
    return true;
}

} // namespace

// Every argument list is accepted, so bad arguments reach `ejecutar` and get its specific message
// instead of main's generic "argumentos no válidos".
bool ResumenProyecto::acepta(std::span<const std::string>) {
    return true;
}

int ResumenProyecto::ejecutar(std::span<const std::string> argumentos) {
    static constexpr std::array<std::string_view, 1> kOpciones = {"--turno"};
    std::string error;
    const auto leidos = Argumentos::leer(argumentos, kOpciones, error);
    if (!leidos) {
        return usoIncorrecto(error);
    }
    const auto proyectoYTurno = LecturaTurno::proyectoYTurno(*leidos, error);
    if (!proyectoYTurno) {
        return usoIncorrecto(error);
    }
    const std::string& proyecto = proyectoYTurno->proyecto;
    const Turno turno = proyectoYTurno->turno;
    if (const auto problema = ProyectoLegible::problema(proyecto)) {
        return ilegible(*problema);
    }

    // The private folder lives until the end of the call; an empty `datos()` path is how a failed
    // creation shows up.
    const CarpetaPrivada carpeta;
    if (carpeta.datos().empty()) {
        return ilegible("No es posible crear una carpeta de datos temporal.");
    }
    std::string bytes;
    try {
        DocumentoProyecto documento;
        const Resultado abierto = documento.desempaquetarProyecto(proyecto);
        if (!abierto) {
            // A failed open with no warning still gets a message.
            return ilegible(abierto.avisos.empty() ? std::string("No se pudo abrir el proyecto.")
                                                   : abierto.avisos.front().texto);
        }
        if (!resumirTurno(documento, turno, bytes)) {
            return ilegible("No se pudieron leer los datos del turno " + std::to_string(turno) +
                            " de \"" + proyecto + "\".");
        }
    } catch (const std::exception& e) {
        // Exceptions from opening or loading end as exit 2, the same as any unreadable input.
        return ilegible(std::string("Error: ") + e.what());
    }
    // The exact byte count is written, then flushed, so a failed write (for example to a closed
    // pipe) shows in the stream state and gives exit 2 instead of 0.
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::cout.flush();
    if (!std::cout) {
        return ilegible("No se pudo escribir el resumen en la salida.");
    }
    return kSalidaExito;
}

} // namespace tavisco::cli
