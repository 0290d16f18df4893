#pragma once

#include <span>
#include <string>

namespace tavisco::cli {

// `tavisco-cli generar --datos CARPETA --turno N [--variante 0|1]`: runs the engine on the
// shift's teacher and subject files of a data folder and leaves the result file there. Progress
// texts go to stderr as they change. With --variante only that search runs, without the race.
//
// The engine runs in this process with a private progress channel, so that an editor polling the
// shared one is never disturbed. Exit status: 0 a timetable was written, 1 none exists (or a
// file holds no record), 2 bad usage or an error the engine reported (file missing or
// unreadable, result not writable).
class GenerarDatos {
public:
    static bool acepta(std::span<const std::string> argumentos);
    static int ejecutar(std::span<const std::string> argumentos);
};

} // namespace tavisco::cli
