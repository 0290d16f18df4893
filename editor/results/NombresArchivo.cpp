/*
 * Turns names from the data into file-name stems and keeps names unique within one object.
 * `seguro` drops quotes and replaces forbidden units. It then cuts the name to 120 units, trims
 * blanks and trailing dots, and guards reserved device names. `unico` adds the extension and,
 * while the case-folded name is already in `usados_`, tries " (2)", " (3)" and so on. Case folding
 * covers only ASCII and Latin-1 capitals, so other letters compare by exact code unit.
 */
#include "editor/results/NombresArchivo.h"

#include "model/Codificacion.h"

#include <algorithm>
#include <array>

namespace tavisco::results {

namespace {

// Stems cut here leave room for a " (n)" suffix and the extension within 255 bytes.
constexpr std::size_t kMaximoUnidades = 120;

bool prohibido(char16_t c) {
    // Any UTF-16 surrogate unit is replaced, so one character outside the basic plane becomes two
    // underscores.
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) ||
           std::u16string_view(u"/\\:*?<>|").find(c) != std::u16string_view::npos ||
           (c >= 0xD800 && c <= 0xDFFF);
}

bool blanco(char16_t c) {
    return c == u' ' || c == 0xA0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200B);
}

char16_t minuscula(char16_t c) {
    // Latin-1 capitals sit 0x20 below their small letters; for example, 0xC1 becomes 0xE1. 0xD7 is
    // excluded because it is not a letter.
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return static_cast<char16_t>(c + 0x20);
    }
    return c;
}

std::u16string plegado(std::u16string_view texto) {
    std::u16string r(texto);
    std::transform(r.begin(), r.end(), r.begin(), minuscula);
    return r;
}

// Windows refuses these names whatever follows the first dot.
bool reservado(std::u16string_view tronco) {
    // Only the part before the first dot counts, with trailing blanks removed. For example, "Con
    // .txt" folds to "con" and is reserved.
    const auto punto = tronco.find(u'.');
    std::u16string base = plegado(tronco.substr(0, punto));
    while (!base.empty() && blanco(base.back())) {
        base.pop_back();
    }
    static constexpr std::array<std::u16string_view, 6> kFijos = {u"con", u"prn",    u"aux",
                                                                  u"nul", u"conin$", u"conout$"};
    if (std::find(kFijos.begin(), kFijos.end(), base) != kFijos.end()) {
        return true;
    }
    if (base.size() == 4 && (base.starts_with(u"com") || base.starts_with(u"lpt"))) {
        const char16_t d = base[3];
        return (d >= u'1' && d <= u'9') || d == 0xB9 || d == 0xB2 || d == 0xB3;
    }
    return false;
}

} // namespace

std::u16string NombresArchivo::seguro(std::u16string_view nombre) {
    std::u16string limpio;
    for (const char16_t c : nombre) {
        if (c == u'"') {
            continue;
        }
        limpio += prohibido(c) ? u'_' : c;
    }
    // The cut comes before trimming, so a blank or dot exposed at the new end is still removed.
    if (limpio.size() > kMaximoUnidades) {
        limpio.resize(kMaximoUnidades);
    }
    while (!limpio.empty() && (blanco(limpio.back()) || limpio.back() == u'.')) {
        limpio.pop_back();
    }
    // Leading blanks are stripped, but leading dots are kept.
    const auto inicio = std::find_if_not(limpio.begin(), limpio.end(), blanco);
    limpio.erase(limpio.begin(), inicio);
    if (limpio.empty()) {
        return u"sin nombre";
    }
    if (reservado(limpio)) {
        // A leading underscore moves the name off the device name, so "CON" becomes "_CON".
        limpio.insert(limpio.begin(), u'_');
    }
    return limpio;
}

std::string NombresArchivo::unico(std::u16string_view nombre, std::string_view extension) {
    const std::u16string tronco = seguro(nombre);
    const std::u16string sufijo = desdeUtf8(extension);
    std::u16string candidato = tronco + sufijo;
    // The first candidate has no number. The loop then tries n = 2, 3, … until the folded name was
    // not yet used: "1° a.html" after "1° A.html" becomes "1° a (2).html".
    for (int n = 2; !usados_.insert(plegado(candidato)).second; ++n) {
        const std::string numero = " (" + std::to_string(n) + ")";
        candidato = tronco + desdeUtf8(numero) + sufijo;
    }
    return aUtf8(candidato);
}

} // namespace tavisco::results
