// The cardinality encodings against the solver itself, over every assignment of a few inputs:
// a counter's outputs must be forced to exactly the count (both ways), and at-most-one must
// admit exactly the assignments with fewer than two true inputs.
#include "engine/complete/Cardinalidad.h"
#include "engine/complete/Formula.h"

#include <cadical.hpp>

#include <bit>
#include <gtest/gtest.h>
#include <vector>

namespace tavisco::motor {
namespace {

struct Prueba {
    CaDiCaL::Solver solver;
    Formula formula{solver, nullptr};
    std::vector<int> entradas;

    explicit Prueba(int n) {
        for (int k = 0; k < n; ++k) {
            entradas.push_back(formula.variable());
        }
    }
    void suponer(unsigned asignacion) {
        for (std::size_t k = 0; k < entradas.size(); ++k) {
            solver.assume(((asignacion >> k) & 1U) != 0 ? entradas[k] : -entradas[k]);
        }
    }
};

struct CasoContador {
    int entradas;
    int tope;
};

class Contador : public testing::TestWithParam<CasoContador> {};

TEST_P(Contador, CadaSalidaEsExactamenteLaCuentaCortada) {
    const auto [n, tope] = GetParam();
    Prueba p(n);
    const Cardinalidad::Unario u = Cardinalidad::contar(p.formula, p.entradas, tope);
    ASSERT_EQ(static_cast<int>(u.size()), std::min(n, tope));
    for (unsigned asignacion = 0; asignacion < (1U << n); ++asignacion) {
        const int cuenta = std::popcount(asignacion);
        for (std::size_t k = 0; k < u.size(); ++k) {
            // u[k] means "at least k + 1"; the last output of a cut counter "at least tope".
            const bool esperada = cuenta >= static_cast<int>(k) + 1;
            p.suponer(asignacion);
            p.solver.assume(esperada ? -u[k] : u[k]);
            EXPECT_EQ(p.solver.solve(), 20)
                << n << " entradas, tope " << tope << ", asignación " << asignacion << ", salida "
                << k << " podría valer " << !esperada;
        }
        p.suponer(asignacion);
        EXPECT_EQ(p.solver.solve(), 10) << "asignación " << asignacion;
    }
}

INSTANTIATE_TEST_SUITE_P(Tamanos, Contador,
                         testing::Values(CasoContador{1, 1}, CasoContador{1, 2}, CasoContador{2, 1},
                                         CasoContador{3, 2}, CasoContador{4, 3}, CasoContador{5, 5},
                                         CasoContador{5, 6}, CasoContador{6, 3},
                                         CasoContador{7, 4}));

TEST(Contador, LaSumaDeContadoresCuentaTodasSusEntradas) {
    // Two days of three hours each, each cut at 2, summed and cut at 4: the weekly counter of a
    // subject with a daily maximum.
    Prueba p(6);
    const std::vector<int> lunes(p.entradas.begin(), p.entradas.begin() + 3);
    const std::vector<int> martes(p.entradas.begin() + 3, p.entradas.end());
    Cardinalidad::Unario dia1 = Cardinalidad::contar(p.formula, lunes, 3);
    Cardinalidad::Unario dia2 = Cardinalidad::contar(p.formula, martes, 3);
    p.formula.clausula({-dia1[2]});
    p.formula.clausula({-dia2[2]});
    dia1.resize(2);
    dia2.resize(2);
    const std::vector<Cardinalidad::Unario> dias = {dia1, dia2};
    const Cardinalidad::Unario semana = Cardinalidad::sumarTodos(p.formula, dias, 4);
    ASSERT_EQ(semana.size(), 4u);
    p.formula.clausula({semana[2]});  // at least 3
    p.formula.clausula({-semana[3]}); // at most 3
    for (unsigned asignacion = 0; asignacion < 64; ++asignacion) {
        const int a = std::popcount(asignacion & 7U);
        const int b = std::popcount(asignacion >> 3);
        const bool valida = a <= 2 && b <= 2 && a + b == 3;
        p.suponer(asignacion);
        EXPECT_EQ(p.solver.solve(), valida ? 10 : 20) << "asignación " << asignacion;
    }
}

class ALoSumoUno : public testing::TestWithParam<int> {};

TEST_P(ALoSumoUno, AdmiteSoloHastaUnaEntradaVerdadera) {
    const int n = GetParam();
    Prueba p(n);
    Cardinalidad::aLoSumoUno(p.formula, p.entradas);
    for (unsigned asignacion = 0; asignacion < (1U << n); ++asignacion) {
        p.suponer(asignacion);
        EXPECT_EQ(p.solver.solve(), std::popcount(asignacion) <= 1 ? 10 : 20)
            << n << " entradas, asignación " << asignacion;
    }
}

// Pairwise up to five literals, the sequential encoding above.
INSTANTIATE_TEST_SUITE_P(Tamanos, ALoSumoUno, testing::Values(1, 2, 5, 6, 8));

TEST(Formula, SeInterrumpeCuandoNoDebeSeguir) {
    // Asked every few thousand clauses: a build that should stop ends within that many.
    CaDiCaL::Solver solver;
    Formula formula(solver, [] { return false; });
    EXPECT_THROW(
        {
            for (int k = 1; k <= 10'000; ++k) {
                formula.clausula({k, k + 1});
            }
        },
        FormulaInterrumpida);
    EXPECT_LE(formula.clausulas(), 4096);
}

} // namespace
} // namespace tavisco::motor
