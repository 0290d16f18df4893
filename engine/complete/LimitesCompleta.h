#pragma once

#include <chrono>
#include <cstddef>

namespace tavisco::motor {

// The bounds of one complete search.
struct LimitesCompleta {
    // To decide whether a timetable exists at all; the build then ends without one.
    std::chrono::milliseconds tiempo = std::chrono::minutes(5);
    // Bringing "Deseable" subjects' hours together after the first timetable; never longer than
    // half the time finding that timetable took, so that it adds at most half to the time to the
    // result (the improvement after the commit does the rest).
    std::chrono::milliseconds mejora{500};
    // Shrinking the sets of subjects named as the reasons when no timetable exists.
    std::chrono::milliseconds explicacion = std::chrono::seconds(6);
    // Growth of the process's memory while the search works; 0 for the default, half of the
    // memory the system has available when the search starts (MemoriaCompleta). A school whose
    // estimate passes it is refused before anything is built, with a message naming its size.
    std::size_t memoria = 0;
};

} // namespace tavisco::motor
