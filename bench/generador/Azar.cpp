/*
 * Steps the 64-bit state by a fixed amount per draw and mixes it; entre folds a draw into a range
 * by remainder.
 */
#include "bench/generador/Azar.h"

namespace tavisco::banco {

std::uint64_t Azar::siguiente() {
    estado_ += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = estado_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

int Azar::entre(int desde, int hasta) {
    if (hasta <= desde) {
        return desde;
    }
    // The +1 includes hasta: 3..5 gives ancho 3.
    const auto ancho = static_cast<std::uint64_t>(hasta - desde) + 1;
    return desde + static_cast<int>(siguiente() % ancho);
}

} // namespace tavisco::banco
