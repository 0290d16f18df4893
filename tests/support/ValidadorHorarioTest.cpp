/*
 * Tests the timetable validator against a small four-record school. A valid grid is accepted, and
 * so are a zero-hour subject and a school with no groups. A parameterized suite then breaks one
 * rule at a time and expects some reported line to contain a given fragment. Each case builds a
 * fresh Escuelita, applies its mutation, and only then builds the validator. That order means
 * changes to the records are checked as well as changes to the grid.
 */
#include "tests/support/ValidadorHorario.h"

#include "tests/support/RegistrosPrueba.h"

#include "model/ClaveGrupo.h"
#include "model/GrillaResultado.h"
#include "model/TextoFijo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace tavisco::pruebas {
namespace {

// Two groups, two teachers, one free record in the middle:
//   0  Matemática  1º A  profesor 1  2 h, maxDiaria 1, Deseable,   Lunes and Martes 1ª-3ª
//   1  (free record)
//   2  Lengua      1º B  profesor 1  2 h, maxDiaria 2, Imperativa, Lunes 1ª-4ª
//   3  Historia    1º A  profesor 2  1 h, maxDiaria 1, Indiferente, all of Lunes
struct Escuelita {
    // Cell values are positions in this vector: 1 is the free record, so placing it must be
    // rejected, and 4 is past the end.
    std::vector<Asignatura> asignaturas{
        materiaPrueba(u"Matemática", u"1º A", 1, 1, 2, 1, kDeseable, {0, 1, 2, 9, 10, 11}),
        asignaturaEnBlanco(),
        materiaPrueba(u"Lengua", u"1º B", 1, 2, 2, 2, kImperativa, {0, 1, 2, 3}),
        materiaPrueba(u"Historia", u"1º A", 2, 1, 1, 1, kIndiferente, {0, 1, 2, 3, 4, 5, 6, 7, 8}),
    };
    // The order of the keys fixes the row order, so rows are found through fila rather than
    // assumed to be 0 and 1.
    std::vector<std::uint64_t> claves = listarClaves(asignaturas);
    std::size_t filaA = fila(u"1º A");
    std::size_t filaB = fila(u"1º B");
    // Two groups give 2 × 54 = 108 cells, the size the TamanoDeGrilla case expects after one cell
    // is removed.
    std::vector<std::int32_t> grilla =
        std::vector<std::int32_t>(claves.size() * kCasillas, kCeldaVacia);

    // Places exactly the required hours: Matemática once each on Lunes and Martes for its daily
    // maximum of 1, and Lengua in consecutive Lunes slots for its Imperativa block. Teacher 1 is
    // at Lunes 1ª in row A and at 2ª-3ª in row B, so never two rows at once.
    Escuelita() {
        celda(filaA, 0, 0) = 0; // Matemática, Lunes 1ª
        celda(filaA, 1, 0) = 0; // Matemática, Martes 1ª
        celda(filaA, 0, 1) = 3; // Historia, Lunes 2ª
        celda(filaB, 0, 1) = 2; // Lengua, Lunes 2ª-3ª
        celda(filaB, 0, 2) = 2;
    }

    // When the key is absent, std::find returns end and the result equals claves.size().
    std::size_t fila(std::u16string_view grupo) const {
        return static_cast<std::size_t>(std::find(claves.begin(), claves.end(), claveGrupo(grupo)) -
                                        claves.begin());
    }
    // Returns a reference so the fixture and the mutations write straight into the grid.
    std::int32_t& celda(std::size_t f, int dia, int hora) {
        return grilla[indiceCelda(f, dia, hora)];
    }
};

TEST(ValidadorHorario, AceptaUnHorarioQueCumpleTodasLasReglas) {
    Escuelita e;
    EXPECT_EQ(ValidadorHorario(e.asignaturas).revisar(e.grilla), std::vector<std::string>{});
}

// A subject with no hours to place keeps any daily maximum, even one no editor writes.
TEST(ValidadorHorario, SinHorasNingunMaximoSeRompe) {
    Escuelita e;
    e.asignaturas.push_back(
        materiaPrueba(u"Dibujo", u"1º A", 2, 2, 0, -1, kIndiferente, {0, 1, 2}));
    EXPECT_EQ(ValidadorHorario(e.asignaturas).revisar(e.grilla), std::vector<std::string>{});
}

TEST(ValidadorHorario, SinGruposLaGrillaVaciaEsValida) {
    const std::vector<Asignatura> libres{asignaturaEnBlanco()};
    // With no live records there are zero groups, so the expected grid size is zero and an empty
    // span matches it.
    EXPECT_TRUE(ValidadorHorario(libres).revisar({}).empty());
}

struct Falta {
    const char* caso;
    std::function<void(Escuelita&)> estropear;
    const char* mensaje; // a part of the expected violation
};

class ValidadorFaltas : public ::testing::TestWithParam<Falta> {};

TEST_P(ValidadorFaltas, DetectaLaFalta) {
    Escuelita e;
    GetParam().estropear(e);
    // One mutation can trigger several violations, so the check searches all lines and prints the
    // first one on failure.
    const auto faltas = ValidadorHorario(e.asignaturas).revisar(e.grilla);
    ASSERT_FALSE(faltas.empty());
    const bool hallada = std::any_of(faltas.begin(), faltas.end(), [](const std::string& f) {
        return f.find(GetParam().mensaje) != std::string::npos;
    });
    EXPECT_TRUE(hallada) << faltas.front();
}

// Each mutation keeps the total hours unchanged where possible, so the targeted rule is what
// fails. In the last case the grid is left alone: Historia keeps its one cell but now should have
// none.
INSTANTIATE_TEST_SUITE_P(
    Reglas, ValidadorFaltas,
    ::testing::Values(
        Falta{"TamanoDeGrilla", [](Escuelita& e) { e.grilla.pop_back(); }, "debe tener 108"},
        Falta{"IndiceFueraDeRango", [](Escuelita& e) { e.celda(e.filaA, 2, 0) = 4; },
              "el valor 4 no es un índice"},
        Falta{"ValorNegativo", [](Escuelita& e) { e.celda(e.filaA, 2, 0) = -2; },
              "el valor -2 no es un índice"},
        Falta{"RegistroLibre", [](Escuelita& e) { e.celda(e.filaA, 2, 0) = 1; }, "registro libre"},
        Falta{"OtroGrupo",
              [](Escuelita& e) {
                  e.celda(e.filaB, 0, 1) = kCeldaVacia;
                  // Lengua belongs to 1º B, so its value in row A's Lunes 4ª is of another group.
                  e.celda(e.filaA, 0, 3) = 2;
              },
              "es de otro grupo"},
        Falta{"ProfesorEnDosGrupos",
              [](Escuelita& e) {
                  e.celda(e.filaB, 0, 2) = kCeldaVacia;
                  // Teacher 1 is now in both rows at Lunes 1ª.
                  e.celda(e.filaB, 0, 0) = 2; // Lengua at Lunes 1ª while Matemática is there
              },
              "el profesor 1 está en las filas"},
        Falta{"HoraDeMenos", [](Escuelita& e) { e.celda(e.filaA, 1, 0) = kCeldaVacia; },
              "1 horas ubicadas, debe tener 2"},
        Falta{"HoraDeMas", [](Escuelita& e) { e.celda(e.filaA, 0, 4) = 3; },
              "2 horas ubicadas, debe tener 1"},
        Falta{"CasillaNoDisponible",
              [](Escuelita& e) {
                  e.celda(e.filaA, 1, 0) = kCeldaVacia;
                  // Miércoles 1ª is slot 18, which is absent from the list, while the total stays
                  // at 2.
                  e.celda(e.filaA, 2, 0) = 0; // Miércoles is not available for Matemática
              },
              "no tiene esa hora disponible"},
        Falta{"MaximoDiario",
              [](Escuelita& e) {
                  e.celda(e.filaA, 1, 0) = kCeldaVacia;
                  // Matemática now has Lunes 1ª and 3ª, so the total is still 2 but the Lunes
                  // count exceeds maxDiaria.
                  e.celda(e.filaA, 0, 2) = 0;
              },
              "2 horas el Lunes, máximo 1"},
        Falta{"BloqueImperativoCortado",
              [](Escuelita& e) {
                  e.celda(e.filaB, 0, 2) = kCeldaVacia;
                  // The total is still 2, but Lunes 3ª between them is empty.
                  e.celda(e.filaB, 0, 3) = 2; // Lunes 2ª and 4ª
              },
              "no forman un bloque"},
        Falta{"HorasEnUnRegistroQueNoDebeTenerlas",
              [](Escuelita& e) { e.asignaturas[3].horasSemanales = 0; },
              "1 horas ubicadas, debe tener 0"}),
    [](const ::testing::TestParamInfo<Falta>& prueba) { return std::string(prueba.param.caso); });

} // namespace
} // namespace tavisco::pruebas
