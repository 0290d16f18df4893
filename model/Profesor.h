#pragma once

#include <cstddef>
#include <cstdint>

namespace tavisco {

// A teacher record of a shift's teacher file, 124 bytes, stored back to back with no header.
//
//   OFFSET  SIZE  FIELD
//        0    60  nombre    char16_t[30], UTF-16LE, at most 29 units, zero filled
//       60    60  apellido  char16_t[30], UTF-16LE, at most 29 units, zero filled
//      120     4  id        int32, 1.. unique within the file; 0 marks a free record
//
// A free record is 124 zero bytes.
struct Profesor {
    char16_t nombre[30];
    char16_t apellido[30];
    std::int32_t id;
};

static_assert(sizeof(Profesor) == 124);
static_assert(offsetof(Profesor, nombre) == 0);
static_assert(offsetof(Profesor, apellido) == 60);
static_assert(offsetof(Profesor, id) == 120);

inline constexpr std::size_t kTamProfesor = sizeof(Profesor);

// The blank (and free) teacher: every byte zero.
Profesor profesorEnBlanco();

} // namespace tavisco
