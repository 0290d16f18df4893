#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tavisco::entry {

// Small builders shared by the data-entry pages, so the three pages look alike: names as object
// names, hints shown as tooltip and in the status bar, headings in navy bold italic.

// Sets `pista` as the tooltip and as the status-bar text of `widget`.
void ponerPista(QWidget* widget, const QString& pista);

// A page heading (navy, bold italic), a field label and a push button with its hint.
QLabel* titulo(const char* nombre, const QString& texto, QWidget* padre);
QLabel* etiqueta(const char* nombre, const QString& texto, QWidget* padre);
QPushButton* boton(const char* nombre, const QString& texto, const QString& pista, QWidget* padre);
QLineEdit* caja(const char* nombre, QWidget* padre);

// The pages' white background.
void fondoBlanco(QWidget* widget);

} // namespace tavisco::entry
