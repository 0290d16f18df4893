/*
 * Wraps pugixml for the XLSX and ODS parts. Names are matched on the text after their last colon.
 * parsear loads UTF-8 and turns a parse failure into ErrorHoja. numero reads a bounded decimal
 * attribute.
 */
#include "hojas/Xml.h"

#include "hojas/TablaHoja.h"

#include <algorithm>
#include <charconv>

namespace tavisco::hojas::xml {

// "table:table-cell" gives "table-cell"; a name without a colon is kept whole.
std::string_view local(const char* nombre) {
    const std::string_view completo(nombre);
    const auto dospuntos = completo.rfind(':');
    return dospuntos == std::string_view::npos ? completo : completo.substr(dospuntos + 1);
}

bool es(const pugi::xml_node& nodo, std::string_view nombreLocal) {
    // Only element nodes match, so text and comment nodes never do, whatever their name.
    return nodo.type() == pugi::node_element && local(nodo.name()) == nombreLocal;
}

pugi::xml_node hijo(const pugi::xml_node& nodo, std::string_view nombreLocal) {
    for (const pugi::xml_node& h : nodo.children()) {
        if (es(h, nombreLocal)) {
            return h;
        }
    }
    return {};
}

pugi::xml_attribute atributo(const pugi::xml_node& nodo, std::string_view nombreLocal) {
    for (const pugi::xml_attribute& a : nodo.attributes()) {
        if (local(a.name()) == nombreLocal) {
            return a;
        }
    }
    return {};
}

void parsear(pugi::xml_document& documento, std::string_view bytes, std::string_view formato,
             std::string_view parte) {
    // Blank-only text is kept when it is a cell's whole text (a cell holding one space).
    const pugi::xml_parse_result resultado = documento.load_buffer(
        bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
        pugi::encoding_utf8);
    if (!resultado) {
        throw ErrorHoja("El archivo " + std::string(formato) + " está dañado: su parte \"" +
                        std::string(parte) + "\" no es XML válido.");
    }
}

// Examples with siFalta 1 and tope 10: absent gives 1, "7" gives 7, "12" gives 10, a value past
// size_t such as twenty nines gives 10, and "-3", "+3", "12a" or "" give 1.
std::size_t numero(const pugi::xml_attribute& atributo, std::size_t siFalta, std::size_t tope) {
    if (!atributo) {
        return siFalta;
    }
    const std::string_view texto(atributo.value());
    std::size_t valor = 0;
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    if (error == std::errc::result_out_of_range) {
        return tope;
    }
    if (error != std::errc() || fin != texto.data() + texto.size()) {
        return siFalta;
    }
    return std::min(valor, tope);
}

} // namespace tavisco::hojas::xml
