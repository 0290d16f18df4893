#include "model/Mayusculas.h"

#include <algorithm>

namespace tavisco {

char16_t mayuscula(char16_t c) {
    if (c >= u'a' && c <= u'z') {
        return static_cast<char16_t>(c - 0x20);
    }
    if (c < 0xE0) {
        return c;
    }
    // Latin-1: à..þ but the division sign; ÿ has its capital further on.
    if (c <= 0xFE) {
        return c == 0xF7 ? c : static_cast<char16_t>(c - 0x20);
    }
    if (c == 0xFF) {
        return 0x178;
    }
    // Latin Extended-A pairs a capital with the small letter after it, except in two runs where
    // the small letter comes second of a pair that starts on an odd unit.
    if (c <= 0x17F) {
        if (c == 0x131) {
            return u'I';
        }
        if (c == 0x17F) {
            return u'S';
        }
        const bool parImpar = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (parImpar) {
            return (c % 2 == 0) ? static_cast<char16_t>(c - 1) : c;
        }
        if (c == 0x138 || c == 0x149) {
            return c;
        }
        return (c % 2 == 1) ? static_cast<char16_t>(c - 1) : c;
    }
    // Greek and Cyrillic small letters.
    if (c == 0x3C2) {
        return 0x3A3;
    }
    if (c >= 0x3B1 && c <= 0x3CB) {
        return static_cast<char16_t>(c - 0x20);
    }
    if (c >= 0x430 && c <= 0x44F) {
        return static_cast<char16_t>(c - 0x20);
    }
    if (c >= 0x450 && c <= 0x45F) {
        return static_cast<char16_t>(c - 0x50);
    }
    return c;
}

std::u16string mayusculas(std::u16string_view texto) {
    std::u16string salida(texto);
    std::transform(salida.begin(), salida.end(), salida.begin(), mayuscula);
    return salida;
}

} // namespace tavisco
