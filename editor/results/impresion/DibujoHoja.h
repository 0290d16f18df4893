#pragma once

#include "editor/results/HojaImpresion.h"

#include <QFont>
#include <QString>

#include <span>

class QPagedPaintDevice;
class QPainter;

namespace tavisco::results {

// The layout of a printed page. Every length comes from the metrics of "Arial" 8 points on the
// device drawn on, so the page scales with the printer's resolution:
//
//   M = width("XXX")   H = height("H")   CW = width("Matemática 12° \"C\"ABCi")   P = width("i")
//   y1 = M + 2H, y2 = y1 + 2H: heading 1 at (M, y1) and heading 2 at (M, y2) in 12 points; the
//   date and time in 8 points at (int(5.5 CW + M + P), y1), except on the blank sheet.
//   The table: rows of RH = int(2.5 H) from Y0 = 4 y1; the hour column from M to X1 = M + CW / 3,
//   day column d from X1 + (d - 1) CW, CW wide; each cell a rectangle (thin black outline, white
//   fill) with its text at (left + P, top + P), never clipped.
//
// Texts are placed by the top of their line, as the rectangles are.
class DibujoHoja {
public:
    struct Medidas {
        int m = 0;  // margin, width of "XXX"
        int h = 0;  // line height
        int cw = 0; // width of a day column
        int p = 0;  // inner padding, width of "i"
    };

    // "Arial" (or the closest sans-serif face) at `puntos` points.
    static QFont fuente(int puntos);
    // The measures on the painter's device.
    static Medidas medir(QPainter& pintor);

    // Draws one page on `pintor`, whose device units are the page's.
    static void dibujar(QPainter& pintor, const HojaImpresion& hoja, const QString& fechaHora);

    // Draws `hojas` on `dispositivo`, a new page between two pages and none after the last.
    // Without pages nothing is started. False when the device cannot be painted on (a printer
    // that is not ready, a PDF file that cannot be written).
    static bool imprimir(QPagedPaintDevice& dispositivo, std::span<const HojaImpresion> hojas,
                         const QString& fechaHora);
};

} // namespace tavisco::results
