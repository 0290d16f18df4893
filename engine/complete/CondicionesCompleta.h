#pragma once

#include <cstdint>
#include <vector>

namespace tavisco::motor {

// A class that must stay where it is: the subject record `registro` (its index in the subject
// file) at slot `casilla` (day * 9 + hour).
struct ClaseFijada {
    std::int32_t registro = 0;
    int casilla = 0;

    bool operator==(const ClaseFijada&) const = default;
};

// What a complete search must respect beyond the records: classes fixed in place, and at most
// `maxCambios` classes of a reference timetable moved (a grid like the result file's: group rows
// of the subject file's keys, 54 slots each, record index or -1). With `maxCambios` below 0, or
// an empty reference, no bound on the changes.
//
// A fixed class the record cannot take (not a live subject, or a slot it may not use) makes the
// search end without a timetable, naming that class. With a bound on the changes the school is
// searched as one piece (the bound counts over all of it).
struct CondicionesCompleta {
    std::vector<ClaseFijada> fijadas;
    std::vector<std::int32_t> referencia;
    int maxCambios = -1;

    bool limitaCambios() const { return maxCambios >= 0 && !referencia.empty(); }
};

} // namespace tavisco::motor
