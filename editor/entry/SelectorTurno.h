#pragma once

#include <QWidget>

class QRadioButton;

namespace tavisco::entry {

// The shift selector (`Panel4`): "Mañana" (tag 1, lime), "Tarde" (tag 2, teal, white text) and
// "Noche" (tag 3, green, yellow text) in "Arial" 13 pixels. "Mañana" is checked at the start.
class SelectorTurno final : public QWidget {
    Q_OBJECT

public:
    explicit SelectorTurno(QWidget* padre = nullptr);

    // The tag of the checked button (1..3).
    int turnoMarcado() const;
    // Checks the button of `turno`. When it was not checked, `turnoElegido` follows, as a click
    // would; otherwise nothing happens.
    void marcar(int turno);
    QRadioButton* boton(int turno) const;

signals:
    // A button became checked. `conFoco`: it has the keyboard focus (the user clicked it), as
    // opposed to the shift being switched from the tree.
    void turnoElegido(int turno, bool conFoco);

private:
    QRadioButton* botones_[3];
};

} // namespace tavisco::entry
