#pragma once

#include "model/CifrasCalidad.h"

namespace tavisco::motor {

// What the improvement of the last run did: the figures of the timetable it started from and of
// the one the result file holds at the end, and whether the first two are proven optimal.
// `hubo` is false when no improvement ran (no timetable, a mode without it, or turned off).
struct ResumenMejora {
    bool hubo = false;
    CifrasCalidad antes;
    CifrasCalidad despues;
    bool horasLibresOptimas = false;
    bool desequilibrioOptimo = false;
};

} // namespace tavisco::motor
