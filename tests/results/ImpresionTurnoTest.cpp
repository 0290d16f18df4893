// The tables of the printed pages, checked before anything is drawn: pages per command and range,
// their order, headings and cell texts, the blank sheet, and the job titles.

#include "editor/results/ImpresionTurno.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/EscuelaMinima.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tavisco::results {
namespace {

namespace fs = std::filesystem;
using Alcance = ImpresionTurno::Alcance;
using pruebas::CarpetaPrueba;
using pruebas::EscuelaMinima;

class ImpresionTurnoTest : public ::testing::Test {
protected:
    CarpetaPrueba carpeta_{fs::path(TAVISCO_BINARY_DIR) / "prueba-impresion"};
    std::string datos_ = carpeta_.ruta().string() + "/";
    TurnoConsultado turno_{datos_};
    // Built before SetUp loads the shift, so the tables reflect the shift as loaded when each
    // command is called.
    ImpresionTurno impresion_{turno_};

    void SetUp() override {
        // Every test here uses shift 2, which is why headings and titles say Tarde.
        EscuelaMinima::escribir(datos_, 2);
        ASSERT_EQ(turno_.cargar(2), TurnoConsultado::Carga::completa);
    }
};

// Keeps the first heading of each sheet, so a comparison checks both the count and the order of
// pages.
std::vector<std::u16string> encabezados(const std::vector<HojaImpresion>& hojas) {
    std::vector<std::u16string> r;
    for (const HojaImpresion& h : hojas) {
        r.push_back(h.encabezado1);
    }
    return r;
}

TEST_F(ImpresionTurnoTest, PagesPerCommandAndRange) {
    const std::vector<std::u16string> lista = turno_.etiquetasProfesores();
    struct Caso {
        const char* nombre;
        std::vector<HojaImpresion> hojas;
        std::vector<std::u16string> esperados;
    };
    const Caso casos[] = {
        {"all teachers, in the list's order",
         impresion_.profesores(Alcance::todo, lista, u"Sanz, Eva"),
         {u"Luis Gómez", u"Ana Pérez", u"Eva Sanz"}},
        {"the selected teacher only, wherever it is in the list",
         impresion_.profesores(Alcance::seleccion, lista, u"Pérez, Ana"),
         {u"Ana Pérez"}},
        {"a selection that names nobody",
         impresion_.profesores(Alcance::seleccion, lista, u""),
         {}},
        {"an empty list", impresion_.profesores(Alcance::todo, {}, u""), {}},
        {"the selected group, found through its key",
         impresion_.grupos(Alcance::seleccion, u"C"),
         {u"C"}},
        {"the blank sheet", ImpresionTurno::fichaEnBlanco(), {u" "}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        EXPECT_EQ(encabezados(caso.hojas), caso.esperados);
    }
}

TEST_F(ImpresionTurnoTest, AllGroupsFollowTheKeyOrderIncludingRowsWithoutClasses) {
    // Places each of the five groups at the row its key gives, which is the expected page order.
    std::vector<std::u16string> porClave(5);
    for (const std::u16string grupo : {u"1° A", u"2° B", u"b", u"C", u"Z"}) {
        porClave[EscuelaMinima::fila(grupo)] = grupo;
    }
    EXPECT_EQ(encabezados(impresion_.grupos(Alcance::todo, u"1° A")), porClave);
    // The fixture is only useful while the key order is not the list's order.
    EXPECT_NE(porClave, turno_.nombresGrupos());
}

TEST_F(ImpresionTurnoTest, TablesHoldNamesHoursDaysAndCells) {
    const auto ana = impresion_.profesores(Alcance::seleccion, {}, u"Pérez, Ana");
    ASSERT_EQ(ana.size(), 1u);
    const HojaImpresion& hoja = ana[0];
    EXPECT_EQ(hoja.encabezado2, u"Turno Tarde");
    EXPECT_TRUE(hoja.conFecha());
    // columnas[day][hour]: column 0 holds the hour labels 1ª to 9ª, and row 0 holds the day names
    // from Lunes (column 1) to Sábado (column 6). Empty cells hold " ", not "".
    EXPECT_EQ(hoja.columnas[0][0], u" ");
    EXPECT_EQ(hoja.columnas[0][1], u"1ª");
    EXPECT_EQ(hoja.columnas[0][9], u"9ª");
    EXPECT_EQ(hoja.columnas[3][0], u"Miércoles");
    EXPECT_EQ(hoja.columnas[6][0], u"Sábado");
    // A teacher's cell is subject plus group; a group's cell, as below, is the subject alone.
    EXPECT_EQ(hoja.columnas[1][1], u"Matemática 1° A"); // Monday 1st
    EXPECT_EQ(hoja.columnas[1][2], u"Historia 2° B");   // Monday 2nd
    EXPECT_EQ(hoja.columnas[2][2], u"Matemática 1° A"); // Tuesday 2nd
    EXPECT_EQ(hoja.columnas[2][1], u" ");

    const auto grupo = impresion_.grupos(Alcance::seleccion, u"2° B");
    ASSERT_EQ(grupo.size(), 1u);
    EXPECT_EQ(grupo[0].columnas[1][1], u"Física");
    EXPECT_EQ(grupo[0].columnas[1][2], u"Historia");
    EXPECT_EQ(grupo[0].columnas[6][9], u" ");

    // A teacher without classes gets an empty week; the blank sheet has no date line.
    const auto eva = impresion_.profesores(Alcance::seleccion, {}, u"Sanz, Eva");
    ASSERT_EQ(eva.size(), 1u);
    // Starts at 1 to skip the heading row and column.
    for (int d = 1; d < HojaImpresion::kColumnas; ++d) {
        for (int h = 1; h < HojaImpresion::kFilas; ++h) {
            EXPECT_EQ(eva[0].columnas[static_cast<std::size_t>(d)][static_cast<std::size_t>(h)],
                      u" ");
        }
    }
    const HojaImpresion blanco = ImpresionTurno::fichaEnBlanco().front();
    // The blank sheet has no date and a blank second heading, but keeps the day names.
    EXPECT_FALSE(blanco.conFecha());
    EXPECT_EQ(blanco.encabezado2, u" ");
    EXPECT_EQ(blanco.columnas[1][0], u"Lunes");
    EXPECT_EQ(blanco.columnas[1][1], u" ");
}

TEST_F(ImpresionTurnoTest, JobTitles) {
    EXPECT_EQ(impresion_.tituloProfesores(), u"Profesores - Turno Tarde");
    EXPECT_EQ(impresion_.tituloGrupos(), u"Grupos - Turno Tarde");
    EXPECT_EQ(ImpresionTurno::tituloFicha(), u"Ficha en blanco");
}

} // namespace
} // namespace tavisco::results
