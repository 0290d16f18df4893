#pragma once

#include "bench/generador/Escuela.h"
#include "model/Asignatura.h"
#include "model/Profesor.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace tavisco::pruebas {

// Small hand-built schools for the complete search.

// Four teachers: 1 Ana García López, 2 José Pérez Ruiz, 3 Lucía Martín Sanz, 4 Carlos Vega Torres.
std::vector<Profesor> cuatroDocentes();

// A school whose counts all pass but which has no timetable: on Lunes 1ª and 2ª, Matemática
// (1º A, Ana, only 1ª) pushes Lengua 1º A (José) to 2ª, so Lengua 1º B (José) takes 1ª, which
// Inglés (1º B, Lucía, only 1ª) needs as well. Records 0 to 3 are that chain; records 4 and 5
// (Historia 2º A with Carlos, Música 2º A with Ana) fit anyway and are no part of the reason.
banco::Escuela escuelaCadena();

// Wrapped into a generated school's record set, for whole runs.
banco::Escuela comoEscuela(std::vector<Asignatura> asignaturas);

} // namespace tavisco::pruebas
