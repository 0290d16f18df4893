#pragma once

#include <cstdint>
#include <vector>

namespace tavisco::motor {

// Maximum flow on a small network (Dinic). The simple counts use it to find subjects of a group
// or teacher that cannot all get their hours: after `calcular`, the nodes still reachable from the
// source in the residual network are one side of a minimum cut.
class FlujoMaximo {
public:
    explicit FlujoMaximo(int nodos);

    void arista(int desde, int hasta, std::int64_t capacidad);
    std::int64_t calcular(int fuente, int sumidero);

    // After `calcular`: whether node `n` is reachable from the source in the residual network.
    bool ladoFuente(int n) const { return nivel_[static_cast<std::size_t>(n)] >= 0; }

private:
    struct Arista {
        int hasta;
        std::int64_t capacidad;
    };

    bool niveles(int fuente, int sumidero);
    std::int64_t empujar(int n, int sumidero, std::int64_t tope);

    std::vector<Arista> aristas_;
    std::vector<std::vector<int>> salidas_;
    std::vector<int> nivel_;
    std::vector<std::size_t> siguiente_;
};

} // namespace tavisco::motor
