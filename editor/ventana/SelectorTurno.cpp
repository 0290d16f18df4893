/*
 * Builds a row of three radio buttons from a fixed table, one per shift. Each button's group id
 * and "tag" property are 1 to 3, while `botones_` is indexed from 0. A checked button emits
 * `turnoElegido`; `mostrar` checks a button with that button's signals blocked, and `marcar`
 * checks it without blocking anything. Shift numbers outside 1 to 3 are ignored everywhere.
 */
#include "editor/ventana/SelectorTurno.h"

#include "editor/ui/qt/Fuentes.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSignalBlocker>

namespace tavisco::ventana {

namespace {

// One button's look: object name, UTF-8 text, and the background and text colours as CSS colour
// strings.
struct Aspecto {
    const char* nombre;
    const char* texto;
    const char* fondo;
    const char* letra;
};

// clLime, clTeal with white text, clGreen with yellow text.
constexpr Aspecto kAspectos[3] = {
    {"RadioButton1", "Mañana", "#00ff00", "#000000"},
    {"RadioButton2", "Tarde", "#008080", "#ffffff"},
    {"RadioButton3", "Noche", "#008000", "#ffff00"},
};

} // namespace

SelectorTurno::SelectorTurno(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("Panel4"));
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(8, 4, 8, 4);
    fila->setSpacing(12);
    auto* grupo = new QButtonGroup(this);
    // Index i is the table row; i + 1 is the shift number used for the tag, the group id and the
    // signal.
    for (int i = 0; i < 3; ++i) {
        const Aspecto& a = kAspectos[i];
        auto* boton = new QRadioButton(QString::fromUtf8(a.texto), this);
        boton->setObjectName(QString::fromLatin1(a.nombre));
        boton->setProperty("tag", i + 1);
        boton->setFont(ui::fuenteArial(13));
        boton->setMinimumSize(96, 26);
        boton->setStyleSheet(QStringLiteral("QRadioButton { background-color: %1; color: %2; "
                                            "padding: 2px 10px 2px 6px; border-radius: 3px; }")
                                 .arg(QString::fromLatin1(a.fondo), QString::fromLatin1(a.letra)));
        boton->setToolTip(QStringLiteral("Selecciona el turno"));
        boton->setStatusTip(boton->toolTip());
        grupo->addButton(boton, i + 1);
        fila->addWidget(boton);
        botones_[i] = boton;
        // Only the newly checked button reports; the other button's toggled(false) is ignored, so
        // one click gives one turnoElegido.
        connect(boton, &QRadioButton::toggled, this, [this, i](bool marcado) {
            if (marcado) {
                emit turnoElegido(i + 1);
            }
        });
    }
    fila->addStretch(1);
    // This check does emit turnoElegido(1), but no receiver can be connected yet.
    botones_[0]->setChecked(true);
}

void SelectorTurno::mostrar(int turno) {
    if (turno >= 1 && turno <= 3) {
        // Only the newly checked button is blocked. The button that loses its check still emits
        // toggled(false), which its lambda ignores, so nothing is reported.
        const QSignalBlocker bloqueo(botones_[turno - 1]);
        botones_[turno - 1]->setChecked(true);
    }
}

void SelectorTurno::marcar(int turno) {
    if (turno >= 1 && turno <= 3) {
        botones_[turno - 1]->setChecked(true);
    }
}

QRadioButton* SelectorTurno::boton(int turno) const {
    // Returns nullptr for a shift outside 1 to 3.
    return turno >= 1 && turno <= 3 ? botones_[turno - 1] : nullptr;
}

} // namespace tavisco::ventana
