// The rules of one subject as the encoder writes them, against the solver over every way of
// placing the subject in its usable slots: the formula must admit exactly the weeks that keep the
// weekly hours, the daily maximum and, for "Imperativa", each day's hours in one block. The cases
// cover each form the daily count takes (a week of one hour, a day of at most one hour, an
// "Imperativa" day of two, a day that holds all its free hours, a cut counter).
#include "engine/complete/Codificador.h"
#include "engine/complete/Formula.h"
#include "engine/complete/Planteo.h"
#include "tests/support/RegistrosPrueba.h"

#include <cadical.hpp>

#include <bit>
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

namespace tavisco::pruebas {
namespace {

struct CasoMateria {
    const char* nombre;
    int horas;
    int maxDiaria;
    int contiguidad;
    std::vector<int> casillas;
};

// The rules, written out for one placement (the slots in `puestas`), as the validator reads them.
bool semanaValida(const CasoMateria& caso, std::uint64_t puestas) {
    if (std::popcount(puestas) != caso.horas) {
        return false;
    }
    for (int d = 0; d < kDias; ++d) {
        unsigned dia = static_cast<unsigned>((puestas >> (d * kHoras)) & 0x1FFU);
        if (std::popcount(dia) > caso.maxDiaria) {
            return false;
        }
        if (caso.contiguidad == kImperativa && dia != 0) {
            dia >>= std::countr_zero(dia);
            if ((dia & (dia + 1)) != 0) {
                return false;
            }
        }
    }
    return true;
}

class ReglasDeUnaMateria : public testing::TestWithParam<CasoMateria> {};

TEST_P(ReglasDeUnaMateria, AdmitenExactamenteLasSemanasValidas) {
    const CasoMateria& caso = GetParam();
    const std::vector<Asignatura> asignaturas = {
        materiaPrueba(u"Física", u"1º A", 1, 1, caso.horas, caso.maxDiaria, caso.contiguidad, {})};
    Asignatura a = asignaturas.front();
    for (const int s : caso.casillas) {
        a.disponible[s] = kLibre;
    }
    const std::vector<Asignatura> conCasillas = {a};
    const motor::Planteo planteo(conCasillas);
    ASSERT_EQ(planteo.materias().size(), 1u);
    CaDiCaL::Solver solver;
    motor::Formula formula(solver, nullptr);
    const std::vector<std::int32_t> materias = {0};
    const motor::Codificador codificador(planteo, materias, formula);

    std::vector<int> casillas;
    std::vector<int> variables;
    for (const int s : caso.casillas) {
        if (const int v = codificador.variable(0, s); v != 0) {
            casillas.push_back(s);
            variables.push_back(v);
        }
    }
    ASSERT_LE(variables.size(), 14u);
    int validas = 0;
    for (unsigned asignacion = 0; asignacion < (1U << variables.size()); ++asignacion) {
        std::uint64_t puestas = 0;
        for (std::size_t k = 0; k < variables.size(); ++k) {
            const bool puesta = ((asignacion >> k) & 1U) != 0;
            solver.assume(puesta ? variables[k] : -variables[k]);
            if (puesta) {
                puestas |= std::uint64_t{1} << casillas[k];
            }
        }
        solver.assume(codificador.selector(0));
        const bool valida = semanaValida(caso, puestas);
        validas += valida ? 1 : 0;
        EXPECT_EQ(solver.solve(), valida ? 10 : 20) << "casillas puestas " << puestas;
    }
    // A slot the encoder left without a variable can never hold a valid week.
    for (const int s : caso.casillas) {
        if (codificador.variable(0, s) == 0) {
            for (unsigned asignacion = 0; asignacion < (1U << variables.size()); ++asignacion) {
                std::uint64_t puestas = std::uint64_t{1} << s;
                for (std::size_t k = 0; k < variables.size(); ++k) {
                    if (((asignacion >> k) & 1U) != 0) {
                        puestas |= std::uint64_t{1} << casillas[k];
                    }
                }
                EXPECT_FALSE(semanaValida(caso, puestas)) << "casilla sin variable " << s;
            }
        }
    }
    EXPECT_EQ(validas > 0, caso.maxDiaria > 0);
}

INSTANTIATE_TEST_SUITE_P(
    Formas, ReglasDeUnaMateria,
    testing::Values(
        CasoMateria{"UnaHoraALaSemana",
                    1,
                    1,
                    kIndiferente,
                    {lun(0), lun(1), lun(2), mar(0), mar(4), mie(8)}},
        CasoMateria{"UnaHoraPorDia",
                    3,
                    1,
                    kDeseable,
                    {lun(0), lun(1), lun(2), mar(0), mar(1), mar(2), mie(3), mie(5), jue(0)}},
        CasoMateria{"ImperativaDeADos",
                    4,
                    2,
                    kImperativa,
                    {lun(0), lun(1), lun(2), lun(3), lun(4), mar(1), mar(2), mar(3), mar(5), mie(0),
                     mie(1)}},
        CasoMateria{"ImperativaConDiaDeUnaSolaHora",
                    3,
                    2,
                    kImperativa,
                    {lun(0), lun(2), lun(4), mar(0), mar(1), mar(3), mar(4), mie(6)}},
        CasoMateria{"ImperativaDeATres",
                    5,
                    3,
                    kImperativa,
                    {lun(0), lun(1), lun(2), lun(3), lun(5), mar(2), mar(3), mar(4), mar(6)}},
        CasoMateria{"DiaQueCabeEntero",
                    4,
                    4,
                    kIndiferente,
                    {lun(0), lun(3), lun(8), mar(0), mar(1), mar(2), mar(3), mar(4), mar(5)}},
        CasoMateria{"ContadorCortado",
                    5,
                    3,
                    kIndiferente,
                    {lun(0), lun(1), lun(2), lun(3), lun(4), mar(0), mar(2), mar(4), mar(6), mar(8),
                     mie(1), mie(2)}},
        CasoMateria{"MaximoDiarioCero", 1, 0, kIndiferente, {lun(0), mar(0), mie(0)}}),
    [](const testing::TestParamInfo<CasoMateria>& prueba) {
        return std::string(prueba.param.nombre);
    });

} // namespace
} // namespace tavisco::pruebas
