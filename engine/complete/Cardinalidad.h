#pragma once

#include "engine/complete/Formula.h"

#include <span>
#include <vector>

namespace tavisco::motor {

// Cardinality constraints in clauses.
//
// A unary counter of some input literals is a list of output literals u[0], u[1], ...: u[k]
// is true exactly when at least k + 1 inputs are true (both directions are encoded, so the solver
// propagates lower and upper bounds alike). Counters are built as totalizers: a balanced tree
// whose nodes merge the counters of their two halves. A counter may be cut at `tope` outputs; its
// last output then means "at least `tope`".
class Cardinalidad {
public:
    using Unario = std::vector<int>;

    // The counter of `entradas`, cut at `tope` outputs.
    static Unario contar(Formula& f, std::span<const int> entradas, int tope);

    // The counter of the sum of two counters, cut at `tope` outputs.
    static Unario sumar(Formula& f, const Unario& a, const Unario& b, int tope);

    // The counter of the sum of several counters, merged as a balanced tree.
    static Unario sumarTodos(Formula& f, std::span<const Unario> partes, int tope);

    // At most one of `literales` is true: pairwise up to `umbralPares` literals, a sequential
    // (ladder) encoding above.
    static void aLoSumoUno(Formula& f, std::span<const int> literales, int umbralPares = 5);
};

} // namespace tavisco::motor
