#pragma once

#include "model/Asignatura.h"

#include <cstdint>

namespace tavisco {

// Whether the available slots of a subject can hold its weekly hours. Editor and engine decide
// with this one rule. Only units equal to u'1' count as available; any other value (a placed
// hour u'2' included) does not.
//
// A day's capacity is the number of available slots of the day capped at maxDiaria, or with
// contiguidad 2 the longest run of consecutive available slots, capped. The days' capacities are
// subtracted from horasSemanales in order; the subject is feasible as soon as fewer than one hour
// is left. A subject with 0 (or fewer) weekly hours is feasible. Values outside the editor's
// ranges (maxDiaria 0 or negative) give capacity 0, never a fault.
int capacidadDia(const char16_t* disponible, int dia, std::int32_t maxDiaria,
                 std::int32_t contiguidad);

bool esFactible(const char16_t* disponible, std::int32_t horasSemanales, std::int32_t maxDiaria,
                std::int32_t contiguidad);

inline bool esFactible(const Asignatura& a) {
    return esFactible(a.disponible, a.horasSemanales, a.maxDiaria, a.contiguidad);
}

} // namespace tavisco
