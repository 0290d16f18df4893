// The legal hours of a picked class on a hand-built school: for each target slot, the change that
// drops the class there or the reason it cannot go, naming who or what is in the way; every change
// found legal keeps the timetable valid for the independent validator.

#include "editor/results/ajuste/HorarioAjustable.h"
#include "model/GrillaResultado.h"
#include "tests/support/EscuelaAjuste.h"
#include "tests/support/RegistrosPrueba.h"
#include "tests/support/ValidadorHorario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavisco::ajuste {
namespace {

using pruebas::EscuelaAjuste;
using namespace pruebas; // lun(), mar(), mie()

// The subjects of the school, by file index.
constexpr std::int32_t kMatematica = 0;
constexpr std::int32_t kFisica = 1;
constexpr std::int32_t kHistoria = 2;

HorarioAjustable escuela(FijacionesTurno fijaciones = {}) {
    return HorarioAjustable(EscuelaAjuste::profesores(), EscuelaAjuste::asignaturas(),
                            EscuelaAjuste::grilla(), std::move(fijaciones));
}

std::size_t filaA() {
    return EscuelaAjuste::fila(u"2° A");
}

struct Caso {
    const char* nombre;
    int desde;
    int hasta;
    // Legal: the classes that change slot. Illegal: empty, and `motivo` is the whole reason.
    std::vector<Traslado> traslados;
    const char* motivo;
};

class HorasLegales : public testing::TestWithParam<Caso> {};

TEST_P(HorasLegales, GivesTheChangeOrTheReason) {
    const Caso& caso = GetParam();
    HorarioAjustable horario = escuela();
    ASSERT_TRUE(horario.ajustable()) << horario.defecto();
    const Veredicto v = horario.evaluar(filaA(), caso.desde, caso.hasta);
    if (caso.traslados.empty()) {
        EXPECT_EQ(v.tipo, Veredicto::Tipo::ilegal);
        EXPECT_EQ(v.motivo, caso.motivo);
        return;
    }
    ASSERT_TRUE(v.legal()) << v.motivo;
    EXPECT_EQ(v.movimiento.fila(), filaA());
    EXPECT_EQ(v.movimiento.traslados(), caso.traslados);

    horario.aplicar(v.movimiento);
    const pruebas::ValidadorHorario validador(EscuelaAjuste::asignaturas());
    EXPECT_EQ(validador.revisar(horario.grilla()), std::vector<std::string>{});
    // Undoing gives back the timetable as it was.
    horario.aplicar(v.movimiento.inverso());
    EXPECT_EQ(horario.grilla(), EscuelaAjuste::grilla());
}

INSTANTIATE_TEST_SUITE_P(
    EscuelaAjuste, HorasLegales,
    testing::Values(
        // Matemática, Monday 1st (Pérez; at most one hour a day).
        Caso{"SwapThatKeepsTheBlock",
             lun(0),
             lun(2),
             {{kMatematica, lun(0), lun(2)}, {kFisica, lun(2), lun(0)}},
             ""},
        Caso{"SwapThatBreaksABlock",
             lun(0),
             lun(1),
             {},
             "Física (2° A) tiene contigüidad imperativa y sus horas del Lunes dejarían de ser "
             "consecutivas."},
        Caso{"TeacherClash", lun(0), mar(1), {}, "Pérez, Luis ya tiene clase con 2° B a esa hora."},
        Caso{"TheDisplacedClassTeacherClashes",
             lun(0),
             lun(3),
             {},
             "Historia (2° A) no puede pasar al Lunes 1ª: Sanz, Eva ya tiene clase con 2° B a esa "
             "hora."},
        Caso{"SameSubjectThere", lun(0), mar(0), {}, "Esa hora ya es de Matemática (2° A)."},
        Caso{"DailyMaximum",
             lun(0),
             mar(2),
             {},
             "Matemática (2° A) tendría 2 horas el Martes y su máximo diario es 1."},
        Caso{"NotAvailable",
             lun(0),
             mie(3),
             {},
             "Matemática (2° A) no tiene disponible el Miércoles 4ª."},
        Caso{"NotAvailableOutsideTheWeekUsed",
             lun(0),
             casilla(4, 0),
             {},
             "Matemática (2° A) no tiene disponible el Viernes 1ª."},
        Caso{"MoveToAFreeSlot", lun(0), mie(0), {{kMatematica, lun(0), mie(0)}}, ""},

        // Física, Monday 2nd: the first hour of its block of two.
        Caso{"BlockShiftsOntoItsOtherHour",
             lun(1),
             lun(2),
             {{kFisica, lun(1), lun(2)}, {kFisica, lun(2), lun(3)}, {kHistoria, lun(3), lun(1)}},
             ""},
        Caso{"BlockSwapsWithTheClassBefore",
             lun(1),
             lun(0),
             {{kFisica, lun(1), lun(0)}, {kFisica, lun(2), lun(1)}, {kMatematica, lun(0), lun(2)}},
             ""},
        Caso{"BlockMovesToAnotherDay",
             lun(1),
             mie(0),
             {{kFisica, lun(1), mie(0)}, {kFisica, lun(2), mie(1)}},
             ""},
        Caso{"BlockThatDoesNotFitFallsBackToTheHourAlone",
             lun(1),
             lun(3),
             {{kFisica, lun(1), lun(3)}, {kHistoria, lun(3), lun(1)}},
             ""},
        Caso{"BlockPushesAClassPastItsDailyMaximum",
             lun(1),
             mar(0),
             {},
             "Matemática (2° A) tendría 2 horas el Lunes y su máximo diario es 1."},

        // Física, Monday 3rd: the second hour of the block.
        Caso{"BlockDoesNotFitBeforeTheFirstHour",
             lun(2),
             mar(0),
             {},
             "Física (2° A) tiene contigüidad imperativa y su bloque de 2 horas del Lunes no cabe "
             "el Martes con esta hora en la 1ª."},
        Caso{"NoClassThere", mar(3), mie(0), {}, "No hay ninguna clase en el Martes 4ª."}),
    [](const testing::TestParamInfo<Caso>& prueba) { return std::string(prueba.param.nombre); });

TEST(HorasLegales, AWholeWeekAgreesWithEachSlotAlone) {
    const HorarioAjustable horario = escuela();
    const auto semana = horario.horasLegales(filaA(), lun(0));
    for (int c = 0; c < kCasillas; ++c) {
        const Veredicto sola = horario.evaluar(filaA(), lun(0), c);
        const Veredicto& enSemana = semana[static_cast<std::size_t>(c)];
        EXPECT_EQ(enSemana.tipo, sola.tipo) << c;
        EXPECT_EQ(enSemana.motivo, sola.motivo) << c;
        EXPECT_EQ(enSemana.movimiento, sola.movimiento) << c;
    }
    EXPECT_EQ(semana[lun(0)].tipo, Veredicto::Tipo::origen);
    int legales = 0;
    for (const Veredicto& v : semana) {
        legales += v.legal() ? 1 : 0;
    }
    // Monday 3rd, and Wednesday 1st to 3rd.
    EXPECT_EQ(legales, 4);
}

TEST(HorasLegales, TheTeachersWeekMovesTheClassWithinItsGroup) {
    const HorarioAjustable horario = escuela();
    // Pérez teaches 2° B on Tuesday 2nd.
    const auto fila = horario.filaDeProfesor(1, mar(1));
    ASSERT_EQ(fila, EscuelaAjuste::fila(u"2° B"));
    EXPECT_EQ(horario.filaDeProfesor(1, mar(2)), std::nullopt);
    // Monday 1st is taken by 2° A's Matemática, his own class in another group.
    EXPECT_EQ(horario.evaluar(*fila, mar(1), lun(0)).motivo,
              "Pérez, Luis ya tiene clase con 2° A a esa hora.");
    EXPECT_TRUE(horario.evaluar(*fila, mar(1), lun(1)).legal());
}

TEST(HorasLegales, ALockedClassStaysAndIsNotDisplaced) {
    FijacionesTurno fijaciones;
    fijaciones.fijar(kMatematica, lun(0));
    fijaciones.fijar(kHistoria, lun(3));
    const HorarioAjustable horario = escuela(fijaciones);
    for (int c : {lun(1), lun(2), mie(0)}) {
        EXPECT_EQ(horario.evaluar(filaA(), lun(0), c).motivo,
                  "Matemática (2° A) está fijada el Lunes 1ª; suéltela para moverla.");
    }
    // Física's block would push Historia out of Monday 4th, and its hour alone lands on itself.
    EXPECT_EQ(horario.evaluar(filaA(), lun(1), lun(2)).motivo,
              "Historia (2° A) está fijada el Lunes 4ª.");
    EXPECT_EQ(horario.evaluar(filaA(), lun(1), lun(3)).motivo,
              "Historia (2° A) está fijada en esa hora.");
    EXPECT_TRUE(horario.fijada(filaA(), lun(0)));
    EXPECT_FALSE(horario.fijada(filaA(), lun(1)));
}

TEST(HorasLegales, MoverAppliesOnlyLegalChanges) {
    HorarioAjustable horario = escuela();
    EXPECT_FALSE(horario.mover(filaA(), lun(0), mar(1)).legal());
    EXPECT_EQ(horario.grilla(), EscuelaAjuste::grilla());
    ASSERT_TRUE(horario.mover(filaA(), lun(0), mie(0)).legal());
    // The teachers' occupancy follows: Pérez is now busy on Wednesday 1st, free on Monday 1st.
    EXPECT_EQ(horario.filaDeProfesor(1, mie(0)), filaA());
    const std::size_t filaB = EscuelaAjuste::fila(u"2° B");
    EXPECT_EQ(horario.evaluar(filaB, mar(1), mie(0)).motivo,
              "Pérez, Luis ya tiene clase con 2° A a esa hora.");
    EXPECT_TRUE(horario.evaluar(filaB, mar(1), lun(0)).legal());
}

// A result left from before an edit no longer fits the records: nothing is adjusted, and the
// reason names what changed.
struct CasoDefecto {
    const char* nombre;
    void (*editar)(std::vector<Asignatura>&, std::vector<std::int32_t>&);
    const char* defecto;
};

class HorarioQueNoCorresponde : public testing::TestWithParam<CasoDefecto> {};

TEST_P(HorarioQueNoCorresponde, IsNotAdjusted) {
    std::vector<Asignatura> asignaturas = EscuelaAjuste::asignaturas();
    std::vector<std::int32_t> grilla = EscuelaAjuste::grilla();
    GetParam().editar(asignaturas, grilla);
    const HorarioAjustable horario(EscuelaAjuste::profesores(), asignaturas, grilla);
    EXPECT_EQ(horario.defecto(), GetParam().defecto);
    const Veredicto v = horario.evaluar(filaA(), lun(0), mie(0));
    EXPECT_FALSE(v.legal());
    EXPECT_EQ(v.motivo, "El horario no se puede ajustar: " + std::string(GetParam().defecto));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, HorarioQueNoCorresponde,
    testing::Values(
        CasoDefecto{"HoursLowered",
                    [](std::vector<Asignatura>& a, std::vector<std::int32_t>&) {
                        a[kMatematica].horasSemanales = 1;
                    },
                    "Matemática (2° A, Pérez, Luis) tiene 2 horas en el horario y 1 semanales."},
        CasoDefecto{"AvailabilityChanged",
                    [](std::vector<Asignatura>& a, std::vector<std::int32_t>&) {
                        a[kHistoria].disponible[lun(3)] = 0;
                    },
                    "Historia (2° A, Sanz, Eva) está el Lunes 4ª, que ya no tiene disponible."},
        CasoDefecto{"DailyMaximumLowered",
                    [](std::vector<Asignatura>& a, std::vector<std::int32_t>&) {
                        a[kFisica].maxDiaria = 1;
                    },
                    "Física (2° A, Gómez, Ana) tiene 2 horas el Lunes y su máximo diario es 1."},
        CasoDefecto{
            "ShortGrid",
            [](std::vector<Asignatura>&, std::vector<std::int32_t>& g) { g.resize(kCasillas); },
            "el horario guardado es de 1 grupo y el turno tiene 2."},
        CasoDefecto{
            "SubjectDeleted",
            [](std::vector<Asignatura>& a, std::vector<std::int32_t>&) { a[kHistoria].numero = 0; },
            "una fila del horario tiene el Lunes 4ª una clase que no es de su grupo o "
            "que ya no existe."},
        CasoDefecto{"TeacherInTwoGroups",
                    [](std::vector<Asignatura>&, std::vector<std::int32_t>& g) {
                        g[EscuelaAjuste::fila(u"2° B") * kCasillas + mie(0)] = 3;
                        g[EscuelaAjuste::fila(u"2° B") * kCasillas + mar(1)] = kCeldaVacia;
                        g[EscuelaAjuste::fila(u"2° A") * kCasillas + mar(0)] = kCeldaVacia;
                        g[EscuelaAjuste::fila(u"2° A") * kCasillas + mie(0)] = 0;
                    },
                    "Pérez, Luis tiene dos clases el Miércoles 1ª."}),
    [](const testing::TestParamInfo<CasoDefecto>& prueba) {
        return std::string(prueba.param.nombre);
    });

} // namespace
} // namespace tavisco::ajuste

namespace tavisco::ajuste {
namespace {

// Historia on Monday 1st, as a forced placement leaves it: Matemática to Monday 4th in 2° A and
// Dibujo (the same teacher's) to Tuesday 1st in 2° B.
std::vector<std::int32_t> historiaALaPrimera() {
    std::vector<std::int32_t> g = EscuelaAjuste::grilla();
    const std::size_t a = EscuelaAjuste::fila(u"2° A") * kCasillas;
    const std::size_t b = EscuelaAjuste::fila(u"2° B") * kCasillas;
    g[a + lun(0)] = kHistoria;
    g[a + lun(3)] = kMatematica;
    g[b + lun(0)] = kCeldaVacia;
    g[b + mar(0)] = 4;
    return g;
}

TEST(CambiosHacia, AnotherTimetableBecomesRowChangesThatUndo) {
    HorarioAjustable horario = escuela();
    std::string motivo;
    const auto cambios = horario.cambiosHacia(historiaALaPrimera(), motivo);
    ASSERT_TRUE(cambios) << motivo;
    ASSERT_EQ(cambios->size(), 2u);
    EXPECT_EQ((*cambios)[0].fila(), std::min(filaA(), EscuelaAjuste::fila(u"2° B")));
    horario.aplicar(*cambios);
    EXPECT_EQ(horario.grilla(), historiaALaPrimera());
    // The teachers' occupancy follows both rows: Sanz now teaches 2° A on Monday 1st and 2° B on
    // Tuesday 1st.
    EXPECT_EQ(horario.filaDeProfesor(3, lun(0)), filaA());
    EXPECT_EQ(horario.filaDeProfesor(3, mar(0)), EscuelaAjuste::fila(u"2° B"));

    std::vector<Movimiento> deshacer;
    for (auto it = cambios->rbegin(); it != cambios->rend(); ++it) {
        deshacer.push_back(it->inverso());
    }
    horario.aplicar(deshacer);
    EXPECT_EQ(horario.grilla(), EscuelaAjuste::grilla());
    EXPECT_EQ(horario.filaDeProfesor(3, lun(0)), EscuelaAjuste::fila(u"2° B"));
}

TEST(CambiosHacia, RefusesAnInvalidTimetableOrAMovedLock) {
    std::string motivo;
    std::vector<std::int32_t> invalida = historiaALaPrimera();
    invalida[EscuelaAjuste::fila(u"2° B") * kCasillas + mar(0)] = kCeldaVacia;
    invalida[EscuelaAjuste::fila(u"2° B") * kCasillas + lun(0)] = 4; // Sanz twice on Monday 1st
    EXPECT_FALSE(escuela().cambiosHacia(invalida, motivo));
    EXPECT_EQ(motivo, "Sanz, Eva tiene dos clases el Lunes 1ª.");

    FijacionesTurno fijaciones;
    fijaciones.fijar(kMatematica, lun(0));
    EXPECT_FALSE(escuela(fijaciones).cambiosHacia(historiaALaPrimera(), motivo));
    EXPECT_EQ(motivo, "Matemática (2° A) está fijada el Lunes 1ª.");
}

} // namespace
} // namespace tavisco::ajuste
