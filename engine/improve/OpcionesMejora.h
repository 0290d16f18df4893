#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace tavisco::motor {

// The bounds and choices of one improvement.
struct OpcionesMejora {
    // How the timetable is improved: the local search and the SAT solver together (the
    // default), or either alone (kept to compare against; bench/README.md).
    enum class Metodo { combinado, vecindarios, local };

    // The whole improvement's time, proofs included (bench/README.md has the measurements).
    std::chrono::milliseconds presupuesto{10'000};
    Metodo metodo = Metodo::combinado;
    // Growth of the process's memory while it works.
    std::size_t memoria = std::size_t{384} << 20;
    // Size of one formula in literals; a larger neighbourhood is not built.
    std::int64_t literales = 6'000'000;
    // The search's random choices follow this seed.
    std::uint32_t semilla = 1;
};

} // namespace tavisco::motor
