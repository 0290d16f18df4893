#pragma once

#include "engine/complete/Planteo.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace tavisco::motor {

// The size of a school as a head of studies counts it, for the messages about memory.
struct TamanoEscuela {
    std::int64_t grupos = 0;
    std::int64_t profesores = 0;
    std::int64_t asignaturas = 0;
    std::int64_t horas = 0; // weekly hours of all its subjects

    // Of the subjects `materias` of the planteo (all of them when empty).
    static TamanoEscuela de(const Planteo& planteo, std::span<const std::int32_t> materias);
};

// What the complete search's memory depends on, and how much it may take.
//
// The formula grows with the slots the subjects can use (one variable each, and the clauses of
// their counters and of the groups' and teachers' clashes): on generated schools of 40 to 600
// groups the process grew by 1.9-2.3 KiB per such slot, solving included (bench/README.md). The
// estimate takes 2.5 KiB and a fixed 16 MiB, so it stays above what was measured.
class MemoriaCompleta {
public:
    static constexpr std::size_t kBase = std::size_t{16} << 20;
    static constexpr std::size_t kPorCasilla = 2560;
    static constexpr std::size_t kMinimo = std::size_t{256} << 20;

    // Bytes the search is expected to need for the subjects `materias` of `planteo`.
    static std::size_t estimar(const Planteo& planteo, std::span<const std::int32_t> materias);

    // The default limit on the process's growth: half of the memory available now (so that the
    // machine never has to swap for it), and never less than kMinimo.
    static std::size_t limitePredeterminado();

    // Memory this process can still take, in bytes (0 when unknown): the system's available
    // memory, or less when the process's memory control group or its address-space limit
    // (ulimit -v) leave less.
    static std::size_t disponible();
};

} // namespace tavisco::motor
