#pragma once

#include "engine/complete/LimitesCompleta.h"
#include "engine/improve/OpcionesMejora.h"

#include <chrono>
#include <cstdint>
#include <optional>

namespace tavisco::motor {

// Which searches a run starts. By default the heuristic's two variants race and the complete
// search runs beside them, and the first valid timetable wins (Procesador); the command-line tool
// can run either part alone, or one heuristic variant alone (no race, no complete search) so that
// it stays comparable.
//
// `mejora`: whether the committed timetable is then improved (engine/improve); only the default
// run does it, the others write what their search found.
struct ModoCorrida {
    bool heuristica = true;
    std::optional<std::uint32_t> soloVariante; // with `heuristica`: only this variant
    bool completa = true;
    LimitesCompleta limites; // of the complete search
    // The complete search starts this much later than the race (a stop ends the wait): lets a
    // test see a variant come first. Zero in every real run.
    std::chrono::milliseconds demoraCompleta{0};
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
