#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace tavisco {

// The four quality figures of a timetable, in the order a school weighs them. Every one counts
// hours (or days) that a school would rather not have, so lower is better and 0 is the best; two
// timetables compare lexicographically, the first figure first (the defaulted comparison follows
// the members' order).
//
// (a) horasLibres, the groups' idle hours. For each group and each day with at least one class:
//     every hour without class between the day's first and last class, plus every hour without
//     class before the day's first class in which at least one of the group's subjects is
//     available (so a day that starts later because no subject of the group may be there earlier
//     costs nothing).
// (b) desequilibrio, the groups' unbalanced days. The group's days are the days on which at least
//     one of its subjects is available (or it has a class). With H hours over D such days, a
//     balanced week has every day between floor(H/D) and ceil(H/D) hours (most and fewest differ
//     by at most one); each day adds its hours above ceil(H/D) and its hours missing to
//     floor(H/D). 0 exactly when the group's week is balanced.
// (c) huecos, the teachers' gaps. For each teacher (a `profesor` value) and day: every hour
//     without class between the teacher's first and last class of the day, whatever the groups.
// (d) partidas, "Deseable" days split. For each subject with contiguidad "Deseable" and each day:
//     1 when its hours of that day do not form one block of consecutive hours.
struct CifrasCalidad {
    std::int64_t horasLibres = 0;
    std::int64_t desequilibrio = 0;
    std::int64_t huecos = 0;
    std::int64_t partidas = 0;

    friend auto operator<=>(const CifrasCalidad&, const CifrasCalidad&) = default;

    std::int64_t& operator[](int objetivo);
    std::int64_t operator[](int objetivo) const;

    static constexpr int kObjetivos = 4;
    // The figure's name as the user reads it: "Horas libres de los grupos", "Desequilibrio de
    // los días de los grupos", "Huecos de los profesores", "Días partidos de asignaturas
    // «Deseable»" (UTF-8).
    static const char* nombre(int objetivo);
};

// "Horas libres de los grupos: 40 → 3" for one figure that changed, "...: 12" for one that did not.
std::string textoCifra(int objetivo, std::int64_t antes, std::int64_t despues);

} // namespace tavisco
