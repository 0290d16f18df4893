#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace tavisco::ui {

// The notice dialog: a small modal dialog (client area 428 x 169) with a picture on the left, a
// word-wrapped message and an "Aceptar" button that closes it. Centred on its owner.
class DialogoNoticia final : public QDialog {
    Q_OBJECT

public:
    // `titulo` empty: the caption "Tavisco".
    DialogoNoticia(const QString& texto, const QString& titulo, QWidget* propietario);

    QString texto() const;

private:
    QLabel* imagen_;
    QLabel* texto_;
    QPushButton* aceptar_;
};

} // namespace tavisco::ui
