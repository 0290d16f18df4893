/*
 * Draws printed timetable pages with QPainter. `medir` derives every length from 8-point font
 * metrics on the device being drawn on. `dibujar` uses those lengths to place the two headings,
 * the optional date and a grid of outlined cells with their texts. `imprimir` opens the device
 * once and draws each sheet in turn, asking for a new page before every sheet after the first.
 */
#include "editor/results/impresion/DibujoHoja.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QStringList>

namespace tavisco::results {

namespace {

QString qs(const std::u16string& texto) {
    // The length is passed explicitly, so the conversion does not depend on a terminating null.
    return QString::fromUtf16(texto.data(), static_cast<qsizetype>(texto.size()));
}

// Writes `texto` with the top of its line at `y`.
void escribir(QPainter& pintor, int x, int y, const QString& texto) {
    // drawText takes the baseline, so adding the font's ascent makes `y` the top of the line.
    pintor.drawText(x, y + pintor.fontMetrics().ascent(), texto);
}

} // namespace

QFont DibujoHoja::fuente(int puntos) {
    QFont f;
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                   QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")});
    f.setStyleHint(QFont::SansSerif);
    // Unhinted glyphs keep the widths proportional to the size on every resolution.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setPointSize(puntos);
    return f;
}

DibujoHoja::Medidas DibujoHoja::medir(QPainter& pintor) {
    // Leaves the 8-point font set on the painter. `dibujar` sets its own font before every piece
    // of text anyway.
    pintor.setFont(fuente(8));
    const QFontMetrics fm = pintor.fontMetrics();
    Medidas m;
    m.m = fm.horizontalAdvance(QStringLiteral("XXX"));
    m.h = fm.height();
    m.cw = fm.horizontalAdvance(QStringLiteral("Matemática 12° \"C\"ABCi"));
    m.p = fm.horizontalAdvance(QStringLiteral("i"));
    return m;
}

void DibujoHoja::dibujar(QPainter& pintor, const HojaImpresion& hoja, const QString& fechaHora) {
    const Medidas m = medir(pintor);
    // With, say, m = 30 and h = 12: y1 = 54, y2 = 78, and the table starts at y0 = 216.
    const int y1 = m.m + 2 * m.h;
    const int y2 = y1 + 2 * m.h;

    pintor.setFont(fuente(12));
    escribir(pintor, m.m, y1, qs(hoja.encabezado1));
    escribir(pintor, m.m, y2, qs(hoja.encabezado2));

    pintor.setFont(fuente(8));
    if (hoja.conFecha()) {
        escribir(pintor, static_cast<int>(5.5 * m.cw + m.m + m.p), y1, fechaHora);
    }

    const int alto = static_cast<int>(2.5 * m.h);
    const int y0 = 4 * y1;
    const int x1 = m.m + m.cw / 3;
    pintor.setPen(QPen(Qt::black, 0));
    pintor.setBrush(Qt::white);
    for (int c = 0; c < HojaImpresion::kColumnas; ++c) {
        // Column 0 is the narrow hour column from m to x1. Column c ≥ 1 starts at x1 + (c-1)·cw:
        // with m = 30 and cw = 300, x1 = 130 and column 2 spans 430 to 730.
        const int izquierda = c == 0 ? m.m : x1 + (c - 1) * m.cw;
        const int derecha = c == 0 ? x1 : izquierda + m.cw;
        for (int f = 0; f < HojaImpresion::kFilas; ++f) {
            const int y = y0 + f * alto;
            pintor.drawRect(izquierda, y, derecha - izquierda, alto);
            escribir(pintor, izquierda + m.p, y + m.p,
                     qs(hoja.columnas[static_cast<std::size_t>(c)][static_cast<std::size_t>(f)]));
        }
    }
}

bool DibujoHoja::imprimir(QPagedPaintDevice& dispositivo, std::span<const HojaImpresion> hojas,
                          const QString& fechaHora) {
    if (hojas.empty()) {
        // An empty list returns true without calling begin(), so no blank page or file is started.
        return true;
    }
    QPainter pintor;
    if (!pintor.begin(&dispositivo)) {
        return false;
    }
    for (std::size_t i = 0; i < hojas.size(); ++i) {
        if (i > 0 && !dispositivo.newPage()) {
            // The painter is ended before reporting the failed page break, so it is not left
            // active on the device.
            pintor.end();
            return false;
        }
        dibujar(pintor, hojas[i], fechaHora);
    }
    // The result of end() is what reports whether the whole job was painted.
    return pintor.end();
}

} // namespace tavisco::results
