#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tavisco::cli {

// Exit status of every subcommand.
inline constexpr int kSalidaExito = 0;         // done (a timetable was written, ...)
inline constexpr int kSalidaSinHorario = 1;    // the engine found no timetable
inline constexpr int kSalidaNoPermitida = 1;   // a hand change that would break a rule or a lock
inline constexpr int kSalidaUsoIncorrecto = 2; // bad usage, unreadable input or an engine error
// A call cut short by SIGINT, SIGTERM or SIGHUP returns 128 + the signal, and main then ends the
// process by that signal (SenalTerminacion). A call whose work was done when the signal came
// returns its own status.

// One line of the tool's dispatch table. Several lines may share a name (`generar` on a data
// folder and on a project file): the first whose `acepta` takes the arguments runs.
struct Subcomando {
    std::string_view nombre;
    std::string_view uso;         // "generar --datos CARPETA --turno N [--variante 0|1]"
    std::string_view descripcion; // one Spanish line for --help
    bool (*acepta)(std::span<const std::string> argumentos);
    int (*ejecutar)(std::span<const std::string> argumentos);
};

} // namespace tavisco::cli
