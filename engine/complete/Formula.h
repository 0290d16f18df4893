#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <stdexcept>

namespace CaDiCaL {
class Solver;
}

namespace tavisco::motor {

// Raised while a formula is built: the caller asked to stop, or the search's time or memory ran
// out.
struct FormulaInterrumpida : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The clauses of the complete search as they go into the solver: fresh variables, clauses of
// literals (a positive number is a variable, a negative one its negation), and counts of what was
// added. Every few thousand clauses it asks `seguir` whether to go on. Its size follows the
// school's (bench/README.md); the search refuses a school too large for its memory before
// building anything (MemoriaCompleta).
class Formula {
public:
    Formula(CaDiCaL::Solver& solver, std::function<bool()> seguir);

    int variable() { return ++variables_; }
    void clausula(std::initializer_list<int> literales);
    void clausula(std::span<const int> literales);

    int variables() const { return variables_; }
    std::int64_t clausulas() const { return clausulas_; }
    std::int64_t literales() const { return literales_; }
    CaDiCaL::Solver& solver() { return solver_; }

private:
    void contar(std::size_t largo);

    CaDiCaL::Solver& solver_;
    std::function<bool()> seguir_;
    int variables_ = 0;
    std::int64_t clausulas_ = 0;
    std::int64_t literales_ = 0;
};

} // namespace tavisco::motor
