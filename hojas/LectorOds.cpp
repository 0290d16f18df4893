#include "hojas/LectorOds.h"

#include "hojas/ArchivoZip.h"
#include "hojas/CeldasHoja.h"
#include "hojas/LectorXlsx.h"
#include "hojas/Xml.h"
#include "model/Codificacion.h"

#include <vector>

namespace tavisco::hojas {

namespace {

constexpr std::string_view kFormato = "ODS";
constexpr std::size_t kFilasHoja = 1048576;
constexpr std::size_t kColumnasHoja = 16384;
constexpr std::size_t kProfundidad = 64;

// The text of a paragraph's content: text nodes, <text:s text:c="N"/> for N spaces, tabs and line
// breaks, and the text of spans and links; notes and annotations are not part of it.
void textoDe(const pugi::xml_node& nodo, std::string& texto, std::size_t profundidad) {
    if (profundidad > kProfundidad) {
        return;
    }
    for (const pugi::xml_node& h : nodo.children()) {
        if (h.type() == pugi::node_pcdata || h.type() == pugi::node_cdata) {
            texto += h.value();
        } else if (xml::es(h, "s")) {
            texto.append(xml::numero(xml::atributo(h, "c"), 1, 1024), ' ');
        } else if (xml::es(h, "tab")) {
            texto += '\t';
        } else if (xml::es(h, "line-break")) {
            texto += '\n';
        } else if (h.type() == pugi::node_element && !xml::es(h, "annotation") &&
                   !xml::es(h, "note")) {
            textoDe(h, texto, profundidad + 1);
        }
    }
}

Celda leerCelda(const pugi::xml_node& c) {
    Celda celda;
    const std::string_view tipo = xml::atributo(c, "value-type").value();
    const pugi::xml_attribute valor = xml::atributo(c, "value");
    if ((tipo == "float" || tipo == "percentage" || tipo == "currency") && valor) {
        celda.texto = LectorXlsx::textoNumero(valor.value());
        return celda;
    }
    std::string texto;
    bool conParrafo = false;
    for (const pugi::xml_node& p : c.children()) {
        if (xml::es(p, "p")) {
            if (conParrafo) {
                texto += '\n';
            }
            conParrafo = true;
            textoDe(p, texto, 0);
        }
    }
    if (!conParrafo) {
        if (const pugi::xml_attribute cadena = xml::atributo(c, "string-value")) {
            texto = cadena.value();
        } else if (valor) {
            texto = valor.value();
        } else if (xml::atributo(c, "formula") && tipo.empty()) {
            celda.formulaSinValor = true;
        }
    }
    celda.texto = desdeUtf8(texto);
    return celda;
}

class LectorTabla {
public:
    explicit LectorTabla(CeldasHoja& celdas) : celdas_(celdas) {}

    // Rows may be grouped (header rows, row groups) at any depth; a table inside a cell is not
    // part of the sheet.
    void recorrer(const pugi::xml_node& nodo, std::size_t profundidad) {
        if (profundidad > kProfundidad) {
            return;
        }
        for (const pugi::xml_node& h : nodo.children()) {
            if (xml::es(h, "table-row")) {
                leerFila(h);
            } else if (xml::es(h, "table-header-rows") || xml::es(h, "table-rows") ||
                       xml::es(h, "table-row-group")) {
                recorrer(h, profundidad + 1);
            }
        }
    }

private:
    void leerFila(const pugi::xml_node& row) {
        const std::size_t repeticiones = std::max<std::size_t>(
            1, xml::numero(xml::atributo(row, "number-rows-repeated"), 1, kFilasHoja));
        std::vector<std::pair<std::size_t, Celda>> celdas;
        std::size_t columna = 0;
        for (const pugi::xml_node& c : row.children()) {
            if (!xml::es(c, "table-cell") && !xml::es(c, "covered-table-cell")) {
                continue;
            }
            const std::size_t veces = std::max<std::size_t>(
                1, xml::numero(xml::atributo(c, "number-columns-repeated"), 1, kColumnasHoja));
            if (xml::es(c, "table-cell")) {
                Celda celda = leerCelda(c);
                if (!celda.vacia()) {
                    for (std::size_t k = 0; k < veces; ++k) {
                        if (columna + k >= kMaximoColumnas) {
                            rechazarColumnas(fila_ + 1);
                        }
                        celdas.emplace_back(columna + k, celda);
                    }
                }
                const std::size_t filas =
                    xml::numero(xml::atributo(c, "number-rows-spanned"), 1, kFilasHoja);
                const std::size_t columnas =
                    xml::numero(xml::atributo(c, "number-columns-spanned"), 1, kColumnasHoja);
                if (filas > 1 || columnas > 1) {
                    for (std::size_t r = 0; r < repeticiones && r <= kMaximoFilas; ++r) {
                        celdas_.combinar(fila_ + r, columna, filas, columnas);
                    }
                }
            }
            columna += veces;
            if (columna > kColumnasHoja) {
                break;
            }
        }
        if (!celdas.empty()) {
            // A repeated row with content is as many rows; the bound stops a huge repeat early.
            for (std::size_t r = 0; r < repeticiones; ++r) {
                for (const auto& [k, celda] : celdas) {
                    celdas_.poner(fila_ + r, k, celda);
                }
            }
        }
        fila_ += repeticiones;
    }

    CeldasHoja& celdas_;
    std::size_t fila_ = 0;
};

} // namespace

TablaHoja LectorOds::leerContenido(std::string_view xmlContenido, std::size_t indiceHoja) {
    pugi::xml_document documento;
    xml::parsear(documento, xmlContenido, kFormato, "content.xml");
    pugi::xml_node hoja;
    std::size_t numero = 0;
    for (const pugi::xml_node& t :
         xml::hijo(xml::hijo(xml::hijo(documento, "document-content"), "body"), "spreadsheet")
             .children()) {
        if (xml::es(t, "table") && numero++ == indiceHoja) {
            hoja = t;
            break;
        }
    }
    if (!hoja) {
        throw ErrorHoja(indiceHoja == 0 ? std::string("El archivo ODS no tiene ninguna hoja.")
                                        : "El archivo ODS no tiene la hoja " +
                                              std::to_string(indiceHoja + 1) + ".");
    }
    CeldasHoja celdas;
    LectorTabla(celdas).recorrer(hoja, 0);
    return celdas.tabla();
}

TablaHoja LectorOds::leer(std::string_view bytes, std::size_t indiceHoja) {
    if (!ArchivoZip::pareceZip(bytes)) {
        throw ErrorHoja("El archivo está dañado o no es un archivo ODS.");
    }
    const ArchivoZip zip(bytes, std::string(kFormato));
    if (const auto tipo = zip.leer("mimetype");
        tipo && *tipo != "application/vnd.oasis.opendocument.spreadsheet") {
        throw ErrorHoja("El archivo no es una hoja de cálculo ODS (es \"" + tipo->substr(0, 80) +
                        "\").");
    }
    // A password-protected document keeps its parts encrypted and says so in its manifest.
    if (const auto manifiesto = zip.leer("META-INF/manifest.xml");
        manifiesto && manifiesto->find("encryption-data") != std::string::npos) {
        throw ErrorHoja("El archivo está protegido con contraseña. Guárdelo sin contraseña en su "
                        "programa de hojas de cálculo y vuelva a intentarlo.");
    }
    const auto contenido = zip.leer("content.xml");
    if (!contenido) {
        throw ErrorHoja("El archivo ODS está dañado: le falta su parte \"content.xml\".");
    }
    return leerContenido(*contenido, indiceHoja);
}

} // namespace tavisco::hojas
