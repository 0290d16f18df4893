/*
 * Feeds clauses to a CaDiCaL solver literal by literal, ends each clause with 0, and counts
 * clauses and literals; every 4096 clauses it asks seguir whether to go on.
 */
#include "engine/complete/Formula.h"

#include <cadical.hpp>

namespace tavisco::motor {

Formula::Formula(CaDiCaL::Solver& solver, std::function<bool()> seguir)
    : solver_(solver), seguir_(std::move(seguir)) {}

void Formula::contar(std::size_t largo) {
    ++clausulas_;
    literales_ += static_cast<std::int64_t>(largo);
    // The count is taken before the clause is added, so an interruption throws before any literal
    // of that clause reaches the solver.
    if ((clausulas_ & 0xFFF) == 0 && seguir_ && !seguir_()) {
        throw FormulaInterrumpida("detenida");
    }
}

void Formula::clausula(std::initializer_list<int> literales) {
    clausula(std::span<const int>(literales.begin(), literales.size()));
}

void Formula::clausula(std::span<const int> literales) {
    contar(literales.size());
    for (const int l : literales) {
        solver_.add(l);
    }
    solver_.add(0);
}

} // namespace tavisco::motor
