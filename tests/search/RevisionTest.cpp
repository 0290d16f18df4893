// The look-ahead checks on small hand-built states.
#include "EscuelaPrueba.h"

#include <gtest/gtest.h>

namespace tavisco::motor {
namespace {

using prueba::materia;
using prueba::profesor;

// Engine with teachers 1 and 2 and no variant, shared by every test in this file.
Amasadora construir(Coordinacion& coordinacion, const std::vector<Asignatura>& asignaturas) {
    return Amasadora(1, {profesor(1), profesor(2)}, asignaturas, 0, coordinacion);
}

// With nothing placed, any hour is admitted, even the last one. With Wednesday 3ª and 4ª placed
// and a maximum of 3, the table expects hours 0, 1, 4 and 5 to be admitted and hours 6 to 8
// refused. With only 3ª placed, 6ª is admitted and 7ª is not.
TEST(BloqueAdmite, HorasAlAlcanceDelBloque) {
    RegistroTrabajo r;
    r.maxDiaria = 3;
    r.contiguidad = kImperativa;
    EXPECT_TRUE(AmasadoraPrueba::bloqueAdmite(r, 2, 8)) << "sin horas puestas";
    r.ubicadas = bitCasilla(casilla(2, 2)) | bitCasilla(casilla(2, 3));
    const bool admite[kHoras] = {true, true, false, false, true, true, false, false, false};
    for (int hora : {0, 1, 4, 5, 6, 7, 8}) {
        EXPECT_EQ(AmasadoraPrueba::bloqueAdmite(r, 2, hora), admite[hora]) << "hora " << hora;
    }
    r.ubicadas = bitCasilla(casilla(2, 2));
    EXPECT_TRUE(AmasadoraPrueba::bloqueAdmite(r, 2, 5));
    EXPECT_FALSE(AmasadoraPrueba::bloqueAdmite(r, 2, 6));
}

// The two records differ only in their slots: record 0 has three slots for three hours, record 1
// has two slots, so the check fails for it alone.
TEST(RevisarProfesor, UnaSolaMateriaEsLaReglaDeFactibilidad) {
    Coordinacion coordinacion;
    Amasadora a = construir(coordinacion, {materia(1, 1, u"A", 3, 1, kIndiferente, {0, 9, 18}),
                                           materia(2, 1, u"A", 3, 1, kIndiferente, {0, 9})});
    AmasadoraPrueba::preparar(a, 20);
    EXPECT_TRUE(AmasadoraPrueba::revisarProfesor(a, 0, 0, 0));
    EXPECT_FALSE(AmasadoraPrueba::revisarProfesor(a, 1, 0, 0));
}

// The teacher's subject in B first has slots 0 and 27, so taking slot 0 for A leaves B somewhere
// to go. Once B's free slots are cut to slot 0 alone, the same call must fail.
TEST(RevisarProfesor, OtroGrupoDelProfesorSinSitio) {
    Coordinacion coordinacion;
    // The teacher's subject in group B can only use Monday 1ª.
    Amasadora a = construir(coordinacion, {materia(1, 1, u"A", 2, 1, kIndiferente, {0, 9, 18}),
                                           materia(1, 2, u"B", 1, 1, kIndiferente, {0, 27})});
    AmasadoraPrueba::preparar(a, 20);
    EXPECT_TRUE(AmasadoraPrueba::revisarProfesor(a, 0, 0, 0));
    AmasadoraPrueba::registro(a, 1).libres = bitCasilla(0);
    AmasadoraPrueba::registro(a, 1).horasDisponibles = 1;
    EXPECT_FALSE(AmasadoraPrueba::revisarProfesor(a, 0, 0, 0));
}

// The first n slots: Monday's hours for n up to 9, Monday and Tuesday for 18.
std::vector<int> lunes(int n) {
    std::vector<int> s;
    for (int h = 0; h < n; ++h) {
        s.push_back(h);
    }
    return s;
}

// Record 1 needs three hours at most one a day. Monday and Tuesday give only two days, so the
// check fails; adding Wednesday 1ª makes three days.
TEST(RevisarGrupo, MaximoDiarioUnoNecesitaDiasDistintos) {
    for (const bool conMiercoles : {false, true}) {
        Coordinacion coordinacion;
        std::vector<int> libres = lunes(9);
        libres.push_back(casilla(1, 0));
        if (conMiercoles) {
            libres.push_back(casilla(2, 0));
        }
        Amasadora a = construir(coordinacion, {materia(1, 1, u"A", 1, 1, kIndiferente, {50, 51}),
                                               materia(2, 1, u"A", 3, 1, kIndiferente, libres)});
        AmasadoraPrueba::preparar(a, 20);
        EXPECT_EQ(AmasadoraPrueba::revisarGrupo(a, 0, 5, 5, {0, 1}), conMiercoles);
    }
}

// The two subjects of teacher 2 need 3 + 3 = 6 hours from Monday's first six slots. The added
// subject can only use slot 0, which leaves five slots, so the check is expected to fail once it
// is in the list.
TEST(RevisarGrupo, CasillasReclamadasPorLasAnteriores) {
    for (const bool conTercera : {false, true}) {
        Coordinacion coordinacion;
        std::vector<Asignatura> asignaturas = {materia(1, 1, u"A", 1, 1, kIndiferente, {50}),
                                               materia(2, 1, u"A", 3, 3, kIndiferente, lunes(6)),
                                               materia(2, 2, u"A", 3, 3, kIndiferente, lunes(6))};
        std::vector<std::int32_t> lista = {0, 1, 2};
        if (conTercera) {
            asignaturas.push_back(materia(1, 2, u"A", 1, 1, kIndiferente, {0}));
            lista.push_back(3);
        }
        Amasadora a = construir(coordinacion, asignaturas);
        AmasadoraPrueba::preparar(a, 20);
        EXPECT_EQ(AmasadoraPrueba::revisarGrupo(a, 0, 5, 5, lista), !conTercera);
    }
}

TEST(RevisarGrupo, BloqueImperativoFueraDeAlcance) {
    Coordinacion coordinacion;
    std::vector<int> lunesYMartes = lunes(18);
    Amasadora a = construir(coordinacion, {materia(1, 1, u"A", 3, 2, kImperativa, lunesYMartes),
                                           materia(2, 1, u"A", 1, 1, kIndiferente, lunes(9))});
    AmasadoraPrueba::preparar(a, 20);
    RegistroTrabajo& r = AmasadoraPrueba::registro(a, 0);
    r.ubicadas = bitCasilla(1);
    r.libres &= ~bitCasilla(1);
    // Record 0 already holds slot 1, with a maximum of 2 and Imperativa. The two calls differ only
    // in their fourth argument, 2 against 4, and only the first is expected to pass.
    EXPECT_TRUE(AmasadoraPrueba::revisarGrupo(a, 0, 0, 2, {0, 1}));
    EXPECT_FALSE(AmasadoraPrueba::revisarGrupo(a, 0, 0, 4, {0, 1}));
}

} // namespace
} // namespace tavisco::motor
