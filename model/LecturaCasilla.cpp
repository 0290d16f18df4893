/*
 * Reads day and hour text into week slots. Lector decodes UTF-8, folds each unit to lower case
 * without accents, and then walks the text with a cursor. casilla expects blanks, a day word,
 * separators, one digit, an optional ordinal mark, the optional word "hora", and then the end of
 * the text. dia accepts a day word alone. nombre and nombreUtf8 go the other way, using the day
 * and hour name tables.
 */
#include "model/LecturaCasilla.h"

#include "model/Codificacion.h"
#include "model/Semana.h"

#include <array>

namespace tavisco {

namespace {

// Lower case without accents, for the letters day names use.
char16_t simple(char16_t c) {
    // Only ASCII A-Z and the listed accented vowels are folded; every other unit, such as ñ,
    // passes through unchanged.
    if (c >= u'A' && c <= u'Z') {
        return static_cast<char16_t>(c - u'A' + u'a');
    }
    switch (c) {
    case u'á':
    case u'Á':
        return u'a';
    case u'é':
    case u'É':
        return u'e';
    case u'í':
    case u'Í':
        return u'i';
    case u'ó':
    case u'Ó':
        return u'o';
    case u'ú':
    case u'Ú':
    case u'ü':
    case u'Ü':
        return u'u';
    default:
        return c;
    }
}

constexpr std::array<std::u16string_view, kDias> kDiasSimples = {
    u"lunes", u"martes", u"miercoles", u"jueves", u"viernes", u"sabado"};

bool esLetra(char16_t c) {
    return c >= u'a' && c <= u'z';
}

bool esSeparador(char16_t c) {
    return c == u' ' || c == u'\t' || c == u',' || c == u'-' || c == u'\u00A0';
}

std::optional<int> diaDePalabra(std::u16string_view palabra) {
    for (int d = 0; d < kDias; ++d) {
        const std::u16string_view nombre = kDiasSimples[static_cast<std::size_t>(d)];
        // The short form is the first three letters, so "mie" and "miercoles" both give day 2. An
        // empty word matches no day.
        if (palabra == nombre || palabra == nombre.substr(0, 3)) {
            return d;
        }
    }
    return std::nullopt;
}

class Lector {
public:
    explicit Lector(std::string_view texto) {
        for (const char16_t c : desdeUtf8(texto)) {
            // Folding once here lets every later comparison be a plain equality test.
            texto_.push_back(simple(c));
        }
    }

    void saltarBlancos() {
        while (pos_ < texto_.size() &&
               (texto_[pos_] == u' ' || texto_[pos_] == u'\t' || texto_[pos_] == u'\u00A0')) {
            ++pos_;
        }
    }
    void saltarSeparadores() {
        while (pos_ < texto_.size() && esSeparador(texto_[pos_])) {
            ++pos_;
        }
    }
    std::u16string_view palabra() {
        const std::size_t inicio = pos_;
        while (pos_ < texto_.size() && esLetra(texto_[pos_])) {
            ++pos_;
        }
        return std::u16string_view(texto_).substr(inicio, pos_ - inicio);
    }
    std::optional<int> cifra() {
        // Only a single digit 1..9 is read, so 0 and two-digit hours are refused.
        if (pos_ < texto_.size() && texto_[pos_] >= u'1' && texto_[pos_] <= u'9') {
            return texto_[pos_++] - u'0';
        }
        return std::nullopt;
    }
    // An ordinal mark after the number: "ª", "º", "°", ".", or up to two letters ending in a or
    // o ("a", "ra", "da", "ta", "ma", "va", "na", "o", ...).
    bool marcaOrdinal() {
        if (pos_ < texto_.size() && (texto_[pos_] == u'ª' || texto_[pos_] == u'º' ||
                                     texto_[pos_] == u'°' || texto_[pos_] == u'.')) {
            ++pos_;
            return true;
        }
        // The position is saved so it can be restored when the letters are not an ordinal.
        const std::size_t inicio = pos_;
        const std::u16string_view letras = palabra();
        if (letras.empty()) {
            // No letters means no mark, which is allowed: "lunes 1".
            return true;
        }
        // "3ra" passes and "3er" fails. In "vie 3hora", "hora" is too long to be a mark, so the
        // cursor rewinds and then reads it as the word "hora".
        if (letras.size() <= 2 && (letras.back() == u'a' || letras.back() == u'o')) {
            return true;
        }
        pos_ = inicio;
        return false;
    }
    bool alFinal() const { return pos_ == texto_.size(); }

private:
    std::u16string texto_;
    std::size_t pos_ = 0;
};

} // namespace

std::optional<int> LecturaCasilla::dia(std::string_view texto) {
    Lector lector(texto);
    lector.saltarBlancos();
    const auto d = diaDePalabra(lector.palabra());
    lector.saltarBlancos();
    return d && lector.alFinal() ? d : std::nullopt;
}

std::optional<int> LecturaCasilla::casilla(std::string_view texto) {
    Lector lector(texto);
    lector.saltarBlancos();
    const auto d = diaDePalabra(lector.palabra());
    if (!d) {
        return std::nullopt;
    }
    // Commas and hyphens are allowed only between the day and the hour; after the hour, only
    // blanks are skipped.
    lector.saltarSeparadores();
    const auto h = lector.cifra();
    if (!h || !lector.marcaOrdinal()) {
        return std::nullopt;
    }
    lector.saltarBlancos();
    const std::u16string_view resto = lector.palabra();
    if (!resto.empty() && resto != u"hora") {
        return std::nullopt;
    }
    lector.saltarBlancos();
    if (!lector.alFinal()) {
        return std::nullopt;
    }
    // Hours are written from 1 but slots count from 0: "Mié 3ª" gives casilla(2, 2).
    return tavisco::casilla(*d, *h - 1);
}

std::u16string LecturaCasilla::nombre(int c) {
    if (c < 0 || c >= kCasillas) {
        return {};
    }
    // The day is c / kHoras and the hour is c % kHoras.
    return std::u16string(kNombresDias[static_cast<std::size_t>(c / kHoras)]) + u" " +
           std::u16string(kNombresHoras[static_cast<std::size_t>(c % kHoras)]);
}

std::string LecturaCasilla::nombreUtf8(int c) {
    return aUtf8(nombre(c));
}

} // namespace tavisco
