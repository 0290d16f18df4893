// End-to-end runs through the engine library's exports, as the editor calls them.

#include "bench/generador/EscritorEscuela.h"
#include "model/GrillaResultado.h"
#include "model/MedidorCalidad.h"
#include "model/Turno.h"
#include "tests/endtoend/EscuelasPrueba.h"
#include "tests/endtoend/VigiaEscrituras.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/LecturaArchivos.h"
#include "tests/support/ValidadorHorario.h"

#include <brenwolde_tavisco.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace tavisco::pruebas {
namespace {

std::u16string progreso() {
    std::uint16_t buffer[1024];
    get_process_info(buffer, 1024);
    std::u16string texto;
    for (const std::uint16_t* u = buffer; *u != 0; ++u) {
        texto += static_cast<char16_t>(*u);
    }
    return texto;
}

void anotarError(const char* texto, void* errores) {
    static_cast<std::vector<std::string>*>(errores)->push_back(texto);
}

// Each test gets its own data folder and collects the errors the run reports instead of printing
// them, so that a test can tell that no error was reported.
class Exportaciones : public ::testing::Test {
protected:
    void SetUp() override { tavisco_set_error_reporter(&anotarError, &errores); }
    void TearDown() override {
        tavisco_set_error_reporter(nullptr, nullptr);
        tavisco_set_improvement(true, 10'000);
    }

    std::filesystem::path resultado(Turno turno) const {
        return carpeta.ruta() / archivoHorario(turno);
    }

    CarpetaPrueba carpeta{TAVISCO_BINARY_DIR "/pruebas-datos"};
    std::vector<std::string> errores;
};

struct CasoResoluble {
    const char* nombre;
    int grupos;
    std::uint64_t semilla;
    int registrosLibres;
    Turno turno;
};

class ExportacionesResolubles : public Exportaciones,
                                public ::testing::WithParamInterface<CasoResoluble> {};

TEST_P(ExportacionesResolubles, EscribeUnaVezUnHorarioQueCumpleLasReglas) {
    const CasoResoluble& caso = GetParam();
    const banco::Escuela escuela =
        escuelaResoluble(caso.grupos, caso.semilla, caso.registrosLibres);
    banco::escribirEscuela(escuela, carpeta.ruta(), caso.turno);
    VigiaEscrituras vigia(carpeta.ruta());
    // What the searches write; the improvement that may replace it is checked below.
    tavisco_set_improvement(false, 0);

    ASSERT_TRUE(h_procesar(caso.turno));
    EXPECT_EQ(progreso(), u"done");
    EXPECT_TRUE(errores.empty()) << errores.front();
    EXPECT_EQ(vigia.escrituras(archivoHorario(caso.turno)), 1) << "el perdedor también escribió";

    bool sobrante = true;
    const auto grilla = leerGrilla(resultado(caso.turno), &sobrante);
    ASSERT_TRUE(grilla.has_value());
    EXPECT_FALSE(sobrante);
    EXPECT_EQ(grilla->size(), listarClaves(escuela.asignaturas).size() * kCasillas);
    EXPECT_EQ(ValidadorHorario(escuela.asignaturas).revisar(*grilla), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Escuelas, ExportacionesResolubles,
                         ::testing::Values(CasoResoluble{"TresGruposManana", 3, 1, 0, 1},
                                           CasoResoluble{"SeisGruposConLibresTarde", 6, 2, 2, 2},
                                           CasoResoluble{"DiezGruposNoche", 10, 3, 0, 3}),
                         [](const auto& prueba) { return std::string(prueba.param.nombre); });

// With the improvement (as the editor runs it by default) the file ends with a valid timetable,
// and improving it again through tavisco_improve never makes it worse.
TEST_F(Exportaciones, LaMejoraDejaUnHorarioValidoYNuncaPeor) {
    const banco::Escuela escuela = escuelaResoluble(6, 2, 0);
    banco::escribirEscuela(escuela, carpeta.ruta(), 1);
    tavisco_set_improvement(true, 2000);
    ASSERT_TRUE(h_procesar(1));
    EXPECT_EQ(progreso(), u"done");
    EXPECT_TRUE(errores.empty()) << errores.front();
    const auto mejorada = leerGrilla(resultado(1));
    ASSERT_TRUE(mejorada.has_value());
    const ValidadorHorario validador(escuela.asignaturas);
    EXPECT_EQ(validador.revisar(*mejorada), std::vector<std::string>{});

    const MedidorCalidad medidor(escuela.asignaturas);
    const bool otraVez = tavisco_improve(1);
    EXPECT_EQ(progreso(), u"done");
    const auto despues = leerGrilla(resultado(1));
    ASSERT_TRUE(despues.has_value());
    EXPECT_EQ(validador.revisar(*despues), std::vector<std::string>{});
    EXPECT_EQ(otraVez, medidor.cifras(*despues) < medidor.cifras(*mejorada));
    EXPECT_LE(medidor.cifras(*despues), medidor.cifras(*mejorada));
    EXPECT_TRUE(errores.empty()) << errores.front();
    EXPECT_FALSE(tavisco_improve(7));
    EXPECT_EQ(errores.size(), 1u);
}

struct CasoImposible {
    const char* nombre;
    Imposible caso;
};

class ExportacionesImposibles : public Exportaciones,
                                public ::testing::WithParamInterface<CasoImposible> {};

TEST_P(ExportacionesImposibles, DevuelveFalsoSinEscribirNada) {
    banco::escribirEscuela(escuelaImposible(GetParam().caso), carpeta.ruta(), 1);
    VigiaEscrituras vigia(carpeta.ruta());

    EXPECT_FALSE(h_procesar(1));
    EXPECT_EQ(progreso(), u"done");
    EXPECT_TRUE(errores.empty()) << errores.front();
    EXPECT_FALSE(std::filesystem::exists(resultado(1)));
    EXPECT_EQ(vigia.escrituras(archivoHorario(1)), 0);
}

INSTANTIATE_TEST_SUITE_P(Escuelas, ExportacionesImposibles,
                         ::testing::Values(CasoImposible{"GrupoConMasHorasQueCasillas",
                                                         Imposible::grupoConMasHorasQueCasillas},
                                           CasoImposible{"ProfesorConMasHorasQueCasillas",
                                                         Imposible::profesorConMasHorasQueCasillas},
                                           CasoImposible{"GrupoSinCasillas",
                                                         Imposible::grupoSinCasillas}),
                         [](const auto& prueba) { return std::string(prueba.param.nombre); });

TEST_F(Exportaciones, DetenerDuranteLaBusquedaNoEscribeNada) {
    // A school large enough that its search lasts far longer than the first stop request takes
    // to arrive. A request that lands while the files are still being read is forgotten (the
    // searches clear the stop flag when they start), so the request is repeated until the
    // build ends.
    banco::escribirEscuela(escuelaDensa(40, 1040), carpeta.ruta(), 1);
    std::atomic<bool> terminado{false};
    bool encontrado = true;
    std::thread construccion([&] {
        encontrado = h_procesar(1);
        terminado = true;
    });
    while (!terminado) {
        h_detener();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    construccion.join();

    EXPECT_FALSE(encontrado);
    EXPECT_EQ(progreso(), u"done");
    EXPECT_TRUE(errores.empty()) << errores.front();
    EXPECT_FALSE(std::filesystem::exists(resultado(1)));
}

} // namespace
} // namespace tavisco::pruebas
