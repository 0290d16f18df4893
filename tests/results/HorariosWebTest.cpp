// The web pages of a shift: whole pages compared with hand-written ones, the cells, headings,
// titles and orders of the four commands, the names they propose, escaping and the bytes written
// for characters outside ISO-8859-1.

#include "editor/results/HorariosWeb.h"
#include "editor/results/PaginaWeb.h"
#include "model/TextoFijo.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/EscuelaMinima.h"
#include "tests/support/RegistrosPrueba.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tavisco::results {
namespace {

namespace fs = std::filesystem;
using pruebas::CarpetaPrueba;
using pruebas::EscuelaMinima;

// A fixed date lets whole generated pages be compared byte for byte with the stored ones.
constexpr std::u16string_view kFecha = u"02/03/2024 10:11:12";

// Reads a reference page in binary, so no byte is changed on the way. A missing file yields an
// empty string.
std::string leerFijo(const char* nombre) {
    std::ifstream entrada(fs::path(TAVISCO_TEST_DATA) / "web" / nombre, std::ios::binary);
    return {std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
}

class HorariosWebTest : public ::testing::Test {
protected:
    // Members initialise in declaration order, so the folder exists and datos_ is built before
    // turno_ receives it.
    CarpetaPrueba carpeta_{fs::path(TAVISCO_BINARY_DIR) / "prueba-web"};
    std::string datos_ = carpeta_.ruta().string() + "/";
    TurnoConsultado turno_{datos_};

    void cargar(Turno turno) {
        EscuelaMinima::escribir(datos_, turno);
        ASSERT_EQ(turno_.cargar(turno), TurnoConsultado::Carga::completa);
    }
};

TEST_F(HorariosWebTest, EsteProfesorIsTheHandWrittenPage) {
    cargar(1);
    // Labels are "surname, name", while the proposed file name is "name surname".
    const auto pagina = HorariosWeb(turno_, std::u16string(kFecha)).profesor(u"Pérez, Ana");
    ASSERT_TRUE(pagina.has_value());
    EXPECT_EQ(pagina->bytes(), leerFijo("profesor.html"));
    EXPECT_EQ(pagina->nombrePropuesto, u"Ana Pérez");
    // A teacher not in the data gives no page at all rather than an empty one.
    EXPECT_FALSE(HorariosWeb(turno_, u"").profesor(u"Nadie, Nadie").has_value());
}

TEST_F(HorariosWebTest, TodosLosGruposIsTheHandWrittenPage) {
    // Rows with a class only (Z has none), by code units: "C" before "b", unlike the key order.
    cargar(2);
    const PaginaHorario pagina = HorariosWeb(turno_, std::u16string(kFecha)).grupos();
    EXPECT_EQ(pagina.bytes(), leerFijo("grupos.html"));
    EXPECT_EQ(pagina.nombrePropuesto, u"Horario de los Grupos.html");
}

TEST_F(HorariosWebTest, TodosLosProfesoresFollowsTheListAndJoinsWithASpace) {
    cargar(3);
    // The pages follow this list's order: Gómez, Pérez, Sanz.
    const std::vector<std::u16string> lista = turno_.etiquetasProfesores();
    const PaginaHorario pagina = HorariosWeb(turno_, u"").profesores(lista);
    EXPECT_EQ(pagina.titulo, u"Profesores - Turno Noche");
    EXPECT_EQ(pagina.nombrePropuesto, u"Horario de los Profesores.html");
    const std::string bytes = pagina.bytes();
    // Names are written in ISO-8859-1 (ó is the single byte 0xF3), joined by a space after a
    // leading space.
    const auto luis = bytes.find("<b> Luis G\xF3mez</b>");
    const auto ana = bytes.find("<b> Ana P\xE9rez</b>");
    const auto eva = bytes.find("<b> Eva Sanz</b>");
    ASSERT_NE(luis, std::string::npos);
    ASSERT_NE(ana, std::string::npos);
    ASSERT_NE(eva, std::string::npos);
    EXPECT_LT(luis, ana);
    EXPECT_LT(ana, eva);
    // In the all-teachers page, subject and group are joined by a plain space, and the next check
    // shows no &nbsp; is used there.
    EXPECT_NE(bytes.find("> Matem\xE1tica 1\xB0 A</td>"), std::string::npos);
    EXPECT_EQ(bytes.find("&nbsp;1\xB0 A"), std::string::npos);
}

TEST_F(HorariosWebTest, EsteGrupoFindsItsRowThroughTheKeys) {
    cargar(1);
    const HorariosWeb web(turno_, u"");
    // Each listed name must give the same page as the row that EscuelaMinima::fila assigns it.
    for (const std::u16string& nombre : turno_.nombresGrupos()) {
        SCOPED_TRACE(std::string(nombre.begin(), nombre.end()));
        const PaginaHorario pagina = web.grupo(nombre);
        const std::size_t fila = EscuelaMinima::fila(nombre);
        EXPECT_EQ(pagina.bytes(), web.grupoDeFila(fila).bytes());
        // Only rows with classes have their title checked.
        if (turno_.filaConClases(fila)) {
            EXPECT_EQ(pagina.titulo, PaginaWeb::escapar(nombre) + u" - Turno Mañana");
        }
    }
    // ° is byte 0xB0 and í is 0xED in ISO-8859-1.
    const std::string segundoB = web.grupo(u"2° B").bytes();
    EXPECT_NE(segundoB.find("> F\xEDsica</td>"), std::string::npos);
    EXPECT_NE(segundoB.find("> Historia</td>"), std::string::npos);
    // A name no subject has: a page without blocks.
    EXPECT_TRUE(web.grupo(u"9° Z").pagina.vacia());
}

TEST_F(HorariosWebTest, NamesFromTheDataAreEscapedAndProposedWithoutQuotesOrFolders) {
    std::vector<Profesor> profesores = EscuelaMinima::profesores();
    // Markup, a path fragment, an ampersand and Ł (outside ISO-8859-1) test escaping and proposed
    // names together.
    copiarTexto(profesores[0].nombre, u"<b>Ana</b>");
    copiarTexto(profesores[0].apellido, u"../Łukasz & Co");
    std::vector<Asignatura> asignaturas = {
        pruebas::materiaPrueba(u"Física \"2\"", u"3° \"C\"", 1, 1, 1, 1, 0, {0})};
    // One row of 54 cells, all empty except cell 4, which points at subject 0.
    std::vector<std::int32_t> grilla(54, -1);
    grilla[4] = 0;
    pruebas::escribirRegistros(datos_ + archivoProfesores(1), profesores);
    pruebas::escribirRegistros(datos_ + archivoAsignaturas(1), asignaturas);
    pruebas::escribirRegistros(datos_ + archivoHorario(1), grilla);
    ASSERT_EQ(turno_.cargar(1), TurnoConsultado::Carga::completa);
    const HorariosWeb web(turno_, u"");

    // The proposed name drops the quotes, while the title and heading escape them as &quot;.
    const PaginaHorario grupo = web.grupo(u"3° \"C\"");
    EXPECT_EQ(grupo.nombrePropuesto, u"3° C");
    EXPECT_EQ(grupo.titulo, u"3° &quot;C&quot; - Turno Mañana");
    EXPECT_NE(grupo.bytes().find("<b> 3\xB0 &quot;C&quot;</b>"), std::string::npos);
    EXPECT_NE(grupo.bytes().find("> F\xEDsica &quot;2&quot;</td>"), std::string::npos);

    const auto profesor = web.profesor(u"../Łukasz & Co, <b>Ana</b>");
    ASSERT_TRUE(profesor.has_value());
    // The proposed name drops the slashes but keeps <, > and &, with the name before the surname.
    EXPECT_EQ(profesor->nombrePropuesto, u"<b>Ana<b> ..Łukasz & Co");
    const std::string bytes = profesor->bytes();
    // Ł (U+0141, 321) becomes a numeric reference, ñ becomes byte 0xF1, and <, > and & are
    // escaped.
    EXPECT_NE(bytes.find("<title>&lt;b&gt;Ana&lt;/b&gt; ../&#321;ukasz &amp; Co - Turno Ma\xF1"
                         "ana</title>"),
              std::string::npos);
    // The single-teacher page joins subject and group with &nbsp;, unlike the all-teachers page.
    EXPECT_NE(bytes.find("> F\xEDsica &quot;2&quot;&nbsp;3\xB0 &quot;C&quot;</td>"),
              std::string::npos);
}

TEST(PaginaWeb, EscapesAndWritesEveryCharacterAsISO88591OrAReference) {
    struct Caso {
        std::u16string texto;
        std::string bytes;
    };
    // Latin-1 characters, including U+00A0, become single bytes, and others become decimal
    // references. A surrogate pair gives one reference for its code point (U+1F600 = 128512). A
    // high surrogate not followed by a low one, a lone low surrogate and a high surrogate at the
    // end all give 65533. Text that is already escaped is escaped again.
    const Caso casos[] = {
        {u"Pérez & <Hijos> \"B\"", "P\xE9rez &amp; &lt;Hijos&gt; &quot;B&quot;"},
        {u"ÿ°ª\u00A0", "\xFF\xB0\xAA\xA0"},
        {u"Łódź", "&#321;\xF3"
                  "d&#378;"},
        {u"€", "&#8364;"},
        {u"a\U0001F600b", "a&#128512;b"},
        {std::u16string(u"x") + char16_t(0xD800) + u"y", "x&#65533;y"},
        {std::u16string(1, char16_t(0xDC00)), "&#65533;"},
        {std::u16string(1, char16_t(0xD83D)), "&#65533;"},
        {u"&amp;", "&amp;amp;"},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(PaginaWeb::bytes(PaginaWeb::escapar(caso.texto)), caso.bytes) << caso.bytes;
    }
    // The templates' own markup is never escaped, and nothing ends the file.
    const std::string pagina = PaginaWeb::bytes(PaginaWeb(u"").texto(u"T"));
    // rfind equal to find means the title is not present a second time.
    EXPECT_EQ(pagina.rfind("<title>T</title>"), pagina.find("<title>T</title>"));
    // The page ends exactly at "</html>" with no trailing newline.
    EXPECT_EQ(pagina.substr(pagina.size() - 7), "</html>");
}

TEST(PaginaWeb, ProposedNamesNeverPointIntoAnotherFolder) {
    // Slashes and backslashes are removed, but dots beside other text stay ("....x", ".a"). A name
    // that is just ".." or "/" becomes empty.
    const std::pair<std::u16string, std::u16string> casos[] = {
        {u"Ana Pérez", u"Ana Pérez"},
        {u"1°/2° A", u"1°2° A"},
        {u"..\\..\\x", u"....x"},
        {u"..", u""},
        {u"/", u""},
        {u".a", u".a"},
    };
    for (const auto& [nombre, propuesto] : casos) {
        EXPECT_EQ(HorariosWeb::nombreSinCarpetas(nombre), propuesto);
    }
}

} // namespace
} // namespace tavisco::results
