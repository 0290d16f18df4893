// Whole runs with the improvement stage (through the engine's state, on a progress channel of the
// test's own): the default run improves what it commits, the modes without it write what their
// search found, a stop during the improvement keeps a timetable, and improving a stored timetable
// again (tavisco_improve).
#include "bench/generador/EscritorEscuela.h"
#include "bench/generador/GeneradorEscuela.h"
#include "engine/interface/CanalProgreso.h"
#include "engine/interface/EstadoMotor.h"
#include "engine/run/Coordinacion.h"
#include "engine/run/EtapaMejora.h"
#include "engine/search/Amasadora.h"
#include "model/MedidorCalidad.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/LecturaArchivos.h"
#include "tests/support/RegistrosPrueba.h"
#include "tests/support/ValidadorHorario.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace tavisco::pruebas {
namespace {

using motor::EstadoMotor;
using motor::ModoCorrida;

// An empty list of complaints, so each EXPECT_EQ against it prints every rule a timetable breaks
// instead of only failing.
const std::vector<std::string> kSinFaltas;

// Each test writes one generated school as school 1 into its own folder, then reads back the
// engine's result file and checks it with the same subjects through the validator and the quality
// meter; error texts the engine reports go into errores_.
class CorridaMejora : public testing::Test {
protected:
    // escuela_ is kept before writing because resultado, cifras and faltas all measure against it;
    // the files get number 1, the number every estado.procesar(1) here asks for.
    void escribir(const banco::Escuela& escuela) {
        escuela_ = escuela;
        banco::escribirEscuela(escuela, carpeta.ruta(), 1);
    }

    // A missing or unreadable result file gives an empty grid, which then fails the comparisons
    // instead of being dereferenced.
    std::vector<std::int32_t> resultado() const {
        const auto grilla = leerGrilla(carpeta.ruta() / archivoHorario(1));
        return grilla ? *grilla : std::vector<std::int32_t>{};
    }

    CifrasCalidad cifras(const std::vector<std::int32_t>& grilla) const {
        return MedidorCalidad(escuela_.asignaturas).cifras(grilla);
    }

    std::vector<std::string> faltas(const std::vector<std::int32_t>& grilla) const {
        return ValidadorHorario(escuela_.asignaturas).revisar(grilla);
    }

    // Has the plain function signature the informer takes: its second argument is the pointer
    // given to establecer, here &errores_, and each reported text is appended to it.
    static void anotar(const char* texto, void* errores) {
        static_cast<std::vector<std::string>*>(errores)->push_back(texto);
    }

    CarpetaPrueba carpeta{TAVISCO_BINARY_DIR "/pruebas-corrida-mejora"};
    banco::Escuela escuela_;
    std::vector<std::string> errores_;
};

TEST_F(CorridaMejora, LaCorridaNormalMejoraElHorarioQueHalla) {
    escribir(banco::GeneradorEscuela(banco::PerfilEscuela::holgada(8, 11)).generar());
    // A local progress channel: canal().leer() returns the latest text, "done" once the run has
    // ended.
    EstadoMotor estado(motor::CanalProgreso::local());
    estado.informador().establecer(&anotar, &errores_);
    ASSERT_TRUE(estado.procesar(1));
    EXPECT_TRUE(errores_.empty());
    EXPECT_EQ(estado.canal().leer(), u"done");
    const auto grilla = resultado();
    EXPECT_EQ(faltas(grilla), kSinFaltas);
    // Besides the file being valid, its figures must equal despues, which shows the committed
    // timetable is the improved one and not the search's own.
    const motor::ResumenMejora& r = estado.resumenMejora();
    ASSERT_TRUE(r.hubo);
    EXPECT_EQ(r.despues, cifras(grilla));
    // The generated schools always leave it room.
    EXPECT_LT(r.despues, r.antes);
}

TEST_F(CorridaMejora, SinMejoraYConUnaVarianteSolaSeEscribeLoHallado) {
    escribir(banco::GeneradorEscuela(banco::PerfilEscuela::holgada(8, 11)).generar());
    // Variants 0 and 1 alone must write exactly what one Amasadora with that variant finds by
    // itself, with a fresh Coordinacion each time, so nothing rewrote the result after the search.
    for (const std::uint32_t variante : {0u, 1u}) {
        EstadoMotor estado(motor::CanalProgreso::local());
        ASSERT_TRUE(estado.procesar(1, ModoCorrida::variante(variante)));
        EXPECT_FALSE(estado.resumenMejora().hubo);
        motor::Coordinacion coordinacion;
        motor::Amasadora sola(1, escuela_.profesores, escuela_.asignaturas, variante, coordinacion);
        ASSERT_TRUE(sola.ordenar());
        EXPECT_EQ(resultado(), sola.grilla()) << "variante " << variante;
    }
    // These modes get no standalone search to compare with, so only the validity of what they
    // write is checked.
    for (const ModoCorrida& modo :
         {ModoCorrida::sinMejora(), ModoCorrida::soloHeuristica(), ModoCorrida::soloCompleta()}) {
        EstadoMotor estado(motor::CanalProgreso::local());
        ASSERT_TRUE(estado.procesar(1, modo));
        EXPECT_FALSE(estado.resumenMejora().hubo);
        EXPECT_EQ(faltas(resultado()), kSinFaltas);
    }
}

TEST_F(CorridaMejora, ApagadaEnElEstadoLaCorridaNormalNoMejora) {
    EstadoMotor estado(motor::CanalProgreso::local());
    // The defaults: improvement on, with a 10 s budget.
    EXPECT_TRUE(estado.modoNormal().mejora);
    EXPECT_EQ(estado.modoNormal().opcionesMejora.presupuesto, std::chrono::seconds(10));
    // 20 ms is under the lower bound and is raised to 100 ms; the 2 hours below are lowered to 10
    // minutes.
    estado.fijarMejora(false, std::chrono::milliseconds(20));
    EXPECT_FALSE(estado.modoNormal().mejora);
    // Held between 100 ms and 10 minutes.
    EXPECT_EQ(estado.modoNormal().opcionesMejora.presupuesto, std::chrono::milliseconds(100));
    estado.fijarMejora(true, std::chrono::hours(2));
    EXPECT_EQ(estado.modoNormal().opcionesMejora.presupuesto, std::chrono::minutes(10));
}

TEST_F(CorridaMejora, DetenidaDuranteLaMejoraQuedaUnHorario) {
    // A large dense school, so the improvement runs long enough for the watcher to see its text
    // and stop it.
    escribir(banco::GeneradorEscuela(banco::PerfilEscuela::densa(24, 5)).generar());
    EstadoMotor estado(motor::CanalProgreso::local());
    ModoCorrida modo = ModoCorrida::normal();
    // A 60 s budget, so the stop, not the budget, is what ends the improvement.
    modo.opcionesMejora.presupuesto = std::chrono::seconds(60);
    // fin lets the watcher quit if the run ends without ever showing the improvement text;
    // detenida then stays false and the ASSERT below fails.
    std::atomic<bool> fin{false};
    bool detenida = false;
    // Polls the channel every 200 µs and stops the engine once the improvement text appears;
    // detenida is a plain bool, read only after join.
    std::thread vigia([&] {
        while (!fin) {
            if (estado.canal().leer().starts_with(u"Mejorando el horario...")) {
                estado.detener();
                detenida = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    const bool hallado = estado.procesar(1, modo);
    fin = true;
    vigia.join();
    ASSERT_TRUE(detenida);
    EXPECT_TRUE(hallado);
    EXPECT_EQ(estado.canal().leer(), u"done");
    const auto grilla = resultado();
    EXPECT_EQ(faltas(grilla), kSinFaltas);
    ASSERT_TRUE(estado.resumenMejora().hubo);
    EXPECT_EQ(cifras(grilla), estado.resumenMejora().despues);
    // LE rather than LT: the stop may come before any better timetable was found.
    EXPECT_LE(estado.resumenMejora().despues, estado.resumenMejora().antes);
}

TEST_F(CorridaMejora, MejorarElHorarioGuardado) {
    escribir(banco::GeneradorEscuela(banco::PerfilEscuela::holgada(8, 11)).generar());
    EstadoMotor estado(motor::CanalProgreso::local());
    estado.informador().establecer(&anotar, &errores_);
    estado.fijarMejora(true, std::chrono::seconds(5));

    // No timetable yet.
    EXPECT_FALSE(estado.mejorar(1));
    EXPECT_NE(estado.explicacion().leer().find("genere el horario de nuevo"), std::string::npos);
    EXPECT_EQ(estado.canal().leer(), u"done");

    // Commits the search's own timetable, so mejorar has one to improve and cifras(comprometida)
    // is its starting point.
    ASSERT_TRUE(estado.procesar(1, ModoCorrida::sinMejora()));
    const auto comprometida = resultado();
    ASSERT_TRUE(estado.mejorar(1));
    EXPECT_TRUE(estado.explicacion().leer().empty());
    const auto mejorada = resultado();
    EXPECT_EQ(faltas(mejorada), kSinFaltas);
    EXPECT_LT(cifras(mejorada), cifras(comprometida));
    EXPECT_EQ(estado.resumenMejora().antes, cifras(comprometida));
    EXPECT_EQ(estado.resumenMejora().despues, cifras(mejorada));

    // A result that does not fit the subjects (a group more in it) is left alone.
    auto otra = mejorada;
    // Adds one row of kCasillas empty cells; this refusal shows only in the explanation, so
    // errores_ stays empty.
    otra.resize(otra.size() + kCasillas, -1);
    escribirRegistros(carpeta.ruta() / archivoHorario(1), otra);
    EXPECT_FALSE(estado.mejorar(1));
    EXPECT_FALSE(estado.explicacion().leer().empty());
    EXPECT_EQ(resultado(), otra);
    EXPECT_TRUE(errores_.empty());

    // Without the subject file: the run's message.
    std::filesystem::remove(carpeta.ruta() / archivoAsignaturas(1));
    EXPECT_FALSE(estado.mejorar(1));
    EXPECT_EQ(errores_, std::vector<std::string>{"Error al abrir el archivo de las asignaturas."});
    EXPECT_FALSE(estado.mejorar(7));
    EXPECT_EQ(errores_.size(), 2u);
}

TEST(EtapaMejora, ElTextoMuestraCadaCifraAlBajar) {
    // The four figures in the order of the text's lines; the last is 3 in both, so its line shows
    // only the number, with no arrow.
    const CifrasCalidad antes{40, 12, 120, 3};
    const CifrasCalidad ahora{3, 0, 45, 3};
    EXPECT_EQ(motor::EtapaMejora::texto(antes, ahora, false),
              u"Mejorando el horario...\n"
              u"Horas libres de los grupos: 40 → 3\n"
              u"Desequilibrio de los días de los grupos: 12 → 0\n"
              u"Huecos de los profesores: 120 → 45\n"
              u"Días partidos de asignaturas «Deseable»: 3");
    // The third argument switches the heading: with ahora better than antes it reads "Horario
    // mejorado.", with equal figures "No se halló un horario mejor.".
    EXPECT_TRUE(motor::EtapaMejora::texto(antes, ahora, true).starts_with(u"Horario mejorado.\n"));
    EXPECT_TRUE(motor::EtapaMejora::texto(antes, antes, true)
                    .starts_with(u"No se halló un horario mejor.\n"));
}

} // namespace
} // namespace tavisco::pruebas
