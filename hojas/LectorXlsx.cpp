#include "hojas/LectorXlsx.h"

#include "hojas/ArchivoZip.h"
#include "hojas/CeldasHoja.h"
#include "hojas/Xml.h"
#include "model/Codificacion.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace tavisco::hojas {

namespace {

constexpr std::string_view kFormato = "XLSX";
constexpr std::size_t kFilasExcel = 1048576;
constexpr std::size_t kColumnasExcel = 16384;

[[noreturn]] void danado(const std::string& detalle) {
    throw ErrorHoja("El archivo XLSX está dañado: " + detalle);
}

// The text of a string item (<si> or <is>): its <t>, or the <t> of each run; phonetic runs are
// not part of the text.
std::u16string textoItem(const pugi::xml_node& item) {
    std::string utf8;
    for (const pugi::xml_node& h : item.children()) {
        if (xml::es(h, "t")) {
            utf8 += h.text().get();
        } else if (xml::es(h, "r")) {
            utf8 += xml::hijo(h, "t").text().get();
        }
    }
    return LectorXlsx::sinEscapes(desdeUtf8(utf8));
}

std::vector<std::u16string> leerCadenas(std::string_view xmlCadenas) {
    std::vector<std::u16string> cadenas;
    if (xmlCadenas.empty()) {
        return cadenas;
    }
    pugi::xml_document documento;
    xml::parsear(documento, xmlCadenas, kFormato, "xl/sharedStrings.xml");
    for (const pugi::xml_node& si : xml::hijo(documento, "sst").children()) {
        if (xml::es(si, "si")) {
            cadenas.push_back(textoItem(si));
        }
    }
    return cadenas;
}

// "B12" -> column 1, row 11; nothing for a malformed reference.
struct Referencia {
    std::size_t fila = 0;
    std::size_t columna = 0;
};

bool leerReferencia(std::string_view texto, Referencia& ref) {
    std::size_t i = 0;
    std::size_t columna = 0;
    while (i < texto.size() && texto[i] >= 'A' && texto[i] <= 'Z') {
        columna = columna * 26 + static_cast<std::size_t>(texto[i] - 'A' + 1);
        if (columna > kColumnasExcel) {
            return false;
        }
        ++i;
    }
    if (columna == 0 || i == texto.size() || i > 3) {
        return false;
    }
    std::size_t fila = 0;
    const auto [fin, error] = std::from_chars(texto.data() + i, texto.data() + texto.size(), fila);
    if (error != std::errc() || fin != texto.data() + texto.size() || fila == 0 ||
        fila > kFilasExcel) {
        return false;
    }
    ref = {fila - 1, columna - 1};
    return true;
}

Celda leerCelda(const pugi::xml_node& c, const std::vector<std::u16string>& cadenas) {
    const std::string_view tipo = xml::atributo(c, "t").value();
    const pugi::xml_node v = xml::hijo(c, "v");
    Celda celda;
    if (tipo == "inlineStr") {
        celda.texto = textoItem(xml::hijo(c, "is"));
        return celda;
    }
    if (!v) {
        celda.formulaSinValor = static_cast<bool>(xml::hijo(c, "f"));
        return celda;
    }
    const std::string_view valor = v.text().get();
    if (tipo == "s") {
        std::size_t indice = 0;
        const auto [fin, error] =
            std::from_chars(valor.data(), valor.data() + valor.size(), indice);
        if (error != std::errc() || fin != valor.data() + valor.size() ||
            indice >= cadenas.size()) {
            danado("una celda remite a un texto compartido que no existe.");
        }
        celda.texto = cadenas[indice];
    } else if (tipo == "b") {
        celda.texto = valor == "1" ? u"VERDADERO" : u"FALSO";
    } else if (tipo == "str" || tipo == "e" || tipo == "d") {
        celda.texto = LectorXlsx::sinEscapes(desdeUtf8(valor));
    } else {
        celda.texto = LectorXlsx::textoNumero(valor);
    }
    return celda;
}

std::string rutaEnLibro(std::string_view destino) {
    if (destino.starts_with('/')) {
        return std::string(destino.substr(1));
    }
    return "xl/" + std::string(destino);
}

} // namespace

bool LectorXlsx::pareceCompuesto(std::string_view bytes) {
    return bytes.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

std::u16string LectorXlsx::textoNumero(std::string_view valor) {
    double x = 0;
    const auto [fin, error] = std::from_chars(valor.data(), valor.data() + valor.size(), x);
    if (error == std::errc() && fin == valor.data() + valor.size() && std::isfinite(x) &&
        std::fabs(x) < 1e15) {
        const double redondo = std::round(x);
        if (std::fabs(x - redondo) < 1e-9) {
            char digitos[32];
            std::snprintf(digitos, sizeof digitos, "%lld", static_cast<long long>(redondo));
            return desdeUtf8(digitos);
        }
    }
    return desdeUtf8(valor);
}

std::u16string LectorXlsx::sinEscapes(std::u16string_view texto) {
    std::u16string resultado;
    resultado.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] == u'_' && i + 6 < texto.size() && texto[i + 1] == u'x' &&
            texto[i + 6] == u'_') {
            char16_t valor = 0;
            bool hexadecimal = true;
            for (std::size_t k = i + 2; k < i + 6; ++k) {
                const char16_t c = texto[k];
                int digito = -1;
                if (c >= u'0' && c <= u'9') {
                    digito = c - u'0';
                } else if (c >= u'A' && c <= u'F') {
                    digito = c - u'A' + 10;
                } else if (c >= u'a' && c <= u'f') {
                    digito = c - u'a' + 10;
                }
                if (digito < 0) {
                    hexadecimal = false;
                    break;
                }
                valor = static_cast<char16_t>(valor * 16 + digito);
            }
            if (hexadecimal) {
                resultado.push_back(valor);
                i += 6;
                continue;
            }
        }
        resultado.push_back(texto[i]);
    }
    return resultado;
}

TablaHoja LectorXlsx::leerHoja(std::string_view xmlHoja, std::string_view xmlCadenas) {
    const std::vector<std::u16string> cadenas = leerCadenas(xmlCadenas);
    pugi::xml_document documento;
    xml::parsear(documento, xmlHoja, kFormato, "hoja");
    const pugi::xml_node hoja = xml::hijo(documento, "worksheet");
    if (!hoja) {
        danado("su primera hoja no tiene el formato de una hoja de cálculo.");
    }
    CeldasHoja celdas;
    std::size_t siguienteFila = 0;
    for (const pugi::xml_node& row : xml::hijo(hoja, "sheetData").children()) {
        if (!xml::es(row, "row")) {
            continue;
        }
        const std::size_t fila =
            xml::numero(xml::atributo(row, "r"), siguienteFila + 1, kFilasExcel + 1) - 1;
        if (fila >= kFilasExcel) {
            danado("una fila tiene un número fuera de la hoja.");
        }
        siguienteFila = fila + 1;
        std::size_t siguienteColumna = 0;
        for (const pugi::xml_node& c : row.children()) {
            if (!xml::es(c, "c")) {
                continue;
            }
            Referencia ref{fila, siguienteColumna};
            if (const pugi::xml_attribute r = xml::atributo(c, "r");
                r && !leerReferencia(r.value(), ref)) {
                danado("una celda tiene una referencia no válida.");
            }
            siguienteColumna = ref.columna + 1;
            celdas.poner(ref.fila, ref.columna, leerCelda(c, cadenas));
        }
    }
    for (const pugi::xml_node& m : xml::hijo(hoja, "mergeCells").children()) {
        const std::string_view rango = xml::atributo(m, "ref").value();
        const auto dospuntos = rango.find(':');
        Referencia desde;
        Referencia hasta;
        if (!xml::es(m, "mergeCell") || dospuntos == std::string_view::npos ||
            !leerReferencia(rango.substr(0, dospuntos), desde) ||
            !leerReferencia(rango.substr(dospuntos + 1), hasta) || hasta.fila < desde.fila ||
            hasta.columna < desde.columna) {
            continue;
        }
        celdas.combinar(desde.fila, desde.columna, hasta.fila - desde.fila + 1,
                        hasta.columna - desde.columna + 1);
    }
    return celdas.tabla();
}

TablaHoja LectorXlsx::leer(std::string_view bytes, std::size_t indiceHoja) {
    if (pareceCompuesto(bytes)) {
        // An encrypted workbook is a compound file holding an "EncryptedPackage" stream.
        static constexpr char kCifrado[] = "E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0";
        if (bytes.find(std::string_view(kCifrado, sizeof kCifrado - 1)) != std::string_view::npos) {
            throw ErrorHoja("El archivo está protegido con contraseña. Guárdelo sin contraseña en "
                            "su programa de hojas de cálculo y vuelva a intentarlo.");
        }
        throw ErrorHoja("El archivo es un libro de Excel 97-2003 (.xls), que Tavisco no lee. "
                        "Guárdelo como .xlsx, .ods o .csv y vuelva a intentarlo.");
    }
    if (!ArchivoZip::pareceZip(bytes)) {
        throw ErrorHoja("El archivo está dañado o no es un archivo XLSX.");
    }
    const ArchivoZip zip(bytes, std::string(kFormato));

    // The first sheet is the first one the workbook lists, found through its relationship.
    std::string rutaHoja = "xl/worksheets/sheet1.xml";
    std::string rutaCadenas = "xl/sharedStrings.xml";
    const auto libro = zip.leer("xl/workbook.xml");
    if (!libro) {
        throw ErrorHoja("El archivo no es un libro XLSX: le falta su parte \"xl/workbook.xml\".");
    }
    pugi::xml_document docLibro;
    xml::parsear(docLibro, *libro, kFormato, "xl/workbook.xml");
    pugi::xml_node elegida;
    std::size_t numero = 0;
    for (const pugi::xml_node& h :
         xml::hijo(xml::hijo(docLibro, "workbook"), "sheets").children()) {
        if (xml::es(h, "sheet") && numero++ == indiceHoja) {
            elegida = h;
            break;
        }
    }
    if (!elegida) {
        danado(indiceHoja == 0
                   ? "el libro no tiene ninguna hoja."
                   : "el libro no tiene la hoja " + std::to_string(indiceHoja + 1) + ".");
    }
    if (indiceHoja > 0) {
        rutaHoja = "xl/worksheets/sheet" + std::to_string(indiceHoja + 1) + ".xml";
    }
    const std::string_view id = xml::atributo(elegida, "id").value();
    if (const auto relaciones = zip.leer("xl/_rels/workbook.xml.rels")) {
        pugi::xml_document docRelaciones;
        xml::parsear(docRelaciones, *relaciones, kFormato, "xl/_rels/workbook.xml.rels");
        for (const pugi::xml_node& r : xml::hijo(docRelaciones, "Relationships").children()) {
            const std::string_view tipo = xml::atributo(r, "Type").value();
            const std::string_view destino = xml::atributo(r, "Target").value();
            if (!id.empty() && id == xml::atributo(r, "Id").value() && !destino.empty()) {
                rutaHoja = rutaEnLibro(destino);
            } else if (tipo.ends_with("/sharedStrings") && !destino.empty()) {
                rutaCadenas = rutaEnLibro(destino);
            }
        }
    }
    const auto hoja = zip.leer(rutaHoja);
    if (!hoja) {
        danado("le falta su primera hoja (\"" + rutaHoja + "\").");
    }
    const auto cadenas = zip.leer(rutaCadenas);
    return leerHoja(*hoja, cadenas ? std::string_view(*cadenas) : std::string_view());
}

} // namespace tavisco::hojas
