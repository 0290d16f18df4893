#include "editor/entry/analisis/AnalisisCasillas.h"

#include "model/ClaveGrupo.h"
#include "tests/support/RegistrosPrueba.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace tavisco::analisis {
namespace {

using pruebas::jue;
using pruebas::lun;
using pruebas::mar;
using pruebas::materiaPrueba;
using pruebas::mie;
using pruebas::sab;
using pruebas::vie;

const std::u16string kGrupo = u"1° A";
const std::u16string kOtroGrupo = u"2° B";

std::set<int> todas() {
    std::set<int> s;
    for (int c = 0; c < kCasillas; ++c) {
        s.insert(c);
    }
    return s;
}

std::set<int> imposibles(const MascaraCasillas& mascara) {
    std::set<int> s;
    for (int c = 0; c < kCasillas; ++c) {
        if (mascara[static_cast<std::size_t>(c)] != 0) {
            s.insert(c);
        }
    }
    return s;
}

Asignatura sinGrupo(Asignatura a) {
    a.claveGrupo = 0;
    return a;
}

struct Caso {
    const char* nombre;
    std::vector<Asignatura> asignaturas;
    std::int32_t profesor; // the teacher the new subject is for; the group is always kGrupo
    std::set<int> imposibles;
};

// Small schools worked out by hand: which slots a new subject of group kGrupo (and of the given
// teacher) may still take.
std::vector<Caso> casos() {
    return {
        {"lista vacía", {}, 1, {}},
        {"ninguna materia con horas",
         {asignaturaEnBlanco(), materiaPrueba(u"Música", kGrupo, 1, 1, 0, 1, kDeseable, {0, 1})},
         1,
         {}},
        // Both need the same single slot: the group cannot be organised at all.
        {"una casilla para dos materias",
         {materiaPrueba(u"Física", kGrupo, 1, 1, 1, 1, kDeseable, {lun(5)}),
          materiaPrueba(u"Química", kGrupo, 2, 1, 1, 1, kDeseable, {lun(5)})},
         3,
         todas()},
        // No slack: the subject needs both of its slots.
        {"materia sin holgura",
         {materiaPrueba(u"Historia", kGrupo, 1, 1, 2, 2, kDeseable, {lun(0), lun(1)})},
         3,
         {lun(0), lun(1)}},
        // The second subject may use lun(1) or mar(0); lun(1) is taken by the first, so taking
        // mar(0) too leaves it nothing.
        {"la siguiente necesita lo reservado",
         {materiaPrueba(u"Historia", kGrupo, 1, 1, 2, 2, kDeseable, {lun(0), lun(1)}),
          materiaPrueba(u"Arte", kGrupo, 2, 1, 1, 1, kDeseable, {lun(1), mar(0)})},
         3,
         {lun(0), lun(1), mar(0)}},
        // One hour a day on three days out of lun(0), lun(1), mar(0), mie(0): Monday can lose
        // either hour, Tuesday and Wednesday cannot lose theirs.
        {"holgura repartida en la semana",
         {materiaPrueba(u"Lengua", kGrupo, 1, 1, 3, 1, kIndiferente,
                        {lun(0), lun(1), mar(0), mie(0)})},
         2,
         {mar(0), mie(0)}},
        // Each needs Tuesday 1ª (one hour a day, two days): the first reserves it on its walk
        // through the week, and the second runs out of slots.
        {"dos materias con holgura se disputan una casilla",
         {materiaPrueba(u"Dibujo", kGrupo, 1, 1, 2, 1, kDeseable, {lun(0), lun(1), mar(0)}),
          materiaPrueba(u"Coro", kGrupo, 2, 1, 2, 1, kDeseable, {mar(0), mie(0), mie(1)})},
         3,
         todas()},
        // Two one-hour subjects that fill Monday 1ª and 2ª between them, and a third that needs
        // Monday 2ª besides one Tuesday hour.
        {"el lunes queda lleno entre dos",
         {materiaPrueba(u"Ética", kGrupo, 1, 1, 1, 1, kDeseable, {lun(0), lun(1)}),
          materiaPrueba(u"Religión", kGrupo, 2, 1, 1, 1, kDeseable, {lun(0), lun(1)}),
          materiaPrueba(u"Deporte", kGrupo, 3, 1, 2, 1, kDeseable,
                        {lun(1), mar(0), mar(1), mar(2), mar(3)})},
         4,
         todas()},
        {"materias sin casillas en común",
         {materiaPrueba(u"Inglés", kGrupo, 1, 1, 2, 1, kDeseable, {lun(0), mar(0), mie(0)}),
          materiaPrueba(u"Francés", kGrupo, 2, 1, 2, 1, kDeseable, {jue(0), vie(0), sab(0)})},
         3,
         {}},
        // The teacher's subject in another group has no slack; a subject of no group is not one
        // of the teacher's for the analysis.
        {"el profesor ocupado en otro grupo",
         {materiaPrueba(u"Geografía", kOtroGrupo, 1, 1, 2, 2, kDeseable, {lun(0), lun(1)}),
          sinGrupo(materiaPrueba(u"Taller", kOtroGrupo, 1, 2, 2, 2, kDeseable, {lun(2), lun(3)}))},
         1,
         {lun(0), lun(1)}},
        {"otro profesor en otro grupo no cuenta",
         {materiaPrueba(u"Geografía", kOtroGrupo, 2, 1, 2, 2, kDeseable, {lun(0), lun(1)})},
         1,
         {}},
        // Records no editor writes: no capacity at all makes every slot impossible; negative
        // hours take no part.
        {"máximo diario 0",
         {materiaPrueba(u"Dañada", kGrupo, 1, 1, 1, 0, kDeseable,
                        {lun(0), lun(1), lun(2), lun(3)})},
         3,
         todas()},
        {"horas negativas", {materiaPrueba(u"Dañada", kGrupo, 1, 1, -4, 2, 77, {lun(0)})}, 1, {}},
    };
}

class Mascara : public testing::TestWithParam<Caso> {};

TEST_P(Mascara, MarcaLasCasillasImposibles) {
    const Caso& c = GetParam();
    const MascaraCasillas mascara = calcularMascara(c.asignaturas, claveGrupo(kGrupo), c.profesor);
    EXPECT_EQ(imposibles(mascara), c.imposibles);
    EXPECT_EQ(hayCasillaPosible(mascara), c.imposibles.size() < kCasillas);
}

INSTANTIATE_TEST_SUITE_P(Escuelas, Mascara, testing::ValuesIn(casos()),
                         [](const testing::TestParamInfo<Caso>& prueba) {
                             std::string nombre;
                             for (const char* p = prueba.param.nombre; *p != '\0'; ++p) {
                                 const auto u = static_cast<unsigned char>(*p);
                                 nombre += (u < 0x80 && std::isalnum(u)) ? *p : '_';
                             }
                             return nombre;
                         });

// The subjects that can take a slot compete for it; a slot no subject can take passes.
TEST(Competencia, FallaSoloDondeLasHorasSuperanLasCasillas) {
    const std::vector<Asignatura> lista = {
        materiaPrueba(u"Física", kGrupo, 1, 1, 1, 1, kDeseable, {lun(5)}),
        materiaPrueba(u"Química", kGrupo, 2, 1, 1, 1, kDeseable, {lun(5)}),
        materiaPrueba(u"Biología", kGrupo, 3, 1, 2, 1, kDeseable, {mar(0), mar(1), mie(0)}),
    };
    const std::vector<const Asignatura*> todas = {&lista[0], &lista[1], &lista[2]};
    for (int c = 0; c < kCasillas; ++c) {
        EXPECT_EQ(AnalisisCasillas::competencia(todas, c), c != lun(5)) << "casilla " << c;
    }
}

// The group and the teacher are checked apart: the teacher's load in another group makes slots
// impossible for the teacher only.
TEST(Revisiones, GrupoYProfesorPorSeparado) {
    const std::vector<Asignatura> lista = {
        materiaPrueba(u"Geografía", kOtroGrupo, 1, 1, 2, 2, kDeseable, {lun(0), lun(1)}),
    };
    const AnalisisCasillas analisis(lista, claveGrupo(kGrupo), 1);
    EXPECT_TRUE(analisis.revisarGrupo(lun(0)));
    EXPECT_FALSE(analisis.revisarProfesor(lun(0)));
    EXPECT_TRUE(analisis.revisarProfesor(lun(2)));
}

} // namespace
} // namespace tavisco::analisis
