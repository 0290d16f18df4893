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
    // The hour-by-hour walk, visiting only the hours that can change something: placed hours
    // and the tried slot (they count as used) and free hours, and leaving a row as soon as no
    // hour is left to place (from then on the walk would only list free slots).
    const Casillas probada = reparto.probada >= 0 ? bitCasilla(reparto.probada) : Casillas{0};
    const Casillas usadas = r.ubicadas | probada;
    // The first row sees every free slot (a slot leaves R only after it was seen), and the lists
    // of a failed simulation are never read: list them all at once.
    const Casillas libres = r.libres & ~usadas;
    vistas |= libres;
    if (vistasB != nullptr) {
        *vistasB |= libres;
    }
    const std::int64_t maximo = r.maxDiaria;
    std::int64_t forzadas = 0;
    for (const auto& fila : kRotacionDias) {
        std::int64_t faltan = reparto.horas - forzadas;
        std::int64_t quedan =
            reparto.reducida ? reparto.disponibles - forzadas : reparto.disponibles;
        if (faltan <= 0) {
            continue;
        }
        for (const int dia : fila) {
            std::int64_t usadasDia = 0;
            Casillas activas = (usadas | (r.libres & ~usadas)) & mascaraDia(dia);
            while (activas != 0) {
                const Casillas bx = activas & (~activas + 1);
                activas &= activas - 1;
                if ((usadas & bx) != 0) {
                    ++usadasDia;
                    continue;
                }
                if (usadasDia < maximo && (reclamadas & bx) == 0) {
                    ++usadasDia;
                    --faltan;
                    --quedan;
                    if (faltan == quedan) {
                        reclamadas |= bx;
                        r.libres &= ~bx;
                        ++forzadas;
                    }
                    if (faltan == 0) {
                        break;
                    }
                } else {
                    --quedan;
                    if (faltan > quedan) {
                        return false;
                    }
                }
            }
            if (faltan == 0) {
                break;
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
