// The search's results are fixed: every recorded school gives the same outcome and grid, and
// every grid found is a timetable.
#include "Doradas.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tavisco::prueba {
namespace {

// Each case is re-run from its own recorded fields. The size check against casosDorados catches a
// recorded file that no longer matches the case list.
TEST(Doradas, MismosResultadosQueLosGrabados) {
    std::ifstream archivo(std::string(TAVISCO_TEST_DATA) + "/search/doradas.txt");
    ASSERT_TRUE(archivo.good());
    std::ostringstream texto;
    texto << archivo.rdbuf();
    const std::vector<Dorada> grabadas = leerDoradas(texto.str());
    ASSERT_EQ(grabadas.size(), casosDorados().size());
    const std::string carpeta = carpetaPrueba("doradas");
    int halladas = 0;
    for (const Dorada& grabada : grabadas) {
        Dorada caso = grabada;
        // The grid is cleared so the comparison sees only what this run's search wrote.
        caso.grilla.clear();
        ejecutarDorada(caso, carpeta);
        const std::string nombre = std::to_string(caso.grupos) + " grupos, semilla " +
                                   std::to_string(caso.semilla) + ", variante " +
                                   std::to_string(caso.variante);
        EXPECT_EQ(caso.resultado, grabada.resultado) << nombre;
        EXPECT_EQ(caso.nivel, grabada.nivel) << nombre;
        EXPECT_EQ(caso.grilla, grabada.grilla) << nombre;
        if (caso.resultado) {
            ++halladas;
            const Escuela escuela =
                generarEscuela(caso.grupos, caso.dias, caso.horas, caso.semilla, caso.llenado);
            // Found grids are also checked against the hard rules, using a freshly regenerated
            // school.
            EXPECT_EQ(faltasReglas(escuela.asignaturas, caso.grilla), std::vector<std::string>{})
                << nombre;
        }
    }
    // At least one case must succeed, or the rule check above would never have run.
    EXPECT_GT(halladas, 0);
}

} // namespace
} // namespace tavisco::prueba
