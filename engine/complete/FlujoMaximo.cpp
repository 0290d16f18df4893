/*
 * Maximum flow by Dinic's method. niveles builds a breadth-first level graph over edges with
 * remaining capacity, empujar pushes flow along paths whose levels rise by one at each step, and
 * calcular alternates the two until the sink is unreachable. Edges are stored in pairs, so each
 * edge's residual reverse is found from its index.
 */
#include "engine/complete/FlujoMaximo.h"

#include <algorithm>
#include <limits>

namespace tavisco::motor {

FlujoMaximo::FlujoMaximo(int nodos)
    : salidas_(static_cast<std::size_t>(nodos)), nivel_(static_cast<std::size_t>(nodos), -1),
      siguiente_(static_cast<std::size_t>(nodos), 0) {}

void FlujoMaximo::arista(int desde, int hasta, std::int64_t capacidad) {
    // The forward edge sits at an even index and its reverse, with capacity 0, right after it, so
    // e ^ 1 is the partner. The first call makes edges 0 and 1.
    salidas_[static_cast<std::size_t>(desde)].push_back(static_cast<int>(aristas_.size()));
    aristas_.push_back({hasta, capacidad});
    salidas_[static_cast<std::size_t>(hasta)].push_back(static_cast<int>(aristas_.size()));
    aristas_.push_back({desde, 0});
}

bool FlujoMaximo::niveles(int fuente, int sumidero) {
    std::fill(nivel_.begin(), nivel_.end(), -1);
    std::vector<int> cola{fuente};
    nivel_[static_cast<std::size_t>(fuente)] = 0;
    for (std::size_t k = 0; k < cola.size(); ++k) {
        const int n = cola[k];
        for (const int e : salidas_[static_cast<std::size_t>(n)]) {
            const Arista& a = aristas_[static_cast<std::size_t>(e)];
            // Only edges with remaining capacity count. A node keeps the level of its first visit,
            // which is its breadth-first distance from the source.
            if (a.capacidad > 0 && nivel_[static_cast<std::size_t>(a.hasta)] < 0) {
                nivel_[static_cast<std::size_t>(a.hasta)] = nivel_[static_cast<std::size_t>(n)] + 1;
                cola.push_back(a.hasta);
            }
        }
    }
    return nivel_[static_cast<std::size_t>(sumidero)] >= 0;
}

std::int64_t FlujoMaximo::empujar(int n, int sumidero, std::int64_t tope) {
    if (n == sumidero) {
        return tope;
    }
    const auto& salidas = salidas_[static_cast<std::size_t>(n)];
    // k is a reference into siguiente_, so edges found useless stay skipped for the rest of the
    // phase, and each node's scan resumes where it last stopped.
    for (std::size_t& k = siguiente_[static_cast<std::size_t>(n)]; k < salidas.size(); ++k) {
        const int e = salidas[k];
        Arista& a = aristas_[static_cast<std::size_t>(e)];
        if (a.capacidad <= 0 ||
            nivel_[static_cast<std::size_t>(a.hasta)] != nivel_[static_cast<std::size_t>(n)] + 1) {
            continue;
        }
        // A path carries the smallest capacity along it. Pushing that flow lowers each edge and
        // raises its reverse, which lets later paths undo it.
        const std::int64_t empujado = empujar(a.hasta, sumidero, std::min(tope, a.capacidad));
        if (empujado > 0) {
            a.capacidad -= empujado;
            aristas_[static_cast<std::size_t>(e ^ 1)].capacidad += empujado;
            return empujado;
        }
    }
    return 0;
}

std::int64_t FlujoMaximo::calcular(int fuente, int sumidero) {
    std::int64_t total = 0;
    while (niveles(fuente, sumidero)) {
        // Each new level graph restarts the edge scan at every node. Paths are then pushed one at
        // a time until this level graph has none left.
        std::fill(siguiente_.begin(), siguiente_.end(), 0);
        while (const std::int64_t f =
                   empujar(fuente, sumidero, std::numeric_limits<std::int64_t>::max())) {
            total += f;
        }
    }
    // The last level pass left the levels of the nodes reachable in the residual network.
    return total;
}

} // namespace tavisco::motor
