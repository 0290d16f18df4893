/*
 * Converts between UTF-16 strings and UTF-8, ISO-8859-1 and Windows-1252 bytes. Each function
 * walks its input once and never fails: bad UTF-8 and lone surrogates become U+FFFD, and units an
 * 8-bit encoding cannot hold become '?'. The Windows-1252 pair share one table for bytes
 * 0x80..0x9F.
 */
#include "model/Codificacion.h"

#include <array>
#include <cstdint>

namespace tavisco {

namespace {

constexpr char16_t kReemplazo = 0xFFFD;

// Windows-1252 bytes 0x80..0x9F; 0 where the code page leaves the byte undefined (it then maps to
// the C1 control of the same value, as Windows does).
constexpr std::array<char16_t, 32> kCp1252Alto = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Caller passes a valid scalar value. U+1F600 gives 0x1F600 - 0x10000 = 0xF600, then 0xD800 + 0x3D
// = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
void agregarPunto(std::u16string& salida, char32_t punto) {
    if (punto < 0x10000) {
        salida.push_back(static_cast<char16_t>(punto));
    } else {
        punto -= 0x10000;
        salida.push_back(static_cast<char16_t>(0xD800 + (punto >> 10)));
        salida.push_back(static_cast<char16_t>(0xDC00 + (punto & 0x3FF)));
    }
}

} // namespace

std::u16string desdeUtf8(std::string_view utf8) {
    std::u16string salida;
    // Each input byte yields at most one unit (four bytes yield two), so the output never outgrows
    // this reserve.
    salida.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        std::size_t largo = 0;
        char32_t punto = 0;
        char32_t minimo = 0;
        if (b0 < 0x80) {
            salida.push_back(b0);
            ++i;
            continue;
        } else if ((b0 & 0xE0) == 0xC0) {
            // The minimum rejects overlong forms: C0 80 decodes to 0, below 0x80, and so becomes
            // U+FFFD.
            largo = 2, punto = b0 & 0x1F, minimo = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            largo = 3, punto = b0 & 0x0F, minimo = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            largo = 4, punto = b0 & 0x07, minimo = 0x10000;
        } else {
            salida.push_back(kReemplazo);
            ++i;
            continue;
        }
        // A sequence cut off by the end of the input fails here, before any byte past the end is
        // read.
        bool bien = i + largo <= utf8.size();
        for (std::size_t k = 1; bien && k < largo; ++k) {
            const auto b = static_cast<unsigned char>(utf8[i + k]);
            bien = (b & 0xC0) == 0x80;
            punto = (punto << 6) | (b & 0x3F);
        }
        // On failure only the lead byte is consumed, so the following bytes are read again on
        // their own: a trailing "E2 82" gives two U+FFFD. Encoded surrogates such as ED A0 80 are
        // refused here too.
        if (!bien || punto < minimo || punto > 0x10FFFF || (punto >= 0xD800 && punto <= 0xDFFF)) {
            salida.push_back(kReemplazo);
            ++i;
            continue;
        }
        agregarPunto(salida, punto);
        i += largo;
    }
    return salida;
}

std::string aUtf8(std::u16string_view texto) {
    std::string salida;
    // The input size is only a lower bound here; push_back grows the string past it.
    salida.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
        char32_t punto = texto[i];
        // A high surrogate followed by a low one is joined and both units are consumed: D83D DE00
        // gives 0x1F600, written below as F0 9F 98 80.
        if (punto >= 0xD800 && punto <= 0xDBFF && i + 1 < texto.size() && texto[i + 1] >= 0xDC00 &&
            texto[i + 1] <= 0xDFFF) {
            punto = 0x10000 + ((punto - 0xD800) << 10) + (texto[i + 1] - 0xDC00);
            ++i;
        } else if (punto >= 0xD800 && punto <= 0xDFFF) {
            punto = kReemplazo;
        }
        if (punto < 0x80) {
            salida.push_back(static_cast<char>(punto));
        } else if (punto < 0x800) {
            salida.push_back(static_cast<char>(0xC0 | (punto >> 6)));
            salida.push_back(static_cast<char>(0x80 | (punto & 0x3F)));
        } else if (punto < 0x10000) {
            salida.push_back(static_cast<char>(0xE0 | (punto >> 12)));
            salida.push_back(static_cast<char>(0x80 | ((punto >> 6) & 0x3F)));
            salida.push_back(static_cast<char>(0x80 | (punto & 0x3F)));
        } else {
            salida.push_back(static_cast<char>(0xF0 | (punto >> 18)));
            salida.push_back(static_cast<char>(0x80 | ((punto >> 12) & 0x3F)));
            salida.push_back(static_cast<char>(0x80 | ((punto >> 6) & 0x3F)));
            salida.push_back(static_cast<char>(0x80 | (punto & 0x3F)));
        }
    }
    return salida;
}

std::string aLatin1(std::u16string_view texto) {
    std::string salida;
    salida.reserve(texto.size());
    for (const char16_t c : texto) {
        // This loses every unit above U+00FF, while desdeLatin1 brings back bytes 0x00..0xFF
        // exactly.
        salida.push_back(c <= 0xFF ? static_cast<char>(c) : '?');
    }
    return salida;
}

std::u16string desdeLatin1(std::string_view bytes) {
    std::u16string salida;
    salida.reserve(bytes.size());
    for (const char b : bytes) {
        // The unsigned char cast keeps byte 0xE9 as U+00E9; a signed char would widen to 0xFFE9.
        salida.push_back(static_cast<unsigned char>(b));
    }
    return salida;
}

std::string aCp1252(std::u16string_view texto) {
    std::string salida;
    salida.reserve(texto.size());
    for (const char16_t c : texto) {
        // Below 0x80 and from 0xA0 to 0xFF the unit and the byte are equal, so only other units
        // search the table.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            salida.push_back(static_cast<char>(c));
            continue;
        }
        char byte = '?';
        for (std::size_t k = 0; k < kCp1252Alto.size(); ++k) {
            // A zero entry stands for the C1 control of its own value, so U+0081 gives byte 0x81.
            // U+0080, whose entry is non-zero, finds no match and becomes '?'.
            const char16_t propio = kCp1252Alto[k] != 0 ? kCp1252Alto[k] : char16_t(0x80 + k);
            if (propio == c) {
                byte = static_cast<char>(0x80 + k);
                break;
            }
        }
        salida.push_back(byte);
    }
    return salida;
}

std::u16string desdeCp1252(std::string_view bytes) {
    std::u16string salida;
    salida.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        if (u >= 0x80 && u <= 0x9F) {
            const char16_t c = kCp1252Alto[u - 0x80];
            // Zero entries keep the byte as the unit, mirroring aCp1252, so those bytes come back
            // unchanged.
            salida.push_back(c != 0 ? c : char16_t(u));
        } else {
            salida.push_back(u);
        }
    }
    return salida;
}

} // namespace tavisco
