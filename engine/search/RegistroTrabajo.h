#pragma once

#include "model/Asignatura.h"
#include "model/Semana.h"

#include <bit>
#include <cstdint>

namespace tavisco::motor {

// A set of week slots: bit s stands for slot s (dia * 9 + hora).
using Casillas = std::uint64_t;

constexpr Casillas bitCasilla(int casilla) {
    return Casillas{1} << casilla;
}

constexpr Casillas mascaraDia(int dia) {
    return Casillas{0x1FF} << (dia * kHoras);
}

// The hours of one day of a slot set, as nine bits (bit h = hora h).
constexpr unsigned horasDelDia(Casillas casillas, int dia) {
    return static_cast<unsigned>((casillas >> (dia * kHoras)) & 0x1FF);
}

// Number of slots of a set (a plain bit count: the build targets processors without a
// population-count instruction, where std::popcount becomes a library call).
inline int tamano(Casillas casillas) {
    casillas = casillas - ((casillas >> 1) & 0x5555555555555555ULL);
    casillas = (casillas & 0x3333333333333333ULL) + ((casillas >> 2) & 0x3333333333333333ULL);
    casillas = (casillas + (casillas >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((casillas * 0x0101010101010101ULL) >> 56);
}

// The working form of one subject record during the search. The search reads only these fields
// of a subject, so a start copies these compact records instead of 480-byte files records.
//
// `disponible` of the file record becomes two slot sets: `libres` holds the slots whose unit is
// "1" (the subject may still take them), `ubicadas` the slots this search has placed it in. A
// start always has none placed: a "2" stored in a file (no editor writes one, a damaged or
// hand-made file may) is read as unavailable, like every unit other than "1", so it can never
// count as an hour of the day that the search did not place itself.
//
// `peso` is the weight that `valorar` gave the subject for the slot being handled: `elegir`
// reads the weight of a slot only right after `valorar` has written it in the same slot step, so
// one value per subject stands for the record's 54 `pesos`.
struct RegistroTrabajo {
    std::uint64_t claveGrupo = 0;
    Casillas libres = 0;
    Casillas ubicadas = 0;
    std::int32_t profesor = -1;
    std::int32_t horasDisponibles = 0;
    std::int32_t horasSemanales = 0;
    std::int32_t maxDiaria = 1;
    std::int32_t contiguidad = 1;
    std::int32_t peso = 0;
    // Position of claveGrupo among the search's group keys (the sorted `claves` first, then keys
    // of records that no live record shares); -1 for key 0.
    std::int32_t grupo = -1;
    // Position of this record's `profesor` value among the distinct values of the shift.
    std::int32_t docente = 0;
};

// The compact working record of a file record (grupo and docente left for the caller).
RegistroTrabajo registroTrabajo(const Asignatura& asignatura);

// The feasibility rule of a subject over its free slots, the same rule the editor applies to the
// `disponible` units "1": the days' capacities (free hours capped at maxDiaria, or with
// contiguidad 2 the longest run of free hours, capped) subtracted from horasSemanales in order.
bool esFactible(Casillas libres, std::int32_t horasSemanales, std::int32_t maxDiaria,
                std::int32_t contiguidad);

inline bool esFactible(const RegistroTrabajo& r) {
    return esFactible(r.libres, r.horasSemanales, r.maxDiaria, r.contiguidad);
}

// "Clear" slot s of a subject: it may no longer take it, one available slot less. Only applied
// where the slot is free.
inline void despejar(RegistroTrabajo& r, int casilla) {
    r.libres &= ~bitCasilla(casilla);
    --r.horasDisponibles;
}

// Clears every free slot of `casillas` (a subset of r.libres).
inline void despejarVarias(RegistroTrabajo& r, Casillas casillas) {
    r.libres &= ~casillas;
    r.horasDisponibles -= tamano(casillas);
}

} // namespace tavisco::motor
