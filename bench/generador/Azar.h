#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace tavisco::banco {

// A small deterministic random source (SplitMix64). The standard distributions differ between
// library implementations, so every draw the generator makes goes through here: one seed gives
// the same school on every machine and compiler.
class Azar {
public:
    explicit Azar(std::uint64_t semilla) : estado_(semilla) {}

    std::uint64_t siguiente();

    // A whole number in [desde, hasta], both included; `desde` when the range is empty.
    int entre(int desde, int hasta);

    // True with the given chance in percent (0..100).
    bool porcentaje(int probabilidad) { return entre(1, 100) <= probabilidad; }

    template <typename T>
    void mezclar(std::vector<T>& elementos) {
        for (std::size_t i = elementos.size(); i > 1; --i) {
            const auto j = static_cast<std::size_t>(siguiente() % i);
            std::swap(elementos[i - 1], elementos[j]);
        }
    }

private:
    std::uint64_t estado_;
};

} // namespace tavisco::banco
