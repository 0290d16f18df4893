// tavisco-cli's exportar, mostrar and generar --html as a user runs them on a tiny project: the
// files written and their names, the pages, the PDF's pages and the exit status; and the helpers
// behind them: safe file names and the text grid.

#include "cli/EscritorPdf.h"
#include "cli/TablaTexto.h"
#include "editor/results/NombresArchivo.h"
#include "editor/store/ArchivoProyecto.h"
#include "model/Codificacion.h"
#include "tests/cli/CorrerCli.h"
#include "tests/support/EscuelaMinima.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace tavisco::cli {
namespace {

namespace fs = std::filesystem;
using pruebas::EscuelaMinima;

using Salida = pruebas::SalidaCli;

// The grids of mostrar keep to 80 columns.
Salida correr(const std::vector<std::string>& argumentos) {
    // The tool sees an 80-column terminal through the COLUMNS assignment.
    return pruebas::correrCli(argumentos, "COLUMNS=80");
}

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string leer(const fs::path& ruta) {
    std::ifstream entrada(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
}

// A temporary folder holding "escuela.tav": the tiny school on shifts 1 and 2 (shift 3 empty).
class ProyectoExportar : public testing::Test {
protected:
    void SetUp() override {
        std::string plantilla = std::string(TAVISCO_BINARY_DIR) + "/exportar-cli-XXXXXX";
        // mkdtemp replaces the XXXXXX in `plantilla`'s own buffer, so plantilla then names the
        // created folder; the assertion ends SetUp if creation fails.
        ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
        raiz_ = plantilla;
        const fs::path datos = raiz_ / "datos";
        fs::create_directory(datos);
        EscuelaMinima::escribir(datos.string() + "/", 1);
        EscuelaMinima::escribir(datos.string() + "/", 2);
        // Packs every file listed in "datos" into escuela.tav, next to that folder.
        ArchivoProyecto::empaquetar(datos.string() + "/", ArchivoProyecto::listar(datos.string()),
                                    proyecto());
    }
    void TearDown() override {
        std::error_code error;
        // The error_code overload keeps a failed removal from throwing during teardown.
        fs::remove_all(raiz_, error);
    }
    std::string proyecto() const { return (raiz_ / "escuela.tav").string(); }
    fs::path raiz_;
};

// File names only, one level deep; a set, so the order of directory entries does not matter.
std::set<std::string> archivosDe(const fs::path& carpeta) {
    std::set<std::string> nombres;
    for (const auto& e : fs::directory_iterator(carpeta)) {
        nombres.insert(e.path().filename().string());
    }
    return nombres;
}

// The nine page names expected both from exportar on shift 2 and from generar on shift 1: the two
// all-teachers and all-groups pages, then one per teacher and one per group.
const std::set<std::string> kPaginas = {"Horario de los Profesores.html",
                                        "Horario de los Grupos.html",
                                        "Profesor - Ana Pérez.html",
                                        "Profesor - Luis Gómez.html",
                                        "Profesor - Eva Sanz.html",
                                        "Grupo - 1° A.html",
                                        "Grupo - 2° B.html",
                                        "Grupo - b.html",
                                        "Grupo - C.html"};

TEST_F(ProyectoExportar, WritesEveryPageUnderItsNameIntoANewFolder) {
    // Neither "nueva" nor "paginas" exists yet, so exportar must create both levels.
    const fs::path html = raiz_ / "nueva" / "paginas";
    const Salida salida = correr({"exportar", proyecto(), "--turno", "2", "--html", html});
    ASSERT_EQ(salida.codigo, 0) << salida.texto;
    EXPECT_EQ(archivosDe(html), kPaginas);

    // The all-groups page is the hand-written one but for the date and time of the run.
    std::string grupos = leer(html / "Horario de los Grupos.html");
    const std::string antes = "<td class=\"centretext\" align=\"right\"> ";
    // The run's date is the text after the right-aligned cell's opening tag, up to its closing
    // </td>.
    const auto inicio = grupos.find(antes) + antes.size();
    const std::string fecha = grupos.substr(inicio, grupos.find("</td>", inicio) - inicio);
    ASSERT_FALSE(fecha.empty());
    // Each occurrence of that date is replaced by the fixed one, so the page can be compared byte
    // for byte with the reference grupos.html.
    for (auto p = grupos.find(fecha); p != std::string::npos; p = grupos.find(fecha, p + 1)) {
        grupos.replace(p, fecha.size(), "02/03/2024 10:11:12");
    }
    EXPECT_EQ(grupos, leer(fs::path(TAVISCO_TEST_DATA) / "web" / "grupos.html"));
    // The title is searched with é as the single byte 0xE9, not as UTF-8.
    EXPECT_NE(leer(html / "Profesor - Ana Pérez.html").find("<title>Ana P\xE9rez - Turno Tarde"),
              std::string::npos);
    // The project is only read.
    EXPECT_EQ(archivosDe(raiz_), (std::set<std::string>{"datos", "escuela.tav", "nueva"}));
}

TEST_F(ProyectoExportar, ThePdfHoldsOnePagePerTeacherAndPerGroupRow) {
    // Without the editor there is no PDF writer, so the test is skipped and not failed.
    if (!EscritorPdf::disponible()) {
        GTEST_SKIP() << "built without the editor: no PDF";
    }
    const fs::path pdf = raiz_ / "horarios.pdf";
    const Salida salida =
        correr({"exportar", proyecto(), "--turno", "1", "--html", raiz_ / "h", "--pdf", pdf});
    ASSERT_EQ(salida.codigo, 0) << salida.texto;
    const std::string bytes = leer(pdf);
    ASSERT_EQ(bytes.substr(0, 5), "%PDF-");
    // Three teachers, then five group rows (Z's without a class too).
    EXPECT_NE(bytes.find("/Count 8\n"), std::string::npos);
}

TEST_F(ProyectoExportar, DatesAreSpanishOnAMachineSetToTheCLocale) {
    // Unlike the test above, this one fails instead of skipping when there is no PDF writer.
    ASSERT_TRUE(EscritorPdf::disponible()) << "built without the editor: no PDF";
    const fs::path pdf = raiz_ / "horarios.pdf";
    // Calls correrCli directly so that the environment is the C locale, not COLUMNS=80.
    const Salida salida = pruebas::correrCli({"exportar", proyecto(), "--turno", "1", "--html",
                                              (raiz_ / "h").string(), "--pdf", pdf.string()},
                                             "LC_ALL=C LANG=C LC_TIME=C");
    ASSERT_EQ(salida.codigo, 0) << salida.texto;
    // A four-digit year followed by a time whose hour has one or two digits.
    const std::regex fecha(R"(\d\d/\d\d/\d{4} \d{1,2}:\d\d:\d\d)");
    EXPECT_TRUE(std::regex_search(leer(raiz_ / "h" / "Horario de los Grupos.html"), fecha));
    const fs::path texto = raiz_ / "horarios.txt";
    // pdftotext turns the PDF into text; both paths are quoted for the shell, and the command must
    // exit with 0.
    ASSERT_EQ(std::system(("pdftotext " + pruebas::entreComillas(pdf.string()) + " " +
                           pruebas::entreComillas(texto.string()))
                              .c_str()),
              0);
    const std::string paginas = leer(texto);
    EXPECT_TRUE(std::regex_search(paginas, fecha)) << paginas.substr(0, 300);
    // No English month or weekday slips in (the C locale would write "Dec" or "12/14/26").
    EXPECT_FALSE(std::regex_search(paginas, std::regex(R"(\d\d/\d\d/\d\d\b)")));
}

TEST_F(ProyectoExportar, ExitStatusAndMessages) {
    // A plain file that a later case passes where the pages' folder goes.
    std::ofstream(raiz_ / "archivo") << "x";
    struct Caso {
        const char* nombre;
        std::vector<std::string> argumentos;
        int codigo;
        const char* mensaje;
    };
    const std::string html = (raiz_ / "h").string();
    // Each case gives the arguments, the exit status expected (2 for bad input, 1 for a shift
    // without a timetable, 0 for success) and a text the output must contain.
    const Caso casos[] = {
        {"no project", {"exportar", "--turno", "1", "--html", html}, 2, "Se espera un archivo"},
        {"no shift", {"exportar", proyecto(), "--html", html}, 2, "Falta el turno"},
        {"shift 4", {"exportar", proyecto(), "--turno", "4", "--html", html}, 2, "El turno debe"},
        {"no folder", {"exportar", proyecto(), "--turno", "1"}, 2, "Falta la carpeta"},
        {"unknown option",
         {"exportar", proyecto(), "--turno", "1", "--html", html, "--salida", "x"},
         2,
         "Opción desconocida: --salida"},
        {"missing project",
         {"exportar", (raiz_ / "no.tav").string(), "--turno", "1", "--html", html},
         2,
         "Error"},
        {"a file where the folder goes",
         {"exportar", proyecto(), "--turno", "1", "--html", (raiz_ / "archivo").string()},
         2,
         "No se pudo crear la carpeta de las páginas"},
        {"a shift without timetable",
         {"exportar", proyecto(), "--turno", "3", "--html", html},
         1,
         "El turno 3 (Noche) del proyecto no tiene horario."},
        {"mostrar, an unknown group",
         {"mostrar", proyecto(), "--turno", "1", "--grupo", "9° Z"},
         2,
         "no hay un grupo \"9° Z\""},
        {"mostrar, an unknown teacher",
         {"mostrar", proyecto(), "--turno", "1", "--profesor", "Nadie"},
         2,
         "Pérez, Ana"},
        {"mostrar, a shift without timetable",
         {"mostrar", proyecto(), "--turno", "3"},
         1,
         "no tiene horario"},
        {"mostrar, the first group and teacher",
         {"mostrar", proyecto(), "--turno", "1"},
         0,
         "Grupo 1° A - Turno Mañana"},
        {"mostrar, a teacher by full name",
         {"mostrar", proyecto(), "--turno", "2", "--profesor", "Ana Pérez"},
         0,
         "Ana Pérez - Turno Tarde"},
    };
    for (const Caso& caso : casos) {
        // Names the current case in any failure message inside the loop.
        SCOPED_TRACE(caso.nombre);
        const Salida salida = correr(caso.argumentos);
        EXPECT_EQ(salida.codigo, caso.codigo) << salida.texto;
        EXPECT_NE(salida.texto.find(caso.mensaje), std::string::npos) << salida.texto;
    }
    // No case creates the pages' folder: the failing exportar runs stop before writing, and
    // mostrar does not use it.
    EXPECT_FALSE(fs::exists(html));
}

TEST_F(ProyectoExportar, GenerarWritesTheNewTimetablesPages) {
    const fs::path html = raiz_ / "generadas";
    const fs::path salidaTav = raiz_ / "nuevo.tav";
    // generar writes a new project to nuevo.tav, and its pages for shift 1 go to "generadas".
    const Salida salida =
        correr({"generar", proyecto(), "--turno", "1", "--salida", salidaTav, "--html", html});
    ASSERT_EQ(salida.codigo, 0) << salida.texto;
    // Reads the new project back and expects its shift 1 timetable to break no hard rule.
    EXPECT_EQ(tavisco::pruebas::faltasDelHorario(salidaTav, 1), std::vector<std::string>{});
    EXPECT_EQ(archivosDe(html), kPaginas);
}

// Each case uses a new NombresArchivo, so earlier names cannot add a number.
TEST(NombresArchivo, SafeOnEverySystemAndUnique) {
    // The cases show the rules: forbidden and control characters become _, double quotes are
    // dropped, outer spaces and dots are trimmed, reserved device names get a leading _ whatever
    // their case or extension, an empty or all-dot name becomes "sin nombre", and a lone surrogate
    // becomes _.
    const std::pair<std::u16string, std::string> casos[] = {
        {u"Ana Pérez", "Ana Pérez.html"},
        {u"1° \"A\"", "1° A.html"},
        {u"a/b\\c:d*e?f<g>h|i", "a_b_c_d_e_f_g_h_i.html"},
        {u"tab\there\x7f", "tab_here_.html"},
        {u"  fin. . ", "fin.html"},
        {u"CON", "_CON.html"},
        {u"com1.txt", "_com1.txt.html"},
        {u"LPT¹", "_LPT¹.html"},
        {u"Nul ", "_Nul.html"},
        {u"CONSOLA", "CONSOLA.html"},
        {u"", "sin nombre.html"},
        {u"...", "sin nombre.html"},
        {std::u16string(1, char16_t(0xD800)) + u"x", "_x.html"},
    };
    for (const auto& [nombre, esperado] : casos) {
        results::NombresArchivo nombres;
        EXPECT_EQ(nombres.unico(nombre, ".html"), esperado);
    }
    // One shared object: names that differ only in case count as the same, so a later repeat gets
    // the next number, " (2)" then " (3)".
    results::NombresArchivo nombres;
    EXPECT_EQ(nombres.unico(u"1° A", ".html"), "1° A.html");
    EXPECT_EQ(nombres.unico(u"1° a", ".html"), "1° a (2).html");
    EXPECT_EQ(nombres.unico(u"1° A", ".html"), "1° A (3).html");
    EXPECT_EQ(nombres.unico(u"Ñandú", ".html"), "Ñandú.html");
    EXPECT_EQ(nombres.unico(u"ñandú", ".html"), "ñandú (2).html");
}

TEST(TablaTexto, WidthsInTerminalCells) {
    // Width in terminal cells: an accented letter takes 1, a combining accent 0, each CJK
    // character 2, the emoji 2.
    const std::pair<std::u16string, int> casos[] = {
        {u"Miércoles", 9}, {u"e\u0301", 1}, {u"漢字", 4}, {u"\U0001F600", 2}, {u"", 0}};
    for (const auto& [texto, ancho] : casos) {
        EXPECT_EQ(TablaTexto::ancho(texto), ancho) << aUtf8(texto);
    }
    // partir breaks at spaces so that each piece fits 9 cells; a word wider than the limit is cut
    // hard, as "Matemáticas" at 5 shows; empty text gives one empty line.
    EXPECT_EQ(TablaTexto::partir(u"Educación Física 1º B", 9),
              (std::vector<std::u16string>{u"Educación", u"Física 1º", u"B"}));
    EXPECT_EQ(TablaTexto::partir(u"Matemáticas", 5),
              (std::vector<std::u16string>{u"Matem", u"ática", u"s"}));
    EXPECT_EQ(TablaTexto::partir(u"", 5), (std::vector<std::u16string>{u""}));
}

TEST(TablaTexto, EveryLineOfTheGridHasOneWidthThatFits) {
    results::TextosSemana semana;
    semana[0] = u"Educación Física 1º B";
    semana[10] = u"漢字の授業 2º A";
    semana[53] = u"Matemáticas aplicadas a las ciencias sociales";
    // Below 80 columns a day column would not hold its day's name: the grid stays 80 wide.
    for (const int ancho : {60, 80, 100, 200}) {
        // For each requested width, every line of the grid must have the same width in cells, no
        // more than max(ancho, 80): for 60 the limit is 80.
        std::istringstream lineas(TablaTexto::semana(semana, ancho));
        std::set<int> anchos;
        for (std::string linea; std::getline(lineas, linea);) {
            // Converts each line back to UTF-16 so that widths are counted in cells, not bytes.
            anchos.insert(TablaTexto::ancho(desdeUtf8(linea)));
        }
        ASSERT_EQ(anchos.size(), 1u) << ancho;
        EXPECT_LE(*anchos.begin(), std::max(ancho, 80));
    }
}

} // namespace
} // namespace tavisco::cli
