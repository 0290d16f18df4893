// The data summary's text: the figures counted (free teachers, orphan subjects, teachers without
// subjects), the ordinal order, the alignment in UTF-16 units, the field of 2, the wrap-around of
// damaged hours; its title; and the bytes saved from it.

#include "editor/results/ResumenDatos.h"
#include "model/Codificacion.h"
#include "tests/support/RegistrosPrueba.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace tavisco::results {
namespace {

using pruebas::materiaPrueba;
using pruebas::profesorPrueba;

Asignatura materia(std::u16string_view grupo, int profesor, int horas) {
    return materiaPrueba(u"Materia", grupo, profesor, 1, horas, 1, 0, {0});
}

// The three headings of a summary with total `total`, then the group rows, the teacher heading
// and the teacher rows (each row given without its CR LF).
std::string resumen(const std::string& total, const std::vector<std::string>& grupos,
                    const std::vector<std::string>& profesores) {
    const std::string raya = "---------------------------------\r\n";
    std::string texto = raya + "HORAS SEMANALES DEL TURNO = " + total + "\r\n" + raya + "\r\n" +
                        raya + "HORAS SEMANALES DE LOS GRUPOS\r\n" + raya + "\r\n";
    for (const std::string& g : grupos) {
        texto += g + "\r\n";
    }
    texto += "\r\n" + raya + "HORAS SEMANALES DE LOS PROFESORES\r\n" + raya + "\r\n";
    for (const std::string& p : profesores) {
        texto += p + "\r\n";
    }
    return texto;
}

struct CasoResumen {
    const char* nombre;
    std::vector<Profesor> profesores;
    std::vector<Asignatura> asignaturas;
    std::string esperado;
};

void PrintTo(const CasoResumen& caso, std::ostream* salida) {
    *salida << caso.nombre;
}

class TextoDelResumen : public testing::TestWithParam<CasoResumen> {};

TEST_P(TextoDelResumen, DaElTextoExacto) {
    const std::u16string texto = ResumenDatos::texto(GetParam().profesores, GetParam().asignaturas);
    EXPECT_EQ(aUtf8(texto), GetParam().esperado);
    // What "Guardar" writes, and tavisco-cli prints, is that very text.
    EXPECT_EQ(ResumenDatos::bytesGuardados(ResumenDatos::lineas(texto)), GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TextoDelResumen,
    testing::Values(
        // Capitals before small letters and accented letters after both (ordinal order); a free
        // teacher record and its subject, a subject of no teacher and a free subject record are
        // not counted; a teacher without subjects shows 0; names padded to the longest.
        CasoResumen{"Escuela",
                    {profesorPrueba(u"Ana", u"Pérez", 1), profesorEnBlanco(),
                     profesorPrueba(u"Luis", u"Gómez", 2), profesorPrueba(u"Eva", u"alvarez", 3),
                     profesorPrueba(u"Sol", u"Zúñiga", 4), profesorPrueba(u"Sofía", u"Ávila", 5)},
                    {materia(u"1° A", 1, 5), materia(u"2° B", 1, 3), materia(u"Huerta", 0, 40),
                     materia(u"1° a", 2, 4), asignaturaEnBlanco(), materia(u"2° B", 2, 2),
                     materia(u"3° C", 9, 7), materia(u"Taller", 3, 12), materia(u"1° A", 5, 1)},
                    resumen("27", {"1° A   =  6", "1° a   =  4", "2° B   =  5", "Taller = 12"},
                            {"Gómez, Luis  =  6", "Pérez, Ana   =  8", "Zúñiga, Sol  =  0",
                             "alvarez, Eva = 12", "Ávila, Sofía =  1"})},
        CasoResumen{"SinProfesores", {}, {materia(u"1° A", 1, 5)}, resumen("0", {}, {})},
        CasoResumen{"TurnoVacio", {}, {}, resumen("0", {}, {})},
        CasoResumen{"SoloProfesoresSinMaterias",
                    {profesorPrueba(u"Ana", u"Pérez", 1), profesorPrueba(u"Luis", u"Gómez", 2)},
                    {},
                    resumen("0", {}, {"Gómez, Luis =  0", "Pérez, Ana  =  0"})},
        // A field of 2 is a minimum: three digits take three places.
        CasoResumen{"CienHorasOMas",
                    {profesorPrueba(u"Ana", u"Pérez", 1), profesorPrueba(u"Luis", u"Gómez", 2)},
                    {materia(u"1° A", 1, 99), materia(u"1° A", 1, 1), materia(u"2° B", 2, 7),
                     materia(u"2° B", 2, 99), materia(u"3° C", 2, 10)},
                    resumen("216", {"1° A = 100", "2° B = 106", "3° C = 10"},
                            {"Gómez, Luis = 116", "Pérez, Ana  = 100"})},
        // A character outside the basic plane is two UTF-16 units wide when padding.
        CasoResumen{"AnchoEnUnidadesUtf16",
                    {profesorPrueba(u"Ana", u"Pérez", 1)},
                    {materia(u"Coro \U0001D11E", 1, 2), materia(u"1° A", 1, 3)},
                    resumen("5", {"1° A    =  3", "Coro \U0001D11E =  2"}, {"Pérez, Ana =  5"})},
        // A second teacher under the same label starts the label's count again; the total and
        // the groups keep the first one's hours.
        CasoResumen{"EtiquetaRepetida",
                    {profesorPrueba(u"Ana", u"Pérez", 1), profesorPrueba(u"Ana", u"Pérez", 2)},
                    {materia(u"1° A", 1, 4), materia(u"1° A", 2, 3)},
                    resumen("7", {"1° A =  7"}, {"Pérez, Ana =  3"})},
        // Damaged hours wrap around in 32 bits instead of overflowing.
        CasoResumen{"HorasDanadasDanLaVuelta",
                    {profesorPrueba(u"Ana", u"Pérez", 1)},
                    {materia(u"1° A", 1, INT_MAX), materia(u"1° A", 1, 1), materia(u"2° B", 1, -3)},
                    resumen("2147483645", {"1° A = -2147483648", "2° B = -3"},
                            {"Pérez, Ana = 2147483645"})}),
    [](const testing::TestParamInfo<CasoResumen>& prueba) {
        return std::string(prueba.param.nombre);
    });

struct CasoTitulo {
    const char* archivo;
    Turno turno;
    const char* esperado;
};

void PrintTo(const CasoTitulo& caso, std::ostream* salida) {
    *salida << '"' << caso.archivo << "\" turno " << caso.turno;
}

class TituloDelResumen : public testing::TestWithParam<CasoTitulo> {};

TEST_P(TituloDelResumen, LlevaElNombreDelProyectoYElTurno) {
    EXPECT_EQ(aUtf8(ResumenDatos::titulo(GetParam().archivo, GetParam().turno)),
              GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(Casos, TituloDelResumen,
                         testing::Values(CasoTitulo{"", 1, "Resumen de datos  - Turno Mañana"},
                                         CasoTitulo{"/home/jefe/Escuela Norte.tav", 2,
                                                    "Resumen de datos Escuela Norte - Turno Tarde"},
                                         CasoTitulo{"proyectos/año.2024.tav", 3,
                                                    "Resumen de datos año.2024 - Turno Noche"},
                                         CasoTitulo{"escuela.tav", 0, "Resumen de datos escuela"},
                                         CasoTitulo{"escuela.tav", 4, "Resumen de datos escuela"}));

struct CasoLineas {
    std::u16string texto;
    std::vector<std::u16string> lineas;
};

void PrintTo(const CasoLineas& caso, std::ostream* salida) {
    *salida << testing::PrintToString(aUtf8(caso.texto));
}

class LineasDelTexto : public testing::TestWithParam<CasoLineas> {};

TEST_P(LineasDelTexto, CortaEnCadaSaltoSinAbrirUnaLineaAlFinal) {
    EXPECT_EQ(ResumenDatos::lineas(GetParam().texto), GetParam().lineas);
}

INSTANTIATE_TEST_SUITE_P(Casos, LineasDelTexto,
                         testing::Values(CasoLineas{u"", {}}, CasoLineas{u"a", {u"a"}},
                                         CasoLineas{u"a\r\nb\r\n", {u"a", u"b"}},
                                         CasoLineas{u"a\r\n\r\nb", {u"a", u"", u"b"}},
                                         CasoLineas{u"\r\n", {u""}},
                                         CasoLineas{u"a\rb\nc", {u"a", u"b", u"c"}},
                                         CasoLineas{u"a\n\rb", {u"a", u"", u"b"}}));

TEST(BytesGuardados, CadaLineaConCrLfEnUtf8SinMarca) {
    EXPECT_EQ(ResumenDatos::bytesGuardados({}), "");
    EXPECT_EQ(ResumenDatos::bytesGuardados({u"Pérez, Ana =  5", u"", u"Ñ"}),
              "P\xC3\xA9rez, Ana =  5\r\n\r\n\xC3\x91\r\n");
    // A lone surrogate from a damaged record cannot be written as UTF-8.
    EXPECT_EQ(ResumenDatos::bytesGuardados({std::u16string(1, char16_t{0xD800})}),
              "\xEF\xBF\xBD\r\n");
}

} // namespace
} // namespace tavisco::results
