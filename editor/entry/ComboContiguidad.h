#pragma once

#include <QComboBox>

namespace tavisco::entry {

// The contiguity list of the subject page (`ComboBox1`): "Indiferente", "Deseable", "Imperativa"
// for contiguity 0, 1 and 2, starting at "Deseable". While it is open the status bar shows what
// the highlighted item means instead of the hints, and the list's own hint changes; closing it
// gives the status bar back.
class ComboContiguidad final : public QComboBox {
    Q_OBJECT

public:
    explicit ComboContiguidad(QWidget* padre = nullptr);

    void showPopup() override;
    void hidePopup() override;

    // The status bar text of item `indice` ("\tHoras no necesariamente consecutivas." ...).
    static QString explicacion(int indice);

private:
    void explicar(int indice);
};

} // namespace tavisco::entry
