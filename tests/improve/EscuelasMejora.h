#pragma once

#include "model/Asignatura.h"
#include "model/CifrasCalidad.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace tavisco::pruebas {

// Small hand-built schools for the improvement, each with a valid starting timetable and the best
// figures worked out by hand.
struct EscuelaMejora {
    const char* nombre;
    std::vector<Asignatura> asignaturas;
    std::vector<std::int32_t> inicial; // the starting timetable (a result grid)
    CifrasCalidad antes;               // its figures
    CifrasCalidad optimas;             // the best figures any timetable of the school has
};

// A result grid with class `indice` at slot `casilla` of its group's row for each pair.
std::vector<std::int32_t> grillaCon(const std::vector<Asignatura>& asignaturas,
                                    std::initializer_list<std::pair<std::int32_t, int>> clases);

// One group, 12 hours packed into Monday to Wednesday although its subjects may be taught from
// Monday to Friday: no idle hour, but 7 hours out of balance.
EscuelaMejora escuelaDesequilibrada();
// Three teachers' gaps: Ana's on Monday can go, Luis's two on Tuesday cannot.
EscuelaMejora escuelaConHuecos();
// A "Deseable" subject split around another one, its teacher with a gap.
EscuelaMejora escuelaPartida();
// One idle hour no timetable avoids (1° A's two subjects at Monday's 1ª and 3ª only), and one
// that goes (1° B's two hours of one subject around a free 2ª).
EscuelaMejora escuelaHoraLibreForzada();

std::vector<EscuelaMejora> escuelasMejora();

// Three groups of 15, 15 and 11 hours whose subjects may all be taught Monday to Friday, 1ª to
// 6ª, four teachers. The specified search fills Monday to Thursday and leaves idle hours; a week
// of 3 hours a day (2 or 3 for 2° A) from the 1ª, no teacher waiting, exists.
std::vector<Asignatura> escuelaTresGrupos();

} // namespace tavisco::pruebas
