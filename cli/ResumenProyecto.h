#pragma once

#include <span>
#include <string>

namespace tavisco::cli {

// `tavisco-cli resumen PROYECTO.tav --turno N`: unpacks the project into a private data folder (an
// older-version project is converted), loads shift N's teachers and subjects as the editor does
// and prints the data summary on stdout: the very bytes the summary window's "Guardar" writes
// (UTF-8, every line ended by CR LF). The project file is never written. Exit status: 0 printed,
// 2 bad usage, a missing or unreadable project, or a failed write to stdout.
class ResumenProyecto {
public:
    static bool acepta(std::span<const std::string> argumentos);
    static int ejecutar(std::span<const std::string> argumentos);
};

} // namespace tavisco::cli
