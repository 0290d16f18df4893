#pragma once

#include "model/Asignatura.h"
#include "model/Profesor.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavisco::banco {

// A generated school: the records of one shift's teacher and subject files, and a timetable
// that is known to satisfy every hard rule (the generator builds the subjects around it), so
// every generated school can be timetabled.
struct Escuela {
    int dias = 0;                        // days of the week the school uses (5 or 6)
    int horasPorDia = 0;                 // class hours a day the school uses
    std::vector<std::u16string> grupos;  // group names, in the order they were made
    std::vector<Profesor> profesores;    // the teacher file, in file order
    std::vector<Asignatura> asignaturas; // the subject file, in file order, free records included
    // G × 54 record indexes or -1, rows in ascending order of the group keys (the result layout).
    std::vector<std::int32_t> testigo;

    // The weekly hours of every live subject together.
    int horasTotales() const;
};

} // namespace tavisco::banco
