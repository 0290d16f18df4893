// The complete search object on small hand-built schools: timetables that satisfy the hard rules
// (checked by the independent validator), the reasons when none exists, records the editor never
// writes, and its limits.
#include "engine/complete/BusquedaCompleta.h"
#include "engine/run/Coordinacion.h"
#include "engine/search/Amasadora.h"
#include "model/ClaveGrupo.h"
#include "model/GrillaResultado.h"
#include "tests/complete/EscuelaTexto.h"
#include "tests/complete/EscuelasCompletas.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/RegistrosPrueba.h"
#include "tests/support/ValidadorHorario.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tavisco::pruebas {
namespace {

using motor::BusquedaCompleta;
using Motivo = BusquedaCompleta::Motivo;
using Veredicto = BusquedaCompleta::Veredicto;

// Holds what the search object reports once it has run (verdict, grid, explanation, reasons,
// measures), so each test can check the outcome after the search object is gone.
struct Resultado {
    Veredicto veredicto = Veredicto::pendiente;
    std::vector<std::int32_t> grilla;
    std::string explicacion;
    std::vector<Motivo> motivos;
    BusquedaCompleta::Medidas medidas;
};

// Each call builds its own Coordinacion and BusquedaCompleta, runs the search once and returns the
// results. Limits and conditions default to empty values, and the conditions are moved into the
// search object.
Resultado buscar(const std::vector<Profesor>& profesores,
                 const std::vector<Asignatura>& asignaturas, motor::LimitesCompleta limites = {},
                 motor::CondicionesCompleta condiciones = {}) {
    // Nothing in this helper sets the stop flag, so the search runs until it reaches a verdict or
    // hits a limit. Only DetenidaAntesDeEmpezar sets the flag, and it builds its own search object
    // to do so.
    motor::Coordinacion coordinacion;
    BusquedaCompleta completa(profesores, asignaturas, coordinacion, limites,
                              std::move(condiciones));
    completa.ejecutar();
    // EXPECT rather than ASSERT, so a search that does not finish is reported and the result is
    // still returned for the caller's own checks.
    EXPECT_TRUE(completa.terminada());
    return {completa.veredicto(), completa.grilla(), completa.explicacion(), completa.motivos(),
            completa.medidas()};
}

// Passes every argument unchanged to materiaPrueba. The list holds the slot indices where the
// subject may go; tests such as RegistrosQueNoSeUbican alter the built record afterwards.
Asignatura materia(std::u16string_view nombre, std::u16string_view grupo, int profesor, int numero,
                   int horas, int maxDiaria, int contiguidad, std::initializer_list<int> casillas) {
    return materiaPrueba(nombre, grupo, profesor, numero, horas, maxDiaria, contiguidad, casillas);
}

// Reads a school from a data file and checks that the complete search finds a timetable that the
// validator accepts, for a school where the heuristic finds none.
TEST(BusquedaCompleta, HallaElHorarioQueLaBusquedaHabitualNoEncuentra) {
    const EscuelaTexto escuela =
        leerEscuelaTexto(TAVISCO_TEST_DATA "/complete/habitual_sin_horario.txt");
    {
        // What makes the school worth keeping: both variants of the heuristic end without one.
        CarpetaPrueba carpeta(TAVISCO_BINARY_DIR "/pruebas-completa");
        // Each variant gets its own Coordinacion and Amasadora, so the two runs share no state.
        for (std::uint32_t variante : {0u, 1u}) {
            motor::Coordinacion coordinacion;
            motor::Amasadora sola(1, escuela.profesores, escuela.asignaturas, variante,
                                  coordinacion);
            // This is the test's premise: if a variant ever succeeds, the school no longer shows
            // the complete search doing better than the heuristic.
            EXPECT_FALSE(sola.ordenar()) << "variante " << variante;
        }
    }
    const Resultado r = buscar(escuela.profesores, escuela.asignaturas);
    // ASSERT, because the grid checks below mean nothing without a timetable.
    ASSERT_EQ(r.veredicto, Veredicto::horario);
    // The validator returns one message per broken rule, so an empty vector means the grid
    // satisfies every hard rule.
    EXPECT_EQ(ValidadorHorario(escuela.asignaturas).revisar(r.grilla), std::vector<std::string>{});
    // On success the search leaves the explanation empty.
    EXPECT_TRUE(r.explicacion.empty());
}

// The name becomes the suffix of the test name through the naming lambda, so it must be a valid
// test identifier.
struct CasoPosible {
    const char* nombre;
    std::vector<Asignatura> asignaturas;
};

class EscuelaPosible : public testing::TestWithParam<CasoPosible> {};

TEST_P(EscuelaPosible, ElHorarioCumpleLasReglas) {
    const auto& asignaturas = GetParam().asignaturas;
    const Resultado r = buscar(cuatroDocentes(), asignaturas);
    ASSERT_EQ(r.veredicto, Veredicto::horario);
    // The grid holds one row of kCasillas cells per group key returned by listarClaves. Records
    // that are never placed still leave every row at full length.
    EXPECT_EQ(r.grilla.size(), listarClaves(asignaturas).size() * kCasillas);
    EXPECT_EQ(ValidadorHorario(asignaturas).revisar(r.grilla), std::vector<std::string>{});
}

// Takes the record by value and overwrites the availability unit of one slot, which lets a case
// use a unit other than the ones materia writes.
Asignatura conUnidad(Asignatura a, int casilla, char16_t unidad) {
    a.disponible[casilla] = unidad;
    return a;
}

// A record number of 0 is what the case comment calls a free record. It keeps its hours, yet it
// must never appear in the grid.
Asignatura sinNumero(Asignatura a) {
    a.numero = 0;
    return a;
}

// A group key of 0 leaves the record without a group, so no grid row belongs to it.
Asignatura sinGrupo(Asignatura a) {
    a.claveGrupo = 0;
    return a;
}

// Worked example for MaximoDiario: Lengua needs 3 hours with at most 1 a day. Its slots pair up as
// 0-1, 9-10 and 18-19, the three days the case comment counts, so each of those days takes exactly
// one Lengua hour.
INSTANTIATE_TEST_SUITE_P(
    Casos, EscuelaPosible,
    testing::Values(
        // Two blocks of two hours in four slots of one morning: only 1ª-2ª and 3ª-4ª work.
        CasoPosible{"BloquesImperativos",
                    {materia(u"Física", u"1º A", 1, 1, 2, 2, kImperativa, {0, 1, 2, 3}),
                     materia(u"Química", u"1º A", 2, 1, 2, 2, kImperativa, {0, 1, 2, 3})}},
        // One hour a day on exactly as many days as hours.
        CasoPosible{
            "MaximoDiario",
            {materia(u"Lengua", u"1º A", 1, 1, 3, 1, kDeseable, {0, 1, 9, 10, 18, 19}),
             materia(u"Historia", u"1º A", 2, 1, 3, 3, kIndiferente, {0, 1, 9, 10, 18, 19})}},
        // Ana teaches both groups in the same two slots: one each.
        CasoPosible{"DocenteEnDosGrupos",
                    {materia(u"Matemática", u"1º A", 1, 1, 1, 1, kIndiferente, {0, 1}),
                     materia(u"Matemática", u"1º B", 1, 2, 1, 1, kIndiferente, {0, 1}),
                     materia(u"Lengua", u"1º B", 2, 1, 1, 1, kIndiferente, {0, 1})}},
        // Records the grid never holds: a free record with hours, a record without group, a
        // subject with no hours and one with negative hours; slots whose unit is not "1".
        CasoPosible{
            "RegistrosQueNoSeUbican",
            {sinNumero(materia(u"Borrada", u"1º A", 1, 1, 2, 2, kIndiferente, {0, 1})),
             sinGrupo(materia(u"Huérfana", u"1º A", 2, 1, 2, 2, kIndiferente, {0, 1})),
             materia(u"Tutoría", u"1º A", 3, 1, 0, 1, kIndiferente, {0}),
             materia(u"Taller", u"1º A", 3, 2, -3, 1, kIndiferente, {0}),
             conUnidad(materia(u"Lengua", u"1º A", 4, 1, 1, 1, kIndiferente, {1}), 0, kUbicada)}},
        // Teacher number -1 in two groups is one teacher for the rules, as for the heuristic.
        CasoPosible{"DocenteSinNumero",
                    {materia(u"Arte", u"1º A", -1, 1, 1, 1, kIndiferente, {0, 1}),
                     materia(u"Arte", u"1º B", -1, 2, 1, 1, kIndiferente, {0})}}),
    [](const testing::TestParamInfo<CasoPosible>& prueba) {
        // Uses the case's own name, so a failure report names the school rather than an index.
        return std::string(prueba.param.nombre);
    });

struct CasoImposible {
    const char* nombre;
    std::vector<Asignatura> asignaturas;
    Motivo::Tipo tipo;
    // Compared against the first reason's records as a whole vector, so both order and count must
    // match.
    std::vector<std::int32_t> registros; // the records the first reason names
    const char* frase;                   // a sentence of the explanation
};

class EscuelaImposible : public testing::TestWithParam<CasoImposible> {};

// For a school with no timetable, checks four things about the first reason: its kind, the records
// it names, one sentence inside the explanation, and the fixed heading the explanation must start
// with.
TEST_P(EscuelaImposible, ElPrimerMotivoNombraLasAsignaturasJustas) {
    const CasoImposible& caso = GetParam();
    const Resultado r = buscar(cuatroDocentes(), caso.asignaturas);
    ASSERT_EQ(r.veredicto, Veredicto::imposible);
    ASSERT_FALSE(r.motivos.empty());
    EXPECT_EQ(r.motivos.front().tipo, caso.tipo);
    EXPECT_EQ(r.motivos.front().registros, caso.registros);
    EXPECT_NE(r.explicacion.find(caso.frase), std::string::npos) << r.explicacion;
    // An rfind starting at position 0 can only match at the very beginning, so this checks that
    // the explanation starts with the heading.
    EXPECT_EQ(
        r.explicacion.rfind("No existe ningún horario que cumpla todas las condiciones:\n", 0), 0u)
        << r.explicacion;
}

// Worked numbers. MasHorasQueCasillas asks for 5 hours with 3 slots. CapacidadDiaria allows 1 hour
// a day on two days ({0,1} and {9,10}), so only 2 of its 3 hours fit. GrupoLleno needs 3+2=5
// hours, but its slots together cover only {0,1,2}. DocenteLleno gives Ana 3+3=6 hours in slots
// {0..3}, so Lengua (records 2) is left out of the reason. In DosDeUnGrupo the group total, 8
// hours in 8 slots, passes; only the two subjects sharing five slots fail, with 6 hours.
// BloquesQueNoCaben passes every count (4 hours in 4 slots) and fails only on contiguity, so its
// reason is a set of records.
INSTANTIATE_TEST_SUITE_P(
    Casos, EscuelaImposible,
    testing::Values(
        CasoImposible{"MasHorasQueCasillas",
                      {materia(u"Matemática", u"1º A", 1, 1, 5, 5, kIndiferente, {0, 1, 2})},
                      Motivo::Tipo::materia,
                      {0},
                      "Matemática, grupo 1º A, García López, Ana: tiene 5 horas semanales y solo "
                      "3 horas disponibles."},
        CasoImposible{"CapacidadDiaria",
                      {materia(u"Lengua", u"1º A", 2, 1, 3, 1, kIndiferente, {0, 1, 9, 10})},
                      Motivo::Tipo::materia,
                      {0},
                      "Lengua, grupo 1º A, Pérez Ruiz, José: tiene 3 horas semanales, pero con "
                      "un máximo de 1 hora por día solo caben 2 en sus horas disponibles."},
        CasoImposible{"GrupoLleno",
                      {materia(u"Matemática", u"1º A", 1, 1, 3, 3, kIndiferente, {0, 1, 2}),
                       materia(u"Lengua", u"1º A", 2, 1, 2, 2, kIndiferente, {0, 1, 2})},
                      Motivo::Tipo::grupo,
                      {0, 1},
                      "Grupo 1º A: tiene 5 horas de clase a la semana y solo 3 horas en las que "
                      "puede darse alguna de sus asignaturas:"},
        CasoImposible{"DocenteLleno",
                      {materia(u"Matemática", u"1º A", 1, 1, 3, 3, kIndiferente, {0, 1, 2, 3}),
                       materia(u"Matemática", u"1º B", 1, 2, 3, 3, kIndiferente, {0, 1, 2, 3}),
                       materia(u"Lengua", u"1º B", 2, 1, 1, 1, kIndiferente, {9, 10})},
                      Motivo::Tipo::docente,
                      {0, 1},
                      "Docente García López, Ana: tiene 6 horas de clase a la semana y solo 4 "
                      "horas en las que puede dar alguna de sus asignaturas:"},
        // Two of the group's subjects compete for five slots; the third has its own.
        CasoImposible{"DosDeUnGrupo",
                      {materia(u"Física", u"2º A", 1, 1, 3, 3, kIndiferente, {0, 1, 2, 3, 4}),
                       materia(u"Química", u"2º A", 2, 1, 3, 3, kIndiferente, {0, 1, 2, 3, 4}),
                       materia(u"Dibujo", u"2º A", 3, 1, 2, 2, kIndiferente, {9, 10, 11})},
                      Motivo::Tipo::grupo,
                      {0, 1},
                      "Grupo 2º A: estas asignaturas suman 6 horas, pero entre todas solo caben "
                      "5 en sus horas disponibles y con sus máximos diarios:"},
        // Química takes 2ª-3ª, which leaves Física no two hours in a row: the counts pass.
        CasoImposible{"BloquesQueNoCaben",
                      {materia(u"Física", u"3º A", 1, 1, 2, 2, kImperativa, {0, 1, 2, 3}),
                       materia(u"Química", u"3º A", 2, 1, 2, 2, kImperativa, {1, 2})},
                      Motivo::Tipo::conjunto,
                      {0, 1},
                      "Compiten por las horas del grupo 3º A (4 horas en 4 horas disponibles)."},
        CasoImposible{"Cadena",
                      escuelaCadena().asignaturas,
                      Motivo::Tipo::conjunto,
                      {0, 1, 2, 3},
                      "Estas asignaturas no caben juntas en el horario (sin cualquiera de ellas, "
                      "las demás sí caben):\n"
                      "    Matemática, grupo 1º A, García López, Ana: 1 hora\n"
                      "    Lengua, grupo 1º A, Pérez Ruiz, José: 1 hora\n"
                      "    Lengua, grupo 1º B, Pérez Ruiz, José: 1 hora\n"
                      "    Inglés, grupo 1º B, Martín Sanz, Lucía: 1 hora\n"}),
    [](const testing::TestParamInfo<CasoImposible>& prueba) {
        // Same naming rule as the possible schools.
        return std::string(prueba.param.nombre);
    });

// The chain school's only reason must be marked minimal. The explanation must state that the rest
// fits, and it must not name subjects outside the chain, such as Historia or Música.
TEST(BusquedaCompleta, LaCadenaEsElUnicoMotivoYLoDemasCabe) {
    const banco::Escuela e = escuelaCadena();
    const Resultado r = buscar(e.profesores, e.asignaturas);
    ASSERT_EQ(r.motivos.size(), 1u);
    EXPECT_TRUE(r.motivos.front().minimo);
    EXPECT_NE(r.explicacion.find("Las demás asignaturas sí caben en un horario."),
              std::string::npos)
        << r.explicacion;
    EXPECT_EQ(r.explicacion.find("Historia"), std::string::npos) << r.explicacion;
    EXPECT_EQ(r.explicacion.find("Música"), std::string::npos) << r.explicacion;
}

// A single record with zero hours gives nothing to place. The verdict then depends only on whether
// its group has any available slot.
TEST(BusquedaCompleta, SinHorasQueUbicarTerminaSinHorarioSiNingunGrupoTieneCasillas) {
    // As for the heuristic: nothing to place and no free slot to start from is no timetable;
    // with a free slot the empty timetable is one.
    const Resultado sinCasillas =
        buscar(cuatroDocentes(), {materia(u"Tutoría", u"1º A", 1, 1, 0, 1, kIndiferente, {})});
    EXPECT_EQ(sinCasillas.veredicto, Veredicto::imposible);
    EXPECT_NE(sinCasillas.explicacion.find("No hay nada que ubicar"), std::string::npos);

    const Resultado conCasilla =
        buscar(cuatroDocentes(), {materia(u"Tutoría", u"1º A", 1, 1, 0, 1, kIndiferente, {4})});
    ASSERT_EQ(conCasilla.veredicto, Veredicto::horario);
    // One group means one row, so a timetable with nothing placed is kCasillas cells, all
    // kCeldaVacia.
    EXPECT_EQ(conCasilla.grilla, std::vector<std::int32_t>(kCasillas, kCeldaVacia));
}

// The values cover the extremes: INT_MAX hours or daily maximum, a negative or zero daily maximum,
// record numbers -3 and 500, contiguity 7 and -1, and teacher INT_MIN.
TEST(BusquedaCompleta, ValoresQueElEditorNuncaEscribeTerminanSinColgarse) {
    // Each record alone and all of them together: the search ends with a verdict, and any
    // timetable it gives satisfies the rules.
    std::vector<Asignatura> todas = {
        materia(u"A", u"1º A", 1, 1, INT_MAX, 2, kIndiferente, {0, 1, 2}),
        materia(u"B", u"1º B", 1, 2, 3, INT_MAX, kImperativa, {0, 1, 2, 9}),
        materia(u"C", u"1º C", 2, 1, 2, -5, kDeseable, {0, 1}),
        materia(u"D", u"1º D", 2, 2, 2, 0, kIndiferente, {0, 1}),
        materia(u"E", u"1º E", 3, -3, 2, 2, 7, {0, 1, 2}),
        materia(u"F", u"1º F", 3, 500, 1, 1, -1, {5}),
        materia(u"G", u"1º G", INT_MIN, 1, 1, 1, kIndiferente, {6}),
    };
    // These overwrite the stored available-hour counts after construction, so the counts no longer
    // agree with the slots each record actually lists.
    todas[1].horasDisponibles = -40;
    todas[4].horasDisponibles = INT_MAX;
    // Seven single-record cases, followed by one case with all seven records together, which gives
    // cases 0 to 7.
    std::vector<std::vector<Asignatura>> casos;
    for (const Asignatura& a : todas) {
        casos.push_back({a});
    }
    casos.push_back(todas);
    for (std::size_t k = 0; k < casos.size(); ++k) {
        // Adds the case index to any failure message, since all eight cases run inside one test.
        SCOPED_TRACE("caso " + std::to_string(k));
        const Resultado r = buscar(cuatroDocentes(), casos[k]);
        // The search must decide: a timetable or none, never undecided, stopped or pending.
        EXPECT_TRUE(r.veredicto == Veredicto::horario || r.veredicto == Veredicto::imposible);
        if (r.veredicto == Veredicto::horario) {
            EXPECT_EQ(ValidadorHorario(casos[k]).revisar(r.grilla), std::vector<std::string>{});
        } else {
            // A "no timetable" verdict must always come with a reason the user can read.
            EXPECT_FALSE(r.explicacion.empty());
        }
    }
}

TEST(BusquedaCompleta, UnaEscuelaDemasiadoGrandeParaLaMemoriaSeRechazaNombrandoSuTamano) {
    motor::LimitesCompleta limites;
    // A memory limit of 1 MiB (2^20 bytes). Per the expected message the search needs about 16
    // MiB, so it refuses without searching.
    limites.memoria = std::size_t{1} << 20;
    const EscuelaTexto escuela =
        leerEscuelaTexto(TAVISCO_TEST_DATA "/complete/habitual_sin_horario.txt");
    const Resultado r = buscar(escuela.profesores, escuela.asignaturas, limites);
    EXPECT_EQ(r.veredicto, Veredicto::indeciso);
    // Refusing leaves no grid at all, rather than an empty one.
    EXPECT_TRUE(r.grilla.empty());
    EXPECT_EQ(r.explicacion,
              "La escuela es demasiado grande para buscar su horario en este equipo: con 5 "
              "grupos, 7 docentes, 15 asignaturas y 47 horas semanales, la búsqueda necesitaría "
              "unos 16 MiB de memoria, y el límite es de 1 MiB. Cierre otros programas para "
              "dejarle más memoria, o reparta la escuela en partes que no compartan docentes "
              "(cada una en su propio proyecto o turno) y genere cada parte por separado.\n");
}

// Two parts that share no group and no teacher: the chain of escuelaCadena (records 0 to 3, no
// timetable) and 2º A with Carlos, which fits. The chain is the smaller part, searched first.
std::vector<Asignatura> dosPartes(bool conCadena) {
    // With the chain, the first four records are escuelaCadena's records 0 to 3. Without it, two
    // records of 1º A that fit together. In both cases the 2º A records come next, as records 4
    // and 5.
    std::vector<Asignatura> a;
    if (conCadena) {
        const auto cadena = escuelaCadena().asignaturas;
        a.assign(cadena.begin(), cadena.begin() + 4);
    } else {
        a = {materia(u"Matemática", u"1º A", 1, 1, 2, 1, kIndiferente, {0, 1, 9, 10}),
             materia(u"Lengua", u"1º A", 2, 1, 2, 2, kImperativa, {0, 1, 2, 9, 10})};
    }
    // Historia (3 hours) and Plástica (2 hours) share teacher 4 and eight slots: 5 hours in 8
    // slots, so this part always fits.
    a.push_back(materia(u"Historia", u"2º A", 4, 1, 3, 3, kIndiferente, {0, 1, 2, 3, 4, 5, 6, 7}));
    a.push_back(materia(u"Plástica", u"2º A", 4, 2, 2, 2, kDeseable, {0, 1, 2, 3, 4, 5, 6, 7}));
    return a;
}

TEST(BusquedaCompleta, LasPartesIndependientesSeBuscanCadaUnaPorSuLado) {
    const auto asignaturas = dosPartes(false);
    const Resultado r = buscar(cuatroDocentes(), asignaturas);
    ASSERT_EQ(r.veredicto, Veredicto::horario);
    // No group and no teacher links 1º A with 2º A, so the search counts two independent parts.
    EXPECT_EQ(r.medidas.partes, 2u);
    EXPECT_EQ(ValidadorHorario(asignaturas).revisar(r.grilla), std::vector<std::string>{});
}

// The chain part has no timetable. The only reason must be exactly records 0 to 3, and nothing may
// be said about 2º A.
TEST(BusquedaCompleta, UnaParteSinHorarioEsElMotivoYNadaSeDiceDeLasDemas) {
    const Resultado r = buscar(cuatroDocentes(), dosPartes(true));
    ASSERT_EQ(r.veredicto, Veredicto::imposible);
    EXPECT_EQ(r.medidas.partes, 2u);
    ASSERT_EQ(r.motivos.size(), 1u);
    EXPECT_EQ(r.motivos.front().registros, (std::vector<std::int32_t>{0, 1, 2, 3}));
    // The other part was never searched: nothing is claimed about it.
    EXPECT_EQ(r.explicacion.find("Las demás asignaturas"), std::string::npos) << r.explicacion;
    EXPECT_EQ(r.explicacion.find("Historia"), std::string::npos) << r.explicacion;
}

struct CasoFijadas {
    const char* nombre;
    std::vector<motor::ClaseFijada> fijadas;
    Veredicto veredicto;
    // Left empty for cases that expect a timetable, since the phrase is only looked up when there
    // is none.
    const char* frase; // of the explanation, when there is no timetable
};

class ClasesFijadas : public testing::TestWithParam<CasoFijadas> {};

// Física (record 0) and Química (record 1) share 1º A's first three Monday hours; Dibujo
// (record 2) is another teacher's subject of 1º B on the same hours.
std::vector<Asignatura> escuelaParaFijar() {
    // Worked numbers: 1º A needs Física 2 + Química 1 = 3 hours in 3 Monday slots, and Ana needs
    // Física 2 + Dibujo 1 = 3 hours in the same 3 slots. Both the group and Ana are therefore
    // full, and every pin narrows the choices.
    return {materia(u"Física", u"1º A", 1, 1, 2, 2, kIndiferente, {lun(0), lun(1), lun(2)}),
            materia(u"Química", u"1º A", 2, 1, 1, 1, kIndiferente, {lun(0), lun(1), lun(2)}),
            materia(u"Dibujo", u"1º B", 1, 2, 1, 1, kIndiferente, {lun(0), lun(1), lun(2)})};
}

// Checks that pinned classes are kept in the timetable, or that the explanation names the pin that
// cannot be kept.
TEST_P(ClasesFijadas, SeRespetanONombranLaQueNoCabe) {
    const CasoFijadas& caso = GetParam();
    const auto asignaturas = escuelaParaFijar();
    motor::CondicionesCompleta condiciones;
    condiciones.fijadas = caso.fijadas;
    const Resultado r = buscar(cuatroDocentes(), asignaturas, {}, condiciones);
    ASSERT_EQ(r.veredicto, caso.veredicto) << r.explicacion;
    if (r.veredicto == Veredicto::horario) {
        EXPECT_EQ(ValidadorHorario(asignaturas).revisar(r.grilla), std::vector<std::string>{});
        // listarClaves returns the group keys in the order of the grid rows. The lower_bound
        // lookup requires that order to be sorted.
        const auto claves = listarClaves(asignaturas);
        for (const motor::ClaseFijada& f : caso.fijadas) {
            // Row index of the pinned record's group, taken as its position among the sorted keys.
            const auto fila = static_cast<std::size_t>(
                std::lower_bound(claves.begin(), claves.end(),
                                 asignaturas[static_cast<std::size_t>(f.registro)].claveGrupo) -
                claves.begin());
            // The cell at row × kCasillas + slot must hold the pinned record's number.
            EXPECT_EQ(r.grilla[fila * kCasillas + static_cast<std::size_t>(f.casilla)], f.registro);
        }
    } else {
        EXPECT_NE(r.explicacion.find(caso.frase), std::string::npos) << r.explicacion;
    }
}

// Traces. DosDeAna pins Física at lun(0) and Dibujo at lun(1), so Ana's free hour lun(2) must take
// Física's second hour, and Química gets lun(1). QuimicaEnLaTercera leaves lun(0) and lun(1) to
// Física. Record 7 does not exist among the three records. Slot 60 lies outside the week.
// DosClasesDeAnaALaVez is valid pin by pin, but both pins put Ana in the same hour.
INSTANTIATE_TEST_SUITE_P(
    Casos, ClasesFijadas,
    testing::Values(
        CasoFijadas{"QuimicaEnLaTercera", {{1, lun(2)}}, Veredicto::horario, ""},
        CasoFijadas{"DosDeAna", {{0, lun(0)}, {2, lun(1)}}, Veredicto::horario, ""},
        CasoFijadas{"HoraNoDisponible",
                    {{0, mar(0)}},
                    Veredicto::imposible,
                    "La clase fijada de Física, grupo 1º A, García López, Ana el Martes a 1ª hora "
                    "no puede ir ahí"},
        CasoFijadas{"RegistroQueNoEsUnaAsignatura",
                    {{7, lun(0)}},
                    Veredicto::imposible,
                    "La clase fijada del registro 7 el Lunes a 1ª hora no puede ir ahí"},
        CasoFijadas{"CasillaFueraDeLaSemana",
                    {{0, 60}},
                    Veredicto::imposible,
                    "fuera de la semana no puede ir ahí"},
        // Ana cannot teach 1º A and 1º B at once.
        CasoFijadas{"DosClasesDeAnaALaVez",
                    {{0, lun(0)}, {2, lun(0)}},
                    Veredicto::imposible,
                    "No existe ningún horario"}),
    [](const testing::TestParamInfo<CasoFijadas>& prueba) {
        // Same naming rule as the other parameterised suites.
        return std::string(prueba.param.nombre);
    });

TEST(BusquedaCompleta, ConUnTopeDeCambiosSeApartaPocoDelHorarioDePartida) {
    const EscuelaTexto escuela =
        leerEscuelaTexto(TAVISCO_TEST_DATA "/complete/habitual_sin_horario.txt");
    // The reference timetable: the first search of the same school, with no conditions.
    const Resultado partida = buscar(escuela.profesores, escuela.asignaturas);
    ASSERT_EQ(partida.veredicto, Veredicto::horario);
    // One class moved to an hour where it was not: with no change allowed there is no
    // timetable; with room for a few, the new one keeps the rest of the reference.
    motor::ClaseFijada movida{-1, 0};
    // Scans the cells in order. The first cell holding a class gives the record to move.
    for (std::size_t c = 0; c < partida.grilla.size() && movida.registro < 0; ++c) {
        const std::int32_t r = partida.grilla[c];
        if (r < 0) {
            continue;
        }
        for (int s = 0; s < kCasillas; ++s) {
            // c - c % kCasillas is the first cell of c's row, so celda walks the same group's row
            // one slot at a time.
            const std::size_t celda = c - c % kCasillas + static_cast<std::size_t>(s);
            // The target must be a slot where the record is available and that does not already
            // hold it in the reference, so the pin forces a departure from the reference.
            if (escuela.asignaturas[static_cast<std::size_t>(r)].disponible[s] == kLibre &&
                partida.grilla[celda] != r) {
                movida = {r, s};
                break;
            }
        }
    }
    // The school must offer at least one such move; otherwise the test has nothing to check.
    ASSERT_GE(movida.registro, 0);
    // A cap of 0 must fail, because the pin itself breaks the reference. A cap of 6 must succeed
    // within the cap.
    for (const int tope : {0, 6}) {
        SCOPED_TRACE("tope " + std::to_string(tope));
        motor::CondicionesCompleta condiciones;
        condiciones.fijadas = {movida};
        condiciones.referencia = partida.grilla;
        condiciones.maxCambios = tope;
        const Resultado r = buscar(escuela.profesores, escuela.asignaturas, {}, condiciones);
        if (tope == 0) {
            EXPECT_EQ(r.veredicto, Veredicto::imposible);
            continue;
        }
        ASSERT_EQ(r.veredicto, Veredicto::horario);
        EXPECT_EQ(ValidadorHorario(escuela.asignaturas).revisar(r.grilla),
                  std::vector<std::string>{});
        int cambios = 0;
        for (std::size_t c = 0; c < r.grilla.size(); ++c) {
            // Counts only the cells that held a class in the reference and now hold something
            // else, mirroring the cap being checked.
            cambios += partida.grilla[c] >= 0 && r.grilla[c] != partida.grilla[c] ? 1 : 0;
        }
        EXPECT_GE(cambios, 1);
        EXPECT_LE(cambios, tope);
    }
}

TEST(BusquedaCompleta, SinTiempoParaDecidirLoDice) {
    motor::LimitesCompleta limites;
    // A time limit of zero leaves no time to decide, so the verdict is undecided and the
    // explanation is the fixed sentence below.
    limites.tiempo = std::chrono::milliseconds(0);
    const EscuelaTexto escuela =
        leerEscuelaTexto(TAVISCO_TEST_DATA "/complete/habitual_sin_horario.txt");
    const Resultado r = buscar(escuela.profesores, escuela.asignaturas, limites);
    EXPECT_EQ(r.veredicto, Veredicto::indeciso);
    EXPECT_EQ(r.explicacion, "No se pudo decidir en menos de un segundo si existe un horario para "
                             "estos datos: la búsqueda terminó sin resultado.\n");
}

TEST(BusquedaCompleta, DetenidaAntesDeEmpezarNoDecideNada) {
    const EscuelaTexto escuela =
        leerEscuelaTexto(TAVISCO_TEST_DATA "/complete/habitual_sin_horario.txt");
    motor::Coordinacion coordinacion;
    // The stop flag is set before ejecutar is called. The search still finishes, with the verdict
    // "stopped" and no explanation.
    coordinacion.detenerCompleta = true;
    // Built with the default limits and conditions, since only the stop flag matters here.
    BusquedaCompleta completa(escuela.profesores, escuela.asignaturas, coordinacion);
    completa.ejecutar();
    EXPECT_EQ(completa.veredicto(), Veredicto::detenida);
    EXPECT_TRUE(completa.explicacion().empty());
    EXPECT_TRUE(completa.terminada());
}

} // namespace
} // namespace tavisco::pruebas
