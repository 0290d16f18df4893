// The legal hours on generated schools, checked against the independent validator: every change
// found legal leaves a valid timetable, and every slot found illegal is one where the picked hour
// moved or swapped alone would break a rule.

#include "bench/generador/GeneradorEscuela.h"
#include "editor/results/ajuste/HorarioAjustable.h"
#include "model/GrillaResultado.h"
#include "tests/support/ValidadorHorario.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tavisco::ajuste {
namespace {

struct Perfil {
    const char* nombre;
    int grupos;
    std::uint64_t semilla;
};

class HorasLegalesGeneradas : public testing::TestWithParam<Perfil> {};

TEST_P(HorasLegalesGeneradas, AgreeWithTheValidator) {
    banco::PerfilEscuela perfil;
    ASSERT_TRUE(banco::PerfilEscuela::porNombre(GetParam().nombre, GetParam().grupos,
                                                GetParam().semilla, perfil));
    const banco::Escuela escuela = banco::GeneradorEscuela(perfil).generar();
    const pruebas::ValidadorHorario validador(escuela.asignaturas);
    ASSERT_TRUE(validador.revisar(escuela.testigo).empty());

    HorarioAjustable horario(escuela.profesores, escuela.asignaturas, escuela.testigo);
    ASSERT_TRUE(horario.ajustable()) << horario.defecto();
    int legales = 0;
    int bloques = 0;
    int ilegales = 0;
    // Every class of the first two rows, and after each a legal change is applied, so later picks
    // run on adjusted timetables.
    for (std::size_t fila = 0; fila < std::min<std::size_t>(horario.filas(), 2); ++fila) {
        for (int desde = 0; desde < kCasillas; ++desde) {
            if (horario.clase(fila, desde) == kCeldaVacia) {
                continue;
            }
            const auto semana = horario.horasLegales(fila, desde);
            const Movimiento* elegido = nullptr;
            for (int hasta = 0; hasta < kCasillas; ++hasta) {
                const Veredicto& v = semana[static_cast<std::size_t>(hasta)];
                std::vector<std::int32_t> grilla = horario.grilla();
                if (v.legal()) {
                    ++legales;
                    bloques += v.movimiento.traslados().size() > 2 ? 1 : 0;
                    v.movimiento.aplicarA(grilla);
                    EXPECT_EQ(validador.revisar(grilla), std::vector<std::string>{})
                        << "fila " << fila << ", " << desde << " -> " << hasta;
                    elegido = elegido == nullptr ? &v.movimiento : elegido;
                } else if (v.tipo == Veredicto::Tipo::ilegal) {
                    ++ilegales;
                    EXPECT_FALSE(v.motivo.empty());
                    const std::size_t base = fila * kCasillas;
                    if (grilla[base + static_cast<std::size_t>(desde)] ==
                        grilla[base + static_cast<std::size_t>(hasta)]) {
                        continue; // its own other hour: nothing to swap
                    }
                    std::swap(grilla[base + static_cast<std::size_t>(desde)],
                              grilla[base + static_cast<std::size_t>(hasta)]);
                    EXPECT_FALSE(validador.revisar(grilla).empty())
                        << "fila " << fila << ", " << desde << " -> " << hasta << ": " << v.motivo;
                }
            }
            if (elegido != nullptr) {
                const Movimiento hecho = *elegido;
                horario.aplicar(hecho);
            }
        }
    }
    EXPECT_EQ(validador.revisar(horario.grilla()), std::vector<std::string>{});
    // The schools give every kind of verdict.
    EXPECT_GT(legales, 0);
    EXPECT_GT(ilegales, 0);
    EXPECT_GT(bloques, 0);
}

INSTANTIATE_TEST_SUITE_P(Escuelas, HorasLegalesGeneradas,
                         testing::Values(Perfil{"densa", 12, 1}, Perfil{"apretada", 12, 3},
                                         Perfil{"holgada", 10, 4}),
                         [](const testing::TestParamInfo<Perfil>& prueba) {
                             return std::string(prueba.param.nombre) +
                                    std::to_string(prueba.param.grupos);
                         });

} // namespace
} // namespace tavisco::ajuste
