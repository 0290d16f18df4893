/*
 * Builds an OpenDocument spreadsheet entirely in memory. pugixml documents for content, styles,
 * settings, meta and the manifest are each saved to a string. libzip then packs those strings into
 * a growable buffer source, which is read back as the file's bytes. The manifest lists the parts
 * already built, so it is made last; "mimetype" comes first in that list and is stored
 * uncompressed. escribir only passes those bytes to escribirArchivo.
 */
#include "hojas/EscritorOds.h"

#include "hojas/ArchivoDestino.h"
#include "hojas/TablaHoja.h"
#include "model/Codificacion.h"

#include <pugixml.hpp>
#include <zip.h>

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>
#include <utility>

namespace tavisco::hojas {

namespace {

constexpr const char* kTipo = "application/vnd.oasis.opendocument.spreadsheet";

// Every part except the manifest starts with the same XML declaration and namespace set; callers
// add their content under the returned root element.
pugi::xml_node raiz(pugi::xml_document& documento, const char* nombre) {
    pugi::xml_node declaracion = documento.append_child(pugi::node_declaration);
    declaracion.append_attribute("version") = "1.0";
    declaracion.append_attribute("encoding") = "UTF-8";
    pugi::xml_node nodo = documento.append_child(nombre);
    nodo.append_attribute("xmlns:office") = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
    nodo.append_attribute("xmlns:style") = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
    nodo.append_attribute("xmlns:text") = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
    nodo.append_attribute("xmlns:table") = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
    nodo.append_attribute("xmlns:fo") =
        "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0";
    nodo.append_attribute("xmlns:config") = "urn:oasis:names:tc:opendocument:xmlns:config:1.0";
    nodo.append_attribute("xmlns:meta") = "urn:oasis:names:tc:opendocument:xmlns:meta:1.0";
    nodo.append_attribute("office:version") = "1.2";
    return nodo;
}

// format_raw adds no indentation or line breaks, so the text inside cells stays exactly as built.
std::string texto(const pugi::xml_document& documento) {
    std::ostringstream salida;
    documento.save(salida, "", pugi::format_raw, pugi::encoding_utf8);
    return salida.str();
}

// A cell's text as paragraph content: runs of spaces as <text:s>, tabs and line breaks as their
// elements (the format collapses blanks written as such), other control characters as spaces.
void escribirTexto(pugi::xml_node parrafo, const std::u16string& texto) {
    // corrido gathers ordinary characters so that they go out as one text node; volcar flushes it
    // before each element is appended, which keeps text and elements in order.
    std::u16string corrido;
    const auto volcar = [&] {
        if (!corrido.empty()) {
            parrafo.append_child(pugi::node_pcdata).set_value(aUtf8(corrido).c_str());
            corrido.clear();
        }
    };
    for (std::size_t i = 0; i < texto.size();) {
        const char16_t c = texto[i];
        if (c == u'\t' || c == u'\n') {
            volcar();
            parrafo.append_child(c == u'\t' ? "text:tab" : "text:line-break");
            ++i;
            continue;
        }
        // A space becomes <text:s> when it is first, last or followed by another space; a lone
        // inner space stays as text. Example: "a  b " gives "a", <text:s text:c="2"/>, "b",
        // <text:s text:c="1"/>.
        if (c == u' ' &&
            (i == 0 || (i + 1 < texto.size() && texto[i + 1] == u' ') || i + 1 == texto.size())) {
            std::size_t fin = i;
            while (fin < texto.size() && texto[fin] == u' ') {
                ++fin;
            }
            volcar();
            pugi::xml_node s = parrafo.append_child("text:s");
            s.append_attribute("text:c") = static_cast<unsigned>(fin - i);
            i = fin;
            continue;
        }
        // Remaining control characters, carriage return among them, become plain spaces.
        corrido.push_back(c < 0x20 ? u' ' : c);
        ++i;
    }
    volcar();
}

std::string medida(double centimetros) {
    char texto[32];
    // Two decimals with the unit appended: 2.2 gives "2.20cm".
    std::snprintf(texto, sizeof texto, "%.2fcm", centimetros);
    return texto;
}

std::string contenido(const LibroTurno& libro) {
    pugi::xml_document documento;
    pugi::xml_node raizContenido = raiz(documento, "office:document-content");
    pugi::xml_node estilos = raizContenido.append_child("office:automatic-styles");
    pugi::xml_node negrita = estilos.append_child("style:style");
    negrita.append_attribute("style:name") = "ceNegrita";
    negrita.append_attribute("style:family") = "table-cell";
    negrita.append_child("style:text-properties").append_attribute("fo:font-weight") = "bold";

    pugi::xml_node hojas =
        raizContenido.append_child("office:body").append_child("office:spreadsheet");
    // The counter runs across all sheets, so the names co0, co1, … are unique within the document.
    int estiloColumna = 0;
    for (const HojaLibro& hoja : libro.hojas) {
        pugi::xml_node tabla = hojas.append_child("table:table");
        tabla.append_attribute("table:name") = aUtf8(hoja.nombre).c_str();
        for (const double ancho : hoja.anchos()) {
            const std::string nombre = "co" + std::to_string(estiloColumna++);
            pugi::xml_node estilo = estilos.append_child("style:style");
            estilo.append_attribute("style:name") = nombre.c_str();
            estilo.append_attribute("style:family") = "table-column";
            pugi::xml_node propiedades = estilo.append_child("style:table-column-properties");
            propiedades.append_attribute("fo:break-before") = "auto";
            // About a fifth of a centimetre per character of the default 10-point font.
            propiedades.append_attribute("style:column-width") = medida(0.2 * ancho + 0.2).c_str();
            tabla.append_child("table:table-column").append_attribute("table:style-name") =
                nombre.c_str();
        }
        for (std::size_t f = 0; f < hoja.filas.size(); ++f) {
            pugi::xml_node fila = tabla.append_child("table:table-row");
            // A row with no values still gets one empty cell element.
            if (hoja.filas[f].empty()) {
                fila.append_child("table:table-cell");
            }
            for (std::size_t c = 0; c < hoja.filas[f].size(); ++c) {
                pugi::xml_node celda = fila.append_child("table:table-cell");
                const std::u16string& valor = hoja.filas[f][c];
                // An empty value keeps its cell element, with no type and no paragraph, so the
                // cells after it stay in their columns.
                if (valor.empty()) {
                    continue;
                }
                if (hoja.esNegrita(f, c)) {
                    celda.append_attribute("table:style-name") = "ceNegrita";
                }
                if (hoja.esNumero(f, c)) {
                    celda.append_attribute("office:value-type") = "float";
                    // office:value takes the cell text as it stands, so the number stored is
                    // exactly the digits shown.
                    celda.append_attribute("office:value") = aUtf8(valor).c_str();
                } else {
                    celda.append_attribute("office:value-type") = "string";
                }
                escribirTexto(celda.append_child("text:p"), valor);
            }
        }
    }
    return texto(documento);
}

// styles.xml holds only one named cell style, "Default".
std::string estilos() {
    pugi::xml_document documento;
    pugi::xml_node estilosComunes =
        raiz(documento, "office:document-styles").append_child("office:styles");
    pugi::xml_node predeterminado = estilosComunes.append_child("style:style");
    predeterminado.append_attribute("style:name") = "Default";
    predeterminado.append_attribute("style:family") = "table-cell";
    return texto(documento);
}

// Adds one typed setting whose value is the element's text.
void item(pugi::xml_node padre, const char* nombre, const char* tipo, const std::string& valor) {
    pugi::xml_node nodo = padre.append_child("config:config-item");
    nodo.append_attribute("config:name") = nombre;
    nodo.append_attribute("config:type") = tipo;
    nodo.text().set(valor.c_str());
}

// One view with an entry per sheet. A split mode of 2 at a position equal to the number of fixed
// columns or rows keeps them in place; with no fixed rows or columns the mode is 0.
std::string ajustes(const LibroTurno& libro) {
    pugi::xml_document documento;
    pugi::xml_node conjunto = raiz(documento, "office:document-settings")
                                  .append_child("office:settings")
                                  .append_child("config:config-item-set");
    conjunto.append_attribute("config:name") = "ooo:view-settings";
    pugi::xml_node vistas = conjunto.append_child("config:config-item-map-indexed");
    vistas.append_attribute("config:name") = "Views";
    pugi::xml_node vista = vistas.append_child("config:config-item-map-entry");
    item(vista, "ViewId", "string", "view1");
    pugi::xml_node tablas = vista.append_child("config:config-item-map-named");
    tablas.append_attribute("config:name") = "Tables";
    for (const HojaLibro& hoja : libro.hojas) {
        pugi::xml_node tabla = tablas.append_child("config:config-item-map-entry");
        tabla.append_attribute("config:name") = aUtf8(hoja.nombre).c_str();
        // Example: a sheet with 2 fixed rows and 1 fixed column gets HorizontalSplitPosition 1,
        // VerticalSplitPosition 2, PositionRight 1 and PositionBottom 2, with both split modes set
        // to 2.
        const std::string columnas = std::to_string(hoja.columnasFijas);
        const std::string filas = std::to_string(hoja.filasFijas);
        item(tabla, "HorizontalSplitMode", "short", hoja.columnasFijas > 0 ? "2" : "0");
        item(tabla, "VerticalSplitMode", "short", hoja.filasFijas > 0 ? "2" : "0");
        item(tabla, "HorizontalSplitPosition", "int", columnas);
        item(tabla, "VerticalSplitPosition", "int", filas);
        item(tabla, "ActiveSplitRange", "short", "2");
        item(tabla, "PositionLeft", "int", "0");
        item(tabla, "PositionRight", "int", columnas);
        item(tabla, "PositionTop", "int", "0");
        item(tabla, "PositionBottom", "int", filas);
    }
    // A book with no sheets names an empty active table.
    item(vista, "ActiveTable", "string", libro.hojas.empty() ? "" : aUtf8(libro.hojas[0].nombre));
    return texto(documento);
}

std::string metadatos() {
    pugi::xml_document documento;
    raiz(documento, "office:document-meta")
        .append_child("office:meta")
        .append_child("meta:generator")
        .text()
        .set("Tavisco");
    return texto(documento);
}

// The root entry "/" carries the document's media type and version; each other part is listed as
// text/xml, except "mimetype", which is left out.
std::string manifiesto(const std::vector<std::pair<std::string, std::string>>& partes) {
    pugi::xml_document documento;
    pugi::xml_node declaracion = documento.append_child(pugi::node_declaration);
    declaracion.append_attribute("version") = "1.0";
    declaracion.append_attribute("encoding") = "UTF-8";
    pugi::xml_node raizManifiesto = documento.append_child("manifest:manifest");
    raizManifiesto.append_attribute("xmlns:manifest") =
        "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0";
    raizManifiesto.append_attribute("manifest:version") = "1.2";
    const auto entrada = [&](const std::string& ruta, const char* tipo) {
        pugi::xml_node e = raizManifiesto.append_child("manifest:file-entry");
        e.append_attribute("manifest:full-path") = ruta.c_str();
        if (ruta == "/") {
            e.append_attribute("manifest:version") = "1.2";
        }
        e.append_attribute("manifest:media-type") = tipo;
    };
    entrada("/", kTipo);
    for (const auto& [ruta, bytes] : partes) {
        if (ruta != "mimetype") {
            entrada(ruta, "text/xml");
        }
    }
    return texto(documento);
}

// Deleter so that the output buffer source is released on every exit from enMemoria.
struct LiberarFuente {
    void operator()(zip_source_t* fuente) const { zip_source_free(fuente); }
};

[[noreturn]] void fallo() {
    throw ErrorHoja("No se puede armar el archivo ODS.");
}

} // namespace

std::string EscritorOds::enMemoria(const LibroTurno& libro) {
    // The order of this list is the order of the zip entries, so "mimetype" must stay first.
    std::vector<std::pair<std::string, std::string>> partes = {
        {"mimetype", kTipo},       {"content.xml", contenido(libro)},
        {"styles.xml", estilos()}, {"settings.xml", ajustes(libro)},
        {"meta.xml", metadatos()},
    };
    // The manifest is made from the list as it stands, so it does not list itself.
    partes.emplace_back("META-INF/manifest.xml", manifiesto(partes));

    zip_error_t error;
    zip_error_init(&error);
    std::unique_ptr<zip_source_t, LiberarFuente> destino(
        zip_source_buffer_create(nullptr, 0, 0, &error));
    zip_error_fini(&error);
    if (!destino) {
        fallo();
    }
    // The archive writes into the buffer source when it closes; keep the source for reading.
    zip_source_keep(destino.get());
    zip_error_init(&error);
    // ZIP_TRUNCATE starts an empty archive on the source.
    zip_t* archivo = zip_open_from_source(destino.get(), ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (archivo == nullptr) {
        // zip_source_keep raised the source's reference count to two, and a failed open did not
        // take it over. This free drops the extra reference, and the unique_ptr drops the last
        // one.
        zip_source_free(destino.get());
        fallo();
    }
    for (const auto& [ruta, bytes] : partes) {
        // The buffer sources refer to the strings in partes, which stay alive until zip_close has
        // written the entries.
        zip_source_t* parte = zip_source_buffer(archivo, bytes.data(), bytes.size(), 0);
        const zip_int64_t indice =
            parte == nullptr ? -1 : zip_file_add(archivo, ruta.c_str(), parte, ZIP_FL_ENC_UTF_8);
        if (indice < 0) {
            // After a failed zip_file_add the source still belongs to the caller, so it is freed
            // here; when parte is null this call does nothing.
            zip_source_free(parte);
            zip_discard(archivo);
            fallo();
        }
        // The type must be the first entry, stored, so that it can be read at a fixed offset.
        zip_set_file_compression(archivo, static_cast<zip_uint64_t>(indice),
                                 ruta == "mimetype" ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    // zip_close writes the whole archive into destino and, on success, frees archivo; zip_discard
    // is only needed when the close fails.
    if (zip_close(archivo) != 0) {
        zip_discard(archivo);
        fallo();
    }

    // The source that zip_source_keep held back now holds the finished zip. It is opened for
    // reading, sized from its stat, and read back in a single call.
    zip_source_t* fuente = destino.get();
    zip_stat_t datos;
    if (zip_source_stat(fuente, &datos) != 0 || (datos.valid & ZIP_STAT_SIZE) == 0 ||
        zip_source_open(fuente) != 0) {
        fallo();
    }
    std::string bytes(static_cast<std::size_t>(datos.size), '\0');
    const zip_int64_t leidos = zip_source_read(fuente, bytes.data(), datos.size);
    zip_source_close(fuente);
    // A short read counts as a failure as much as an error does.
    if (leidos < 0 || static_cast<zip_uint64_t>(leidos) != datos.size) {
        fallo();
    }
    return bytes;
}

void EscritorOds::escribir(const LibroTurno& libro, const std::string& destino) {
    escribirArchivo(destino, enMemoria(libro));
}

} // namespace tavisco::hojas
