#pragma once

#include "engine/search/RegistroTrabajo.h"

#include <cstdint>

namespace tavisco::motor {

// The greedy distribution of a look-ahead check: can `horas` hours of the record copy `r` be
// spread over its free slots, at most maxDiaria a day, trying the days in the six rotated orders
// (row k: days k, k+1, ... modulo 6)?
//
// Every free slot seen is added to `vistas` (and to `vistasB` when given). A placed hour, and the
// slot `probada` when it is not -1, count as used hours of their day. A slot the hours cannot do
// without is claimed in `reclamadas`, removed from `r` and counted as forced; claims and forced
// slots persist across the rows. With `reducida` the available count of each row is lowered by
// the forced slots. Returns false when some row cannot place all the hours.
struct Reparto {
    std::int64_t horas;
    std::int64_t disponibles;
    int probada;
    bool reducida;
};

bool simularReparto(RegistroTrabajo& r, const Reparto& reparto, Casillas& reclamadas,
                    Casillas& vistas, Casillas* vistasB);

// need(R): the days the record's hours need at its daily maximum, rounded up. A maximum of 0 or
// less, which no editor writes, counts as 1 so that the division is always defined.
inline std::int64_t diasNecesarios(const RegistroTrabajo& r) {
    if (r.horasSemanales <= 0) {
        return 0;
    }
    const std::uint32_t horas = static_cast<std::uint32_t>(r.horasSemanales);
    const std::uint32_t maximo = r.maxDiaria > 1 ? static_cast<std::uint32_t>(r.maxDiaria) : 1U;
    if (maximo == 1) {
        return horas;
    }
    return static_cast<std::int64_t>((std::uint64_t{horas} + maximo - 1) / maximo);
}

// Tightness order: a before b when a needs a larger share of its free slots, compared without
// division (horasSemanales of a times horasDisponibles of b against the reverse).
inline bool masEstrecha(const RegistroTrabajo& a, const RegistroTrabajo& b) {
    return std::int64_t{a.horasSemanales} * b.horasDisponibles >
           std::int64_t{a.horasDisponibles} * b.horasSemanales;
}

} // namespace tavisco::motor
