#pragma once

#include <QFont>

namespace tavisco::ui {

// The editor's fonts. The windows were drawn for "Segoe UI" and "Arial"; where those are missing
// the closest sans-serif faces of a Linux desktop stand in, so sizes and line breaks stay close.

// "Segoe UI" at the given point size (the main window uses 9).
QFont fuenteInterfaz(qreal puntos = 9);

// "Segoe UI" at a pixel size (the about box uses 16 pixels).
QFont fuenteInterfazPixeles(int pixeles);

// "Arial" at a pixel size, optionally bold (shift selector: 13 pixels; about box title: 34 bold).
QFont fuenteArial(int pixeles, bool negrita = false);

} // namespace tavisco::ui
