#pragma once

#include <span>
#include <string>

namespace tavisco::cli {

// `tavisco-cli generar PROYECTO.tav --turno N [--salida OTRO.tav]`: unpacks the project into a
// private data folder (an older-version project is converted), runs the engine on shift N there
// as `generar --datos` does, and writes the project with its new result file to OTRO.tav, or back
// to PROYECTO.tav, atomically. Without a timetable nothing is written. Exit status as `generar`:
// 0 written, 1 no timetable, 2 bad usage, unreadable project or a failed save.
class GenerarProyecto {
public:
    static bool acepta(std::span<const std::string> argumentos);
    static int ejecutar(std::span<const std::string> argumentos);
};

} // namespace tavisco::cli
