// The placement passes and the day rules on small hand-built states.
#include "EscuelaPrueba.h"

#include "model/GrillaResultado.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavisco::motor {
namespace {

using prueba::materia;
using prueba::profesor;

// Lists every slot index from 0 to kCasillas - 1, so a subject built with it may be placed
// anywhere in the week.
std::vector<int> todas() {
    std::vector<int> s;
    for (int i = 0; i < kCasillas; ++i) {
        s.push_back(i);
    }
    return s;
}

// Builds a one-shift engine with teachers 1 to 3 and the given subjects; as
// OrdenDeHorasPorVariante checks, variante 1 reverses the hour order that variante 0 gives.
Amasadora construir(Coordinacion& coordinacion, const std::vector<Asignatura>& asignaturas,
                    std::uint32_t variante = 0) {
    return Amasadora(1, {profesor(1), profesor(2), profesor(3)}, asignaturas, variante,
                     coordinacion);
}

Casillas horas(int dia, std::initializer_list<int> lista) {
    Casillas c = 0;
    for (const int h : lista) {
        c |= bitCasilla(casilla(dia, h));
    }
    return c;
}

// One row of the ReglasDelDia table: the subject's daily maximum and contiguity kind, the slots it
// already holds on one day, its free slots before ajustarDia and the free slots the call must
// leave.
struct CasoAjuste {
    const char* nombre;
    std::int32_t maxDiaria;
    std::int32_t contiguidad;
    Casillas ubicadas;
    Casillas libres;
    Casillas libresDespues;
};

TEST(AjustarDia, ReglasDelDia) {
    // Worked rows: with a maximum of 2 and two Tuesday hours placed, every free Tuesday slot goes
    // and Wednesday 4ª stays; a lone Imperativa hour at 4ª keeps 3ª, 5ª and 6ª but not 7ª; with 3ª
    // not free, 1ª and 2ª cannot join 4ª; a Deseable day under its maximum keeps everything.
    const CasoAjuste casos[] = {
        {"máximo alcanzado en martes", 2, kIndiferente, horas(1, {1, 4}),
         horas(1, {0, 2, 7}) | horas(2, {3}), horas(2, {3})},
        {"Imperativa máx 3 en la 4ª: la 7ª queda fuera de alcance", 3, kImperativa, horas(0, {3}),
         horas(0, {2, 4, 5, 6}), horas(0, {2, 4, 5})},
        {"Imperativa máx 3 en la 4ª: un hueco aparta la 1ª y la 2ª", 3, kImperativa, horas(0, {3}),
         horas(0, {0, 1, 4}), horas(0, {4})},
        {"Deseable por debajo del máximo: nada cambia", 3, kDeseable, horas(0, {3}),
         horas(0, {0, 1, 4, 8}), horas(0, {0, 1, 4, 8})},
        {"más horas que el máximo también cierran el día", 1, kIndiferente, horas(2, {0, 5}),
         horas(2, {1, 2, 8}) | horas(3, {0}), horas(3, {0})},
        {"máximo 0 o menos: la primera hora cierra el día", 0, kImperativa, horas(4, {4}),
         horas(4, {3, 5}), 0},
    };
    for (const CasoAjuste& caso : casos) {
        Coordinacion coordinacion;
        Amasadora a = construir(
            coordinacion, {materia(1, 1, u"A", 6, caso.maxDiaria, caso.contiguidad, todas())});
        AmasadoraPrueba::preparar(a, 20);
        RegistroTrabajo& r = AmasadoraPrueba::registro(a, 0);
        r.ubicadas = caso.ubicadas;
        r.libres = caso.libres;
        r.horasSemanales = 3;
        r.horasDisponibles = std::popcount(caso.libres);
        // The lowest placed bit gives the day, with nine hours per day: horas(1, {1, 4}) has its
        // lowest bit at 10, and 10 / 9 = 1, Tuesday. Every row therefore keeps all its placed
        // hours on a single day.
        AmasadoraPrueba::ajustarDia(a, 0, static_cast<int>(std::countr_zero(caso.ubicadas) / 9));
        EXPECT_EQ(r.libres, caso.libresDespues) << caso.nombre;
        EXPECT_EQ(r.horasDisponibles, std::popcount(caso.libresDespues)) << caso.nombre;
    }
}

// A subject with no weekly hours left has all its free slots cleared, but horasDisponibles stays
// at 54, the count left by preparar with every slot free, so the cleared slots are not subtracted.
TEST(AjustarDia, MateriaTerminadaPierdeSusCasillasSinDescontarlas) {
    Coordinacion coordinacion;
    Amasadora a = construir(coordinacion, {materia(1, 1, u"A", 6, 2, kDeseable, todas())});
    AmasadoraPrueba::preparar(a, 20);
    RegistroTrabajo& r = AmasadoraPrueba::registro(a, 0);
    r.horasSemanales = 0;
    r.ubicadas = horas(0, {0});
    AmasadoraPrueba::ajustarDia(a, 0, 0);
    EXPECT_EQ(r.libres, 0U);
    EXPECT_EQ(r.horasDisponibles, 54);
    EXPECT_EQ(r.horasSemanales, 0);
}

// One subject per group, one hour a day, free everywhere: each day takes it at the first hour
// the pass visits, which shows where the pass starts its days.
struct CasoInicio {
    const char* nombre;
    std::int32_t nivel;
    int dia;
    int hora;
    int horaSabadoPrimero; // hour taken on Saturday by the start group
    int horaSabadoSegundo; // hour taken on Saturday by the next group
};

// In the odd-level rows both groups take the start hour on every day; in the even-level rows the
// second group takes 1ª instead, on weekdays and on Saturday alike, while the start group keeps
// the start hour.
TEST(UbicarDesde, PrimeraHoraDeCadaDia) {
    const CasoInicio casos[] = {
        {"lunes 3ª, nivel impar", 19, 0, 2, 2, 2},
        {"lunes 3ª, nivel par", 20, 0, 2, 0, 0},
        {"sábado 4ª, nivel par: el grupo de inicio conserva su hora", 20, 5, 3, 3, 0},
        {"sábado 4ª, nivel impar", 19, 5, 3, 3, 3},
    };
    for (const CasoInicio& caso : casos) {
        Coordinacion coordinacion;
        Amasadora a = construir(coordinacion, {materia(1, 1, u"A", 6, 1, kIndiferente, todas()),
                                               materia(2, 1, u"B", 6, 1, kIndiferente, todas())});
        AmasadoraPrueba::preparar(a, caso.nivel);
        const auto& claves = AmasadoraPrueba::claves(a);
        // ASSERT stops this case if the pass fails, so the grid checks below never read a grid
        // that was not filled.
        ASSERT_TRUE(AmasadoraPrueba::ubicarDesde(a, caso.dia, caso.hora, claves[0])) << caso.nombre;
        const auto& grilla = AmasadoraPrueba::grilla(a);
        for (int d = caso.dia; d < 5; ++d) {
            for (int h = 0; h < caso.hora; ++h) {
                EXPECT_EQ(grilla[indiceCelda(0, d, h)], kCeldaVacia) << caso.nombre;
                // At even levels Saturday's first hour carries over to the later groups.
                if (caso.nivel % 2 == 1) {
                    EXPECT_EQ(grilla[indiceCelda(1, d, h)], kCeldaVacia) << caso.nombre;
                } else if (caso.dia == 0) {
                    EXPECT_NE(grilla[indiceCelda(1, d, 0)], kCeldaVacia) << caso.nombre;
                }
            }
        }
        EXPECT_NE(grilla[indiceCelda(0, 5, caso.horaSabadoPrimero)], kCeldaVacia) << caso.nombre;
        EXPECT_NE(grilla[indiceCelda(1, 5, caso.horaSabadoSegundo)], kCeldaVacia) << caso.nombre;
    }
}

// Both records are emptied, then two hours go back to one record only, chosen from the group of
// record 0. The test expects group 1 to get Tuesday 5ª and Wednesday 5ª, so the pass moves past a
// start group with nothing to place and keeps the start hour on the following day.
TEST(UbicarDesde, GrupoDeInicioSinCandidatosSigueConLosDemas) {
    Coordinacion coordinacion;
    Amasadora a = construir(coordinacion, {materia(1, 1, u"A", 2, 1, kIndiferente, todas()),
                                           materia(2, 1, u"B", 2, 1, kIndiferente, todas())});
    AmasadoraPrueba::preparar(a, 19);
    AmasadoraPrueba::registro(a, 0).horasSemanales = 0;
    AmasadoraPrueba::registro(a, 1).horasSemanales = 0;
    const int primero = AmasadoraPrueba::registro(a, 0).grupo;
    AmasadoraPrueba::registro(a, primero == 0 ? 1 : 0).horasSemanales = 2;
    ASSERT_TRUE(AmasadoraPrueba::ubicarDesde(a, 1, 4, AmasadoraPrueba::claves(a)[0]));
    const auto& grilla = AmasadoraPrueba::grilla(a);
    EXPECT_NE(grilla[indiceCelda(1, 1, 4)], kCeldaVacia);
    EXPECT_NE(grilla[indiceCelda(1, 2, 4)], kCeldaVacia);
}

// Three subjects of teacher 1 need one hour each and may use only Monday 1ª and 2ª; with the third
// finished, the two unfinished ones must share those two hours.
TEST(UbicarDesde, ConflictoDeProfesorSoloDondeAunFaltanHoras) {
    Coordinacion coordinacion;
    // The same teacher in two groups; the subject of the second group has no hours left.
    Amasadora a = construir(coordinacion, {materia(1, 1, u"A", 1, 1, kIndiferente, {0, 1}),
                                           materia(1, 2, u"B", 1, 1, kIndiferente, {0, 1}),
                                           materia(1, 3, u"C", 1, 1, kIndiferente, {0, 1})});
    AmasadoraPrueba::preparar(a, 19);
    AmasadoraPrueba::registro(a, 2).horasSemanales = 0;
    ASSERT_TRUE(AmasadoraPrueba::ubicarDesde(a, 0, 0, AmasadoraPrueba::claves(a)[0]));
    // Every group got one of the two hours, never both the same one.
    const auto& grilla = AmasadoraPrueba::grilla(a);
    int puestas = 0;
    for (int g = 0; g < 3; ++g) {
        for (int h = 0; h < 2; ++h) {
            puestas += grilla[indiceCelda(static_cast<std::size_t>(g), 0, h)] != kCeldaVacia;
        }
    }
    EXPECT_EQ(puestas, 2);
    // The finished subject kept its slots: only subjects that still need hours lose them.
    EXPECT_EQ(AmasadoraPrueba::registro(a, 2).horasDisponibles, 2);
}

// completar succeeds only when every remaining hour is placed and the placed hours keep their day
// rules.
TEST(Completar, SoloUnHorarioEnteroEsExito) {
    Coordinacion coordinacion;
    Amasadora a = construir(coordinacion, {materia(1, 1, u"A", 2, 1, kIndiferente, todas()),
                                           materia(2, 2, u"A", 2, 2, kImperativa, todas())});
    AmasadoraPrueba::preparar(a, 20);
    EXPECT_TRUE(AmasadoraPrueba::completar(a));

    // A subject left short of hours by a silent removal.
    AmasadoraPrueba::preparar(a, 20);
    // One free slot against two weekly hours means the subject cannot be completed.
    AmasadoraPrueba::registro(a, 0).horasDisponibles = 1;
    AmasadoraPrueba::registro(a, 0).libres = bitCasilla(0);
    EXPECT_FALSE(AmasadoraPrueba::completar(a));

    // An "Imperativa" day split by a gap.
    AmasadoraPrueba::preparar(a, 20);
    RegistroTrabajo& bloque = AmasadoraPrueba::registro(a, 1);
    bloque.horasSemanales = 0;
    bloque.libres = 0;
    bloque.ubicadas = horas(3, {2, 4});
    // Record 0 also has no hours left, so the only thing left to judge is the placed Thursday
    // block of record 1: 3ª and 5ª are split, while 4ª and 5ª are adjacent.
    AmasadoraPrueba::registro(a, 0).horasSemanales = 0;
    EXPECT_FALSE(AmasadoraPrueba::completar(a));
    bloque.ubicadas = horas(3, {3, 4});
    EXPECT_TRUE(AmasadoraPrueba::completar(a));
}

// Slots 0, 1, 2 and 5 are Monday hours and slot 9 is Tuesday 1ª, so the expected order lists each
// hour once. The first hour in the order is the one filled: Monday 1ª (cell 0) with variante 0,
// Monday 6ª (cell 5) with variante 1.
TEST(Completar, OrdenDeHorasPorVariante) {
    for (const std::uint32_t variante : {0U, 1U}) {
        Coordinacion coordinacion;
        Amasadora a = construir(
            coordinacion, {materia(1, 1, u"A", 1, 1, kIndiferente, {0, 1, 2, 5, 9})}, variante);
        AmasadoraPrueba::preparar(a, 20);
        const std::vector<std::int32_t> esperado = variante == 0
                                                       ? std::vector<std::int32_t>{0, 1, 2, 5}
                                                       : std::vector<std::int32_t>{5, 2, 1, 0};
        EXPECT_EQ(AmasadoraPrueba::ordenHoras(a), esperado);
        ASSERT_TRUE(AmasadoraPrueba::completar(a));
        EXPECT_EQ(AmasadoraPrueba::grilla(a)[variante == 0 ? 0U : 5U], 0);
    }
}

} // namespace
} // namespace tavisco::motor
