/*
 * Converts the editor's own text files between bytes and UTF-16 text, and splits that text into
 * lines. decodificar picks the encoding from a leading mark and returns it with the text, so a
 * caller can write the file back in the same encoding with codificar. leerLista and escribirLista
 * chain these calls for group lists, and a list is always written as UTF-8 with mark, whatever
 * encoding it was read in.
 */
#include "editor/store/TextoLineas.h"

#include "model/Codificacion.h"

namespace tavisco {

namespace {

constexpr std::string_view kMarcaUtf8 = "\xEF\xBB\xBF";
constexpr std::string_view kMarcaUtf16 = "\xFF\xFE";

} // namespace

TextoLineas::Texto TextoLineas::decodificar(std::string_view bytes) {
    if (bytes.starts_with(kMarcaUtf8)) {
        return {desdeUtf8(bytes.substr(kMarcaUtf8.size())), CodificacionIndice::utf8ConMarca};
    }
    if (bytes.starts_with(kMarcaUtf16)) {
        bytes.remove_prefix(kMarcaUtf16.size());
        std::u16string texto;
        // Each code unit takes two bytes, low byte first. With an odd byte count the last byte is
        // left out, because the loop only takes full pairs.
        texto.reserve(bytes.size() / 2);
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            texto.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                  static_cast<unsigned char>(bytes[i + 1]) << 8));
        }
        return {std::move(texto), CodificacionIndice::utf16ConMarca};
    }
    // Bytes without a known mark fall through to Windows-1252, so decoding has no failure path.
    return {desdeCp1252(bytes), CodificacionIndice::cp1252};
}

std::string TextoLineas::codificar(std::u16string_view texto, CodificacionIndice codificacion) {
    switch (codificacion) {
    case CodificacionIndice::utf8ConMarca:
        return std::string(kMarcaUtf8) + aUtf8(texto);
    case CodificacionIndice::utf16ConMarca: {
        std::string bytes(kMarcaUtf16);
        for (const char16_t c : texto) {
            bytes.push_back(static_cast<char>(c & 0xFF));
            bytes.push_back(static_cast<char>(c >> 8));
        }
        return bytes;
    }
    case CodificacionIndice::cp1252:
        break;
    }
    return aCp1252(texto);
}

std::vector<std::u16string> TextoLineas::lineas(std::u16string_view texto) {
    std::vector<std::u16string> salida;
    std::size_t inicio = 0;
    // Example: u"a\r\nb\n\nc" gives "a", "b", "", "c". A CR directly followed by LF is one line
    // end, while "\n\r" counts as two.
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] == u'\r' || texto[i] == u'\n') {
            salida.emplace_back(texto.substr(inicio, i - inicio));
            if (texto[i] == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n') {
                ++i;
            }
            inicio = i + 1;
        }
    }
    // An empty text, or one that ends in a line end, adds nothing here, so "a\n" gives only "a"
    // and an empty text gives no lines.
    if (inicio < texto.size()) {
        salida.emplace_back(texto.substr(inicio));
    }
    return salida;
}

std::string TextoLineas::escribirLista(const std::vector<std::u16string>& lineas) {
    std::u16string texto;
    for (const auto& linea : lineas) {
        texto += linea;
        texto += u"\r\n";
    }
    return codificar(texto, CodificacionIndice::utf8ConMarca);
}

std::vector<std::u16string> TextoLineas::leerLista(std::string_view bytes) {
    return lineas(decodificar(bytes).texto);
}

} // namespace tavisco
