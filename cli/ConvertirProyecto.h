#pragma once

#include <span>
#include <string>

namespace tavisco::cli {

// `tavisco-cli convertir ENTRADA.tav SALIDA.tav`: opens a project as the editor does (an
// older-version project is converted without asking) in a private data folder and saves it to
// SALIDA.tav atomically. A current-format project comes out byte for byte the same. Exit status
// 0 done, 2 bad usage or a project that cannot be read or written (with the editor's message).
class ConvertirProyecto {
public:
    static bool acepta(std::span<const std::string> argumentos);
    static int ejecutar(std::span<const std::string> argumentos);
};

} // namespace tavisco::cli
