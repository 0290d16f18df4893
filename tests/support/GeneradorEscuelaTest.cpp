/*
 * Tests GeneradorEscuela and escribirEscuela. A parameterized suite builds schools from named
 * profiles and checks their records, the profile's shape, that the witness timetable passes
 * ValidadorHorario, and that results follow the seed. Standalone tests cover free records,
 * out-of-range profiles and fixed curricula, and write files into a CarpetaPrueba to compare them
 * byte for byte.
 */
#include "bench/generador/GeneradorEscuela.h"
#include "bench/generador/EscritorEscuela.h"
#include "model/ClaveGrupo.h"
#include "model/Factibilidad.h"
#include "model/GrillaResultado.h"
#include "model/TextoFijo.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/LecturaArchivos.h"
#include "tests/support/ValidadorHorario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>

namespace tavisco::banco {
namespace {

using pruebas::ValidadorHorario;

// One parameter: a profile name for PerfilEscuela::porNombre, a group count and a seed.
struct Caso {
    const char* perfil;
    int grupos;
    std::uint64_t semilla;
};

// Uses EXPECT_TRUE because gtest's ASSERT macros cannot be used in a function that returns a
// value. On an unknown name, the test goes on with the default-constructed profile.
PerfilEscuela perfilDe(const Caso& c) {
    PerfilEscuela p;
    EXPECT_TRUE(PerfilEscuela::porNombre(c.perfil, c.grupos, c.semilla, p));
    return p;
}

// A record is live only when both its numero and its group key are nonzero. Otherwise it is a free
// record.
bool esViva(const Asignatura& a) {
    return a.numero != 0 && a.claveGrupo != 0;
}

class GeneradorPorPerfil : public ::testing::TestWithParam<Caso> {};

TEST_P(GeneradorPorPerfil, LosRegistrosSonLosQueEscribiriaElEditor) {
    const PerfilEscuela perfil = perfilDe(GetParam());
    const Escuela e = GeneradorEscuela(perfil).generar();

    ASSERT_EQ(e.grupos.size(), static_cast<std::size_t>(perfil.grupos));
    // The distinct keys must match the group count, so no two generated groups share a key.
    EXPECT_EQ(listarClaves(e.asignaturas).size(), e.grupos.size());
    for (std::size_t t = 0; t < e.profesores.size(); ++t) {
        EXPECT_EQ(e.profesores[t].id, static_cast<int>(t + 1));
        EXPECT_FALSE(textoDe(e.profesores[t].nombre).empty());
        EXPECT_FALSE(textoDe(e.profesores[t].apellido).empty());
        // Compares each pair of teachers once (u below t). A clash needs both first and last names
        // to match under igualesPorNombre.
        for (std::size_t u = 0; u < t; ++u) {
            EXPECT_FALSE(igualesPorNombre(e.profesores[t].nombre, e.profesores[u].nombre) &&
                         igualesPorNombre(e.profesores[t].apellido, e.profesores[u].apellido))
                << "profesores " << t << " y " << u << " se llaman igual";
        }
    }

    // The pair (teacher, numero) must be unique, and numero must lie between 1 and 54.
    std::set<std::pair<int, int>> numeros;
    for (const Asignatura& a : e.asignaturas) {
        ASSERT_TRUE(esViva(a));
        EXPECT_FALSE(textoDe(a.nombre).empty());
        EXPECT_EQ(a.claveGrupo, claveGrupo(textoDe(a.grupo)));
        EXPECT_GE(a.profesor, 1);
        EXPECT_LE(a.profesor, static_cast<int>(e.profesores.size()));
        EXPECT_GE(a.numero, 1);
        EXPECT_LE(a.numero, 54);
        EXPECT_TRUE(numeros.insert({a.profesor, a.numero}).second) << "número repetido";
        int unos = 0;
        // Every availability unit must be kLibre or 0, and horasDisponibles must equal the number
        // of kLibre units.
        for (char16_t u : a.disponible) {
            EXPECT_TRUE(u == kLibre || u == 0);
            unos += u == kLibre ? 1 : 0;
        }
        EXPECT_EQ(a.horasDisponibles, unos);
        EXPECT_GE(a.horasSemanales, 1);
        EXPECT_GE(a.horasDisponibles, a.horasSemanales);
        EXPECT_TRUE(esFactible(a));
        // Imperativa subjects must have exactly 2 as their daily maximum. All others must have 1
        // to 3.
        if (a.contiguidad == kImperativa) {
            EXPECT_EQ(a.maxDiaria, 2);
        } else {
            EXPECT_GE(a.maxDiaria, 1);
            EXPECT_LE(a.maxDiaria, 3);
        }
        EXPECT_TRUE(std::all_of(std::begin(a.pesos), std::end(a.pesos),
                                [](std::int32_t p) { return p == 0; }));
    }
}

TEST_P(GeneradorPorPerfil, ElHorarioTestigoCumpleLasReglas) {
    const Escuela e = GeneradorEscuela(perfilDe(GetParam())).generar();
    // The result is compared with an empty vector so that, on failure, gtest prints every fault
    // message.
    EXPECT_EQ(ValidadorHorario(e.asignaturas).revisar(e.testigo), std::vector<std::string>{});
}

TEST_P(GeneradorPorPerfil, GruposYProfesoresTienenLaFormaDelPerfil) {
    const PerfilEscuela perfil = perfilDe(GetParam());
    const Escuela e = GeneradorEscuela(perfil).generar();
    // capacidad is the number of slots in a group's week. For example, 5 days of 7 hours gives 35.
    const int capacidad = e.dias * e.horasPorDia;
    EXPECT_TRUE(e.dias == 5 || e.dias == 6);
    EXPECT_GE(e.horasPorDia, 5);
    EXPECT_LE(e.horasPorDia, 9);

    std::map<std::uint64_t, int> horasGrupo;
    std::map<std::uint64_t, std::uint64_t> casillasGrupo;
    std::map<int, std::set<std::uint64_t>> gruposProfesor;
    std::map<int, int> cargaProfesor;
    int imperativas = 0;
    for (const Asignatura& a : e.asignaturas) {
        horasGrupo[a.claveGrupo] += a.horasSemanales;
        for (int s = 0; s < kCasillas; ++s) {
            if (a.disponible[s] == kLibre) {
                // Builds a mask of the slots where at least one subject of the group is free. This
                // works only while kCasillas is at most 64.
                casillasGrupo[a.claveGrupo] |= std::uint64_t{1} << s;
            }
        }
        gruposProfesor[a.profesor].insert(a.claveGrupo);
        cargaProfesor[a.profesor] += a.horasSemanales;
        imperativas += a.contiguidad == kImperativa ? 1 : 0;
    }
    int llenos = 0;
    for (const auto& [clave, horas] : horasGrupo) {
        // The hours of each group must lie between the profile's bounds, each capped at capacidad.
        EXPECT_GE(horas, std::min(perfil.horasMinimas, capacidad));
        EXPECT_LE(horas, std::min(perfil.horasMaximas, capacidad));
        // A group counts as full when its weekly hours equal the number of slots free to it, so
        // its timetable has no choice left.
        llenos += std::popcount(casillasGrupo[clave]) == horas ? 1 : 0;
    }
    for (const auto& [profesor, carga] : cargaProfesor) {
        EXPECT_LE(carga, capacidad) << "profesor " << profesor;
    }
    // True when at least one teacher has subjects in two or more groups.
    const bool compartidos = std::any_of(gruposProfesor.begin(), gruposProfesor.end(),
                                         [](const auto& p) { return p.second.size() >= 2; });
    // Sharing and Imperativa subjects are required only from 5 groups up, and full groups only for
    // profiles with at least 50% full and 10 groups.
    if (perfil.grupos >= 5) {
        EXPECT_TRUE(compartidos) << "ningún profesor enseña en dos grupos";
        EXPECT_GT(imperativas, 0);
    }
    if (perfil.porcentajeLlenos >= 50 && perfil.grupos >= 10) {
        EXPECT_GT(llenos, 0) << "ningún grupo tiene tantas horas como casillas";
    }
}

TEST_P(GeneradorPorPerfil, LaMismaSemillaDaLaMismaEscuela) {
    const PerfilEscuela perfil = perfilDe(GetParam());
    const Escuela a = GeneradorEscuela(perfil).generar();
    const Escuela b = GeneradorEscuela(perfil).generar();
    ASSERT_EQ(a.asignaturas.size(), b.asignaturas.size());
    ASSERT_EQ(a.profesores.size(), b.profesores.size());
    // Two runs with the same profile must give the same subject and teacher records, compared byte
    // for byte over the whole vectors.
    EXPECT_EQ(std::memcmp(a.asignaturas.data(), b.asignaturas.data(),
                          a.asignaturas.size() * sizeof(Asignatura)),
              0);
    EXPECT_EQ(std::memcmp(a.profesores.data(), b.profesores.data(),
                          a.profesores.size() * sizeof(Profesor)),
              0);

    PerfilEscuela otra = perfil;
    // A different seed must change something: either the subject count, or, when the counts match,
    // the bytes. The memcmp runs only in the second case, thanks to the short-circuit.
    otra.semilla += 1000;
    const Escuela c = GeneradorEscuela(otra).generar();
    EXPECT_TRUE(c.asignaturas.size() != a.asignaturas.size() ||
                std::memcmp(a.asignaturas.data(), c.asignaturas.data(),
                            a.asignaturas.size() * sizeof(Asignatura)) != 0);
}

INSTANTIATE_TEST_SUITE_P(
    Escuelas, GeneradorPorPerfil,
    ::testing::Values(Caso{"densa", 5, 1}, Caso{"densa", 10, 2}, Caso{"densa", 20, 3},
                      Caso{"densa", 40, 4}, Caso{"densa", 100, 5}, Caso{"ligera", 100, 6},
                      Caso{"holgada", 3, 7}, Caso{"holgada", 8, 8}, Caso{"apretada", 10, 9}),
    [](const ::testing::TestParamInfo<Caso>& prueba) {
        // Test names are built as profile plus group count, for example "densa5". Each pair in the
        // list is distinct, as gtest requires.
        return std::string(prueba.param.perfil) + std::to_string(prueba.param.grupos);
    });

TEST(GeneradorEscuela, CienGruposLigerosSumanUnasMilCuatrocientasHoras) {
    const Escuela e = GeneradorEscuela(PerfilEscuela::ligera(100, 11)).generar();
    // One hundred light groups from seed 11 must total between 1300 and 1500 hours.
    EXPECT_GE(e.horasTotales(), 1300);
    EXPECT_LE(e.horasTotales(), 1500);
}

TEST(GeneradorEscuela, LosRegistrosLibresConservanLosIndicesDelTestigo) {
    PerfilEscuela p = PerfilEscuela::holgada(4, 3);
    // Asks for three free records. The witness must still validate, which shows that its indices
    // still point at the live records they name.
    p.registrosLibres = 3;
    const Escuela e = GeneradorEscuela(p).generar();
    const auto libres = std::count_if(e.asignaturas.begin(), e.asignaturas.end(),
                                      [](const Asignatura& a) { return !esViva(a); });
    EXPECT_EQ(libres, 3);
    EXPECT_TRUE(ValidadorHorario(e.asignaturas).revisar(e.testigo).empty());
}

TEST(GeneradorEscuela, RechazaUnPerfilFueraDeRango) {
    // Each of these profiles must be rejected when the generator is constructed: zero groups, a
    // minimum of 30 hours above a maximum of 20, and a 7-day week.
    PerfilEscuela p = PerfilEscuela::densa(0, 1);
    EXPECT_THROW(GeneradorEscuela{p}, std::invalid_argument);
    p = PerfilEscuela::densa(5, 1);
    p.horasMinimas = 30;
    p.horasMaximas = 20;
    EXPECT_THROW(GeneradorEscuela{p}, std::invalid_argument);
    p = PerfilEscuela::densa(5, 1);
    p.dias = 7;
    EXPECT_THROW(GeneradorEscuela{p}, std::invalid_argument);
}

// Two groups of a small fixed curriculum on a week of 5 days of 6 hours.
PerfilEscuela perfilConPlan() {
    // Seed 21 and a week of 5 days of 6 hours, 30 slots per group, with at most 10 hours per
    // teacher.
    PerfilEscuela p;
    p.semilla = 21;
    p.dias = 5;
    p.horasPorDia = 6;
    p.cargaMaximaProfesor = 10;
    const std::vector<MateriaPlan> primero = {{u"Matemática", 5, 2, kDeseable},
                                              {u"Inglés", 3, 1, kIndiferente},
                                              {u"Educación Física", 4, 2, kImperativa}};
    const std::vector<MateriaPlan> segundo = {{u"Matemática", 4, 2, kDeseable},
                                              {u"Historia", 3, 2, kIndiferente}};
    // The third group reuses the first curriculum, and the names contain quotes, so these
    // characters must pass through unchanged.
    p.plan = {{u"1° \"A\"", primero}, {u"2° \"A\"", segundo}, {u"1° \"B\"", primero}};
    return p;
}

TEST(GeneradorEscuela, UnPlanFijoDaSusGruposYSusMaterias) {
    const PerfilEscuela perfil = perfilConPlan();
    const Escuela e = GeneradorEscuela(perfil).generar();
    ASSERT_EQ(e.grupos.size(), perfil.plan.size());
    EXPECT_EQ(e.dias, 5);
    EXPECT_EQ(e.horasPorDia, 6);
    for (std::size_t g = 0; g < perfil.plan.size(); ++g) {
        const GrupoPlan& plan = perfil.plan[g];
        // Groups must come out in plan order and with the plan's names.
        EXPECT_EQ(e.grupos[g], plan.nombre);
        // group -> subject name -> (hours, largest daily block, contiguity)
        std::map<std::u16string, std::tuple<int, int, int>> tiene;
        for (const Asignatura& a : e.asignaturas) {
            if (esViva(a) && a.claveGrupo == claveGrupo(plan.nombre)) {
                // emplace fails if a group receives two subjects with the same name.
                EXPECT_TRUE(tiene
                                .emplace(textoDe(a.nombre),
                                         std::tuple{a.horasSemanales, a.maxDiaria, a.contiguidad})
                                .second);
            }
        }
        std::map<std::u16string, std::tuple<int, int, int>> pide;
        for (const MateriaPlan& m : plan.materias) {
            pide.emplace(m.nombre, std::tuple{m.horas, m.maxDiaria, m.contiguidad});
        }
        // The maps match only when the group has exactly the plan's subjects, each with its hours,
        // daily maximum and contiguity.
        EXPECT_EQ(tiene, pide) << "grupo " << g;
    }
    EXPECT_TRUE(ValidadorHorario(e.asignaturas).revisar(e.testigo).empty());

    // A fixed plan must also follow the seed: a second run gives identical subject bytes.
    const Escuela otra = GeneradorEscuela(perfil).generar();
    ASSERT_EQ(otra.asignaturas.size(), e.asignaturas.size());
    EXPECT_EQ(std::memcmp(otra.asignaturas.data(), e.asignaturas.data(),
                          e.asignaturas.size() * sizeof(Asignatura)),
              0);
}

TEST(GeneradorEscuela, RechazaUnPlanQueNoSePuedeArmar) {
    struct CasoPlan {
        const char* que;
        void (*cambiar)(PerfilEscuela&);
    };
    // Each case breaks one rule of a plan that is otherwise valid. For example, Inglés at 25 hours
    // makes 1° A need 5+25+4 = 34 hours in a 30-slot week. Six hours at most 1 a day cannot fit in
    // 5 days. Names that differ only in case count as repeats.
    const CasoPlan casos[] = {
        {"sin días", [](PerfilEscuela& p) { p.dias = 0; }},
        {"sin horas por día", [](PerfilEscuela& p) { p.horasPorDia = 0; }},
        {"grupo sin nombre", [](PerfilEscuela& p) { p.plan[0].nombre.clear(); }},
        {"grupo repetido salvo mayúsculas",
         [](PerfilEscuela& p) { p.plan[2].nombre = u"1° \"a\""; }},
        {"grupo sin materias", [](PerfilEscuela& p) { p.plan[1].materias.clear(); }},
        {"materia repetida",
         [](PerfilEscuela& p) { p.plan[1].materias[1].nombre = u"MATEMáTICA"; }},
        {"más horas que la semana", [](PerfilEscuela& p) { p.plan[0].materias[1].horas = 25; }},
        {"más horas que sus días",
         [](PerfilEscuela& p) {
             p.plan[0].materias[1] = {u"Inglés", 6, 1, kIndiferente};
         }},
        {"bloques de dos en días de uno",
         [](PerfilEscuela& p) { p.plan[0].materias[2].maxDiaria = 1; }},
        {"bloques de dos de más",
         [](PerfilEscuela& p) {
             p.plan[0].materias[2] = {u"Educación Física", 11, 3, kImperativa};
         }},
        {"máximo diario de diez", [](PerfilEscuela& p) { p.plan[1].materias[1].maxDiaria = 10; }},
        {"contigüidad desconocida",
         [](PerfilEscuela& p) { p.plan[1].materias[1].contiguidad = 3; }},
        {"materia sin horas", [](PerfilEscuela& p) { p.plan[1].materias[1].horas = 0; }},
    };
    // The untouched plan must be accepted, so each throw below comes from the single change its
    // case makes.
    EXPECT_NO_THROW(GeneradorEscuela{perfilConPlan()});
    for (const CasoPlan& c : casos) {
        PerfilEscuela p = perfilConPlan();
        c.cambiar(p);
        EXPECT_THROW(GeneradorEscuela{p}, std::invalid_argument) << c.que;
    }
}

TEST(EscritorEscuela, EscribeLosArchivosDelTurnoRegistroTrasRegistro) {
    // The folder lives under the build tree, and TAVISCO_DATA_DIR points at it until the test
    // ends.
    pruebas::CarpetaPrueba carpeta(TAVISCO_BINARY_DIR "/pruebas-datos");
    const Escuela e = GeneradorEscuela(PerfilEscuela::holgada(3, 2)).generar();
    // Writes turno 2. The test expects actarde.dat and mat2.dat and treats a subject record as 480
    // bytes and a teacher record as 124.
    escribirEscuela(e, carpeta.ruta(), 2);

    const auto profesores = pruebas::leerProfesores(carpeta.ruta() / "actarde.dat");
    const auto asignaturas = pruebas::leerAsignaturas(carpeta.ruta() / "mat2.dat");
    ASSERT_TRUE(profesores && asignaturas);
    EXPECT_EQ(std::filesystem::file_size(carpeta.ruta() / "mat2.dat"), e.asignaturas.size() * 480);
    ASSERT_EQ(asignaturas->size(), e.asignaturas.size());
    ASSERT_EQ(profesores->size(), e.profesores.size());
    EXPECT_EQ(std::memcmp(asignaturas->data(), e.asignaturas.data(), e.asignaturas.size() * 480),
              0);
    EXPECT_EQ(std::memcmp(profesores->data(), e.profesores.data(), e.profesores.size() * 124), 0);
    // The writer produces no result file, so horario2.dat must be absent.
    EXPECT_FALSE(std::filesystem::exists(carpeta.ruta() / "horario2.dat"));
}

} // namespace
} // namespace tavisco::banco
