#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavisco::motor {

// Stable insertion sort of a short index list: `antes(a, b)` is true when a must come before b;
// elements that neither precedes keep their order. The lists the search sorts are small and
// sorted once per group or check, so this avoids the buffer std::stable_sort would allocate.
template <typename Antes>
void ordenarEstable(std::vector<std::int32_t>& lista, Antes antes) {
    for (std::size_t n = 1; n < lista.size(); ++n) {
        const std::int32_t x = lista[n];
        std::size_t m = n;
        while (m > 0 && antes(x, lista[m - 1])) {
            lista[m] = lista[m - 1];
            --m;
        }
        lista[m] = x;
    }
}

} // namespace tavisco::motor
