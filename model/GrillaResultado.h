#pragma once

#include "model/Asignatura.h"
#include "model/Semana.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tavisco {

// The result file: int32 per (group row, day, hour), G * 54 entries, no header. An entry holds the
// 0-based index of the placed subject record in the shift's subject file (free records counted)
// or -1 for an empty slot.
inline constexpr std::int32_t kCeldaVacia = -1;

constexpr std::size_t indiceCelda(std::size_t grupo, int dia, int hora) {
    return grupo * kCasillas + static_cast<std::size_t>(casilla(dia, hora));
}

// The group rows: the claveGrupo of every record with numero != 0 and claveGrupo != 0, without
// duplicates, ascending as unsigned 64-bit numbers. Row g of the grid is position g of this list.
std::vector<std::uint64_t> listarClaves(std::span<const Asignatura> asignaturas);

} // namespace tavisco
