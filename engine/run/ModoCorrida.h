#pragma once

#include <cstdint>
#include <optional>

namespace tavisco::motor {

// Which searches a run starts. By default the heuristic's two variants race and the complete
// search runs beside them; the command-line tool can run either part alone, or one heuristic
// variant alone (no race, no complete search) so that it stays comparable.
struct ModoCorrida {
    bool heuristica = true;
    std::optional<std::uint32_t> soloVariante; // with `heuristica`: only this variant
    bool completa = true;

    static ModoCorrida normal() { return {}; }
    static ModoCorrida soloHeuristica() { return {true, std::nullopt, false}; }
    static ModoCorrida soloCompleta() { return {false, std::nullopt, true}; }
    static ModoCorrida variante(std::uint32_t v) { return {true, v, false}; }
};

} // namespace tavisco::motor
