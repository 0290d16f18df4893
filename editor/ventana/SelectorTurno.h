#pragma once

#include <QWidget>

class QRadioButton;

namespace tavisco::ventana {

// The shift selector (`Panel4`): "Mañana" (tag 1, lime), "Tarde" (tag 2, teal, white text) and
// "Noche" (tag 3, green, yellow text) in "Arial" 13 pixels. "Mañana" is checked at the start.
// It shows the project document's current shift (`mostrar`, which tells nobody) and reports the
// user's choice (`turnoElegido`); it holds no shift of its own.
class SelectorTurno final : public QWidget {
    Q_OBJECT

public:
    explicit SelectorTurno(QWidget* padre = nullptr);

    // Checks the button of `turno` without telling anybody (the document's shift changed).
    void mostrar(int turno);
    // Checks the button of `turno` as the user's click does: when it was not checked,
    // `turnoElegido` follows; otherwise nothing happens.
    void marcar(int turno);
    QRadioButton* boton(int turno) const;

signals:
    // The user checked a button.
    void turnoElegido(int turno);

private:
    QRadioButton* botones_[3];
};

} // namespace tavisco::ventana
