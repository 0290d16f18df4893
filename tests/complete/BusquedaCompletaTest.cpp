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

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tavisco::pruebas {
namespace {

using motor::BusquedaCompleta;
using Motivo = BusquedaCompleta::Motivo;
using Veredicto = BusquedaCompleta::Veredicto;

struct Resultado {
    Veredicto veredicto = Veredicto::pendiente;
    std::vector<std::int32_t> grilla;
    std::string explicacion;
    std::vector<Motivo> motivos;
};

Resultado buscar(const std::vector<Profesor>& profesores,
                 const std::vector<Asignatura>& asignaturas, motor::LimitesCompleta limites = {}) {
    motor::Coordinacion coordinacion;
    BusquedaCompleta completa(profesores, asignaturas, coordinacion, limites);
    completa.ejecutar();
    EXPECT_TRUE(completa.terminada());
    return {completa.veredicto(), completa.grilla(), completa.explicacion(), completa.motivos()};
}

Asignatura materia(std::u16string_view nombre, std::u16string_view grupo, int profesor, int numero,
                   int horas, int maxDiaria, int contiguidad, std::initializer_list<int> casillas) {
    return materiaPrueba(nombre, grupo, profesor, numero, horas, maxDiaria, contiguidad, casillas);
}

TEST(BusquedaCompleta, HallaElHorarioQueLaBusquedaHabitualNoEncuentra) {
    const EscuelaTexto escuela =
        leerEscuelaTexto(TAVISCO_TEST_DATA "/complete/habitual_sin_horario.txt");
    {
        // What makes the school worth keeping: both variants of the heuristic end without one.
        CarpetaPrueba carpeta(TAVISCO_BINARY_DIR "/pruebas-completa");
        for (std::uint32_t variante : {0u, 1u}) {
            motor::Coordinacion coordinacion;
            motor::Amasadora sola(1, escuela.profesores, escuela.asignaturas, variante,
                                  coordinacion);
            EXPECT_FALSE(sola.ordenar()) << "variante " << variante;
        }
    }
    const Resultado r = buscar(escuela.profesores, escuela.asignaturas);
    ASSERT_EQ(r.veredicto, Veredicto::horario);
    EXPECT_EQ(ValidadorHorario(escuela.asignaturas).revisar(r.grilla), std::vector<std::string>{});
    EXPECT_TRUE(r.explicacion.empty());
}

struct CasoPosible {
    const char* nombre;
    std::vector<Asignatura> asignaturas;
};

class EscuelaPosible : public testing::TestWithParam<CasoPosible> {};

TEST_P(EscuelaPosible, ElHorarioCumpleLasReglas) {
    const auto& asignaturas = GetParam().asignaturas;
    const Resultado r = buscar(cuatroDocentes(), asignaturas);
    ASSERT_EQ(r.veredicto, Veredicto::horario);
    EXPECT_EQ(r.grilla.size(), listarClaves(asignaturas).size() * kCasillas);
    EXPECT_EQ(ValidadorHorario(asignaturas).revisar(r.grilla), std::vector<std::string>{});
}

Asignatura conUnidad(Asignatura a, int casilla, char16_t unidad) {
    a.disponible[casilla] = unidad;
    return a;
}

Asignatura sinNumero(Asignatura a) {
    a.numero = 0;
    return a;
}

Asignatura sinGrupo(Asignatura a) {
    a.claveGrupo = 0;
    return a;
}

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
        return std::string(prueba.param.nombre);
    });

struct CasoImposible {
    const char* nombre;
    std::vector<Asignatura> asignaturas;
    Motivo::Tipo tipo;
    std::vector<std::int32_t> registros; // the records the first reason names
    const char* frase;                   // a sentence of the explanation
};

class EscuelaImposible : public testing::TestWithParam<CasoImposible> {};

TEST_P(EscuelaImposible, ElPrimerMotivoNombraLasAsignaturasJustas) {
    const CasoImposible& caso = GetParam();
    const Resultado r = buscar(cuatroDocentes(), caso.asignaturas);
    ASSERT_EQ(r.veredicto, Veredicto::imposible);
    ASSERT_FALSE(r.motivos.empty());
    EXPECT_EQ(r.motivos.front().tipo, caso.tipo);
    EXPECT_EQ(r.motivos.front().registros, caso.registros);
    EXPECT_NE(r.explicacion.find(caso.frase), std::string::npos) << r.explicacion;
    EXPECT_EQ(
        r.explicacion.rfind("No existe ningún horario que cumpla todas las condiciones:\n", 0), 0u)
        << r.explicacion;
}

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
        return std::string(prueba.param.nombre);
    });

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
    EXPECT_EQ(conCasilla.grilla, std::vector<std::int32_t>(kCasillas, kCeldaVacia));
}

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
    todas[1].horasDisponibles = -40;
    todas[4].horasDisponibles = INT_MAX;
    std::vector<std::vector<Asignatura>> casos;
    for (const Asignatura& a : todas) {
        casos.push_back({a});
    }
    casos.push_back(todas);
    for (std::size_t k = 0; k < casos.size(); ++k) {
        SCOPED_TRACE("caso " + std::to_string(k));
        const Resultado r = buscar(cuatroDocentes(), casos[k]);
        EXPECT_TRUE(r.veredicto == Veredicto::horario || r.veredicto == Veredicto::imposible);
        if (r.veredicto == Veredicto::horario) {
            EXPECT_EQ(ValidadorHorario(casos[k]).revisar(r.grilla), std::vector<std::string>{});
        } else {
            EXPECT_FALSE(r.explicacion.empty());
        }
    }
}

TEST(BusquedaCompleta, UnaFormulaMayorQueLaPermitidaNoSeConstruye) {
    motor::LimitesCompleta limites;
    limites.literales = 200;
    const EscuelaTexto escuela =
        leerEscuelaTexto(TAVISCO_TEST_DATA "/complete/habitual_sin_horario.txt");
    const Resultado r = buscar(escuela.profesores, escuela.asignaturas, limites);
    EXPECT_EQ(r.veredicto, Veredicto::indeciso);
    EXPECT_NE(r.explicacion.find("necesitaba más memoria de la que se le permite"),
              std::string::npos)
        << r.explicacion;
}

TEST(BusquedaCompleta, SinTiempoParaDecidirLoDice) {
    motor::LimitesCompleta limites;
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
    coordinacion.detenerCompleta = true;
    BusquedaCompleta completa(escuela.profesores, escuela.asignaturas, coordinacion);
    completa.ejecutar();
    EXPECT_EQ(completa.veredicto(), Veredicto::detenida);
    EXPECT_TRUE(completa.explicacion().empty());
    EXPECT_TRUE(completa.terminada());
}

} // namespace
} // namespace tavisco::pruebas
