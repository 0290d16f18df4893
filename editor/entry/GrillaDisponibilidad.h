#pragma once

#include "model/Semana.h"

#include <QString>
#include <QWidget>
#include <array>

class QCheckBox;
class QToolButton;

namespace tavisco::entry {

// The availability grid of the subject page: six columns of days headed by the day buttons
// "Lun" ... "Sáb" (`SpeedButton4` ... `SpeedButton9`, tags 0-5) and nine rows of hours headed by
// the hour buttons "1ª" ... "9ª" (`SpeedButton10` ... `SpeedButton18`, tags 6-14). Box
// `CheckBox`k, k = day * 9 + hour + 1, stands for slot k - 1. Buttons and boxes start disabled.
class GrillaDisponibilidad final : public QWidget {
    Q_OBJECT

public:
    explicit GrillaDisponibilidad(QWidget* padre = nullptr);

    // Disables the fifteen buttons and the 54 boxes; the ticks stay as they are. A box then says,
    // when hovered, how to enable the grid.
    void bloquear();
    // Enables the boxes whose `porque` is empty; the others stay disabled and say, when hovered,
    // their `porque` (why the hour cannot be given).
    void habilitar(const std::array<QString, kCasillas>& porque);
    // Enables the fifteen day and hour buttons.
    void habilitarBotones();
    // Unticks every box.
    void desmarcar();

    QCheckBox* casilla(int casilla) const { return casillas_[static_cast<std::size_t>(casilla)]; }
    std::array<bool, kCasillas> marcadas() const;

    // A day button (tag 0-5) or an hour button (tag 6-14): each enabled box of that day or hour
    // changes its tick; disabled boxes are left alone.
    void alternar(int tag);

    // The widgets in the order the Tab key visits them: day buttons, then row by row the hour
    // button and the six boxes of that hour.
    QList<QWidget*> ordenTabulacion() const;

private:
    static void explicar(QCheckBox* caja, const QString& texto);

    std::array<QCheckBox*, kCasillas> casillas_{};
    std::array<QToolButton*, kDias + kHoras> botones_{};
};

} // namespace tavisco::entry
