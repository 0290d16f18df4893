#pragma once

#include "cli/Argumentos.h"
#include "engine/run/ModoCorrida.h"
#include "engine/run/ResumenMejora.h"
#include "model/Turno.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tavisco::cli {

// `tavisco-cli generar --datos CARPETA --turno N [--sin-mejora] [--variante 0|1 |
// --solo-heuristica | --solo-completa]`: runs the engine on the shift's teacher and subject files
// of a data folder and leaves the result file there. Progress texts go to stderr as they change.
// By default the heuristic's race and the complete search run together, as in the editor, and the
// committed timetable is improved; the quality figures before and after go to stdout.
// --sin-mejora writes the committed timetable as it is; --variante runs that heuristic variant
// alone (no race, no complete search, no improvement), --solo-heuristica the race without the
// complete search, --solo-completa the complete search alone (neither improved). Without a
// timetable, the reasons the engine found follow the "No se encontró una solución..." message.
//
// The engine runs in this process with a private progress channel, so that an editor polling the
// shared one is never disturbed. Exit status: 0 a timetable was written, 1 none exists (or a
// file holds no record), 2 bad usage or an error the engine reported (file missing or
// unreadable, result not writable).
class GenerarDatos {
public:
    static bool acepta(std::span<const std::string> argumentos);
    static int ejecutar(std::span<const std::string> argumentos);

    // The search-mode flags every form of `generar` takes (besides "--variante N"), and the mode
    // they ask for (nothing, with `error` set, when they contradict each other or the variant is
    // not 0 or 1).
    static const std::array<std::string_view, 3> kBanderasModo;
    static std::optional<motor::ModoCorrida> leerModo(const Argumentos& leidos, std::string& error);

    // One run of the engine on the data folder `datos` (an existing folder): progress on stderr,
    // the reasons after "No se encontró una solución..." when there is no timetable, or why the
    // shift's files give nothing to place (exit status 1 as well). With `proyecto`, the folder is
    // the private copy of that project, and files are named within it. The quality figures of
    // the timetable go to stdout, or into `calidad` when given (a project prints them once it is
    // saved). Returns the exit status.
    static int generar(const std::string& datos, Turno turno, motor::ModoCorrida modo,
                       const std::string& proyecto = {}, std::string* calidad = nullptr);

private:
    static std::string textoCalidad(const std::string& datos, Turno turno,
                                    const motor::ResumenMejora& resumen);
};

} // namespace tavisco::cli
