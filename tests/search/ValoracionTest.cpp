// Rating and choice of a slot's candidates on small hand-built states.
#include "EscuelaPrueba.h"

#include "model/GrillaResultado.h"

#include <gtest/gtest.h>

namespace tavisco::motor {
namespace {

using prueba::materia;
using prueba::profesor;

// The first n slot indices, from 0 to n - 1.
std::vector<int> primeras(int n) {
    std::vector<int> s;
    for (int i = 0; i < n; ++i) {
        s.push_back(i);
    }
    return s;
}

Amasadora construir(Coordinacion& coordinacion, const std::vector<Asignatura>& asignaturas) {
    return Amasadora(1, {profesor(1), profesor(2)}, asignaturas, 0, coordinacion);
}

struct CasoPeso {
    const char* nombre;
    std::int32_t nivel;
    std::int32_t contiguidad;
    bool contigua; // the subject already holds the previous hour
    std::int32_t peso;
};

// D = 6 (3 hours left, counted twice), N = 20 (10 free slots, the teacher's 10 free slots).
TEST(Valorar, PesosConYSinContiguidad) {
    const CasoPeso casos[] = {
        {"Deseable contigua, nivel 20", 20, kDeseable, true, 95},
        {"Deseable contigua, nivel 4", 4, kDeseable, true, 69},
        {"Deseable sin contigüidad", 20, kDeseable, false, 30},
        {"Indiferente contigua: razón simple", 20, kIndiferente, true, 30},
    };
    for (const CasoPeso& caso : casos) {
        Coordinacion coordinacion;
        Amasadora a =
            construir(coordinacion, {materia(1, 1, u"A", 4, 3, caso.contiguidad, primeras(11))});
        AmasadoraPrueba::preparar(a, caso.nivel);
        RegistroTrabajo& r = AmasadoraPrueba::registro(a, 0);
        // Both branches leave 10 of the 11 slots free. The contiguous case places slot 0 in the
        // record and in grid cell 0, so slot 1 follows a held hour; the other case drops slot 10
        // instead.
        if (caso.contigua) {
            r.libres &= ~bitCasilla(0);
            r.ubicadas = bitCasilla(0);
            AmasadoraPrueba::grilla(a)[0] = 0;
        } else {
            r.libres &= ~bitCasilla(10);
        }
        r.horasSemanales = 3;
        r.horasDisponibles = 10;
        ASSERT_EQ(AmasadoraPrueba::valorar(a, 0, 0, 1, {0}), 1) << caso.nombre;
        // The plain ratio is 6 * 100 / 20 = 30, which the non-contiguous row and the Indiferente
        // row expect; only Deseable with a held previous hour gets more, and more at level 20 than
        // at level 4.
        EXPECT_EQ(r.peso, caso.peso) << caso.nombre;
    }
}

TEST(Valorar, HoraAisladaDeImperativa) {
    Coordinacion coordinacion;
    // maxDiaria 2, 4 hours left, 9 free slots; Tuesday 5ª has no free neighbour.
    const std::vector<int> libres = {
        0, 1, 2, 3, casilla(1, 4), casilla(2, 0), casilla(2, 1), casilla(2, 2), casilla(2, 3)};
    Amasadora a = construir(coordinacion, {materia(1, 1, u"A", 4, 2, kImperativa, libres)});
    AmasadoraPrueba::preparar(a, 20);
    ASSERT_EQ(AmasadoraPrueba::valorar(a, 0, 1, 4, {0}), 1);
    // In integer division, 4 * 100 / (2 * 9) = 400 / 18 = 22.
    EXPECT_EQ(AmasadoraPrueba::registro(a, 0).peso, 4 * 100 / (2 * 9));
}

// Teacher 1 needs 3 + 3 = 6 hours, but both subjects may use only slots 0 to 4, five slots, so
// valorar returns -1.
TEST(Valorar, ProfesorConMasHorasQueCasillas) {
    Coordinacion coordinacion;
    Amasadora a = construir(coordinacion, {materia(1, 1, u"A", 3, 3, kIndiferente, primeras(5)),
                                           materia(1, 2, u"A", 3, 3, kIndiferente, primeras(5))});
    AmasadoraPrueba::preparar(a, 20);
    EXPECT_EQ(AmasadoraPrueba::valorar(a, 0, 0, 0, {0, 1}), -1);
}

// Subject 0 has exactly three slots for its three hours, so slot 0 is forced and rated 100.
// Subject 1 then loses slot 0, going from 3 available hours to 2 against its 2 needed. Subject 2
// would keep only slot 5 for two hours, so the second call fails.
TEST(Valorar, ForzadaQuitaLaCasillaALasDemas) {
    Coordinacion coordinacion;
    // Subject 0 needs all its slots; subject 1 can spare slot 0, subject 2 cannot.
    Amasadora a = construir(coordinacion, {materia(1, 1, u"A", 3, 3, kIndiferente, {0, 1, 2}),
                                           materia(2, 1, u"A", 2, 3, kIndiferente, {0, 3, 4}),
                                           materia(2, 2, u"A", 2, 3, kIndiferente, {0, 5})});
    AmasadoraPrueba::preparar(a, 20);
    ASSERT_EQ(AmasadoraPrueba::valorar(a, 0, 0, 0, {0, 1}), 1);
    EXPECT_EQ(AmasadoraPrueba::registro(a, 0).peso, 100);
    EXPECT_EQ(AmasadoraPrueba::registro(a, 1).libres & bitCasilla(0), 0U);
    EXPECT_EQ(AmasadoraPrueba::registro(a, 1).horasDisponibles, 2);

    // preparar again resets every record before the same slot is rated against subject 2.
    AmasadoraPrueba::preparar(a, 20);
    EXPECT_EQ(AmasadoraPrueba::valorar(a, 0, 0, 0, {0, 2}), -1);
}

TEST(Valorar, ParadaPedida) {
    Coordinacion coordinacion;
    Amasadora a = construir(coordinacion, {materia(1, 1, u"A", 1, 1, kIndiferente, primeras(9))});
    AmasadoraPrueba::preparar(a, 20);
    // With detener set before the call, valorar returns -1 even though the slot has a free
    // candidate.
    coordinacion.detener.exchange(true);
    EXPECT_EQ(AmasadoraPrueba::valorar(a, 0, 0, 0, {0}), -1);
}

TEST(Elegir, CasosDeEleccion) {
    Coordinacion coordinacion;
    Amasadora a = construir(coordinacion, {materia(1, 1, u"A", 2, 1, kIndiferente, primeras(27)),
                                           materia(2, 2, u"A", 2, 1, kIndiferente, primeras(27))});
    AmasadoraPrueba::preparar(a, 20);
    // Weights are written straight into the records, so elegir is tested apart from valorar; each
    // call uses a new Monday hour.
    auto pesos = [&a](int p0, int p1) {
        AmasadoraPrueba::registro(a, 0).peso = p0;
        AmasadoraPrueba::registro(a, 1).peso = p1;
    };
    pesos(30, 30); // a tie goes to the later subject
    EXPECT_EQ(AmasadoraPrueba::elegir(a, 0, 0, {0, 1}), 1);
    // The chosen record's index is written into the grid cell.
    EXPECT_EQ(AmasadoraPrueba::grilla(a)[0], 1);
    pesos(31, 30);
    EXPECT_EQ(AmasadoraPrueba::elegir(a, 0, 1, {0, 1}), 0);
    pesos(0, 0); // nobody rated: nobody takes the slot
    EXPECT_EQ(AmasadoraPrueba::elegir(a, 0, 2, {0, 1}), -1);
    EXPECT_EQ(AmasadoraPrueba::grilla(a)[2], kCeldaVacia);
    pesos(100, 99); // the forced one is taken
    EXPECT_EQ(AmasadoraPrueba::elegir(a, 0, 3, {0, 1}), 0);
    // With an empty list nothing is chosen, even though the weights 100 and 99 are still set.
    EXPECT_EQ(AmasadoraPrueba::elegir(a, 0, 3, {}), -1);
}

} // namespace
} // namespace tavisco::motor
