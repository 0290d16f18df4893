// End-to-end runs of the search object itself, one variant at a time and racing, as the run
// drives them.

#include "engine/search/Amasadora.h"
#include "bench/generador/GeneradorEscuela.h"
#include "engine/run/Coordinacion.h"
#include "model/GrillaResultado.h"
#include "tests/endtoend/EscuelasPrueba.h"
#include "tests/endtoend/VigiaEscrituras.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/LecturaArchivos.h"
#include "tests/support/ValidadorHorario.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

namespace tavisco::pruebas {
namespace {

using motor::Amasadora;
using motor::Coordinacion;

// Every run uses turn 1, so the file each test checks is archivoHorario(1) inside the fixture's
// data folder.
constexpr Turno kTurno = 1;

// Fixture shared by every suite here: each test gets its own CarpetaPrueba data folder, and
// resultado() names the path where a committed timetable for kTurno would appear.
class AmasadoraDeEscuela : public ::testing::Test {
protected:
    std::filesystem::path resultado() const { return carpeta.ruta() / archivoHorario(kTurno); }

    // Reads c.terminado under c.cerrojo, the mutex that guards it, so the read is ordered with
    // writes made from a search thread.
    bool terminado(Coordinacion& c) {
        std::lock_guard<std::mutex> cerrojo(c.cerrojo);
        return c.terminado;
    }

    CarpetaPrueba carpeta{TAVISCO_BINARY_DIR "/pruebas-datos"};
};

// One parameter row: a generated school (group count, seed, free registros) paired with the search
// variant to run on it; nombre becomes the test name suffix.
struct CasoVariante {
    const char* nombre;
    int grupos;
    std::uint64_t semilla;
    int registrosLibres;
    std::uint32_t variante;
};

class AmasadoraPorVariante : public AmasadoraDeEscuela,
                             public ::testing::WithParamInterface<CasoVariante> {};

// Checks the whole success path of one variant. ordenar returns true and leaves the coordination
// finished and stopped. The grid has one entry per subject key per slot and passes every rule the
// validator checks. The file on disk holds exactly that grid.
TEST_P(AmasadoraPorVariante, GuardaUnHorarioQueCumpleLasReglas) {
    const CasoVariante& caso = GetParam();
    const banco::Escuela escuela =
        escuelaResoluble(caso.grupos, caso.semilla, caso.registrosLibres);
    Coordinacion coordinacion;
    Amasadora amasadora(kTurno, escuela.profesores, escuela.asignaturas, caso.variante,
                        coordinacion);

    ASSERT_TRUE(amasadora.ordenar());
    EXPECT_TRUE(terminado(coordinacion));
    EXPECT_TRUE(coordinacion.detenido()) << "el que guarda detiene al otro";
    // The grid holds kCasillas entries for each distinct key that listarClaves derives from the
    // subjects.
    EXPECT_EQ(amasadora.grilla().size(), listarClaves(escuela.asignaturas).size() * kCasillas);
    // An empty message list means no rule was broken; comparing against {} makes gtest print any
    // messages it got.
    EXPECT_EQ(ValidadorHorario(escuela.asignaturas).revisar(amasadora.grilla()),
              std::vector<std::string>{});
    const auto archivo = leerGrilla(resultado());
    ASSERT_TRUE(archivo.has_value());
    EXPECT_EQ(*archivo, amasadora.grilla());
}

// Runs the same variant twice on the same school; equal grids show the result depends only on the
// school and the variant.
TEST_P(AmasadoraPorVariante, LaMismaEscuelaDaElMismoHorario) {
    const CasoVariante& caso = GetParam();
    const banco::Escuela escuela =
        escuelaResoluble(caso.grupos, caso.semilla, caso.registrosLibres);
    std::vector<std::vector<std::int32_t>> grillas;
    for (int vez = 0; vez < 2; ++vez) {
        // Each run needs its own coordination, since a finished run leaves it marked finished and
        // stopped.
        Coordinacion coordinacion;
        Amasadora amasadora(kTurno, escuela.profesores, escuela.asignaturas, caso.variante,
                            coordinacion);
        ASSERT_TRUE(amasadora.ordenar());
        grillas.push_back(amasadora.grilla());
    }
    EXPECT_EQ(grillas[0], grillas[1]);
}

// Two schools with two variants each; the eight-group rows also set 3 free registros. The lambda
// turns nombre into the instance name, e.g.
// Escuelas/AmasadoraPorVariante.GuardaUnHorarioQueCumpleLasReglas/TresGruposVariante1.
INSTANTIATE_TEST_SUITE_P(
    Escuelas, AmasadoraPorVariante,
    ::testing::Values(CasoVariante{"TresGruposVariante0", 3, 11, 0, 0},
                      CasoVariante{"TresGruposVariante1", 3, 11, 0, 1},
                      CasoVariante{"OchoGruposConLibresVariante0", 8, 12, 3, 0},
                      CasoVariante{"OchoGruposConLibresVariante1", 8, 12, 3, 1}),
    [](const auto& prueba) { return std::string(prueba.param.nombre); });

struct CasoPerfil {
    const char* nombre;
    const char* perfil;
    int grupos;
    std::uint64_t semilla;
};

// Each parameter pairs a profile row with a variant number, so every profile is searched by each
// variant.
class AmasadoraPorPerfil
    : public AmasadoraDeEscuela,
      public ::testing::WithParamInterface<std::tuple<CasoPerfil, std::uint32_t>> {};

// Harder schools (full groups, short days, heavily loaded teachers): each variant of the search
// timetables these (the search is deterministic), and what it commits is a timetable, written as
// it is.
TEST_P(AmasadoraPorPerfil, LoQueGuardaCumpleLasReglas) {
    const auto& [caso, variante] = GetParam();
    banco::PerfilEscuela perfil;
    // porNombre fills perfil from the profile name; if it returns false the test stops before
    // generating anything.
    ASSERT_TRUE(banco::PerfilEscuela::porNombre(caso.perfil, caso.grupos, caso.semilla, perfil));
    const banco::Escuela escuela = banco::GeneradorEscuela(perfil).generar();
    Coordinacion coordinacion;
    Amasadora amasadora(kTurno, escuela.profesores, escuela.asignaturas, variante, coordinacion);

    ASSERT_TRUE(amasadora.ordenar());
    EXPECT_EQ(ValidadorHorario(escuela.asignaturas).revisar(amasadora.grilla()),
              std::vector<std::string>{});
    const auto archivo = leerGrilla(resultado());
    ASSERT_TRUE(archivo.has_value());
    EXPECT_EQ(*archivo, amasadora.grilla());
}

// Combine yields every pairing, 4 profiles × 2 variants = 8 tests, named like
// DensaSeisDiasVariante0.
INSTANTIATE_TEST_SUITE_P(
    Escuelas, AmasadoraPorPerfil,
    ::testing::Combine(::testing::Values(CasoPerfil{"DensaSeisDias", "densa", 5, 108},
                                         CasoPerfil{"DensaNueveHoras", "densa", 6, 102},
                                         CasoPerfil{"LigeraDiasCortos", "ligera", 8, 3},
                                         CasoPerfil{"Apretada", "apretada", 8, 4}),
                       ::testing::Values(0u, 1u)),
    [](const auto& prueba) {
        return std::string(std::get<0>(prueba.param).nombre) + "Variante" +
               std::to_string(std::get<1>(prueba.param));
    });

// Both searches share one Coordinacion and run at once on two threads. Exactly one may report
// success, the result file must be written once, and it must hold the winner's grid.
TEST_F(AmasadoraDeEscuela, EnLaCarreraSoloElGanadorEscribe) {
    const banco::Escuela escuela = escuelaResoluble(6, 21);
    Coordinacion coordinacion;
    Amasadora variante0(kTurno, escuela.profesores, escuela.asignaturas, 0, coordinacion);
    Amasadora variante1(kTurno, escuela.profesores, escuela.asignaturas, 1, coordinacion);
    // The watcher starts before either thread, so a write of the result file by either search is
    // counted.
    VigiaEscrituras vigia(carpeta.ruta());

    auto primera = std::async(std::launch::async, [&] { return variante0.ordenar(); });
    auto segunda = std::async(std::launch::async, [&] { return variante1.ordenar(); });
    // Both futures are joined before any check, so no grid is read while a search may still be
    // running.
    const bool gano0 = primera.get();
    const bool gano1 = segunda.get();

    // With two bools, inequality means one true and one false: neither both winning nor both
    // failing.
    ASSERT_NE(gano0, gano1) << "debe ganar exactamente una variante";
    EXPECT_EQ(vigia.escrituras(archivoHorario(kTurno)), 1);
    const auto archivo = leerGrilla(resultado());
    ASSERT_TRUE(archivo.has_value());
    EXPECT_EQ(*archivo, gano0 ? variante0.grilla() : variante1.grilla());
    EXPECT_TRUE(ValidadorHorario(escuela.asignaturas).revisar(*archivo).empty());
}

// A stop requested before ordenar is called makes it return false without writing, yet it still
// marks the coordination finished.
TEST_F(AmasadoraDeEscuela, ConLaParadaPedidaNoBuscaNiEscribe) {
    const banco::Escuela escuela = escuelaResoluble(3, 31);
    Coordinacion coordinacion;
    coordinacion.detener = true;
    Amasadora amasadora(kTurno, escuela.profesores, escuela.asignaturas, 0, coordinacion);

    EXPECT_FALSE(amasadora.ordenar());
    EXPECT_TRUE(terminado(coordinacion));
    EXPECT_FALSE(std::filesystem::exists(resultado()));
}

class AmasadoraImposible : public AmasadoraDeEscuela,
                           public ::testing::WithParamInterface<std::tuple<Imposible, int>> {};

// Every impossible school with each variant: ordenar returns false, marks the coordination
// finished and leaves no result file.
TEST_P(AmasadoraImposible, NoEncuentraNadaNiEscribe) {
    const auto [caso, variante] = GetParam();
    const banco::Escuela escuela = escuelaImposible(caso);
    Coordinacion coordinacion;
    Amasadora amasadora(kTurno, escuela.profesores, escuela.asignaturas,
                        static_cast<std::uint32_t>(variante), coordinacion);

    EXPECT_FALSE(amasadora.ordenar());
    EXPECT_TRUE(terminado(coordinacion));
    EXPECT_FALSE(std::filesystem::exists(resultado()));
}

// Indexes the array by the enum's underlying value, so the array order must match the declaration
// order of Imposible; (profesorConMasHorasQueCasillas, 1) gives
// "ProfesorConMasHorasQueCasillasVariante1".
std::string nombreImposible(const ::testing::TestParamInfo<std::tuple<Imposible, int>>& prueba) {
    static const char* const nombres[] = {"GrupoConMasHorasQueCasillas",
                                          "ProfesorConMasHorasQueCasillas", "GrupoSinCasillas"};
    return std::string(nombres[static_cast<int>(std::get<0>(prueba.param))]) + "Variante" +
           std::to_string(std::get<1>(prueba.param));
}

// Three kinds × variants 0 and 1 = 6 tests.
INSTANTIATE_TEST_SUITE_P(
    Escuelas, AmasadoraImposible,
    ::testing::Combine(::testing::Values(Imposible::grupoConMasHorasQueCasillas,
                                         Imposible::profesorConMasHorasQueCasillas,
                                         Imposible::grupoSinCasillas),
                       ::testing::Values(0, 1)),
    nombreImposible);

} // namespace
} // namespace tavisco::pruebas
