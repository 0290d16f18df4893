/*
 * Builds the availability grid: a row of day buttons, a column of hour buttons and one checkbox
 * per slot, each box in a cell widget of its own. Every button carries a "tag" property that is
 * read once at construction to connect it to alternar, so tags 0-5 toggle a day and tags from
 * kDias on toggle an hour. Whether a box is enabled comes from bloquear and from habilitar's array
 * of reasons. casillas_ is indexed by the slot number tavisco::casilla(d, h), and object names use
 * that number plus 1.
 */
#include "editor/entry/GrillaDisponibilidad.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QToolButton>

namespace tavisco::entry {

namespace {

// The cell width. Day buttons are 2 pixels narrower and hour buttons 6 narrower, so they fit their
// column.
constexpr int kAnchoColumna = 46;
const char* const kBloqueada =
    "Para marcar las horas disponibles pulse \"Ingresar horas disponibles\".";
constexpr int kAltoFila = 24;

// Buttons start disabled. TabFocus keeps a mouse click from taking the keyboard focus.
QToolButton* botonGrilla(QWidget* padre, int numero, int tag, std::u16string_view texto) {
    auto* boton = new QToolButton(padre);
    boton->setObjectName(QStringLiteral("SpeedButton%1").arg(numero));
    boton->setProperty("tag", tag);
    boton->setText(QString::fromStdU16String(std::u16string(texto)));
    boton->setAutoRaise(true);
    boton->setEnabled(false);
    boton->setFocusPolicy(Qt::TabFocus);
    return boton;
}

} // namespace

GrillaDisponibilidad::GrillaDisponibilidad(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("GrillaDisponibilidad"));
    auto* grilla = new QGridLayout(this);
    grilla->setContentsMargins(0, 0, 0, 0);
    grilla->setHorizontalSpacing(0);
    grilla->setVerticalSpacing(0);

    for (int d = 0; d < kDias; ++d) {
        // Day d becomes SpeedButton4+d with tag d, so day 0 is SpeedButton4 with tag 0.
        auto* boton = botonGrilla(this, 4 + d, d, kNombresDiasCortos[static_cast<std::size_t>(d)]);
        boton->setFixedSize(kAnchoColumna - 2, kAltoFila + 2);
        grilla->addWidget(boton, 0, d + 1, Qt::AlignCenter);
        botones_[static_cast<std::size_t>(d)] = boton;
    }
    for (int h = 0; h < kHoras; ++h) {
        // Hour h becomes SpeedButton10+h with tag kDias + h; with six days, hour 0 gets tag 6.
        auto* boton =
            botonGrilla(this, 10 + h, kDias + h, kNombresHoras[static_cast<std::size_t>(h)]);
        boton->setFixedSize(kAnchoColumna - 6, kAltoFila);
        grilla->addWidget(boton, h + 1, 0, Qt::AlignCenter);
        botones_[static_cast<std::size_t>(kDias + h)] = boton;
    }
    for (int d = 0; d < kDias; ++d) {
        for (int h = 0; h < kHoras; ++h) {
            const int s = tavisco::casilla(d, h);
            // Each box sits centred in a cell of its own, so the columns line up under the days.
            auto* celda = new QWidget(this);
            celda->setObjectName(QStringLiteral("Celda%1").arg(s + 1));
            celda->setFixedSize(kAnchoColumna, kAltoFila);
            auto* centro = new QHBoxLayout(celda);
            centro->setContentsMargins(0, 0, 0, 0);
            auto* caja = new QCheckBox(celda);
            caja->setObjectName(QStringLiteral("CheckBox%1").arg(s + 1));
            caja->setEnabled(false);
            // Boxes start locked and show the hint on how to unlock them.
            explicar(caja, QString::fromUtf8(kBloqueada));
            // The accessible name is the day's full name and the hour, separated by a space.
            caja->setAccessibleName(QString::fromStdU16String(
                std::u16string(kNombresDias[static_cast<std::size_t>(d)]) + u" " +
                std::u16string(kNombresHoras[static_cast<std::size_t>(h)])));
            centro->addWidget(caja, 0, Qt::AlignCenter);
            // Row h+1 and column d+1, because row 0 and column 0 hold the buttons.
            grilla->addWidget(celda, h + 1, d + 1);
            casillas_[static_cast<std::size_t>(s)] = caja;
        }
    }
    for (QToolButton* boton : botones_) {
        // The tag is captured by value, so each lambda keeps its own button's tag.
        const int tag = boton->property("tag").toInt();
        connect(boton, &QToolButton::clicked, this, [this, tag] { alternar(tag); });
    }
}

void GrillaDisponibilidad::bloquear() {
    for (QToolButton* boton : botones_) {
        boton->setEnabled(false);
    }
    for (QCheckBox* caja : casillas_) {
        caja->setEnabled(false);
        // Resets the hint, since habilitar may have set a per-box reason.
        explicar(caja, QString::fromUtf8(kBloqueada));
    }
}

void GrillaDisponibilidad::habilitar(const std::array<QString, kCasillas>& porque) {
    for (std::size_t s = 0; s < casillas_.size(); ++s) {
        // An empty reason enables the box and also clears its tooltip. A non-empty reason keeps
        // the box disabled and shows that reason.
        casillas_[s]->setEnabled(porque[s].isEmpty());
        explicar(casillas_[s], porque[s]);
    }
}

void GrillaDisponibilidad::explicar(QCheckBox* caja, const QString& texto) {
    // The cell around the box says it too: a disabled box takes no mouse.
    caja->setToolTip(texto);
    // The parent is the box's cell, which still gets the mouse when the box is disabled.
    caja->parentWidget()->setToolTip(texto);
}

void GrillaDisponibilidad::habilitarBotones() {
    for (QToolButton* boton : botones_) {
        boton->setEnabled(true);
    }
}

void GrillaDisponibilidad::desmarcar() {
    for (QCheckBox* caja : casillas_) {
        caja->setChecked(false);
    }
}

std::array<bool, kCasillas> GrillaDisponibilidad::marcadas() const {
    std::array<bool, kCasillas> marcas{};
    for (int s = 0; s < kCasillas; ++s) {
        marcas[static_cast<std::size_t>(s)] = casillas_[static_cast<std::size_t>(s)]->isChecked();
    }
    return marcas;
}

void GrillaDisponibilidad::alternar(int tag) {
    const auto cambiar = [this](int s) {
        QCheckBox* caja = casillas_[static_cast<std::size_t>(s)];
        // Disabled boxes keep their tick.
        if (caja->isEnabled()) {
            caja->setChecked(!caja->isChecked());
        }
    };
    // A tag outside both ranges changes nothing.
    if (tag >= 0 && tag < kDias) {
        for (int h = 0; h < kHoras; ++h) {
            cambiar(tavisco::casilla(tag, h));
        }
    } else if (tag >= kDias && tag < kDias + kHoras) {
        for (int d = 0; d < kDias; ++d) {
            // The hour index is the tag minus kDias.
            cambiar(tavisco::casilla(d, tag - kDias));
        }
    }
}

// All day buttons come first, then for each hour its button followed by that hour's boxes from the
// first day to the last.
QList<QWidget*> GrillaDisponibilidad::ordenTabulacion() const {
    QList<QWidget*> orden;
    for (int d = 0; d < kDias; ++d) {
        orden << botones_[static_cast<std::size_t>(d)];
    }
    for (int h = 0; h < kHoras; ++h) {
        orden << botones_[static_cast<std::size_t>(kDias + h)];
        for (int d = 0; d < kDias; ++d) {
            orden << casillas_[static_cast<std::size_t>(tavisco::casilla(d, h))];
        }
    }
    return orden;
}

} // namespace tavisco::entry
