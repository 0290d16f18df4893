// Who runs out of hours when the global analysis refuses a subject, and by how many: the bound on
// small hand-worked schools, and the sentences the refusal shows.

#include "editor/entry/analisis/FaltaHoras.h"
#include "model/ClaveGrupo.h"
#include "tests/support/RegistrosPrueba.h"

#include <gtest/gtest.h>

namespace tavisco::analisis {
namespace {

using pruebas::lun;
using pruebas::mar;
using pruebas::materiaPrueba;
using pruebas::mie;

// Each row builds 1° A's subjects with materiaPrueba and checks two figures from faltaDelGrupo.
// The fifth number is the weekly hours: the second test's sentence adds 4 + 4 into 8.
TEST(FaltaHoras, BoundOfAGroupsWeek) {
    // horas is the weekly hours the chosen group's subjects ask for; ubicables is how many of
    // those hours its allowed slots can hold.
    struct Caso {
        const char* nombre;
        std::vector<Asignatura> asignaturas;
        std::int64_t horas;
        std::int64_t ubicables;
    };
    // Traced rows: 2 + 2 = 4 hours share lun(0) to lun(2), so 3 fit. A maximum of one a day over
    // Monday and Tuesday holds 2 of 3. Imperative slots lun 0, 2 and 4 never touch, so the longest
    // run is 1. A takes lun(0) and lun(1), and B goes to mie(3), so all 3 fit. A 2° B subject and
    // a blank record add nothing to 1° A.
    const Caso casos[] = {
        {"two subjects share the same three slots",
         {materiaPrueba(u"A", u"1° A", 1, 1, 2, 2, kDeseable, {lun(0), lun(1), lun(2)}),
          materiaPrueba(u"B", u"1° A", 2, 1, 2, 2, kDeseable, {lun(0), lun(1), lun(2)})},
         4,
         3},
        {"the daily maximum keeps a subject to one slot a day",
         {materiaPrueba(u"A", u"1° A", 1, 1, 3, 1, kDeseable, {lun(0), lun(1), mar(0), mar(1)})},
         3,
         2},
        {"an imperative subject uses only its longest run of a day",
         {materiaPrueba(u"A", u"1° A", 1, 1, 3, 3, kImperativa, {lun(0), lun(2), lun(4)})},
         3,
         1},
        {"enough room: nothing missing",
         {materiaPrueba(u"A", u"1° A", 1, 1, 2, 2, kDeseable, {lun(0), lun(1)}),
          materiaPrueba(u"B", u"1° A", 2, 1, 1, 1, kDeseable, {lun(1), mie(3)})},
         3,
         3},
        {"other groups and free records take no part",
         {materiaPrueba(u"A", u"2° B", 1, 1, 5, 2, kDeseable, {lun(0)}), asignaturaEnBlanco()},
         0,
         0},
    };
    for (const Caso& c : casos) {
        // Labels any failing expectation with the row's name, since all rows run inside one test.
        SCOPED_TRACE(c.nombre);
        // The key built from the name picks which records count, which is why the 2° B row gives 0
        // and 0.
        const FaltaHoras f = faltaDelGrupo(c.asignaturas, claveGrupo(u"1° A"));
        EXPECT_EQ(f.horas, c.horas);
        EXPECT_EQ(f.ubicables, c.ubicables);
    }
}

// The refusal names whichever side runs short: the teacher when the group alone fits, otherwise
// the group.
TEST(FaltaHoras, TheRefusalNamesTheGroupOrTheTeacherAndTheShortage) {
    // Teacher 1 gives 1° A and 2° B four hours each in the same four Monday slots.
    const std::vector<Asignatura> profesorLleno = {
        materiaPrueba(u"A", u"1° A", 1, 1, 4, 4, kDeseable, {lun(0), lun(1), lun(2), lun(3)}),
        materiaPrueba(u"B", u"2° B", 1, 2, 4, 4, kDeseable, {lun(0), lun(1), lun(2), lun(3)})};
    // 1° A alone fits, with 4 hours in 4 slots. Teacher 1 has 4 + 4 = 8 hours in the same four
    // Monday slots, so the sentence names the teacher: 8 asked, 4 placeable, 4 missing.
    EXPECT_EQ(explicarRechazo(profesorLleno, claveGrupo(u"1° A"), u"1° A", 1, u"Pérez, Ana", true),
              "Las asignaturas del profesor Pérez, Ana suman 8 horas semanales, pero sus horas "
              "disponibles solo permiten ubicar 4: faltan 4.");

    const std::vector<Asignatura> grupoLleno = {
        materiaPrueba(u"A", u"1° A", 1, 1, 2, 2, kDeseable, {lun(0), lun(1)}),
        materiaPrueba(u"B", u"1° A", 2, 1, 1, 1, kDeseable, {lun(0)})};
    // 1° A asks 2 + 1 = 3 hours but only lun(0) and lun(1) are allowed, so 2 fit and 1 is missing.
    // Teacher 2's single hour fits, so the group is named instead.
    EXPECT_EQ(explicarRechazo(grupoLleno, claveGrupo(u"1° A"), u"1° A", 2, u"Gil, Luis", true),
              "Las asignaturas del grupo 1° A suman 3 horas semanales, pero sus horas disponibles "
              "solo permiten ubicar 2: faltan 1.");

    // No shortage by count: the sentence still names whose subjects do not fit.
    EXPECT_EQ(explicarRechazo({}, claveGrupo(u"1° A"), u"1° A", 2, u"Gil, Luis", false),
              "Las horas disponibles de las asignaturas del profesor Gil, Luis no alcanzan para "
              "repartir todas sus clases en la semana.");
}

} // namespace
} // namespace tavisco::analisis
