/*
 * Checks the group helpers used by the analysis. mismoNombreGrupo compares group names ignoring
 * letter case only. grupoEnUso uses that comparison to say whether any subject record belongs to a
 * group. asignaturasDelGrupo builds the sorted, de-duplicated "teacher - subject" lines of a
 * group, together with a panel title that depends on the shift. The parameterised cases cover
 * letters outside Latin-1 and characters that only look alike.
 */
#include "editor/entry/analisis/GruposTurno.h"

#include "tests/support/RegistrosPrueba.h"

#include <gtest/gtest.h>

namespace tavisco::analisis {
namespace {

using pruebas::materiaPrueba;
using pruebas::profesorPrueba;

// One comparison case: two names and whether they must count as the same group.
struct CasoNombres {
    std::u16string a;
    std::u16string b;
    bool mismo;
};

class NombresDeGrupo : public testing::TestWithParam<CasoNombres> {};

// Both argument orders are checked, so the comparison must be symmetric.
TEST_P(NombresDeGrupo, SeComparanSinMayusculas) {
    const CasoNombres& c = GetParam();
    EXPECT_EQ(mismoNombreGrupo(c.a, c.b), c.mismo);
    EXPECT_EQ(mismoNombreGrupo(c.b, c.a), c.mismo);
}

// Ÿ and Ł lie outside Latin-1, so the folding must go beyond a single-byte table. ÷ and × sit 0x20
// apart, like a Latin-1 lower/upper pair, yet are not letters. A trailing space makes a different
// name.
INSTANTIATE_TEST_SUITE_P(
    Casos, NombresDeGrupo,
    testing::Values(CasoNombres{u"1° a", u"1° A", true}, CasoNombres{u"ñandú", u"ÑANDÚ", true},
                    CasoNombres{u"3ª división", u"3ª DIVISIÓN", true},
                    CasoNombres{u"ÿ", u"Ÿ", true}, CasoNombres{u"łódź", u"ŁÓDŹ", true},
                    // Accents and ordinal signs are not case.
                    CasoNombres{u"a", u"á", false}, CasoNombres{u"1° A", u"1º A", false},
                    CasoNombres{u"1° A", u"1° A ", false}, CasoNombres{u"÷", u"×", false}));

// The record's group text "1° a" differs from the asked name only in case, so the group counts as
// in use.
TEST(GrupoEnUso, SoloConTextoDeGrupoIgualEnMayusculas) {
    std::vector<Asignatura> lista = {
        materiaPrueba(u"Física", u"1° a", 1, 1, 2, 1, kDeseable, {0, 1}),
        asignaturaEnBlanco(),
    };
    EXPECT_TRUE(grupoEnUso(lista, u"1° A"));
    EXPECT_FALSE(grupoEnUso(lista, u"1° B"));
    // A free record has no group text, so it uses no group, not even one with an empty name.
    EXPECT_FALSE(grupoEnUso({asignaturaEnBlanco()}, u""));
}

// The teacher list has ids 2, 1, 0 (blank) and 3. Two different ids share the same surname and
// name, so their Física lines come out identical.
TEST(AsignaturasDelGrupo, LineasOrdenadasPorUnidadesSinRepetir) {
    const std::vector<Profesor> profesores = {
        profesorPrueba(u"Luis", u"bravo", 2),
        profesorPrueba(u"Eva", u"Zapata", 1),
        profesorEnBlanco(), // a free record: id 0
        profesorPrueba(u"Eva", u"Zapata", 3),
    };
    // Three records match 1° A: one by case-folding ("1° a") and two exactly. Arte belongs to 2° B
    // and is left out.
    const std::vector<Asignatura> asignaturas = {
        materiaPrueba(u"Química", u"1° A", 2, 1, 2, 1, kDeseable, {0, 1}),
        materiaPrueba(u"Física", u"1° a", 1, 1, 2, 1, kDeseable, {0, 1}),
        materiaPrueba(u"Física", u"1° A", 3, 1, 2, 1, kDeseable, {0, 1}),
        materiaPrueba(u"Arte", u"2° B", 1, 2, 2, 1, kDeseable, {0, 1}),
        // Teacher 0 and a teacher missing from the list give no line.
        materiaPrueba(u"Huérfana", u"1° A", 0, 1, 2, 1, kDeseable, {0, 1}),
        materiaPrueba(u"Perdida", u"1° A", 9, 1, 2, 1, kDeseable, {0, 1}),
    };
    // The last argument is the shift; 1 gives the "Turno Mañana" suffix checked below.
    const auto lista = asignaturasDelGrupo(asignaturas, profesores, u"1° A", 1);
    // The title is the asked name, not the record's "1° a" spelling.
    EXPECT_EQ(lista.titulo, u"1° A");
    EXPECT_EQ(lista.tituloPanel, u"Asignaturas de 1° A - Turno Mañana");
    // "Z" comes before "b" by UTF-16 unit; the two teachers named Zapata, Eva give one line.
    const std::vector<std::u16string> esperadas = {u"Zapata, Eva - Física",
                                                   u"bravo, Luis - Química"};
    // Teachers 1 and 3 both yield "Zapata, Eva - Física", which appears once. The order is by raw
    // UTF-16 units, so uppercase 'Z' (0x5A) sorts before lowercase 'b' (0x62).
    EXPECT_EQ(lista.lineas, esperadas);
}

// Shifts 1, 2 and 3 add Mañana, Tarde and Noche to the panel title; any other value, as 4 shows,
// leaves the bare "Asignaturas de" title.
TEST(AsignaturasDelGrupo, TituloDelPanelPorTurno) {
    const std::pair<Turno, std::u16string> casos[] = {
        {1, u"Asignaturas de 5° C - Turno Mañana"},
        {2, u"Asignaturas de 5° C - Turno Tarde"},
        {3, u"Asignaturas de 5° C - Turno Noche"},
        {4, u"Asignaturas de 5° C"},
    };
    for (const auto& [turno, titulo] : casos) {
        // With no subjects and no teachers, only the title varies and the line list stays empty.
        const auto lista = asignaturasDelGrupo({}, {}, u"5° C", turno);
        EXPECT_EQ(lista.tituloPanel, titulo) << "turno " << turno;
        EXPECT_TRUE(lista.lineas.empty());
    }
}

} // namespace
} // namespace tavisco::analisis
