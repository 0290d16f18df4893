#pragma once

#include "model/Asignatura.h"
#include "model/Profesor.h"
#include "model/Turno.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavisco::pruebas {

// A small school for the tests of adjusting a timetable by hand, with a timetable in which every
// kind of move can be tried. Classes run Monday to Wednesday, 1st to 4th hour.
//
// Teachers: Luis Pérez (1), Ana Gómez (2), Eva Sanz (3).
// Subjects, in file order:
//   0 Matemática 2° A (Pérez) 2 h, at most 1 a day, not on Wednesday 4th
//   1 Física     2° A (Gómez) 2 h, at most 2 a day, "Imperativa"
//   2 Historia   2° A (Sanz)  1 h
//   3 Química    2° B (Pérez) 1 h
//   4 Dibujo     2° B (Sanz)  1 h
// Timetable:
//   2° A  Monday 1st Matemática, 2nd and 3rd Física, 4th Historia; Tuesday 1st Matemática
//   2° B  Monday 1st Dibujo; Tuesday 2nd Química
struct EscuelaAjuste {
    static std::vector<Profesor> profesores();
    static std::vector<Asignatura> asignaturas();
    static std::vector<std::int32_t> grilla();
    static std::size_t fila(std::u16string_view grupo);

    // Writes the teacher, subject and result files of `turno` into `carpeta` (ending with "/").
    static void escribir(const std::string& carpeta, Turno turno);
};

} // namespace tavisco::pruebas
