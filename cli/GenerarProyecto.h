#pragma once

#include <span>
#include <string>

namespace tavisco::cli {

// `tavisco-cli generar PROYECTO.tav --turno N [--salida OTRO.tav] [--html CARPETA] [--variante 0|1
// |
// --solo-heuristica | --solo-completa]`: unpacks the project into a private data folder (an
// older-version project is converted), runs the engine on shift N there as `generar --datos` does
// (same search modes), and writes the project with its new result file to
// OTRO.tav, or back to PROYECTO.tav, atomically; with --html it also writes the shift's web pages
// into CARPETA as `exportar` does. Without a timetable nothing is written. Exit status as
// `generar`: 0 written, 1 no timetable, 2 bad usage, unreadable project, a failed save or a page
// that cannot be written (the project is saved all the same).
class GenerarProyecto {
public:
    static bool acepta(std::span<const std::string> argumentos);
    static int ejecutar(std::span<const std::string> argumentos);
};

} // namespace tavisco::cli
