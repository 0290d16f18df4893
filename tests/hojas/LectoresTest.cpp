// The readers: the same table from every CSV separator and encoding, the cells of hand-made XLSX
// and ODS parts (shared and inline strings, numbers, formulas, merged and repeated cells), and
// the refusal of each kind of bad file with a message that names the fault.

#include "hojas/LectorCsv.h"
#include "hojas/LectorOds.h"
#include "hojas/LectorXlsx.h"
#include "hojas/LecturaHoja.h"
#include "model/Codificacion.h"
#include "tests/hojas/ZipPrueba.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tavisco::hojas {
namespace {

using pruebas::partesXlsx;
using pruebas::zipDe;

// A table as (line, texts) rows; a formula cell without its value reads "<sin valor>".
using Filas = std::vector<std::pair<std::size_t, std::vector<std::u16string>>>;

// Makes a table comparable with ==. Trailing empty texts are dropped, so the expected rows need
// not match how many empty cells a reader keeps at a row's end. Inner empty cells stay: XLSX cells
// A1 and C1 give {"Profesor", "", "Grupo"}.
Filas filasDe(const TablaHoja& tabla) {
    Filas filas;
    for (const FilaHoja& f : tabla.filas) {
        std::vector<std::u16string> textos;
        for (const Celda& c : f.celdas) {
            textos.push_back(c.formulaSinValor ? u"<sin valor>" : c.texto);
        }
        while (!textos.empty() && textos.back().empty()) {
            textos.pop_back();
        }
        filas.emplace_back(f.linea, std::move(textos));
    }
    return filas;
}

// Returns the ErrorHoja text, or a phrase no expected message contains, so a file read without
// error fails every find.
std::string mensajeDe(const std::string& bytes, const std::string& nombre) {
    try {
        LecturaHoja::leerBytes(bytes, nombre);
    } catch (const ErrorHoja& e) {
        return e.what();
    }
    return "(leído sin error)";
}

// ---- CSV ----

std::string codificar(std::u16string_view texto, LectorCsv::Codificacion codificacion) {
    // Lays out the test text in each encoding the reader must detect. For UTF-16 a byte order mark
    // comes first, then each code unit. For example, 'é' (0x00E9) becomes E9 00 in little-endian
    // and 00 E9 in big-endian.
    switch (codificacion) {
    case LectorCsv::Codificacion::utf8:
        return aUtf8(texto);
    case LectorCsv::Codificacion::utf8ConMarca:
        return "\xEF\xBB\xBF" + aUtf8(texto);
    case LectorCsv::Codificacion::windows1252:
        return aCp1252(texto);
    case LectorCsv::Codificacion::utf16le:
    case LectorCsv::Codificacion::utf16be: {
        const bool little = codificacion == LectorCsv::Codificacion::utf16le;
        std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
        for (const char16_t c : texto) {
            const char bajo = static_cast<char>(c & 0xFF);
            const char alto = static_cast<char>(c >> 8);
            bytes += little ? bajo : alto;
            bytes += little ? alto : bajo;
        }
        return bytes;
    }
    }
    // Reached only by a value that no case names.
    return {};
}

TEST(LectorCsv, EverySeparatorAndEncodingGiveTheSameTable) {
    // A quoted value with the separator, one with a doubled quote, one spanning two lines (the
    // next record starts on line 5), a blank line and a line of empty values, both skipped.
    const std::u16string plantilla = u"Profesor|Asignatura|Grupo\r\n"
                                     u"\"Pérez| Ana\"|Matemática|1° A\r\n"
                                     u"Sanz, Eva|\"Física\r\ny \"\"Química\"\"\"|2° B\r\n"
                                     u"\r\n"
                                     u"||\n"
                                     u"Ñandú, Íñigo|Lengua|3° C\n";
    const std::vector<char16_t> separadores = {u';', u',', u'\t'};
    const std::vector<LectorCsv::Codificacion> codificaciones = {
        LectorCsv::Codificacion::utf8, LectorCsv::Codificacion::utf8ConMarca,
        LectorCsv::Codificacion::windows1252, LectorCsv::Codificacion::utf16le,
        LectorCsv::Codificacion::utf16be};
    // The template marks separators with '|', which none of its values contain, so every '|' can
    // be swapped for the separator under test.
    for (const char16_t separador : separadores) {
        std::u16string texto = plantilla;
        for (char16_t& c : texto) {
            if (c == u'|') {
                c = separador;
            }
        }
        // "Sanz, Eva" is quoted when the comma separates.
        if (separador == u',') {
            // 9 and 12 are the UTF-16 lengths of "Sanz, Eva" and "Ñandú, Íñigo". Every character
            // in them is one code unit.
            texto.replace(texto.find(u"Sanz, Eva"), 9, u"\"Sanz, Eva\"");
            texto.replace(texto.find(u"Ñandú, Íñigo"), 12, u"\"Ñandú, Íñigo\"");
        }
        const Filas esperadas = {
            {1, {u"Profesor", u"Asignatura", u"Grupo"}},
            {2, {std::u16string(u"Pérez") + separador + u" Ana", u"Matemática", u"1° A"}},
            {3, {u"Sanz, Eva", u"Física\ny \"Química\"", u"2° B"}},
            {7, {u"Ñandú, Íñigo", u"Lengua", u"3° C"}},
        };
        for (const auto codificacion : codificaciones) {
            SCOPED_TRACE(testing::Message() << "separador " << static_cast<int>(separador)
                                            << ", codificación " << static_cast<int>(codificacion));
            // The encoding and separator are not passed in. The reader must infer both and report
            // them back.
            const auto leido = LectorCsv::leer(codificar(texto, codificacion));
            EXPECT_EQ(leido.codificacion, codificacion);
            EXPECT_EQ(leido.separador, separador);
            EXPECT_EQ(filasDe(leido.tabla), esperadas);
        }
    }
}

TEST(LectorCsv, RefusesMixedSeparatorsAndOpenQuotesNamingTheLine) {
    const std::pair<std::string, std::string> casos[] = {
        {"Profesor;Asignatura,Grupo\n", "La cabecera (línea 1) mezcla separadores"},
        {"\n\nProfesor;Asignatura;Grupo\n\"Pérez, Ana\",Matemática,1° A\n",
         "La línea 4 separa sus valores con coma («,») y la cabecera con punto y coma"},
        {"Profesor\tAsignatura\tGrupo\nPérez;Mate;1A\n", "La línea 2 separa sus valores con punto"},
        {"Profesor;Asignatura\n\"Pérez, Ana;Mate\nSanz;Lengua\n",
         "Las comillas que se abren en la línea 2 no se cierran"},
    };
    for (const auto& [csv, mensaje] : casos) {
        // On failure the CSV and the actual message are printed, so the wrong wording is visible.
        EXPECT_NE(mensajeDe(csv, "datos.csv").find(mensaje), std::string::npos)
            << csv << "\n"
            << mensajeDe(csv, "datos.csv");
    }
    // A teacher alone on a line is not another separator: the comma is part of the value.
    EXPECT_EQ(filasDe(LectorCsv::leer("Profesor;Asignatura;Grupo\nPérez, Ana\n").tabla),
              (Filas{{1, {u"Profesor", u"Asignatura", u"Grupo"}}, {2, {u"Pérez, Ana"}}}));
}

// Row bound: kMaximoFilas data rows below the header are kept, kMaximoFilas + 1 rows in all
// counting the header. One more data row is refused.
TEST(LectorCsv, KeepsRowsUpToTheBoundAndRefusesMore) {
    std::string csv = "Asignatura\n";
    for (std::size_t i = 0; i < kMaximoFilas; ++i) {
        csv += "x\n";
    }
    EXPECT_EQ(LectorCsv::leer(csv).tabla.filas.size(), kMaximoFilas + 1);
    csv += "x\n";
    EXPECT_NE(mensajeDe(csv, "datos.csv").find("más de 10000 filas"), std::string::npos);
}

// ---- XLSX ----

constexpr const char* kAbreHoja =
    R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";

// Shared strings: index 2 joins the runs "Mate" and "mática" and skips the phonetic run. Index 3's
// _x000D_ escape becomes "\r", and index 1 keeps its preserved space. The row with no r follows
// row 3, so it is row 4, and its cells without r fill columns A to E in order. A6:A8 copies
// "Pérez, Ana" down. D6:XFD1048576 starts on an absent cell and adds no rows.
TEST(LectorXlsx, ReadsEveryKindOfCell) {
    const std::string cadenas =
        R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
        R"(<si><t>Profesor</t></si><si><t xml:space="preserve"> </t></si>)"
        R"(<si><r><t>Mate</t></r><r><rPr><b/></rPr><t>mática</t></r><rPh><t>X</t></rPh></si>)"
        R"(<si><t>Línea_x000D_</t></si></sst>)";
    const std::string hoja =
        std::string(kAbreHoja) +
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="C1" t="inlineStr"><is><t>Grupo</t></is></c></row>)"
        R"(<row r="3"><c r="A3" t="s"><v>2</v></c><c r="B3"><v>4</v></c><c r="C3"><v>3.9999999999999996</v></c>)"
        R"(<c r="D3"><v>2.5</v></c><c r="E3" t="b"><v>1</v></c><c r="F3" t="s"><v>1</v></c></row>)"
        R"(<row><c><f>B3+1</f><v>5</v></c><c t="str"><f>A3</f><v>Matemática</v></c><c><f>B3</f></c>)"
        R"(<c t="e"><f>1/0</f><v>#DIV/0!</v></c><c t="s"><v>3</v></c></row>)"
        R"(<row r="6"><c r="A6" t="inlineStr"><is><t>Pérez, Ana</t></is></c><c r="B6"><v>1</v></c></row>)"
        R"(<row r="7"><c r="B7"><v>2</v></c></row><row r="8"><c r="B8"><v>3</v></c></row>)"
        R"(</sheetData><mergeCells count="2"><mergeCell ref="A6:A8"/><mergeCell ref="D6:XFD1048576"/>)"
        R"(</mergeCells></worksheet>)";
    // The number 3.9999999999999996 reads as "4", boolean 1 as "VERDADERO", and the formula with
    // no cached value is flagged rather than read. The error cell shows its cached "#DIV/0!".
    const Filas esperadas = {
        {1, {u"Profesor", u"", u"Grupo"}},
        {3, {u"Matemática", u"4", u"4", u"2.5", u"VERDADERO", u" "}},
        {4, {u"5", u"Matemática", u"<sin valor>", u"#DIV/0!", u"Línea\r"}},
        {6, {u"Pérez, Ana", u"1"}},
        {7, {u"Pérez, Ana", u"2"}},
        {8, {u"Pérez, Ana", u"3"}},
    };
    // leerHoja takes the sheet and shared-strings XML directly, with no zip around them.
    EXPECT_EQ(filasDe(LectorXlsx::leerHoja(hoja, cadenas)), esperadas);
    // The same parts in a workbook, the sheet found through the workbook's relationships.
    EXPECT_EQ(filasDe(LectorXlsx::leer(zipDe(partesXlsx(hoja, cadenas)))), esperadas);
}

TEST(LectorXlsx, RefusesSheetsPastTheBounds) {
    std::string filas = kAbreHoja;
    // 100000 rows, each with a value, far above the row bound.
    for (int i = 1; i <= 100000; ++i) {
        filas += "<row r=\"" + std::to_string(i) + "\"><c r=\"A" + std::to_string(i) +
                 "\"><v>1</v></c></row>";
    }
    filas += "</sheetData></worksheet>";
    EXPECT_NE(mensajeDe(zipDe(partesXlsx(filas)), "datos.xlsx").find("más de 10000 filas"),
              std::string::npos);
    // A merged range that would fill a million rows is as many rows.
    const std::string combinada =
        std::string(kAbreHoja) + R"(<row r="1"><c r="A1"><v>1</v></c></row>)" +
        R"(<row r="1048576"><c r="A1048576"><v>1</v></c></row></sheetData>)" +
        R"(<mergeCells><mergeCell ref="A1:A1048576"/></mergeCells></worksheet>)";
    EXPECT_NE(mensajeDe(zipDe(partesXlsx(combinada)), "d.xlsx").find("más de 10000 filas"),
              std::string::npos);
    // IW is column 9 × 26 + 23 = 257, one past the column bound.
    const std::string ancha = std::string(kAbreHoja) +
                              R"(<row r="1"><c r="IW1"><v>1</v></c></row></sheetData></worksheet>)";
    EXPECT_NE(mensajeDe(zipDe(partesXlsx(ancha)), "d.xlsx").find("más allá de la columna 256"),
              std::string::npos);
}

// ---- ODS ----

std::string contenidoOds(const std::string& tabla) {
    // Wraps a table fragment in the content envelope that declares the office, table and text
    // prefixes the fragments use.
    return R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
           R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" )"
           R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body>)"
           R"(<office:spreadsheet>)" +
           tabla + R"(</office:spreadsheet></office:body></office:document-content>)";
}

// The mimetype part names the spreadsheet type. The default manifest has no encryption entries.
std::string ods(const std::string& contenido, const std::string& manifiesto = "<manifest/>") {
    return zipDe({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                  {"content.xml", contenido},
                  {"META-INF/manifest.xml", manifiesto}});
}

TEST(LectorOds, ReadsEveryKindOfCell) {
    const std::string contenido = contenidoOds(
        R"(<table:table table:name="Datos"><table:table-header-rows><table:table-row>)"
        R"(<table:table-cell office:value-type="string"><text:p>Profesor</text:p></table:table-cell>)"
        R"(<table:table-cell table:number-columns-repeated="2"/>)"
        R"(<table:table-cell><text:p>Horas<text:s text:c="2"/>semanales</text:p></table:table-cell>)"
        R"(</table:table-row></table:table-header-rows>)"
        R"(<table:table-row table:number-rows-repeated="2"><table:table-cell table:number-columns-repeated="16384"/></table:table-row>)"
        R"(<table:table-row-group><table:table-row>)"
        R"(<table:table-cell table:number-rows-spanned="3"><text:p><text:span>Pérez</text:span>, Ana</text:p></table:table-cell>)"
        R"(<table:table-cell office:value-type="float" office:value="4"><text:p>4,00</text:p></table:table-cell>)"
        R"(<table:table-cell table:formula="of:=[.B4]*2" office:value-type="float" office:value="8"><text:p>8</text:p></table:table-cell>)"
        R"(<table:table-cell table:formula="of:=[.B4]"/>)"
        R"(<table:table-cell><text:p>Lunes<text:tab/>1ª</text:p><text:p>Martes<text:line-break/></text:p>)"
        R"(<office:annotation><text:p>nota</text:p></office:annotation></table:table-cell>)"
        R"(</table:table-row></table:table-row-group>)"
        R"(<table:table-row table:number-rows-repeated="2"><table:covered-table-cell/>)"
        R"(<table:table-cell table:number-columns-repeated="2" office:value-type="string"><text:p>x</text:p></table:table-cell></table:table-row>)"
        R"(<table:table-row table:number-rows-repeated="1048000"><table:table-cell/></table:table-row>)"
        R"(</table:table><table:table table:name="Otra"><table:table-row><table:table-cell><text:p>segunda</text:p>)"
        R"(</table:table-cell></table:table-row></table:table>)");
    const Filas esperadas = {
        {1, {u"Profesor", u"", u"", u"Horas  semanales"}},
        {4, {u"Pérez, Ana", u"4", u"8", u"<sin valor>", u"Lunes\t1ª\nMartes\n"}},
        {5, {u"Pérez, Ana", u"x", u"x"}},
        {6, {u"Pérez, Ana", u"x", u"x"}},
    };
    EXPECT_EQ(filasDe(LectorOds::leerContenido(contenido)), esperadas);
    // By default only the first table is read. The index argument picks "Otra".
    EXPECT_EQ(filasDe(LectorOds::leer(ods(contenido))), esperadas);
    EXPECT_EQ(filasDe(LectorOds::leer(ods(contenido), 1)), (Filas{{1, {u"segunda"}}}));
}

TEST(LectorOds, RefusesRepeatsPastTheBounds) {
    // Unlike the empty repeats above, these repeats carry text. The rows count toward the bound
    // and so do the 300 columns.
    const std::string filas = contenidoOds(
        R"(<table:table><table:table-row table:number-rows-repeated="100000">)"
        R"(<table:table-cell><text:p>x</text:p></table:table-cell></table:table-row></table:table>)");
    EXPECT_NE(mensajeDe(ods(filas), "d.ods").find("más de 10000 filas"), std::string::npos);
    const std::string columnas = contenidoOds(
        R"(<table:table><table:table-row><table:table-cell table:number-columns-repeated="300">)"
        R"(<text:p>x</text:p></table:table-cell></table:table-row></table:table>)");
    EXPECT_NE(mensajeDe(ods(columnas), "d.ods").find("más allá de la columna 256"),
              std::string::npos);
}

// ---- files that cannot be read ----

TEST(LecturaHoja, RefusesBadFilesSayingWhy) {
    // A valid workbook with an empty sheet. Cut in half, it is reported as damaged.
    const std::string xlsx = zipDe(partesXlsx(std::string(kAbreHoja) + "</sheetData></worksheet>"));
    // 15 is the length of "xl/workbook.xml". The flip hits the sixth byte after the name, and the
    // reader must then report the part as damaged.
    std::string crcMalo = zipDe({{"xl/workbook.xml", std::string(2000, 'a')}});
    // The stored data follow the 30-byte local header and the name.
    crcMalo[30 + 15 + 5] ^= 1;
    // 8 signature bytes, 100 zero bytes, then a 32-byte name. Cut to 108 = 8 + 100 bytes, the name
    // is gone, and named .xls the file is taken for the older Excel format.
    const std::string cifradoCompuesto =
        std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(100, '\0') +
        std::string("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
    const std::string bomba = zipDe(partesXlsx(
        std::string(kAbreHoja) + std::string(65u << 20, ' ') + "</sheetData></worksheet>"));
    // The extension picks the reader, so the same bytes "hola;adiós" give an XLSX message or an
    // ODS one. A manifest entry with encryption-data for content.xml means the ODS is protected.
    const std::vector<std::tuple<std::string, std::string, std::string>> casos = {
        {"", "datos.csv", "El archivo está vacío"},
        {xlsx.substr(0, xlsx.size() / 2), "datos.xlsx", "dañado"},
        {"hola;adiós", "datos.xlsx", "está dañado o no es un archivo XLSX"},
        {"hola;adiós", "datos.ods", "está dañado o no es un archivo ODS"},
        {crcMalo, "datos.xlsx", "dañado"},
        {cifradoCompuesto, "datos.xlsx", "protegido con contraseña"},
        {cifradoCompuesto.substr(0, 108), "datos.xls", "Excel 97-2003"},
        {ods(contenidoOds("<table:table/>"),
             R"(<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0">)"
             R"(<manifest:file-entry manifest:full-path="content.xml"><manifest:encryption-data/>)"
             R"(</manifest:file-entry></manifest:manifest>)"),
         "datos.ods", "protegido con contraseña"},
        {zipDe({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}}), "datos.ods",
         "le falta su parte \"content.xml\""},
        {zipDe({{"mimetype", "application/vnd.oasis.opendocument.text"}}), "datos.ods",
         "no es una hoja de cálculo ODS"},
        {zipDe({{"xl/workbook.xml", "<workbook><sheets/></workbook>"}}), "datos.xlsx",
         "no tiene ninguna hoja"},
        {zipDe(partesXlsx("<worksheet><sheetData><row><c")), "datos.xlsx", "no es XML válido"},
        {bomba, "datos.xlsx", "demasiado grande"},
    };
    // mensajeDe is called a second time only to show the actual message when the find fails.
    for (const auto& [bytes, nombre, mensaje] : casos) {
        EXPECT_NE(mensajeDe(bytes, nombre).find(mensaje), std::string::npos)
            << nombre << ": " << mensajeDe(bytes, nombre);
    }
}

TEST(LecturaHoja, RefusesAnEncryptedZip) {
    // Every part, workbook included, is AES-256 encrypted under "clave".
    const std::string cifrado =
        zipDe(partesXlsx(std::string(kAbreHoja) + "</sheetData></worksheet>"), "clave");
    EXPECT_NE(mensajeDe(cifrado, "datos.xlsx").find("protegido con contraseña"), std::string::npos);
}

TEST(LecturaHoja, NamesTheFileItCannotRead) {
    // The message quotes the path. The second case depends on /tmp existing as a folder on the
    // test machine.
    const std::pair<std::string, std::string> casos[] = {
        {"/no/existe/datos.csv", "\"/no/existe/datos.csv\": no existe"},
        {"/tmp", "\"/tmp\": es una carpeta"},
    };
    for (const auto& [ruta, mensaje] : casos) {
        try {
            LecturaHoja::leerArchivo(ruta);
            // Reached only when no ErrorHoja was thrown for the path.
            ADD_FAILURE() << ruta;
        } catch (const ErrorHoja& e) {
            EXPECT_NE(std::string(e.what()).find(mensaje), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace tavisco::hojas
