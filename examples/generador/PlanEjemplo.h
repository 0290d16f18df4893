#pragma once

#include "bench/generador/PerfilEscuela.h"
#include "model/Turno.h"

namespace tavisco::ejemplo {

// The example school, shift by shift: a secondary school with a morning shift of 14 groups
// (1° to 6° "A" and "B", 1° and 2° "C"), an afternoon shift of 6 groups (1° to 6° "D") and an
// evening school for adults of 3 groups (1° to 3° "N"), on weeks of 5 days of 7 hours (5 in the
// evening). Each year follows its own curriculum of Spanish subject names with sensible daily
// limits and every kind of contiguity; the generator draws the teachers (more than half of them
// with a day, first or last hours or some slots they cannot teach) and builds everything around a
// timetable, so every shift can be timetabled. Fixed seeds: the same school on every machine.
banco::PerfilEscuela perfilEjemplo(Turno turno);

} // namespace tavisco::ejemplo
