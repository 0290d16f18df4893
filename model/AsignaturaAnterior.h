#pragma once

#include "model/Asignatura.h"

#include <cstddef>
#include <cstdint>

namespace tavisco {

// The 472-byte subject record of earlier versions, read only to convert old projects.
//
//   OFFSET  SIZE  FIELD                  GOES TO
//        0    60  nombre    char16_t[30]  nombre
//       60    60  grupo     char16_t[30]  grupo
//      120     4  profesor  int32         profesor
//      124     4  numero    int32         numero
//      128     4  conGrupo  int32         claveGrupo = key of grupo when non-zero, else 0
//      132   108  disponible char16_t[54] disponible
//      240     4  horasDisponibles        horasDisponibles
//      244     4  horasSemanales          horasSemanales
//      248     4  maxDiaria               maxDiaria
//      252     4  contiguidad             contiguidad
//      256   216  pesos     int32[54]     pesos
struct AsignaturaAnterior {
    char16_t nombre[30];
    char16_t grupo[30];
    std::int32_t profesor;
    std::int32_t numero;
    std::int32_t conGrupo;
    char16_t disponible[kCasillas];
    std::int32_t horasDisponibles;
    std::int32_t horasSemanales;
    std::int32_t maxDiaria;
    std::int32_t contiguidad;
    std::int32_t pesos[kCasillas];
};

static_assert(sizeof(AsignaturaAnterior) == 472);
static_assert(offsetof(AsignaturaAnterior, profesor) == 120);
static_assert(offsetof(AsignaturaAnterior, numero) == 124);
static_assert(offsetof(AsignaturaAnterior, conGrupo) == 128);
static_assert(offsetof(AsignaturaAnterior, disponible) == 132);
static_assert(offsetof(AsignaturaAnterior, horasDisponibles) == 240);
static_assert(offsetof(AsignaturaAnterior, horasSemanales) == 244);
static_assert(offsetof(AsignaturaAnterior, maxDiaria) == 248);
static_assert(offsetof(AsignaturaAnterior, contiguidad) == 252);
static_assert(offsetof(AsignaturaAnterior, pesos) == 256);

inline constexpr std::size_t kTamAsignaturaAnterior = sizeof(AsignaturaAnterior);

// Converts an old record: texts up to their terminators, the group key computed from the
// record's own group field when the old flag is non-zero, every number to its new place.
Asignatura convertirAsignatura(const AsignaturaAnterior& anterior);

} // namespace tavisco
