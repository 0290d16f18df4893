#pragma once

#include "model/Asignatura.h"
#include "model/Profesor.h"

#include <cstdint>
#include <span>
#include <string>

namespace tavisco {

// How messages about a timetable name its parts, in UTF-8: who teaches, what, and to whom.
class NombresClase {
public:
    // "Pérez, Luis", as the viewer lists a teacher; "el profesor 7" when no record of the file
    // has that id.
    static std::string profesor(std::span<const Profesor> profesores, std::int32_t id);
    // "Matemática (2° A)".
    static std::string asignatura(const Asignatura& a);
    // "Matemática (2° A, Pérez, Luis)": the subject with its teacher.
    static std::string clase(const Asignatura& a, std::span<const Profesor> profesores);
    // The group's name as the record holds it: "2° A".
    static std::string grupo(const Asignatura& a);
};

} // namespace tavisco
