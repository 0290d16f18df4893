// Whole runs as h_procesar makes them (through the engine's state, with a progress channel of the
// test's own): the heuristic's race with the complete search beside it, the first timetable
// winning, a proof that no timetable exists, a stop, and the limit.
#include "bench/generador/EscritorEscuela.h"
#include "bench/generador/EscuelaImposible.h"
#include "bench/generador/GeneradorEscuela.h"
#include "engine/interface/CanalProgreso.h"
#include "engine/interface/EstadoMotor.h"
#include "engine/run/Coordinacion.h"
#include "engine/search/Amasadora.h"
#include "model/Codificacion.h"
#include "model/GrillaResultado.h"
#include "tests/complete/EscuelaTexto.h"
#include "tests/complete/EscuelasCompletas.h"
#include "tests/endtoend/VigiaEscrituras.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/LecturaArchivos.h"
#include "tests/support/ValidadorHorario.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace tavisco::pruebas {
namespace {

using motor::ModoCorrida;

const std::u16string kHallado = u"Se halló un horario. Juntando las horas de cada asignatura...";

// One run on the school of the test's folder, with every text the channel showed.
struct Corrida {
    bool hallado = false;
    std::vector<std::u16string> textos;
    std::string explicacion;
    std::vector<std::string> errores;
    int escrituras = 0;
};

class Carrera : public testing::Test {
protected:
    void escribir(const banco::Escuela& escuela) {
        banco::escribirEscuela(escuela, carpeta.ruta(), 1);
    }

    // Runs shift 1 while a reader follows the channel; `alLeer` may ask for a stop.
    Corrida correr(
        ModoCorrida modo,
        const std::function<void(motor::EstadoMotor&, const std::u16string&)>& alLeer = nullptr) {
        motor::EstadoMotor estado(motor::CanalProgreso::local());
        Corrida corrida;
        // The race and its writes are what these tests follow; the improvement that follows a
        // run has tests of its own (tests/improve).
        modo.mejora = false;
        estado.informador().establecer(
            [](const char* texto, void* errores) {
                static_cast<std::vector<std::string>*>(errores)->push_back(texto);
            },
            &corrida.errores);
        VigiaEscrituras vigia(carpeta.ruta());
        std::atomic<bool> listo{false};
        std::thread lector([&] {
            std::u16string ultimo;
            for (bool fin = false; !fin;) {
                fin = listo.load();
                const std::u16string texto = estado.canal().leer();
                if (texto != ultimo) {
                    corrida.textos.push_back(texto);
                    ultimo = texto;
                }
                if (alLeer) {
                    alLeer(estado, texto);
                }
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
        corrida.hallado = estado.procesar(1, modo);
        listo = true;
        lector.join();
        corrida.explicacion = estado.explicacion().leer();
        corrida.escrituras = vigia.escrituras(archivoHorario(1));
        return corrida;
    }

    std::optional<std::vector<std::int32_t>> resultado() const {
        return leerGrilla(carpeta.ruta() / archivoHorario(1));
    }

    CarpetaPrueba carpeta{TAVISCO_BINARY_DIR "/pruebas-carrera"};
};

banco::Escuela fijada() {
    const EscuelaTexto texto =
        leerEscuelaTexto(TAVISCO_TEST_DATA "/complete/habitual_sin_horario.txt");
    banco::Escuela escuela;
    escuela.profesores = texto.profesores;
    escuela.asignaturas = texto.asignaturas;
    return escuela;
}

struct CasoModo {
    const char* nombre;
    ModoCorrida modo;
    bool hallado;
};

class EscuelaFijada : public Carrera, public testing::WithParamInterface<CasoModo> {};

TEST_P(EscuelaFijada, SoloLaBusquedaCompletaHallaSuHorario) {
    const banco::Escuela escuela = fijada();
    escribir(escuela);
    const Corrida c = correr(GetParam().modo);
    EXPECT_TRUE(c.errores.empty()) << c.errores.front();
    ASSERT_FALSE(c.textos.empty());
    EXPECT_EQ(c.textos.back(), u"done");
    EXPECT_TRUE(c.explicacion.empty()) << c.explicacion;
    ASSERT_EQ(c.hallado, GetParam().hallado);
    EXPECT_EQ(c.escrituras, c.hallado ? 1 : 0);
    if (c.hallado) {
        const auto grilla = resultado();
        ASSERT_TRUE(grilla.has_value());
        EXPECT_EQ(ValidadorHorario(escuela.asignaturas).revisar(*grilla),
                  std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modos, EscuelaFijada,
    testing::Values(CasoModo{"AmbasBusquedas", ModoCorrida::normal(), true},
                    CasoModo{"SoloCompleta", ModoCorrida::soloCompleta(), true},
                    CasoModo{"SoloHeuristica", ModoCorrida::soloHeuristica(), false},
                    CasoModo{"Variante0", ModoCorrida::variante(0), false},
                    CasoModo{"Variante1", ModoCorrida::variante(1), false}),
    [](const testing::TestParamInfo<CasoModo>& prueba) {
        return std::string(prueba.param.nombre);
    });

TEST_F(Carrera, SinHorarioPosibleDevuelveFalsoYDejaLosMotivos) {
    escribir(escuelaCadena());
    const Corrida c = correr(ModoCorrida::normal());
    EXPECT_FALSE(c.hallado);
    EXPECT_TRUE(c.errores.empty()) << c.errores.front();
    EXPECT_EQ(c.textos.back(), u"done");
    EXPECT_EQ(c.escrituras, 0);
    EXPECT_FALSE(std::filesystem::exists(carpeta.ruta() / archivoHorario(1)));
    EXPECT_NE(c.explicacion.find("    Matemática, grupo 1º A, García López, Ana: 1 hora\n"
                                 "    Lengua, grupo 1º A, Pérez Ruiz, José: 1 hora\n"
                                 "    Lengua, grupo 1º B, Pérez Ruiz, José: 1 hora\n"
                                 "    Inglés, grupo 1º B, Martín Sanz, Lucía: 1 hora\n"),
              std::string::npos)
        << c.explicacion;
}

TEST_F(Carrera, SinLaBusquedaCompletaNoHayMotivos) {
    escribir(escuelaCadena());
    const Corrida c = correr(ModoCorrida::soloHeuristica());
    EXPECT_FALSE(c.hallado);
    EXPECT_TRUE(c.explicacion.empty()) << c.explicacion;
}

// The timetables each heuristic variant finds alone (it is deterministic).
std::vector<std::vector<std::int32_t>> horariosDeLasVariantes(const banco::Escuela& escuela) {
    std::vector<std::vector<std::int32_t>> solas;
    for (std::uint32_t variante : {0u, 1u}) {
        motor::Coordinacion coordinacion;
        motor::Amasadora sola(1, escuela.profesores, escuela.asignaturas, variante, coordinacion);
        if (sola.ordenar()) {
            solas.push_back(sola.grilla());
        }
    }
    return solas;
}

struct CasoPrimero {
    const char* nombre;
    ModoCorrida modo;
};

class PrimeroEnLlegar : public Carrera, public testing::WithParamInterface<CasoPrimero> {};

// A variant that commits first wins the run, whatever the complete search would have found; the
// race without the complete search writes exactly what a variant finds alone, as it always has.
TEST_P(PrimeroEnLlegar, ElHorarioEscritoEsElDeUnaVariante) {
    const banco::Escuela escuela =
        banco::GeneradorEscuela(banco::PerfilEscuela::holgada(6, 606)).generar();
    escribir(escuela);
    const Corrida c = correr(GetParam().modo);
    ASSERT_TRUE(c.hallado);
    EXPECT_TRUE(c.errores.empty()) << c.errores.front();
    EXPECT_EQ(c.escrituras, 1);
    EXPECT_EQ(c.textos.back(), u"done");
    const auto grilla = resultado();
    ASSERT_TRUE(grilla.has_value());
    const auto solas = horariosDeLasVariantes(escuela);
    EXPECT_NE(std::find(solas.begin(), solas.end(), *grilla), solas.end())
        << "el archivo no es el horario de ninguna de las dos variantes";
    EXPECT_EQ(ValidadorHorario(escuela.asignaturas).revisar(*grilla), std::vector<std::string>{});
}

ModoCorrida completaDemorada() {
    ModoCorrida modo = ModoCorrida::normal();
    modo.demoraCompleta = std::chrono::minutes(10);
    return modo;
}

INSTANTIATE_TEST_SUITE_P(Modos, PrimeroEnLlegar,
                         testing::Values(CasoPrimero{"CompletaDemorada", completaDemorada()},
                                         CasoPrimero{"SoloHeuristica",
                                                     ModoCorrida::soloHeuristica()}),
                         [](const testing::TestParamInfo<CasoPrimero>& prueba) {
                             return std::string(prueba.param.nombre);
                         });

TEST_F(Carrera, ElHorarioDeLaBusquedaCompletaDetieneLaCarreraSinEsperar) {
    // A full school on which the heuristic takes many times as long as the complete search: the
    // complete search's timetable is written as soon as it is found and the race is stopped.
    const banco::Escuela escuela =
        banco::GeneradorEscuela(banco::PerfilEscuela::densa(40, 1040)).generar();
    escribir(escuela);
    const Corrida c = correr(ModoCorrida::normal());
    ASSERT_TRUE(c.hallado);
    EXPECT_EQ(c.escrituras, 1);
    ASSERT_GE(c.textos.size(), 2u);
    EXPECT_EQ(c.textos[c.textos.size() - 2], kHallado);
    const auto grilla = resultado();
    ASSERT_TRUE(grilla.has_value());
    EXPECT_EQ(ValidadorHorario(escuela.asignaturas).revisar(*grilla), std::vector<std::string>{});
}

struct CasoParada {
    const char* nombre;
    bool imposible;        // the school made impossible (a full group gets an hour more)
    const char16_t* etapa; // the stop is asked for once a text starting so has been seen
    bool hallado;          // a timetable already found is kept
};

class ParadaEnCadaEtapa : public Carrera, public testing::WithParamInterface<CasoParada> {};

// The complete search alone, so that its every stage reaches the channel; once the stage is seen
// the stop is asked for until the build ends.
TEST_P(ParadaEnCadaEtapa, TerminaSinEscribirSalvoElHorarioYaHallado) {
    const CasoParada& caso = GetParam();
    banco::Escuela escuela =
        banco::GeneradorEscuela(banco::PerfilEscuela::densa(80, 1080)).generar();
    if (caso.imposible) {
        escuela =
            banco::hacerImposible(std::move(escuela), banco::Imposibilidad::grupoLleno).escuela;
    }
    escribir(escuela);
    const std::u16string etapa = caso.etapa;
    const Corrida c =
        correr(ModoCorrida::soloCompleta(),
               [&, visto = false](motor::EstadoMotor& estado, const std::u16string& texto) mutable {
                   visto = visto || texto.rfind(etapa, 0) == 0;
                   if (visto) {
                       estado.detener();
                   }
               });
    EXPECT_TRUE(std::any_of(c.textos.begin(), c.textos.end(), [&](const std::u16string& t) {
        return t.rfind(etapa, 0) == 0;
    })) << "la etapa no llegó a verse";
    EXPECT_EQ(c.hallado, caso.hallado);
    EXPECT_EQ(c.textos.back(), u"done");
    EXPECT_TRUE(c.errores.empty()) << c.errores.front();
    EXPECT_TRUE(c.explicacion.empty()) << c.explicacion;
    EXPECT_EQ(c.escrituras, caso.hallado ? 1 : 0);
    if (caso.hallado) {
        const auto grilla = resultado();
        ASSERT_TRUE(grilla.has_value());
        EXPECT_EQ(ValidadorHorario(escuela.asignaturas).revisar(*grilla),
                  std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Etapas, ParadaEnCadaEtapa,
    testing::Values(
        CasoParada{"Analizando", false, u"Búsqueda completa: analizando", false},
        CasoParada{"Preparando", false, u"Búsqueda completa: preparando las reglas", false},
        CasoParada{"Buscando", false, u"Búsqueda completa: buscando un horario", false},
        CasoParada{"Juntando", false, u"Se halló un horario.", true},
        CasoParada{"BuscandoLasCausas", true, u"No existe ningún horario con estos datos.", false}),
    [](const testing::TestParamInfo<CasoParada>& prueba) {
        return std::string(prueba.param.nombre);
    });

// The fraction tavisco_get_progress gives goes with the stage text: while the rules are prepared
// it is at least the share the text names ("256 de 354"), for a stage of unknown length -1.
TEST_F(Carrera, ElAvanceAcompanaALasEtapasQueLoConocen) {
    escribir(banco::GeneradorEscuela(banco::PerfilEscuela::densa(80, 1080)).generar());
    std::vector<std::pair<std::u16string, int>> muestras;
    const Corrida c = correr(ModoCorrida::soloCompleta(),
                             [&](motor::EstadoMotor& estado, const std::u16string& texto) {
                                 muestras.emplace_back(texto, estado.avance());
                             });
    ASSERT_TRUE(c.hallado);
    const std::u16string preparando = u"Búsqueda completa: preparando las reglas (";
    int conCuenta = 0;
    for (const auto& [texto, avance] : muestras) {
        EXPECT_GE(avance, -1);
        EXPECT_LE(avance, 1000);
        if (texto.rfind(preparando, 0) == 0) {
            const std::string cuenta = aUtf8(texto.substr(preparando.size()));
            long hechas = 0;
            long total = 0;
            ASSERT_EQ(std::sscanf(cuenta.c_str(), "%ld de %ld", &hechas, &total), 2) << cuenta;
            // Read after the text: the stage may have moved on to one of unknown length.
            EXPECT_TRUE(avance == -1 || avance >= hechas * 1000 / total) << cuenta << " " << avance;
            conCuenta += avance >= 0 ? 1 : 0;
        } else if (texto == u"Búsqueda completa: buscando un horario..." ||
                   texto.rfind(u"Se halló un horario.", 0) == 0) {
            EXPECT_EQ(avance, -1);
        }
    }
    EXPECT_GT(conCuenta, 0);
}

TEST_F(Carrera, SinMemoriaSuficienteLoDiceYNoTocaElHorarioAnterior) {
    const banco::Escuela escuela =
        banco::GeneradorEscuela(banco::PerfilEscuela::densa(20, 2020)).generar();
    escribir(escuela);
    // The result file of an earlier run, which must stay as it is.
    const std::vector<std::int32_t> anterior(listarClaves(escuela.asignaturas).size() * kCasillas,
                                             kCeldaVacia);
    {
        std::ofstream archivo(carpeta.ruta() / archivoHorario(1), std::ios::binary);
        archivo.write(reinterpret_cast<const char*>(anterior.data()),
                      static_cast<std::streamsize>(anterior.size() * sizeof(std::int32_t)));
    }
    ModoCorrida modo = ModoCorrida::normal();
    modo.limites.memoria = std::size_t{4} << 20;
    const Corrida c = correr(modo);
    EXPECT_FALSE(c.hallado);
    EXPECT_EQ(c.escrituras, 0);
    EXPECT_EQ(c.textos.back(), u"done");
    EXPECT_EQ(resultado(), anterior);
    EXPECT_EQ(c.explicacion.rfind("La escuela es demasiado grande para buscar su horario en este "
                                  "equipo: con 20 grupos, ",
                                  0),
              0u)
        << c.explicacion;
    EXPECT_NE(c.explicacion.find("y el límite es de 4 MiB."), std::string::npos) << c.explicacion;
}

TEST_F(Carrera, UnaEscuelaGrandeTieneSuHorario) {
    // Large enough for the complete search to matter and for every stage to show, small enough
    // for the test build.
    const banco::Escuela escuela =
        banco::GeneradorEscuela(banco::PerfilEscuela::apretada(120, 1120)).generar();
    escribir(escuela);
    const Corrida c = correr(ModoCorrida::normal());
    ASSERT_TRUE(c.hallado);
    EXPECT_EQ(c.escrituras, 1);
    EXPECT_TRUE(c.errores.empty()) << c.errores.front();
    const auto grilla = resultado();
    ASSERT_TRUE(grilla.has_value());
    EXPECT_EQ(ValidadorHorario(escuela.asignaturas).revisar(*grilla), std::vector<std::string>{});
}

TEST_F(Carrera, SinTiempoParaDecidirTerminaSinHorarioYLoDice) {
    escribir(fijada());
    ModoCorrida modo = ModoCorrida::normal();
    modo.limites.tiempo = std::chrono::milliseconds(0);
    const Corrida c = correr(modo);
    EXPECT_FALSE(c.hallado);
    EXPECT_EQ(c.escrituras, 0);
    EXPECT_EQ(c.textos.back(), u"done");
    EXPECT_EQ(c.explicacion, "No se pudo decidir en menos de un segundo si existe un horario para "
                             "estos datos: la búsqueda terminó sin resultado.\n");
}

} // namespace
} // namespace tavisco::pruebas
