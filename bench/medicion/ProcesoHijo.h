#pragma once

#include <string>
#include <vector>

namespace tavisco::banco {

// What a measuring child process left behind.
struct SalidaHijo {
    bool excedido = false;     // killed when the time limit passed
    int estado = -1;           // exit status, or -1 when it did not exit normally
    std::string salida;        // everything it wrote on stdout
    long memoriaMaximaKiB = 0; // its peak resident memory (ru_maxrss)
    double segundosCpu = 0;    // processor time of all its threads, user and system
};

// Runs this same program again with `argumentos` in a child process, so that each measurement
// starts from a fresh process and its peak memory is its own. The child is killed after
// `limiteSegundos`.
SalidaHijo ejecutarHijo(const std::vector<std::string>& argumentos, int limiteSegundos);

} // namespace tavisco::banco
