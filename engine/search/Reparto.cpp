#include "engine/search/Reparto.h"

#include <algorithm>

namespace tavisco::motor {

namespace {

constexpr int kRotacionDias[kDias][kDias] = {
    {0, 1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 0}, {2, 3, 4, 5, 0, 1},
    {3, 4, 5, 0, 1, 2}, {4, 5, 0, 1, 2, 3}, {5, 0, 1, 2, 3, 4},
};

} // namespace

bool simularReparto(RegistroTrabajo& r, const Reparto& reparto, Casillas& reclamadas,
                    Casillas& vistas, Casillas* vistasB) {
    const std::int64_t maximo = r.maxDiaria;
    std::int64_t forzadas = 0;
    for (const auto& fila : kRotacionDias) {
        std::int64_t faltan = reparto.horas - forzadas;
        std::int64_t quedan =
            reparto.reducida ? reparto.disponibles - forzadas : reparto.disponibles;
        for (const int dia : fila) {
            std::int64_t usadas = 0;
            for (int hora = 0; hora < kHoras; ++hora) {
                const int x = casilla(dia, hora);
                const Casillas bx = bitCasilla(x);
                if ((r.ubicadas & bx) != 0 || x == reparto.probada) {
                    ++usadas;
                } else if ((r.libres & bx) != 0) {
                    vistas |= bx;
                    if (vistasB != nullptr) {
                        *vistasB |= bx;
                    }
                    if (faltan > 0) {
                        if (usadas < maximo && (reclamadas & bx) == 0) {
                            ++usadas;
                            --faltan;
                            --quedan;
                            if (faltan == quedan) {
                                reclamadas |= bx;
                                r.libres &= ~bx;
                                ++forzadas;
                            }
                        } else {
                            --quedan;
                            if (faltan > quedan) {
                                return false;
                            }
                        }
                    }
                }
            }
        }
        if (faltan > 0) {
            return false;
        }
    }
    return true;
}

std::int64_t diasNecesarios(const RegistroTrabajo& r) {
    const std::int64_t horas = r.horasSemanales;
    const std::int64_t maximo = std::max<std::int64_t>(r.maxDiaria, 1);
    if (horas <= 0) {
        return 0;
    }
    return (horas + maximo - 1) / maximo;
}

bool masEstrecha(const RegistroTrabajo& a, const RegistroTrabajo& b) {
    return std::int64_t{a.horasSemanales} * b.horasDisponibles >
           std::int64_t{a.horasDisponibles} * b.horasSemanales;
}

} // namespace tavisco::motor
