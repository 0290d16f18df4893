/*
 * Drives EstadoMotor directly: the stop flag's answers before, during and between runs, a second
 * run held until the first ends, the channel texts a polling thread sees during a real build, the
 * default reporter's output and ElevacionPrioridad's restore. Most runs use an empty data folder,
 * so they fail on the missing teacher file and report it through the Informador callback, which
 * the tests use as a hook into the middle of a run. The channel is often preset to "done" so that
 * any text the run writes can be told from the starting one.
 */
#include "ApoyoMotor.h"

#include "engine/interface/CanalProgreso.h"
#include "engine/interface/EstadoMotor.h"
#include "engine/run/ElevacionPrioridad.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace tavisco::motor {
namespace {

using pruebas::CarpetaDatosPrueba;

// detener sets the flag and returns what it held: a new state holds zero, so the first call gives
// false and the second sees the flag the first one set.
TEST(Detener, DevuelveElValorAnteriorDelIndicador) {
    EstadoMotor estado(CanalProgreso::local());
    EXPECT_FALSE(estado.detener()) << "zero when the state is created";
    EXPECT_TRUE(estado.detener());
}

// The run on an empty folder fails; afterwards the flag reads set, so both calls return true.
TEST(Detener, EntreCorridasDevuelveVerdaderoAmbasVeces) {
    CarpetaDatosPrueba carpeta;
    EstadoMotor estado(CanalProgreso::local());
    // A reporter that does nothing keeps the default one from writing to stderr.
    estado.informador().establecer([](const char*, void*) {}, nullptr);
    EXPECT_FALSE(estado.procesar(1));
    EXPECT_TRUE(estado.detener());
    EXPECT_TRUE(estado.detener());
}

// While a run reports its error it is still in progress: the stop flag reads 0 until asked.
struct DuranteLaCorrida {
    EstadoMotor* estado;
    std::vector<bool> respuestas;
    std::u16string texto;
    std::thread::id hilo;
};

TEST(Detener, DuranteUnaCorridaDevuelveFalsoYLuegoVerdadero) {
    CarpetaDatosPrueba carpeta;
    EstadoMotor estado(CanalProgreso::local());
    // Presetting "done" shows the run replaces it with "Buscando una solución..." before reporting
    // and writes "done" again at the end.
    estado.canal().escribir(u"done");
    DuranteLaCorrida durante{&estado, {}, {}, {}};
    estado.informador().establecer(
        [](const char*, void* contexto) {
            auto* d = static_cast<DuranteLaCorrida*>(contexto);
            // The first call gives false because the run cleared the flag when it started; the
            // second sees the flag the first call set.
            d->respuestas.push_back(d->estado->detener());
            d->respuestas.push_back(d->estado->detener());
            d->texto = d->estado->canal().leer();
            d->hilo = std::this_thread::get_id();
        },
        &durante);
    EXPECT_FALSE(estado.procesar(1));
    EXPECT_EQ(durante.respuestas, (std::vector<bool>{false, true}));
    EXPECT_EQ(durante.texto, u"Buscando una solución...");
    EXPECT_EQ(durante.hilo, std::this_thread::get_id()) << "reports run on the caller's thread";
    EXPECT_EQ(estado.canal().leer(), u"done");
    EXPECT_TRUE(estado.detener());
}

// A second build started while one is in progress waits for it instead of sharing its flags.
struct DosCorridas {
    EstadoMotor* estado;
    std::atomic<int> informes{0};
    std::thread segunda;
    int informesAlSalirDeLaPrimera = -1;
};

// On its first report the first run starts a second run from another thread and then waits 200 ms
// inside the callback, still mid-run. The second run, on the same empty folder, also reports; a
// count still at 1 after the wait shows it was held until the first run returned, and after the
// join both reports are counted.
TEST(Procesar, UnaSegundaCorridaEsperaALaPrimera) {
    CarpetaDatosPrueba carpeta;
    EstadoMotor estado(CanalProgreso::local());
    DosCorridas dos{&estado, {}, {}, -1};
    estado.informador().establecer(
        [](const char*, void* contexto) {
            auto* d = static_cast<DosCorridas*>(contexto);
            if (d->informes.fetch_add(1) == 0) {
                // The thread keeps the pointer d; the join below ends it before dos and estado
                // leave scope.
                d->segunda = std::thread([d] { d->estado->procesar(7); });
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                d->informesAlSalirDeLaPrimera = d->informes.load();
            }
        },
        &dos);
    EXPECT_FALSE(estado.procesar(1));
    dos.segunda.join();
    EXPECT_EQ(dos.informesAlSalirDeLaPrimera, 1);
    EXPECT_EQ(dos.informes.load(), 2);
    EXPECT_EQ(estado.canal().leer(), u"done");
}

// What a reader polling the channel sees during a run of the example school: "Buscando una
// solución...", then only texts of the searches' own (the heuristic's, never its constructor's
// "Procesando la información...", or the complete search's stages, then the improvement's
// figures), then "done".
TEST(Procesar, ElCanalMuestraLosTextosDeLaBusquedaEntreBuscandoYDone) {
    CarpetaDatosPrueba carpeta;
    carpeta.copiarEjemplo();
    EstadoMotor estado(CanalProgreso::local());
    estado.canal().escribir(u"done");
    std::atomic<bool> listo{false};
    std::vector<std::u16string> vistos;
    // Only changes are recorded, starting from "done", so the first entry is the first text the
    // run wrote.
    std::thread lector([&] {
        std::u16string ultimo = u"done";
        // One last read after the run has returned, however late this thread is scheduled.
        for (bool fin = false; !fin;) {
            // listo is read before the channel, so the pass that sees it set still reads once
            // after procesar returned and catches the final "done".
            fin = listo.load();
            const std::u16string texto = estado.canal().leer();
            if (texto != ultimo) {
                vistos.push_back(texto);
                ultimo = texto;
            }
            // Polling every 200 microseconds can miss short-lived texts; the test checks only that
            // each text seen is allowed, not that every text appears.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    estado.procesar(1);
    listo = true;
    lector.join();
    ASSERT_FALSE(vistos.empty());
    EXPECT_EQ(vistos.back(), u"done");
    // Every text before the last must be one of the searches' own, and "Buscando una solución..."
    // may appear only first.
    for (std::size_t k = 0; k + 1 < vistos.size(); ++k) {
        const std::u16string& texto = vistos[k];
        const bool propio = texto == u"Buscando una solución..." ||
                            texto == u"Se ha determinado: 1 ordenación. Continúa... " ||
                            texto.rfind(u"Optimizando... (", 0) == 0 ||
                            texto.rfind(u"Se ha determinado 1 ordenación. (1/", 0) == 0 ||
                            texto == u"Búsqueda completa: analizando los datos..." ||
                            texto.rfind(u"Búsqueda completa: preparando las reglas (", 0) == 0 ||
                            texto.rfind(u"Búsqueda completa: buscando un horario", 0) == 0 ||
                            texto == u"Se halló un horario. Juntando las horas de cada "
                                     u"asignatura..." ||
                            texto == u"La búsqueda habitual no halló un horario. Sigue la "
                                     u"búsqueda completa..." ||
                            texto.starts_with(u"Mejorando el horario...\n") ||
                            texto.starts_with(u"Horario mejorado.\n") ||
                            texto.starts_with(u"No se halló un horario mejor.\n");
        EXPECT_TRUE(propio) << "texto " << k << " inesperado";
        if (k > 0) {
            EXPECT_NE(texto, u"Buscando una solución...");
        }
    }
}

TEST(Informador, ElPredeterminadoEscribeErrorEnLaSalidaDeErrores) {
    Informador informador;
    testing::internal::CaptureStderr();
    // The default reporter prefixes "Error: " and ends the line.
    informador.informar("Fallo al abrir el archivo de profesores");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error: Fallo al abrir el archivo de profesores\n");
}

// A raised priority shows as a lower value from actual(); when raising is not allowed the value
// stays. Either way, leaving the scope restores the value read before.
TEST(ElevacionPrioridad, SubeSiSePuedeYVuelveAlValorAnterior) {
    const int antes = ElevacionPrioridad::actual();
    {
        ElevacionPrioridad elevacion;
        if (elevacion.elevada()) {
            EXPECT_LT(ElevacionPrioridad::actual(), antes);
        } else {
            EXPECT_EQ(ElevacionPrioridad::actual(), antes);
        }
    }
    EXPECT_EQ(ElevacionPrioridad::actual(), antes);
}

} // namespace
} // namespace tavisco::motor
