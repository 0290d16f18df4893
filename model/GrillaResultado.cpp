/*
 * Builds the ascending, duplicate-free list of live group keys whose positions are the result
 * grid's rows.
 */
#include "model/GrillaResultado.h"

#include <algorithm>

namespace tavisco {

std::vector<std::uint64_t> listarClaves(std::span<const Asignatura> asignaturas) {
    std::vector<std::uint64_t> claves;
    for (const Asignatura& a : asignaturas) {
        if (a.numero != 0 && a.claveGrupo != 0) {
            claves.push_back(a.claveGrupo);
        }
    }
    // Sorting first is required, because unique removes only adjacent repeats.
    std::sort(claves.begin(), claves.end());
    claves.erase(std::unique(claves.begin(), claves.end()), claves.end());
    return claves;
}

} // namespace tavisco
