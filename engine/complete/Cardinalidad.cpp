/*
 * Encodes counting rules as clauses in a Formula. contar wraps each input literal as a one-literal
 * counter. sumarTodos merges those counters pairwise in a balanced tree through sumar, which adds
 * fresh variables and clauses both ways. In the resulting counter, output k-1 is true exactly when
 * at least k inputs are true, up to the cap tope. aLoSumoUno is a separate at-most-one rule.
 */
#include "engine/complete/Cardinalidad.h"

#include <algorithm>

namespace tavisco::motor {

// Worked case with p = 2, q = 1 and tope = 2, so n = 2. The upward clauses are a0→o0, b0→o0,
// a0∧b0→o1 and a1→o1. The downward clauses are o0→a0∨b0, o1→a0 and o1→a1∨b0.
Cardinalidad::Unario Cardinalidad::sumar(Formula& f, const Unario& a, const Unario& b, int tope) {
    const int p = static_cast<int>(a.size());
    const int q = static_cast<int>(b.size());
    const int n = std::min(p + q, tope);
    // With one side empty or a cap of zero, no variable is made: the other side's first n literals
    // already are the sum.
    if (q == 0 || n == 0) {
        return Unario(a.begin(), a.begin() + std::min(p, n));
    }
    if (p == 0) {
        return Unario(b.begin(), b.begin() + std::min(q, n));
    }
    Unario o(static_cast<std::size_t>(n));
    for (int& l : o) {
        l = f.variable();
    }
    // Upwards: i inputs of a and j of b make at least i + j (only sums up to the cut matter: a
    // larger pair implies one whose sum is the cut, counters being ordered).
    for (int i = 0; i <= p; ++i) {
        for (int j = 0; j <= q; ++j) {
            const int k = i + j;
            if (k == 0 || k > n) {
                continue;
            }
            const int salida = o[static_cast<std::size_t>(k - 1)];
            if (i == 0) {
                f.clausula({-b[static_cast<std::size_t>(j - 1)], salida});
            } else if (j == 0) {
                f.clausula({-a[static_cast<std::size_t>(i - 1)], salida});
            } else {
                f.clausula({-a[static_cast<std::size_t>(i - 1)],
                            -b[static_cast<std::size_t>(j - 1)], salida});
            }
        }
    }
    // Downwards: at least k = i + j + 1 means a has more than i or b more than j.
    for (int i = 0; i <= p; ++i) {
        for (int j = 0; j <= q; ++j) {
            const int k = i + j + 1;
            if (k > n) {
                continue;
            }
            const int salida = o[static_cast<std::size_t>(k - 1)];
            // At i == p, a has nothing more to give, so only b's next literal can account for the
            // output; the j == q branch mirrors this.
            if (i == p) {
                f.clausula({b[static_cast<std::size_t>(j)], -salida});
            } else if (j == q) {
                f.clausula({a[static_cast<std::size_t>(i)], -salida});
            } else {
                f.clausula(
                    {a[static_cast<std::size_t>(i)], b[static_cast<std::size_t>(j)], -salida});
            }
        }
    }
    return o;
}

Cardinalidad::Unario Cardinalidad::sumarTodos(Formula& f, std::span<const Unario> partes,
                                              int tope) {
    if (partes.empty()) {
        return {};
    }
    if (partes.size() == 1) {
        const Unario& u = partes.front();
        // A lone counter is only truncated, so no returned counter is ever longer than tope.
        return Unario(u.begin(), u.begin() + std::min<std::ptrdiff_t>(std::ssize(u), tope));
    }
    // Halving keeps the tree's depth logarithmic. Cutting each partial sum at tope bounds its
    // variables and the roughly p·q clauses of each merge.
    const std::size_t mitad = partes.size() / 2;
    const Unario izquierda = sumarTodos(f, partes.first(mitad), tope);
    const Unario derecha = sumarTodos(f, partes.subspan(mitad), tope);
    return sumar(f, izquierda, derecha, tope);
}

Cardinalidad::Unario Cardinalidad::contar(Formula& f, std::span<const int> entradas, int tope) {
    std::vector<Unario> hojas;
    hojas.reserve(entradas.size());
    for (const int l : entradas) {
        hojas.push_back(Unario{l});
    }
    return sumarTodos(f, hojas, tope);
}

void Cardinalidad::aLoSumoUno(Formula& f, std::span<const int> literales, int umbralPares) {
    const std::size_t n = literales.size();
    if (n < 2) {
        return;
    }
    // Up to umbralPares literals use n(n-1)/2 pairwise clauses. Above that, a chain of n-1 fresh
    // variables uses 3n-4 clauses: 296 rather than 4950 for n = 100.
    if (n <= static_cast<std::size_t>(umbralPares)) {
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = i + 1; j < n; ++j) {
                f.clausula({-literales[i], -literales[j]});
            }
        }
        return;
    }
    // s[i]: one of the first i + 1 literals is true.
    int anterior = f.variable();
    f.clausula({-literales[0], anterior});
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const int actual = f.variable();
        f.clausula({-literales[i], actual});
        f.clausula({-anterior, actual});
        // A true literal i is refused when any earlier literal already set the chain. The last
        // literal is checked against the chain without a variable of its own.
        f.clausula({-literales[i], -anterior});
        anterior = actual;
    }
    f.clausula({-literales[n - 1], -anterior});
}

} // namespace tavisco::motor
