// The improvement search on hand-built schools whose best figures are worked out by hand, with
// each method; fixed classes; a stop; and the figures it keeps agreeing with the model's reader.
// Every timetable goes through the independent validator.
#include "engine/improve/MejoraHorario.h"
#include "bench/generador/GeneradorEscuela.h"
#include "engine/complete/Planteo.h"
#include "engine/improve/HorarioTrabajo.h"
#include "engine/improve/ReglasCalidad.h"
#include "engine/run/Coordinacion.h"
#include "engine/search/Amasadora.h"
#include "model/GrillaResultado.h"
#include "model/MedidorCalidad.h"
#include "tests/improve/EscuelasMejora.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/RegistrosPrueba.h"
#include "tests/support/ValidadorHorario.h"

#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tavisco::pruebas {
namespace {

using motor::Fijacion;
using motor::MejoraHorario;
using motor::OpcionesMejora;
using Metodo = OpcionesMejora::Metodo;

const std::vector<std::string> kSinFaltas;

// Long enough for these schools never to reach it: each run ends by its own criterion or, for
// the local search alone (which proves nothing), when every figure is 0.
OpcionesMejora opciones(Metodo metodo,
                        std::chrono::milliseconds presupuesto = std::chrono::seconds(20)) {
    OpcionesMejora o;
    o.metodo = metodo;
    o.presupuesto = presupuesto;
    return o;
}

const char* nombre(Metodo metodo) {
    switch (metodo) {
    case Metodo::combinado:
        return "Combinado";
    case Metodo::vecindarios:
        return "Vecindarios";
    case Metodo::local:
        return "Local";
    }
    return "?";
}

struct Caso {
    EscuelaMejora escuela;
    Metodo metodo;
};

class EscuelaHechaAMano : public testing::TestWithParam<Caso> {};

TEST_P(EscuelaHechaAMano, LlegaALasMejoresCifras) {
    const EscuelaMejora& e = GetParam().escuela;
    const ValidadorHorario validador(e.asignaturas);
    ASSERT_EQ(validador.revisar(e.inicial), kSinFaltas);
    ASSERT_EQ(MedidorCalidad(e.asignaturas).cifras(e.inicial), e.antes);

    std::atomic<bool> detener{false};
    // The local search alone proves nothing: it has the time it needs here and no more.
    const Metodo metodo = GetParam().metodo;
    MejoraHorario mejora(e.asignaturas, e.inicial, {}, detener,
                         opciones(metodo, metodo == Metodo::local ? std::chrono::seconds(2)
                                                                  : std::chrono::seconds(20)));
    ASSERT_TRUE(mejora.valida());
    EXPECT_EQ(mejora.inicial(), e.antes);
    std::vector<CifrasCalidad> avances;
    mejora.ejecutar([&](const CifrasCalidad& inicial, const CifrasCalidad& actual) {
        EXPECT_EQ(inicial, e.antes);
        // Only ever better.
        EXPECT_LT(actual, avances.empty() ? e.antes : avances.back());
        avances.push_back(actual);
    });
    EXPECT_EQ(mejora.actual(), e.optimas);
    EXPECT_EQ(validador.revisar(mejora.grilla()), kSinFaltas);
    EXPECT_EQ(MedidorCalidad(e.asignaturas).cifras(mejora.grilla()), e.optimas);
    EXPECT_EQ(mejora.mejorada(), e.optimas < e.antes);
    // Idle hours and balance at 0 are optimal; above 0 the solver has to prove it (the local
    // search alone proves nothing).
    if (metodo != Metodo::local || e.optimas.horasLibres == 0) {
        EXPECT_TRUE(mejora.horasLibresOptimas());
        EXPECT_TRUE(mejora.desequilibrioOptimo());
    }
}

std::vector<Caso> casos() {
    std::vector<Caso> c;
    for (const Metodo m : {Metodo::combinado, Metodo::vecindarios, Metodo::local}) {
        for (EscuelaMejora& e : escuelasMejora()) {
            c.push_back({std::move(e), m});
        }
    }
    return c;
}

INSTANTIATE_TEST_SUITE_P(Casos, EscuelaHechaAMano, testing::ValuesIn(casos()),
                         [](const auto& caso) {
                             return std::string(caso.param.escuela.nombre) +
                                    nombre(caso.param.metodo);
                         });

TEST(MejoraHorario, QuitaLasHorasLibresQueDejaLaBusquedaHabitual) {
    const std::vector<Asignatura> asignaturas = escuelaTresGrupos();
    const std::vector<Profesor> profesores = {
        profesorPrueba(u"Ana", u"Pérez", 1), profesorPrueba(u"Luis", u"Gómez", 2),
        profesorPrueba(u"Eva", u"Sanz", 3), profesorPrueba(u"Juan", u"Ruiz", 4)};
    std::vector<std::int32_t> habitual;
    {
        // The search writes its result file: into a folder of this test.
        CarpetaPrueba carpeta(TAVISCO_BINARY_DIR "/pruebas-mejora-habitual");
        motor::Coordinacion coordinacion;
        motor::Amasadora amasadora(1, profesores, asignaturas, 0, coordinacion);
        ASSERT_TRUE(amasadora.ordenar());
        habitual = amasadora.grilla();
    }
    const ValidadorHorario validador(asignaturas);
    ASSERT_EQ(validador.revisar(habitual), kSinFaltas);
    // What makes the school worth keeping: the specified search leaves idle hours and packs the
    // week into its first days.
    const CifrasCalidad antes = MedidorCalidad(asignaturas).cifras(habitual);
    ASSERT_GT(antes.horasLibres, 0);
    ASSERT_GT(antes.desequilibrio, 0);

    std::atomic<bool> detener{false};
    MejoraHorario mejora(asignaturas, habitual, {}, detener, opciones(Metodo::combinado));
    mejora.ejecutar();
    EXPECT_EQ(mejora.actual(), CifrasCalidad{});
    EXPECT_EQ(MedidorCalidad(asignaturas).cifras(mejora.grilla()), CifrasCalidad{});
    EXPECT_EQ(validador.revisar(mejora.grilla()), kSinFaltas);
}

TEST(MejoraHorario, UnaClaseFijaNoSeMueve) {
    // Ana's gap goes only if 2° A's Física (record 2) leaves Tuesday's 1ª, where it is fixed.
    const EscuelaMejora e = escuelaConHuecos();
    const std::vector<Fijacion> fijas = {{2, mar(0)}, {0, lun(0)}};
    std::atomic<bool> detener{false};
    MejoraHorario mejora(e.asignaturas, e.inicial, fijas, detener, opciones(Metodo::combinado));
    mejora.ejecutar();
    EXPECT_EQ(mejora.fijasIgnoradas(), 0u);
    EXPECT_EQ(mejora.grilla(), e.inicial);
    EXPECT_EQ(mejora.actual(), e.antes);
    EXPECT_FALSE(mejora.mejorada());
}

TEST(MejoraHorario, UnaFijacionQueElHorarioNoTieneSeIgnora) {
    const EscuelaMejora e = escuelaConHuecos();
    // Record 2 is not at Monday's 2ª; record 9 does not exist; slot 60 is outside the week.
    const std::vector<Fijacion> fijas = {{2, lun(1)}, {9, lun(0)}, {0, 60}};
    std::atomic<bool> detener{false};
    MejoraHorario mejora(e.asignaturas, e.inicial, fijas, detener, opciones(Metodo::combinado));
    mejora.ejecutar();
    EXPECT_EQ(mejora.fijasIgnoradas(), 3u);
    EXPECT_EQ(mejora.actual(), e.optimas);
}

// Locks on a third of a generated school's classes: none of them moves, whichever method.
class ClasesFijas : public testing::TestWithParam<Metodo> {};

TEST_P(ClasesFijas, SiguenDondeEstaban) {
    const banco::Escuela escuela =
        banco::GeneradorEscuela(banco::PerfilEscuela::holgada(8, 31)).generar();
    std::vector<Fijacion> fijas;
    for (std::size_t i = 0; i < escuela.testigo.size(); i += 3) {
        if (escuela.testigo[i] >= 0) {
            fijas.push_back({escuela.testigo[i], static_cast<int>(i % kCasillas)});
        }
    }
    ASSERT_GT(fijas.size(), 10u);
    std::atomic<bool> detener{false};
    MejoraHorario mejora(escuela.asignaturas, escuela.testigo, fijas, detener,
                         opciones(GetParam(), std::chrono::milliseconds(1500)));
    mejora.ejecutar();
    EXPECT_TRUE(mejora.mejorada());
    EXPECT_EQ(ValidadorHorario(escuela.asignaturas).revisar(mejora.grilla()), kSinFaltas);
    for (std::size_t i = 0; i < escuela.testigo.size(); i += 3) {
        EXPECT_EQ(mejora.grilla()[i], escuela.testigo[i]) << "celda " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Metodos, ClasesFijas,
                         testing::Values(Metodo::combinado, Metodo::vecindarios, Metodo::local),
                         [](const auto& caso) { return std::string(nombre(caso.param)); });

TEST(MejoraHorario, DetenidaConservaElMejorHorarioHallado) {
    const banco::Escuela escuela =
        banco::GeneradorEscuela(banco::PerfilEscuela::densa(20, 7)).generar();
    std::atomic<bool> detener{false};
    MejoraHorario mejora(escuela.asignaturas, escuela.testigo, {}, detener,
                         opciones(Metodo::combinado));
    CifrasCalidad alDetener;
    int avisos = 0;
    mejora.ejecutar([&](const CifrasCalidad&, const CifrasCalidad& actual) {
        if (avisos++ == 0) {
            alDetener = actual;
            detener = true;
        }
    });
    ASSERT_GT(avisos, 0);
    EXPECT_LT(mejora.actual(), mejora.inicial());
    EXPECT_LE(mejora.actual(), alDetener);
    EXPECT_EQ(MedidorCalidad(escuela.asignaturas).cifras(mejora.grilla()), mejora.actual());
    EXPECT_EQ(ValidadorHorario(escuela.asignaturas).revisar(mejora.grilla()), kSinFaltas);
}

TEST(MejoraHorario, UnaGrillaQueNoEsHorarioNoSeToca) {
    EscuelaMejora e = escuelaConHuecos();
    std::atomic<bool> detener{false};
    std::vector<std::vector<std::int32_t>> malas;
    malas.push_back({}); // no grid
    malas.push_back(std::vector<std::int32_t>(e.inicial.begin(), e.inicial.end() - 1));
    auto sinUna = e.inicial; // a subject without its hour
    std::replace(sinUna.begin(), sinUna.end(), 4, -1);
    malas.push_back(sinUna);
    // Física 2° A at Monday's 6ª, where it is not free.
    malas.push_back(grillaCon(e.asignaturas,
                              {{0, lun(0)}, {1, lun(2)}, {2, lun(5)}, {3, mar(0)}, {4, mar(3)}}));
    for (const auto& grilla : malas) {
        MejoraHorario mejora(e.asignaturas, grilla, {}, detener, opciones(Metodo::combinado));
        EXPECT_FALSE(mejora.valida());
        mejora.ejecutar();
        EXPECT_EQ(mejora.grilla(), grilla);
        EXPECT_FALSE(mejora.mejorada());
    }
}

// The working timetable counts exactly as the model's reader does, on generated schools.
TEST(HorarioTrabajo, CuentaComoElMedidorDelModelo) {
    for (const auto& perfil :
         {banco::PerfilEscuela::densa(12, 3), banco::PerfilEscuela::holgada(12, 4),
          banco::PerfilEscuela::apretada(10, 5)}) {
        const banco::Escuela escuela = banco::GeneradorEscuela(perfil).generar();
        const motor::Planteo planteo(escuela.asignaturas);
        const motor::ReglasCalidad reglas(planteo);
        const auto horario = motor::HorarioTrabajo::desdeGrilla(planteo, reglas, escuela.testigo);
        ASSERT_TRUE(horario.has_value());
        EXPECT_EQ(horario->cifras(), MedidorCalidad(escuela.asignaturas).cifras(escuela.testigo));
        EXPECT_EQ(horario->grilla(), escuela.testigo);
    }
}

} // namespace
} // namespace tavisco::pruebas
