// "Ponerla aquí de todos modos": a class forced onto a slot where no direct move fits. The result
// holds the class there, keeps every locked class, changes as few other classes as the solver can
// prove, and passes the independent validator.

#include "engine/complete/ReubicacionForzada.h"
#include "bench/generador/GeneradorEscuela.h"
#include "model/GrillaResultado.h"
#include "tests/support/EscuelaAjuste.h"
#include "tests/support/RegistrosPrueba.h"
#include "tests/support/ValidadorHorario.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace tavisco::motor {
namespace {

using pruebas::EscuelaAjuste;
using namespace pruebas; // lun(), mar(), mie()

constexpr std::int32_t kMatematica = 0;
constexpr std::int32_t kFisica = 1;
constexpr std::int32_t kHistoria = 2;
constexpr std::int32_t kDibujo = 4;

std::size_t celda(std::u16string_view grupo, int casilla) {
    return EscuelaAjuste::fila(grupo) * kCasillas + static_cast<std::size_t>(casilla);
}

struct Caso {
    const char* nombre;
    FijacionClase forzada;
    int desde;
    std::vector<FijacionClase> fijas;
    ReubicacionForzada::Resultado resultado;
    int cambios;        // other class hours moved (with `reubicada`)
    const char* motivo; // with `imposible`
};

class Forzar : public testing::TestWithParam<Caso> {};

TEST_P(Forzar, PlacesTheClassWithTheFewestChanges) {
    const Caso& caso = GetParam();
    const std::vector<Asignatura> asignaturas = EscuelaAjuste::asignaturas();
    const std::atomic<bool> detener{false};
    ReubicacionForzada forzar(asignaturas, EscuelaAjuste::grilla(), caso.forzada, caso.desde,
                              caso.fijas, detener, {});
    ASSERT_EQ(forzar.ejecutar(), caso.resultado) << forzar.motivo();
    if (caso.resultado != ReubicacionForzada::Resultado::reubicada) {
        EXPECT_EQ(forzar.motivo(), caso.motivo);
        return;
    }
    const std::vector<std::int32_t>& grilla = forzar.grilla();
    EXPECT_EQ(pruebas::ValidadorHorario(asignaturas).revisar(grilla), std::vector<std::string>{});
    EXPECT_EQ(grilla[celda(u"2° A", caso.forzada.casilla)], caso.forzada.asignatura);
    for (const FijacionClase& f : caso.fijas) {
        const auto fila = asignaturas[static_cast<std::size_t>(f.asignatura)].claveGrupo ==
                                  asignaturas[0].claveGrupo
                              ? u"2° A"
                              : u"2° B";
        EXPECT_EQ(grilla[celda(fila, f.casilla)], f.asignatura);
    }
    EXPECT_EQ(forzar.cambios(), caso.cambios);
    EXPECT_TRUE(forzar.minima());
}

INSTANTIATE_TEST_SUITE_P(
    EscuelaAjuste, Forzar,
    testing::Values(
        // Sanz teaches 2° B's Dibujo on Monday 1st, where 2° A has Matemática: both must go.
        Caso{"NeedsTwoOtherClassesToMove",
             {kHistoria, lun(0)},
             lun(3),
             {},
             ReubicacionForzada::Resultado::reubicada,
             2,
             ""},
        Caso{"ASwapIsOneChange",
             {kMatematica, lun(2)},
             lun(0),
             {},
             ReubicacionForzada::Resultado::reubicada,
             1,
             ""},
        Caso{"AFreeSlotChangesNothingElse",
             {kMatematica, mie(0)},
             lun(0),
             {},
             ReubicacionForzada::Resultado::reubicada,
             0,
             ""},
        // Física's block is locked: Matemática cannot take its Monday 2nd, whatever moves.
        Caso{"LockedClassesStay",
             {kMatematica, lun(2)},
             lun(0),
             {{kFisica, lun(1)}, {kFisica, lun(2)}},
             ReubicacionForzada::Resultado::imposible,
             0,
             "No hay ningún horario con la clase en esa hora sin mover las clases fijadas."},
        Caso{"ALockElsewhereIsKept",
             {kHistoria, lun(0)},
             lun(3),
             {{kFisica, lun(1)}},
             ReubicacionForzada::Resultado::reubicada,
             2,
             ""},
        Caso{"LockedTeacherElsewhere",
             {kHistoria, lun(0)},
             lun(3),
             {{kDibujo, lun(0)}},
             ReubicacionForzada::Resultado::imposible,
             0,
             "No hay ningún horario con la clase en esa hora sin mover las clases fijadas."},
        Caso{"NotAvailable",
             {kMatematica, mie(3)},
             lun(0),
             {},
             ReubicacionForzada::Resultado::imposible,
             0,
             "La asignatura no tiene disponible esa hora."}),
    [](const testing::TestParamInfo<Caso>& prueba) { return std::string(prueba.param.nombre); });

TEST(Forzar, AStopEndsItUndecided) {
    const std::vector<Asignatura> asignaturas = EscuelaAjuste::asignaturas();
    const std::atomic<bool> detener{true};
    ReubicacionForzada forzar(asignaturas, EscuelaAjuste::grilla(), {kHistoria, lun(0)}, lun(3), {},
                              detener, {});
    EXPECT_EQ(forzar.ejecutar(), ReubicacionForzada::Resultado::indecisa);
    EXPECT_FALSE(forzar.motivo().empty());
}

// On a generated school: classes forced onto slots they are available in but cannot reach by a
// direct move; every result is valid, holds the class there and keeps the locks.
TEST(Forzar, GeneratedSchoolsStayValid) {
    banco::PerfilEscuela perfil;
    ASSERT_TRUE(banco::PerfilEscuela::porNombre("densa", 12, 12012, perfil));
    const banco::Escuela escuela = banco::GeneradorEscuela(perfil).generar();
    const pruebas::ValidadorHorario validador(escuela.asignaturas);
    const std::vector<std::uint64_t> claves = listarClaves(escuela.asignaturas);
    // The first class of row 0 is locked; the others are forced.
    std::vector<FijacionClase> fijas;
    int forzadas = 0;
    for (int c = 0; c < kCasillas && forzadas < 3; ++c) {
        const std::int32_t s = escuela.testigo[static_cast<std::size_t>(c)];
        if (s == kCeldaVacia) {
            continue;
        }
        if (fijas.empty()) {
            fijas.push_back({s, c});
            continue;
        }
        const Asignatura& a = escuela.asignaturas[static_cast<std::size_t>(s)];
        // The last available slot of the week that is not its own.
        int hasta = kCasillas - 1;
        while (hasta >= 0 && (a.disponible[hasta] != kLibre ||
                              escuela.testigo[static_cast<std::size_t>(hasta)] == s)) {
            --hasta;
        }
        if (hasta < 0 || hasta == fijas.front().casilla) {
            continue;
        }
        const std::atomic<bool> detener{false};
        ReubicacionForzada forzar(escuela.asignaturas, escuela.testigo, {s, hasta}, c, fijas,
                                  detener, {});
        const auto resultado = forzar.ejecutar();
        ASSERT_NE(resultado, ReubicacionForzada::Resultado::indecisa) << forzar.motivo();
        if (resultado == ReubicacionForzada::Resultado::imposible) {
            continue;
        }
        ++forzadas;
        const std::vector<std::int32_t>& grilla = forzar.grilla();
        EXPECT_EQ(validador.revisar(grilla), std::vector<std::string>{});
        EXPECT_EQ(grilla[static_cast<std::size_t>(hasta)], s);
        EXPECT_EQ(grilla[static_cast<std::size_t>(fijas.front().casilla)],
                  fijas.front().asignatura);
    }
    EXPECT_GT(forzadas, 0);
}

} // namespace
} // namespace tavisco::motor
