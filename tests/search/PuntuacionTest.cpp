// The score of a grid, cell pattern by cell pattern.
#include "EscuelaPrueba.h"

#include "model/GrillaResultado.h"

#include <gtest/gtest.h>

namespace tavisco::motor {
namespace {

using prueba::materia;
using prueba::profesor;

struct CasoPuntaje {
    const char* nombre;
    std::int32_t maxA;
    std::int32_t profesorB;
    std::vector<std::int32_t> dia; // the first hours of group row 0, Monday
    std::int32_t puntaje;
};

TEST(Puntuar, UnGrupo) {
    const CasoPuntaje casos[] = {
        // (A,A) +5 with R = 1, (B,B) +10 with R = 2 = B's maximum, +1 for each pair of one
        // teacher (the same subject included).
        {"A A B B", 2, 2, {0, 0, 1, 1}, 1000017},
        {"máximo 1 no suma horas seguidas", 1, 2, {0, 0}, 1000001},
        {"dos materias del mismo profesor seguidas", 1, 1, {0, 1}, 1000001},
        {"celdas vacías no suman ni cortan", 2, 2, {0, -1, 0, 0}, 1000006},
        {"grilla vacía", 2, 2, {}, 1000000},
    };
    for (const CasoPuntaje& caso : casos) {
        Coordinacion coordinacion;
        Amasadora a(1, {profesor(1), profesor(2)},
                    {materia(1, 1, u"X", 4, caso.maxA, kDeseable, {0, 1, 2, 3}),
                     materia(caso.profesorB, 2, u"X", 4, 2, kDeseable, {0, 1, 2, 3})},
                    0, coordinacion);
        AmasadoraPrueba::preparar(a, 20);
        auto& grilla = AmasadoraPrueba::grilla(a);
        for (std::size_t h = 0; h < caso.dia.size(); ++h) {
            grilla[h] = caso.dia[h];
        }
        EXPECT_EQ(AmasadoraPrueba::puntuar(a), caso.puntaje) << caso.nombre;
    }
}

// The second part reads grid positions as positions of the subject list: with two groups, the
// pair at Monday 1ª-2ª of row 1 reads records 54 and 55, here two free records (teacher -1).
TEST(Puntuar, SegundaContribucionPorPosiciones) {
    for (const std::int32_t profesor55 : {-1, 7}) {
        std::vector<Asignatura> asignaturas = {materia(1, 1, u"X", 2, 1, kDeseable, {0, 1}),
                                               materia(2, 1, u"Y", 2, 1, kDeseable, {0, 1})};
        for (int n = 0; n < 60; ++n) {
            asignaturas.push_back(asignaturaEnBlanco());
        }
        asignaturas[55].profesor = profesor55;
        Coordinacion coordinacion;
        Amasadora a(1, {profesor(1), profesor(2)}, asignaturas, 0, coordinacion);
        AmasadoraPrueba::preparar(a, 20);
        auto& grilla = AmasadoraPrueba::grilla(a);
        grilla[54] = 0;
        grilla[55] = 0;
        EXPECT_EQ(AmasadoraPrueba::puntuar(a), profesor55 == -1 ? 1000006 : 1000001);
    }
}

} // namespace
} // namespace tavisco::motor
