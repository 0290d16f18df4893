#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace tavisco::motor {

// The bounds of one complete search.
struct LimitesCompleta {
    // To decide whether a timetable exists at all; the build then ends without one.
    std::chrono::milliseconds tiempo = std::chrono::minutes(5);
    // Bringing "Deseable" subjects' hours together after the first timetable.
    std::chrono::milliseconds mejora{500};
    // Shrinking the sets of subjects named as the reasons when no timetable exists.
    std::chrono::milliseconds explicacion = std::chrono::seconds(6);
    // Growth of the process's memory while the search works (the largest generated school, 120
    // full groups, needs about 110 MiB).
    std::size_t memoria = std::size_t{512} << 20;
    // Size of the formula in literals (that school has 1.5 million); a larger one is not built.
    std::int64_t literales = 6'000'000;
};

} // namespace tavisco::motor
