/*
 * Builds the editor's fonts from ordered family lists, where the first installed family is used. A
 * sans-serif style hint is the last resort when none of the families is present.
 */
#include "editor/ui/qt/Fuentes.h"

#include <QStringList>

namespace tavisco::ui {

namespace {

QFont conFamilias(const QStringList& familias) {
    QFont fuente;
    fuente.setFamilies(familias);
    fuente.setStyleHint(QFont::SansSerif);
    // Asks the renderer not to hint glyphs, so text is drawn from its unhinted outlines at every
    // size.
    fuente.setHintingPreference(QFont::PreferNoHinting);
    return fuente;
}

const QStringList& familiasInterfaz() {
    static const QStringList familias{"Segoe UI", "Noto Sans", "Liberation Sans", "DejaVu Sans"};
    return familias;
}

const QStringList& familiasArial() {
    static const QStringList familias{"Arial", "Liberation Sans", "Arimo", "DejaVu Sans"};
    return familias;
}

} // namespace

QFont fuenteInterfaz(qreal puntos) {
    QFont fuente = conFamilias(familiasInterfaz());
    fuente.setPointSizeF(puntos);
    return fuente;
}

QFont fuenteInterfazPixeles(int pixeles) {
    QFont fuente = conFamilias(familiasInterfaz());
    fuente.setPixelSize(pixeles);
    return fuente;
}

QFont fuenteArial(int pixeles, bool negrita) {
    QFont fuente = conFamilias(familiasArial());
    fuente.setPixelSize(pixeles);
    fuente.setBold(negrita);
    return fuente;
}

} // namespace tavisco::ui
