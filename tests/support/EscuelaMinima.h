#pragma once

#include "model/Asignatura.h"
#include "model/Profesor.h"
#include "model/Turno.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavisco::pruebas {

// A tiny school with its timetable, for the tests of the results (pages, printing, tavisco-cli).
//
// Teachers: Ana Pérez (1), Luis Gómez (2), Eva Sanz (3, no class).
// Subjects, in file order:
//   0 Matemática 1° A (Ana)   Monday 1st, Tuesday 2nd
//   1 Historia   2° B (Ana)   Monday 2nd
//   2 Lengua     b    (Luis)  Wednesday 3rd
//   3 Física     2° B (Luis)  Monday 1st
//   4 Química    C    (Luis)  Thursday 4th
//   5 Dibujo     Z    (Luis)  no hours, so the row of Z holds no class
// The group rows follow the key order, which is none of the name orders.
struct EscuelaMinima {
    static std::vector<Profesor> profesores();
    static std::vector<Asignatura> asignaturas();
    // The result grid, one row per group key in ascending order.
    static std::vector<std::int32_t> grilla();
    // The row of a group of this school.
    static std::size_t fila(std::u16string_view grupo);

    // Writes the teacher, subject and result files of `turno` into `carpeta` (ending with "/").
    static void escribir(const std::string& carpeta, Turno turno);
};

} // namespace tavisco::pruebas
