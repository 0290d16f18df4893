#pragma once

#include "bench/generador/Escuela.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace tavisco::banco {

// Ways to make a generated school impossible to timetable, each with the subjects a good
// explanation names.
enum class Imposibilidad {
    grupoLleno,   // a full group gets one weekly hour more than it has slots
    docenteLleno, // a teacher gets a new group with one hour more than the teacher's free slots
    maximoDiario, // a subject's daily maximum (and days) no longer hold its hours
    cicloCruzado, // six subjects of three new groups and three new teachers, each group and each
                  // teacher with two hours in two slots: every count passes, yet the cycle they
                  // form admits no timetable (four of them, either way round, already clash)
};

struct EscuelaImposible {
    Escuela escuela; // its `testigo` no longer holds
    // The subject records (indexes into escuela.asignaturas) behind the impossibility: the group's
    // or the teacher's subjects (the teacher's new one included), the one subject, or the cycle's
    // six.
    std::vector<std::int32_t> culpables;
};

// Raises std::invalid_argument when the school offers nothing to break that way (no full group).
EscuelaImposible hacerImposible(Escuela escuela, Imposibilidad como);

std::string_view nombreImposibilidad(Imposibilidad como);
// "grupo", "docente", "diario" or "ciclo"; false for any other name.
bool imposibilidadPorNombre(std::string_view nombre, Imposibilidad& como);

} // namespace tavisco::banco
