/*
 * A combo box of three contiguity levels whose popup drives the window's status bar. While the
 * list is open, each highlighted item's explanation replaces the bar's text, and closing the list
 * clears the message. The bar is looked up on the window at each use, so without a main window the
 * explanations are simply not shown.
 */
#include "editor/entry/ComboContiguidad.h"

#include <QMainWindow>
#include <QStatusBar>

namespace tavisco::entry {

namespace {

const QString kPista = QStringLiteral("Grado de importancia de la contigüidad");

// Gives nullptr when the top-level window is not a QMainWindow; callers then do nothing.
QStatusBar* barraDe(QWidget* widget) {
    auto* ventana = qobject_cast<QMainWindow*>(widget->window());
    return ventana != nullptr ? ventana->statusBar() : nullptr;
}

} // namespace

ComboContiguidad::ComboContiguidad(QWidget* padre) : QComboBox(padre) {
    setObjectName(QStringLiteral("ComboBox1"));
    addItems(
        {QStringLiteral("Indiferente"), QStringLiteral("Deseable"), QStringLiteral("Imperativa")});
    // Index 1, "Deseable", is the starting level.
    setCurrentIndex(1);
    setToolTip(kPista);
    setStatusTip(kPista);
    connect(this, &QComboBox::highlighted, this, &ComboContiguidad::explicar);
}

QString ComboContiguidad::explicacion(int indice) {
    switch (indice) {
    case 0:
        return QStringLiteral("\tHoras no necesariamente consecutivas.");
    case 1:
        return QStringLiteral("\tHoras preferentemente consecutivas.");
    case 2:
        return QStringLiteral("\tHoras consecutivas.");
    default:
        // Any index outside 0 to 2 gives an empty text, which blanks the bar.
        return {};
    }
}

void ComboContiguidad::showPopup() {
    // While the list is open, the hint takes a leading tab; hidePopup puts the plain hint back.
    setToolTip(QLatin1Char('\t') + kPista);
    // Shows the current item's meaning at once, before the user highlights anything.
    explicar(currentIndex());
    QComboBox::showPopup();
}

void ComboContiguidad::hidePopup() {
    QComboBox::hidePopup();
    setToolTip(kPista);
    if (QStatusBar* barra = barraDe(this)) {
        barra->clearMessage();
    }
}

void ComboContiguidad::explicar(int indice) {
    if (QStatusBar* barra = barraDe(this)) {
        barra->showMessage(explicacion(indice));
    }
}

} // namespace tavisco::entry
