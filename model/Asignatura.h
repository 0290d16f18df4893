#pragma once

#include "model/Semana.h"

#include <cstddef>
#include <cstdint>

namespace tavisco {

// Value of a `contiguidad` field.
enum Contiguidad : std::int32_t {
    kIndiferente = 0, // the hours of a day need not be consecutive
    kDeseable = 1,    // preferably consecutive
    kImperativa = 2,  // must be consecutive
};

// Units of a `disponible` slot.
inline constexpr char16_t kLibre = u'1';   // the subject may take the slot
inline constexpr char16_t kUbicada = u'2'; // the engine placed the subject there

// A subject record of a shift's subject file, 480 bytes: one subject that one teacher gives to
// one group.
//
//   OFFSET  SIZE  FIELD
//        0    60  nombre            char16_t[30], UTF-16LE subject name, at most 29 units
//       60    60  grupo             char16_t[30], first 29 units of the group's name
//      120     4  profesor          int32, id of the teacher; -1 in a blank record
//      124     4  numero            int32, 1..54 within the teacher; 0 marks a free record
//      128     8  claveGrupo        uint64, FNV-1a 64 of the full group name; 0 when blank
//      136   108  disponible        char16_t[54], u'1' where the subject may be placed, else 0
//      244     4  horasDisponibles  int32, number of u'1' units in disponible
//      248     4  horasSemanales    int32, class hours per week
//      252     4  maxDiaria         int32, most hours on one day
//      256     4  contiguidad       int32, 0 Indiferente, 1 Deseable, 2 Imperativa
//      260   216  pesos             int32[54], the engine's working weights; 0 from the editor
//      476     4  relleno           padding: ignored when read, written as zeros
struct Asignatura {
    char16_t nombre[30];
    char16_t grupo[30];
    std::int32_t profesor;
    std::int32_t numero;
    std::uint64_t claveGrupo;
    char16_t disponible[kCasillas];
    std::int32_t horasDisponibles;
    std::int32_t horasSemanales;
    std::int32_t maxDiaria;
    std::int32_t contiguidad;
    std::int32_t pesos[kCasillas];
    std::uint8_t relleno[4];
};

static_assert(sizeof(Asignatura) == 480);
static_assert(offsetof(Asignatura, nombre) == 0);
static_assert(offsetof(Asignatura, grupo) == 60);
static_assert(offsetof(Asignatura, profesor) == 120);
static_assert(offsetof(Asignatura, numero) == 124);
static_assert(offsetof(Asignatura, claveGrupo) == 128);
static_assert(offsetof(Asignatura, disponible) == 136);
static_assert(offsetof(Asignatura, horasDisponibles) == 244);
static_assert(offsetof(Asignatura, horasSemanales) == 248);
static_assert(offsetof(Asignatura, maxDiaria) == 252);
static_assert(offsetof(Asignatura, contiguidad) == 256);
static_assert(offsetof(Asignatura, pesos) == 260);
static_assert(offsetof(Asignatura, relleno) == 476);

inline constexpr std::size_t kTamAsignatura = sizeof(Asignatura);

// The blank subject every component starts from: all zero except profesor -1, maxDiaria 1 and
// contiguidad 1. A deleted subject is overwritten with it (a free record).
Asignatura asignaturaEnBlanco();

} // namespace tavisco
