#pragma once

#include "engine/complete/LimitesCompleta.h"
#include "engine/improve/OpcionesMejora.h"

#include <chrono>
#include <cstdint>
#include <optional>

namespace tavisco::motor {

// Which searches a run starts. By default the heuristic's two variants race and the complete
// search runs beside them; the command-line tool can run either part alone, or one heuristic
// variant alone (no race, no complete search) so that it stays comparable.
//
// `mejora`: whether the committed timetable is then improved (engine/improve); only the default
// run does it, the others write what their search found.
//
// `gracia`: how long the race may still go on, to commit its own timetable, once the complete
// search has found one. Half a second: on the generated schools the heuristic either ends within
// about 0.2 s of the complete search or needs a second more, often minutes (bench/README.md).
struct ModoCorrida {
    bool heuristica = true;
    std::optional<std::uint32_t> soloVariante; // with `heuristica`: only this variant
    bool completa = true;
    std::chrono::milliseconds gracia{500};
    LimitesCompleta limites; // of the complete search
    bool mejora = true;
    OpcionesMejora opcionesMejora;

    static ModoCorrida normal() { return {}; }
    static ModoCorrida sinMejora() {
        ModoCorrida m;
        m.mejora = false;
        return m;
    }
    static ModoCorrida soloHeuristica() {
        ModoCorrida m;
        m.completa = false;
        m.mejora = false;
        return m;
    }
    static ModoCorrida soloCompleta() {
        ModoCorrida m;
        m.heuristica = false;
        m.mejora = false;
        return m;
    }
    static ModoCorrida variante(std::uint32_t v) {
        ModoCorrida m;
        m.soloVariante = v;
        m.completa = false;
        m.mejora = false;
        return m;
    }
};

} // namespace tavisco::motor
