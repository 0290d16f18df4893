/*
 * Tests the feasibility check of a subject's week. capacidadDia counts the hours one day can give:
 * its free hours, capped by the daily maximum and, under Imperativa, by the longest run of
 * consecutive free hours. esFactible sums those capacities over the days and compares the total
 * with the weekly hours. Weeks are drawn as mark strings and turned into the availability array
 * these functions read, and the record overload is checked to take its own fields.
 */
#include "model/Factibilidad.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace tavisco {
namespace {

// A week written as six strings of nine marks, one per hour: '1' available, '2' a placed hour,
// '.' not available.
std::array<char16_t, kCasillas> semana(std::array<std::string_view, kDias> dias) {
    // Zero-initialised, so hours past a short day string, and marks other than '1' or '2', stay
    // unavailable.
    std::array<char16_t, kCasillas> disponible{};
    for (int d = 0; d < kDias; ++d) {
        const std::string_view dia = dias[static_cast<std::size_t>(d)];
        // Both bounds end the loop: a string longer than nine marks is cut at kHoras, and a
        // shorter one leaves its later hours at zero.
        for (int h = 0; h < kHoras && h < static_cast<int>(dia.size()); ++h) {
            const char marca = dia[static_cast<std::size_t>(h)];
            disponible[static_cast<std::size_t>(casilla(d, h))] = marca == '1'   ? u'1'
                                                                  : marca == '2' ? u'2'
                                                                                 : u'\0';
        }
    }
    return disponible;
}

struct CasoDia {
    std::string_view dia;
    std::int32_t maxDiaria;
    std::int32_t contiguidad;
    int capacidad;
};

class CapacidadDia : public testing::TestWithParam<CasoDia> {};

TEST_P(CapacidadDia, CuentaLasHorasLibresDelDiaConSuTope) {
    const CasoDia& c = GetParam();
    // The day goes on index 2 while day 0 stays empty and must give 0, so reading the wrong day
    // fails one of the two checks.
    const auto disponible = semana({"", "", c.dia, "", "", ""});
    EXPECT_EQ(capacidadDia(disponible.data(), 2, c.maxDiaria, c.contiguidad), c.capacidad);
    EXPECT_EQ(capacidadDia(disponible.data(), 0, c.maxDiaria, c.contiguidad), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CapacidadDia,
    testing::Values(
        // 1ª, 3ª and 5ª free: scattered hours count unless they must be consecutive.
        CasoDia{"1.1.1....", 2, kIndiferente, 2}, CasoDia{"1.1.1....", 2, kDeseable, 2},
        CasoDia{"1.1.1....", 2, kImperativa, 1}, CasoDia{"1.1.1....", 9, kIndiferente, 3},
        // The longest run decides under Imperativa.
        CasoDia{"11.111.1.", 9, kImperativa, 3}, CasoDia{"11.111.1.", 2, kImperativa, 2},
        CasoDia{"111111111", 4, kDeseable, 4},
        // A placed hour is not available.
        CasoDia{"12111....", 9, kImperativa, 3}, CasoDia{"22222....", 9, kIndiferente, 0},
        // Values the editor never writes give no capacity, and no fault.
        CasoDia{"111111111", 0, kIndiferente, 0}, CasoDia{"111111111", -3, kImperativa, 0},
        CasoDia{"111111111", 1000, 77, 9}));

struct CasoSemana {
    std::array<std::string_view, kDias> dias;
    std::int32_t horasSemanales;
    std::int32_t maxDiaria;
    std::int32_t contiguidad;
    bool factible;
};

class Factible : public testing::TestWithParam<CasoSemana> {};

TEST_P(Factible, SumaLasCapacidadesContraLasHorasSemanales) {
    const CasoSemana& c = GetParam();
    const auto disponible = semana(c.dias);
    EXPECT_EQ(esFactible(disponible.data(), c.horasSemanales, c.maxDiaria, c.contiguidad),
              c.factible);
}

// Worked example for the fifth case under Imperativa with a maximum of 2: day 0 has only separate
// hours and gives 1, day 1 gives 2 and day 5 gives 1. That totals 4, so 4 weekly hours fit and 5
// do not. Six days of three free hours capped at 3 give 18.
INSTANTIATE_TEST_SUITE_P(
    Casos, Factible,
    testing::Values(CasoSemana{{"", "", "", "", "", ""}, 0, 1, kDeseable, true},
                    CasoSemana{{"", "", "", "", "", ""}, 1, 1, kDeseable, false},
                    CasoSemana{{"1.1.1....", "", "", "", "", ""}, 2, 2, kIndiferente, true},
                    CasoSemana{{"1.1.1....", "", "", "", "", ""}, 2, 2, kImperativa, false},
                    CasoSemana{{"1.1......", "11", "", "", "", "1"}, 4, 2, kImperativa, true},
                    CasoSemana{{"1.1......", "11", "", "", "", "1"}, 5, 2, kImperativa, false},
                    CasoSemana{{"111", "111", "111", "111", "111", "111"}, 18, 3, kDeseable, true},
                    CasoSemana{{"111", "111", "111", "111", "111", "111"}, 19, 3, kDeseable, false},
                    CasoSemana{{"111", "111", "111", "111", "111", "111"}, -5, 0, kDeseable, true},
                    CasoSemana{
                        {"111111111", "", "", "", "", ""}, 2147483647, 9, kDeseable, false}));

TEST(Factible, DeUnRegistroUsaSusCampos) {
    Asignatura a = asignaturaEnBlanco();
    const auto disponible = semana({"11", "", "", "", "", ""});
    // Monday's two free hours give 2 with a maximum of 2 and only 1 with a maximum of 1, so
    // maxDiaria alone flips the result.
    std::copy(disponible.begin(), disponible.end(), a.disponible);
    a.horasSemanales = 2;
    a.maxDiaria = 2;
    EXPECT_TRUE(esFactible(a));
    a.maxDiaria = 1;
    EXPECT_FALSE(esFactible(a));
}

} // namespace
} // namespace tavisco
