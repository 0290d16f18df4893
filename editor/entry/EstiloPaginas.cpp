/*
 * Small factories for the entry pages' widgets. Each one parents the widget to padre, which then
 * owns it, and sets the object name from a Latin-1 C string.
 */
#include "editor/entry/EstiloPaginas.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tavisco::entry {

void ponerPista(QWidget* widget, const QString& pista) {
    widget->setToolTip(pista);
    widget->setStatusTip(pista);
}

// Builds on etiqueta, then uses the inherited font one point larger in bold italic, with the text
// colour set to navy.
QLabel* titulo(const char* nombre, const QString& texto, QWidget* padre) {
    auto* label = etiqueta(nombre, texto, padre);
    QFont fuente = label->font();
    fuente.setBold(true);
    fuente.setItalic(true);
    fuente.setPointSizeF(fuente.pointSizeF() + 1);
    label->setFont(fuente);
    QPalette paleta = label->palette();
    paleta.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(paleta);
    label->setWordWrap(true);
    return label;
}

QLabel* etiqueta(const char* nombre, const QString& texto, QWidget* padre) {
    auto* label = new QLabel(texto, padre);
    label->setObjectName(QString::fromLatin1(nombre));
    return label;
}

QPushButton* boton(const char* nombre, const QString& texto, const QString& pista, QWidget* padre) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    // Auto-default is turned off so that Enter in a page field does not press this button.
    b->setAutoDefault(false);
    // An empty hint leaves the tooltip and the status tip unset.
    if (!pista.isEmpty()) {
        ponerPista(b, pista);
    }
    b->setMinimumWidth(110);
    return b;
}

QLineEdit* caja(const char* nombre, QWidget* padre) {
    auto* c = new QLineEdit(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
}

void fondoBlanco(QWidget* widget) {
    QPalette blanco = widget->palette();
    blanco.setColor(QPalette::Window, Qt::white);
    widget->setPalette(blanco);
    // Without auto-fill the widget does not paint its Window colour, and the white would not show.
    widget->setAutoFillBackground(true);
}

} // namespace tavisco::entry
