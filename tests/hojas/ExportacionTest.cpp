// The writers against the readers and against the printed pages: every sheet of an XLSX and an
// ODS workbook of a tiny school read back (the timetable sheets cell by cell against the printed
// pages' grids), the format details common programs rely on, the CSV files, and the round trip
// of the example school's data: exported, imported through the store into a new project or over
// the shift, the same teachers, groups and subjects come back.

#include "editor/results/ImpresionTurno.h"
#include "editor/results/TurnoConsultado.h"
#include "editor/store/ArbolIndice.h"
#include "editor/store/DocumentoProyecto.h"
#include "hojas/AplicacionImportacion.h"
#include "hojas/ArchivoZip.h"
#include "hojas/EscritorCsv.h"
#include "hojas/EscritorOds.h"
#include "hojas/EscritorXlsx.h"
#include "hojas/ImportacionHoja.h"
#include "hojas/LectorCsv.h"
#include "hojas/LectorOds.h"
#include "hojas/LectorXlsx.h"
#include "hojas/LecturaHoja.h"
#include "hojas/LibroTurno.h"
#include "model/Codificacion.h"
#include "model/TextoFijo.h"
#include "tests/hojas/ZipPrueba.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/EscuelaMinima.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace tavisco::hojas {
namespace {

namespace fs = std::filesystem;
using pruebas::leerArchivo;

using Filas = std::vector<std::pair<std::size_t, std::vector<std::u16string>>>;

// Turns a read table into (line, texts) pairs and drops trailing empty cells, so padding added by
// a reader does not affect comparisons.
Filas filasDe(const TablaHoja& tabla) {
    Filas filas;
    for (const FilaHoja& f : tabla.filas) {
        std::vector<std::u16string> textos;
        for (const Celda& c : f.celdas) {
            textos.push_back(c.texto);
        }
        while (!textos.empty() && textos.back().empty()) {
            textos.pop_back();
        }
        filas.emplace_back(f.linea, std::move(textos));
    }
    return filas;
}

// What a reader gives back for rows of texts: rows with text, numbered from 1, without trailing
// empty cells; " " (a free slot of a printed page) is an empty cell.
Filas comoLeidas(const std::vector<std::vector<std::u16string>>& filas) {
    // Example: {{"a", " "}, {" "}, {"b"}} gives {(1, {"a"}), (3, {"b"})}. Row 2 becomes empty and
    // is dropped, but row 3 keeps its own number.
    Filas esperadas;
    for (std::size_t f = 0; f < filas.size(); ++f) {
        std::vector<std::u16string> textos;
        for (const auto& t : filas[f]) {
            textos.push_back(t == u" " ? std::u16string() : t);
        }
        while (!textos.empty() && textos.back().empty()) {
            textos.pop_back();
        }
        if (!textos.empty()) {
            esperadas.emplace_back(f + 1, std::move(textos));
        }
    }
    return esperadas;
}

// A printed page as the rows of its sheet: heading 1, heading 2, a blank row, the 10 grid rows.
Filas filasDePagina(const results::HojaImpresion& pagina) {
    // The third row is empty, so comoLeidas drops it, and grid row f ends up on line f + 4.
    std::vector<std::vector<std::u16string>> filas = {
        {pagina.encabezado1}, {pagina.encabezado2}, {}};
    for (int f = 0; f < results::HojaImpresion::kFilas; ++f) {
        std::vector<std::u16string> fila;
        for (int c = 0; c < results::HojaImpresion::kColumnas; ++c) {
            // columnas is indexed by column and then by row, so this loop transposes the page into
            // sheet rows.
            fila.push_back(
                pagina.columnas[static_cast<std::size_t>(c)][static_cast<std::size_t>(f)]);
        }
        filas.push_back(fila);
    }
    return comoLeidas(filas);
}

// Writes the minimal school's shift 1 to a fresh folder, loads its timetable and builds the book
// from it, so that timetable sheets are added after the data sheet.
class LibroMinimo : public testing::Test {
protected:
    void SetUp() override {
        pruebas::EscuelaMinima::escribir(carpeta_.ruta().string() + "/", 1);
        // A failed ASSERT in SetUp ends the test before libro_ is built.
        ASSERT_EQ(consultado_.cargar(1), results::TurnoConsultado::Carga::completa);
        libro_ = construirLibro({1, profesores_, asignaturas_, grupos_}, &consultado_);
    }
    std::string ruta(const std::string& nombre) const {
        return (carpeta_.ruta() / nombre).string();
    }

    // Every sheet as the printed pages show it, in the book's order: teachers in the viewer's
    // list order, groups by name.
    std::vector<std::pair<std::u16string, Filas>> hojasEsperadas() const {
        const results::ImpresionTurno impresion(consultado_);
        std::vector<std::pair<std::u16string, Filas>> hojas;
        const auto etiquetas = consultado_.etiquetasProfesores();
        const auto profesores =
            impresion.profesores(results::ImpresionTurno::Alcance::todo, etiquetas, u"");
        for (std::size_t i = 0; i < profesores.size(); ++i) {
            hojas.emplace_back(etiquetas[i], filasDePagina(profesores[i]));
        }
        std::map<std::u16string, Filas> grupos;
        // The groups are listed in the expected name order. "Sin clases" is left out, and the size
        // check in the first test holds the book to exactly these sheets.
        for (const auto& nombre : {u"1° A", u"2° B", u"b", u"C", u"Z"}) {
            const auto pagina =
                impresion.grupos(results::ImpresionTurno::Alcance::seleccion, nombre);
            hojas.emplace_back(nombre, filasDePagina(pagina.at(0)));
        }
        return hojas;
    }

    // Members are built in declaration order, so carpeta_ must come before consultado_, whose path
    // is taken from it.
    pruebas::CarpetaPrueba carpeta_{TAVISCO_BINARY_DIR};
    results::TurnoConsultado consultado_{carpeta_.ruta().string() + "/"};
    std::vector<Profesor> profesores_ = pruebas::EscuelaMinima::profesores();
    std::vector<Asignatura> asignaturas_ = pruebas::EscuelaMinima::asignaturas();
    // "Sin clases" has no subject. It still appears in the data sheet, as a row with only the
    // group column.
    std::vector<std::u16string> grupos_ = {u"1° A", u"2° B", u"b", u"C", u"Z", u"Sin clases"};
    LibroTurno libro_;
};

TEST_F(LibroMinimo, XlsxAndOdsSheetsReadBackAsThePrintedPages) {
    const auto esperadas = hojasEsperadas();
    // The data sheet comes first, followed by one sheet for each expected page.
    ASSERT_EQ(libro_.hojas.size(), 1 + esperadas.size());
    EscritorXlsx::escribir(libro_, ruta("libro.xlsx"));
    EscritorOds::escribir(libro_, ruta("libro.ods"));
    const std::string xlsx = leerArchivo(ruta("libro.xlsx"));
    const std::string ods = leerArchivo(ruta("libro.ods"));
    // Writing to memory must give the same bytes as writing the file.
    EXPECT_EQ(EscritorOds::enMemoria(libro_), ods);

    const Filas datos = {
        {1, cabeceraDatos()},
        {2,
         {u"Pérez, Ana", u"Matemática", u"1° A", u"2", u"1", u"Indiferente",
          u"Lunes 1ª-2ª; Martes 2ª; Miércoles 3ª; Jueves 4ª"}},
        {3,
         {u"Pérez, Ana", u"Historia", u"2° B", u"1", u"1", u"Indiferente",
          u"Lunes 1ª-2ª; Martes 2ª; Miércoles 3ª; Jueves 4ª"}},
        {4,
         {u"Gómez, Luis", u"Lengua", u"b", u"1", u"1", u"Indiferente",
          u"Lunes 1ª-2ª; Martes 2ª; Miércoles 3ª; Jueves 4ª"}},
        {5,
         {u"Gómez, Luis", u"Física", u"2° B", u"1", u"1", u"Indiferente",
          u"Lunes 1ª-2ª; Martes 2ª; Miércoles 3ª; Jueves 4ª"}},
        {6,
         {u"Gómez, Luis", u"Química", u"C", u"1", u"1", u"Indiferente",
          u"Lunes 1ª-2ª; Martes 2ª; Miércoles 3ª; Jueves 4ª"}},
        {7,
         {u"Gómez, Luis", u"Dibujo", u"Z", u"0", u"1", u"Indiferente",
          u"Lunes 1ª-2ª; Martes 2ª; Miércoles 3ª; Jueves 4ª"}},
        {8, {u"Sanz, Eva"}},
        {9, {u"", u"", u"Sin clases"}},
    };
    EXPECT_EQ(filasDe(LectorXlsx::leer(xlsx)), datos);
    EXPECT_EQ(filasDe(LectorOds::leer(ods)), datos);
    for (std::size_t k = 0; k < esperadas.size(); ++k) {
        SCOPED_TRACE(aUtf8(esperadas[k].first));
        EXPECT_EQ(libro_.hojas[k + 1].nombre, esperadas[k].first);
        // The second argument picks the sheet by position, and sheet k + 1 is compared with
        // expected page k.
        EXPECT_EQ(filasDe(LectorXlsx::leer(xlsx, k + 1)), esperadas[k].second);
        EXPECT_EQ(filasDe(LectorOds::leer(ods, k + 1)), esperadas[k].second);
    }
}

TEST_F(LibroMinimo, WorkbooksCarryBoldHeadersWidthsAndFrozenRows) {
    EscritorXlsx::escribir(libro_, ruta("libro.xlsx"));
    const std::string xlsx = leerArchivo(ruta("libro.xlsx"));
    const ArchivoZip zipXlsx(xlsx, "XLSX");
    // sheet1 is the data sheet. sheet2 is the first timetable sheet, the teacher whose name the
    // workbook lists.
    const std::string datos = zipXlsx.leer("xl/worksheets/sheet1.xml").value();
    const std::string profesor = zipXlsx.leer("xl/worksheets/sheet2.xml").value();
    // The data sheet freezes its header row, so scrolling starts at A2.
    EXPECT_NE(
        datos.find(R"(<pane ySplit="1" topLeftCell="A2" activePane="bottomLeft" state="frozen"/>)"),
        std::string::npos)
        << datos.substr(0, 600);
    // A teacher sheet freezes one column and four rows: the two headings, the blank row and the
    // first grid row. B5 is the first cell that scrolls.
    EXPECT_NE(profesor.find(R"(<pane xSplit="1" ySplit="4" topLeftCell="B5")"), std::string::npos);
    EXPECT_NE(datos.find("<col min=\"1\" max=\"1\" width=\""), std::string::npos);
    EXPECT_NE(zipXlsx.leer("xl/styles.xml").value().find("<b/>"), std::string::npos);
    EXPECT_NE(zipXlsx.leer("xl/workbook.xml").value().find(R"(name="Gómez, Luis")"),
              std::string::npos);

    const std::string ods = EscritorOds::enMemoria(libro_);
    // The type is the first entry, stored, right after its 30-byte header and 8-byte name.
    EXPECT_EQ(ods.substr(30, 8), "mimetype");
    // The stored content follows the name, 30 + 8 = 38 bytes in, when the header's extra field is
    // empty. The type string is 46 bytes long.
    EXPECT_EQ(ods.substr(38, 46), "application/vnd.oasis.opendocument.spreadsheet");
    const ArchivoZip zipOds(ods, "ODS");
    const std::string ajustes = zipOds.leer("settings.xml").value();
    // The settings are kept per sheet name, so the teacher sheet gets its own entry.
    EXPECT_NE(ajustes.find(
                  R"(<config:config-item-map-entry config:name="Gómez, Luis">)"
                  R"(<config:config-item config:name="HorizontalSplitMode" config:type="short">2)"),
              std::string::npos);
    // The vertical split of 4 rows matches the XLSX pane above.
    EXPECT_NE(ajustes.find(R"(config:name="VerticalSplitPosition" config:type="int">4<)"),
              std::string::npos);
    const std::string contenido = zipOds.leer("content.xml").value();
    EXPECT_NE(contenido.find(R"(fo:font-weight="bold")"), std::string::npos);
    EXPECT_NE(contenido.find(R"(style:column-width=")"), std::string::npos);
    EXPECT_NE(zipOds.leer("META-INF/manifest.xml").value().find("content.xml"), std::string::npos);
}

TEST_F(LibroMinimo, CsvFilesHoldTheSameSheets) {
    const fs::path carpeta = carpeta_.ruta() / "csv" / "nueva";
    // The writer returns the file names in sheet order: the data sheet, then one file per teacher
    // sheet and one per group sheet, named from the sheet titles.
    const auto nombres = EscritorCsv::escribir(libro_, carpeta.string());
    const auto esperadas = hojasEsperadas();
    ASSERT_EQ(nombres.size(), 1 + esperadas.size());
    EXPECT_EQ(nombres[0], "datos.csv");
    EXPECT_EQ(nombres[1], "Profesor - Gómez, Luis.csv");
    EXPECT_EQ(nombres.back(), "Grupo - Z.csv");
    const std::string datos = leerArchivo((carpeta / "datos.csv").string());
    // The file opens with the UTF-8 byte order mark and separates fields with semicolons.
    EXPECT_TRUE(datos.starts_with("\xEF\xBB\xBF"
                                  "Profesor;Asignatura;Grupo;Horas semanales;"));
    // A field that contains the separator is quoted, and lines end in CR LF.
    EXPECT_NE(datos.find(";Indiferente;\"Lunes 1ª-2ª; Martes 2ª; Miércoles 3ª; Jueves 4ª\"\r\n"),
              std::string::npos);
    // The data file is compared with the book's own rows after the same reader normalisation, not
    // with a literal table.
    EXPECT_EQ(filasDe(LectorCsv::leer(datos).tabla), comoLeidas(libro_.hojas[0].filas));
    for (std::size_t k = 0; k < esperadas.size(); ++k) {
        const std::string bytes = leerArchivo((carpeta / nombres[k + 1]).string());
        EXPECT_EQ(filasDe(LectorCsv::leer(bytes).tabla), esperadas[k].second) << nombres[k + 1];
    }
    // A folder that is a file cannot be written.
    EXPECT_THROW(EscritorCsv::escribir(libro_, (carpeta / "datos.csv").string()), ErrorHoja);
}

// With no timetable given, construirLibro adds only the data sheet.
TEST_F(LibroMinimo, WithoutATimetableOnlyTheDataSheet) {
    const LibroTurno libro = construirLibro({1, profesores_, asignaturas_, grupos_}, nullptr);
    ASSERT_EQ(libro.hojas.size(), 1u);
    EXPECT_EQ(libro.hojas[0].nombre, u"Datos");
}

TEST(NombresDeHoja, AreValidAndDistinct) {
    // "DATOS" is already taken, so "datos" collides with it regardless of case.
    std::set<std::u16string> usados = {u"DATOS"};
    // The cases run in order against the same set, and the sixth depends on the fifth. 40 'x' is
    // cut to 31, and 40 'X' would give the same name apart from case, so it becomes 27 'X' plus "
    // (2)", 31 characters in all. 30 'y' plus " z" is cut to 31 characters, and the trailing space
    // is then stripped.
    const std::pair<std::u16string, std::u16string> casos[] = {
        {u"Pérez, Ana", u"Pérez, Ana"},
        {u"datos", u"datos (2)"},
        {u"a/b:c*d?[e]\\f", u"a_b_c_d__e__f"},
        {u"'Citado' ", u"Citado"},
        {std::u16string(40, u'x'), std::u16string(31, u'x')},
        {std::u16string(40, u'X'), std::u16string(27, u'X') + u" (2)"},
        {std::u16string(30, u'y') + u" z", std::u16string(30, u'y')},
        {u"", u"Hoja"},
    };
    for (const auto& [titulo, nombre] : casos) {
        EXPECT_EQ(nombreHoja(titulo, usados), nombre) << aUtf8(titulo);
    }
}

// ---- the round trip through the store ----

struct Instantanea {
    // The snapshot holds no ids, only names, so shifts whose ids differ can still compare equal.
    std::set<std::pair<std::u16string, std::u16string>> profesores;
    std::set<std::u16string> grupos;
    // (surname, first name, subject, key) -> (weekly hours, daily maximum, contiguity, slots)
    std::map<std::tuple<std::u16string, std::u16string, std::u16string, std::uint64_t>,
             std::tuple<int, int, int, int, std::u16string>>
        asignaturas;
    // Counts the index tree's level-2 nodes under this shift's node.
    std::size_t nodosAsignatura = 0;

    bool operator==(const Instantanea&) const = default;
};

// What a shift of the document holds; the tree is `arbol` (the document's, or one read from disk).
Instantanea instantanea(const DocumentoProyecto& documento, const ArbolIndice& arbol) {
    Instantanea i;
    // Maps teacher ids to records, leaving out entries with id 0.
    std::map<std::int32_t, const Profesor*> porId;
    for (const Profesor& p : documento.profesores()) {
        if (p.id != 0) {
            i.profesores.emplace(textoDe(p.apellido), textoDe(p.nombre));
            porId[p.id] = &p;
        }
    }
    i.grupos.insert(documento.grupos().begin(), documento.grupos().end());
    for (const Asignatura& a : documento.asignaturas()) {
        // Subjects numbered 0 are skipped.
        if (a.numero == 0) {
            continue;
        }
        // at() throws if a subject names a teacher id that is not in the map.
        const Profesor* p = porId.at(a.profesor);
        i.asignaturas[{textoDe(p->apellido), textoDe(p->nombre), textoDe(a.nombre), a.claveGrupo}] =
            {a.horasSemanales, a.maxDiaria, a.contiguidad, a.horasDisponibles,
             std::u16string(a.disponible, kCasillas)};
    }
    for (const NodoIndice* n : arbol.enOrden()) {
        // The condition yields a bool, which adds 1 for each matching node. A level-2 node counts
        // only when its grandparent is this shift's node.
        i.nodosAsignatura +=
            n->nivel() == 2 &&
            n->padre()->padre() == arbol.nodoTurno(static_cast<int>(documento.turno()));
    }
    return i;
}

Instantanea instantanea(const DocumentoProyecto& documento) {
    return instantanea(documento, documento.arbol());
}

TEST(IdaYVuelta, TheExampleSchoolComesBackFromEveryFormat) {
    enum class Formato { xlsx, ods, csv };
    // Together the three cases cover each format, both import modes and three different shifts.
    const std::vector<std::tuple<Formato, ModoImportacion, Turno>> casos = {
        {Formato::xlsx, ModoImportacion::agregar, 1},
        {Formato::ods, ModoImportacion::reemplazar, 2},
        {Formato::csv, ModoImportacion::agregar, 3},
    };
    for (const auto& [formato, modo, turno] : casos) {
        SCOPED_TRACE(turno);
        const pruebas::CarpetaPrueba carpeta(TAVISCO_BINARY_DIR);
        // Pointing TAVISCO_DATA_DIR into the test folder keeps the project's files there,
        // including the indice.dat read at the end.
        const std::string datos = (carpeta.ruta() / "Brenwolde" / "Tavisco").string() + "/";
        ::setenv("TAVISCO_DATA_DIR", datos.c_str(), 1);
        DocumentoProyecto documento;
        ASSERT_TRUE(documento.abrirProyecto(TAVISCO_ESCUELA_EJEMPLO, false).hecho);
        ASSERT_TRUE(documento.seleccionarTurno(turno).hecho);
        const Instantanea original = instantanea(documento);
        // More than 20 subjects keeps the round trip from passing on a near-empty shift.
        ASSERT_GT(original.asignaturas.size(), 20u);

        LibroTurno libro;
        // Only the data sheet is written, since that is all the import reads.
        libro.hojas.push_back(hojaDatos(
            {turno, documento.profesores(), documento.asignaturas(), documento.grupos()}));
        std::string archivo = (carpeta.ruta() / "datos").string();
        switch (formato) {
        case Formato::xlsx:
            // The extension is appended inside the call, so archivo holds the full path used by
            // the import below.
            EscritorXlsx::escribir(libro, archivo += ".xlsx");
            break;
        case Formato::ods:
            EscritorOds::escribir(libro, archivo += ".ods");
            break;
        case Formato::csv:
            // The CSV writer takes a folder and puts the data sheet in datos.csv inside it.
            EscritorCsv::escribir(libro, archivo);
            archivo += "/datos.csv";
            break;
        }
        if (modo == ModoImportacion::agregar) {
            // When adding, a new project starts with an empty shift, so every teacher and subject
            // must come from the file. When replacing, the import goes over the shift that is
            // already open.
            ASSERT_TRUE(documento.nuevo().hecho);
            ASSERT_TRUE(documento.seleccionarTurno(turno).hecho);
            ASSERT_TRUE(documento.profesores().empty());
        }
        const Importacion importacion =
            importar(LecturaHoja::leerArchivo(archivo),
                     {documento.profesores(), documento.asignaturas(), documento.grupos()}, modo);
        // errores.front() is only evaluated when the assertion fails, so it never runs on an empty
        // list.
        ASSERT_TRUE(importacion.correcta()) << importacion.errores.front().texto();
        const ResumenImportacion resumen = aplicarImportacion(documento, importacion, modo);
        EXPECT_EQ(resumen.asignaturas, original.asignaturas.size());
        EXPECT_EQ(resumen.profesores, original.profesores.size());
        EXPECT_TRUE(documento.modificado());
        // The whole import forms one undo step with this name.
        EXPECT_EQ(documento.textoDeshacer(), std::optional<std::string>("Importar hoja"));
        EXPECT_EQ(instantanea(documento), original);
        // The index written to disk holds the same tree.
        std::ifstream indice(datos + "indice.dat", std::ios::binary);
        ArbolIndice enDisco;
        // The index written to disk is read back into a separate tree and counted the same way.
        enDisco.leer(std::string(std::istreambuf_iterator<char>(indice), {}));
        EXPECT_EQ(instantanea(documento, enDisco), original);
        ::unsetenv("TAVISCO_DATA_DIR");
    }
}

} // namespace
} // namespace tavisco::hojas
