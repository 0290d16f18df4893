/*
 * Draws a week as a terminal grid. `recorrer` decodes UTF-16 into code points and `anchoPunto`
 * gives each one a cell width of 0, 1 or 2. `ancho` sums those widths and `partir` wraps text at
 * blanks using them. `semana` sizes each column from its longest text, then narrows day columns
 * until the grid fits. It builds the border lines with `linea` and the rows with `fila`, all in
 * UTF-16, and converts the result to UTF-8 once at the end.
 */
#include "cli/TablaTexto.h"

#include "model/Codificacion.h"
#include "model/Semana.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>

namespace tavisco::cli {

namespace {

constexpr std::u16string_view kEsquina = u"Hora";
// The narrowest a day column gets: a day name must fit.
constexpr int kMinimoDia = 9;

// C0 and C1 control codes take no cell. Example: U+00E9 (é) falls through to 1, and U+4E2D is
// inside 0x2E80–0xA4CF, so it takes 2.
int anchoPunto(std::uint32_t c) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
        return 0;
    }
    // Combining marks and zero-width characters.
    if ((c >= 0x300 && c <= 0x36F) || (c >= 0x200B && c <= 0x200F) ||
        (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x20D0 && c <= 0x20FF) ||
        (c >= 0xFE20 && c <= 0xFE2F) || c == 0xFEFF) {
        return 0;
    }
    // East Asian wide and full-width characters, and pictographs.
    if ((c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
        (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
        (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) ||
        (c >= 0x20000 && c <= 0x3FFFD)) {
        return 2;
    }
    return 1;
}

// Calls `f(inicio, fin, ancho)` for each character (a surrogate pair is one).
template <typename F>
void recorrer(std::u16string_view texto, F f) {
    for (std::size_t i = 0; i < texto.size();) {
        std::uint32_t c = texto[i];
        std::size_t largo = 1;
        // An unpaired surrogate is measured on its own as one unit; it matches none of the ranges,
        // so it takes 1 cell.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < texto.size() && texto[i + 1] >= 0xDC00 &&
            texto[i + 1] <= 0xDFFF) {
            // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, a pictograph, so
            // 2 cells.
            c = 0x10000 + ((c - 0xD800) << 10) + (texto[i + 1] - 0xDC00u);
            largo = 2;
        }
        f(i, i + largo, anchoPunto(c));
        i += largo;
    }
}

// Pads with blanks up to `anchoColumna` cells. Text that is already wider gets no padding, because
// of the max with 0.
std::u16string rellenar(std::u16string_view texto, int anchoColumna) {
    return std::u16string(texto) + std::u16string(static_cast<std::size_t>(std::max(
                                                      0, anchoColumna - TablaTexto::ancho(texto))),
                                                  u' ');
}

std::u16string linea(const std::vector<int>& anchos, std::u16string_view izquierda,
                     std::u16string_view cruce, std::u16string_view derecha) {
    std::u16string r(izquierda);
    for (std::size_t i = 0; i < anchos.size(); ++i) {
        // Each segment is the column width plus 2, for the blank on each side of the text in
        // `fila`'s "│ text │" layout.
        r += std::u16string(static_cast<std::size_t>(anchos[i] + 2), u'─');
        r += i + 1 < anchos.size() ? cruce : derecha;
    }
    return r + u"\n";
}

// One row of the grid: each column's text wrapped, the row as tall as its tallest cell.
std::u16string fila(const std::vector<int>& anchos, const std::vector<std::u16string>& textos) {
    std::vector<std::vector<std::u16string>> partes;
    std::size_t alto = 1;
    for (std::size_t i = 0; i < textos.size(); ++i) {
        partes.push_back(TablaTexto::partir(textos[i], anchos[i]));
        alto = std::max(alto, partes.back().size());
    }
    std::u16string r;
    for (std::size_t l = 0; l < alto; ++l) {
        r += u"│";
        for (std::size_t i = 0; i < textos.size(); ++i) {
            // A cell with fewer wrapped lines than the tallest one is filled out with blank lines,
            // so every column keeps its border.
            const std::u16string parte = l < partes[i].size() ? partes[i][l] : std::u16string();
            r += u" " + rellenar(parte, anchos[i]) + u" │";
        }
        r += u"\n";
    }
    return r;
}

} // namespace

int TablaTexto::ancho(std::u16string_view texto) {
    int total = 0;
    recorrer(texto, [&](std::size_t, std::size_t, int a) { total += a; });
    return total;
}

std::vector<std::u16string> TablaTexto::partir(std::u16string_view texto, int anchoLinea) {
    // The floor of 2 lets a two-cell character fit a line by itself. With a width of 1, each wide
    // character would first push an empty line.
    anchoLinea = std::max(anchoLinea, 2);
    std::vector<std::u16string> lineas;
    std::u16string actual;
    int anchoActual = 0;
    std::size_t ultimoBlanco = std::u16string::npos;
    recorrer(texto, [&](std::size_t inicio, std::size_t fin, int a) {
        const std::u16string_view caracter = texto.substr(inicio, fin - inicio);
        // This also drops the blanks that follow a break, since `actual` is empty right after one.
        if (caracter == u" " && actual.empty()) {
            return; // no line starts with a blank
        }
        if (anchoActual + a > anchoLinea) {
            // A blank that would overflow the line ends it and is itself dropped.
            if (caracter == u" ") {
                lineas.push_back(actual);
                actual.clear();
                anchoActual = 0;
                ultimoBlanco = std::u16string::npos;
                return;
            }
            std::u16string resto;
            // The line is broken at its last blank, and the word after that blank moves down.
            // Example: width 5 and "ab cde": at 'e', `actual` is "ab cd", so "ab" is pushed and
            // "cd" carries on. With no blank, the word is cut mid-way.
            if (ultimoBlanco != std::u16string::npos) {
                resto = actual.substr(ultimoBlanco + 1);
                actual.resize(ultimoBlanco);
            }
            lineas.push_back(actual);
            actual = resto;
            // The carried-over part's width is not tracked separately, so it is measured again.
            anchoActual = ancho(actual);
            ultimoBlanco = std::u16string::npos;
        }
        if (caracter == u" ") {
            ultimoBlanco = actual.size();
        }
        actual += caracter;
        anchoActual += a;
    });
    // Trailing blanks are removed. Empty text still returns one empty line, so each cell has at
    // least one line.
    while (!actual.empty() && actual.back() == u' ') {
        actual.pop_back();
    }
    if (!actual.empty() || lineas.empty()) {
        lineas.push_back(actual);
    }
    return lineas;
}

std::string TablaTexto::semana(const results::TextosSemana& celdas, int anchoMaximo) {
    // Index 0 is the hour-label column; indices 1 to kDias are the days.
    std::vector<int> anchos(kDias + 1, 0);
    anchos[0] = ancho(kEsquina);
    for (int h = 0; h < kHoras; ++h) {
        anchos[0] = std::max(anchos[0], ancho(kNombresHoras[static_cast<std::size_t>(h)]));
    }
    for (int d = 0; d < kDias; ++d) {
        int& a = anchos[static_cast<std::size_t>(d + 1)];
        a = std::max(kMinimoDia, ancho(kNombresDias[static_cast<std::size_t>(d)]));
        for (int h = 0; h < kHoras; ++h) {
            a = std::max(a, ancho(celdas[static_cast<std::size_t>(casilla(d, h))]));
        }
    }
    // Each column takes its text plus " │": narrow the widest day columns until the grid fits.
    const auto total = [&] {
        // Grid width: 1 for the leading border, plus each column's text, plus 3 per column (the
        // blank before it and the " │" after it). Example: two columns of 4 and 9 give 1 + 13 + 6
        // = 20.
        return 1 + std::accumulate(anchos.begin(), anchos.end(), 0) + 3 * (kDias + 1);
    };
    // Only day columns shrink, one cell at a time, always the widest (the first of any tie), and
    // never below kMinimoDia. The hour column keeps its width. If every day column reaches the
    // minimum, the grid stays wider than `anchoMaximo`.
    while (total() > anchoMaximo) {
        auto mayor = std::max_element(anchos.begin() + 1, anchos.end());
        if (*mayor <= kMinimoDia) {
            break;
        }
        --*mayor;
    }

    std::u16string r = linea(anchos, u"┌", u"┬", u"┐");
    std::vector<std::u16string> cabecera = {std::u16string(kEsquina)};
    // The day names in the header row are wrapped like any other cell.
    for (const auto dia : kNombresDias) {
        cabecera.emplace_back(dia);
    }
    r += fila(anchos, cabecera);
    for (int h = 0; h < kHoras; ++h) {
        r += linea(anchos, u"├", u"┼", u"┤");
        std::vector<std::u16string> textos = {
            std::u16string(kNombresHoras[static_cast<std::size_t>(h)])};
        for (int d = 0; d < kDias; ++d) {
            textos.push_back(celdas[static_cast<std::size_t>(casilla(d, h))]);
        }
        r += fila(anchos, textos);
    }
    r += linea(anchos, u"└", u"┴", u"┘");
    return aUtf8(r);
}

} // namespace tavisco::cli
