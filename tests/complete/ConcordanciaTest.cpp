// The complete search against the heuristic on many small generated schools (with hours to
// spare, full, and full with restricted subjects, where some have no timetable): whenever a
// variant of the heuristic finds a timetable, the complete search finds one as well (it never
// refutes a school the heuristic can timetable, which would stop the heuristic wrongly), and every
// timetable it gives satisfies the rules.
#include "engine/complete/BusquedaCompleta.h"
#include "engine/run/Coordinacion.h"
#include "engine/search/Amasadora.h"
#include "tests/search/EscuelaPrueba.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/ValidadorHorario.h"

#include <gtest/gtest.h>
#include <string>

namespace tavisco::pruebas {
namespace {

using motor::BusquedaCompleta;

class Concordancia : public testing::TestWithParam<prueba::Llenado> {};

TEST_P(Concordancia, LaBusquedaCompletaHallaHorarioSiLaHabitualLoHalla) {
    // The heuristic writes its timetables into the data folder.
    CarpetaPrueba carpeta(TAVISCO_BINARY_DIR "/pruebas-concordancia");
    int refutadas = 0;
    for (std::uint32_t semilla = 1; semilla <= 24; ++semilla) {
        const prueba::Escuela e = prueba::generarEscuela(
            2 + static_cast<int>(semilla % 5), 2 + static_cast<int>(semilla % 4),
            3 + static_cast<int>(semilla % 5), semilla, GetParam());
        if (e.profesores.empty() || e.asignaturas.empty()) {
            continue;
        }
        bool habitual = false;
        for (std::uint32_t variante : {0u, 1u}) {
            motor::Coordinacion coordinacion;
            motor::Amasadora sola(1, e.profesores, e.asignaturas, variante, coordinacion);
            habitual = habitual || sola.ordenar();
        }
        motor::Coordinacion coordinacion;
        BusquedaCompleta completa(e.profesores, e.asignaturas, coordinacion);
        completa.ejecutar();
        SCOPED_TRACE("semilla " + std::to_string(semilla));
        if (completa.veredicto() == BusquedaCompleta::Veredicto::horario) {
            EXPECT_EQ(ValidadorHorario(e.asignaturas).revisar(completa.grilla()),
                      std::vector<std::string>{});
        } else {
            EXPECT_EQ(completa.veredicto(), BusquedaCompleta::Veredicto::imposible);
            EXPECT_FALSE(habitual) << "la búsqueda habitual halló un horario";
            EXPECT_FALSE(completa.explicacion().empty());
            ++refutadas;
        }
    }
    if (GetParam() == prueba::Llenado::holgado) {
        EXPECT_EQ(refutadas, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Llenados, Concordancia,
                         testing::Values(prueba::Llenado::holgado, prueba::Llenado::lleno,
                                         prueba::Llenado::restringido),
                         [](const testing::TestParamInfo<prueba::Llenado>& prueba) {
                             switch (prueba.param) {
                             case prueba::Llenado::holgado:
                                 return std::string("Holgadas");
                             case prueba::Llenado::lleno:
                                 return std::string("Llenas");
                             case prueba::Llenado::restringido:
                                 return std::string("Restringidas");
                             }
                             return std::string();
                         });

} // namespace
} // namespace tavisco::pruebas
