#pragma once

#include "engine/complete/Planteo.h"

#include <cstdint>
#include <vector>

namespace tavisco::motor {

// A reason, found by counting alone, why no timetable exists.
struct Hallazgo {
    enum class Tipo {
        masHorasQueCasillas, // one subject: more weekly hours than free slots
        capacidadDiaria,     // one subject: its days cannot hold its hours (the feasibility rule)
        grupo,               // subjects of one group that cannot all get their hours
        docente,             // subjects of one teacher that cannot all get their hours
    };
    Tipo tipo = Tipo::masHorasQueCasillas;
    std::vector<std::int32_t> materias; // subject positions in the Planteo
    std::int64_t horas = 0;             // the hours they need together
    std::int64_t capacidad = 0;         // the most they can get
    std::int32_t conjunto = -1;         // the group row or teacher position
    bool todas = false;                 // every subject of that group or teacher
    bool porCasillas = false;           // the slots alone are too few (not the daily limits)
};

// The simple counts: each subject against its own slots and daily limit, then the subjects of each
// group and of each teacher together (a maximum flow from their hours through their days' limits
// to the slots: less flow than hours means some of them cannot all be placed, and the minimum cut
// names them). Subjects that fail on their own are left out of the group and teacher counts.
std::vector<Hallazgo> hallarRecuentos(const Planteo& planteo);

} // namespace tavisco::motor
