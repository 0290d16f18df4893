/*
 * A modal dialog that edits a shift's school week with the availability grid. The constructor
 * copies each slot of the given week into the grid's boxes, and semana() reads the ticks back into
 * a bitmask. Nothing is stored here; checking the result and saving it is left to whoever opens
 * the dialog.
 */
#include "editor/entry/DialogoSemana.h"

#include "editor/entry/GrillaDisponibilidad.h"
#include "editor/ui/qt/Fuentes.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavisco::entry {

DialogoSemana::DialogoSemana(Turno turno, const SemanaEscolar& semana, QWidget* padre)
    : QDialog(padre) {
    setObjectName(QStringLiteral("DlgSemana"));
    setFont(ui::fuenteInterfaz());
    // The title ends with the shift's name in lower case.
    setWindowTitle(QStringLiteral("Semana escolar - Turno ") +
                   QString::fromStdU16String(std::u16string(nombreTurno(turno))).toLower());
    setModal(true);

    auto* explicacion = new QLabel(QStringLiteral(
        "Marque los días y horas de clase del turno. Las asignaturas solo pueden tener horas "
        "disponibles dentro de la semana, y una asignatura nueva empieza con toda la semana "
        "disponible. Al quitar horas, las asignaturas que las tenían disponibles las pierden."));
    explicacion->setObjectName(QStringLiteral("LblSemana"));
    explicacion->setWordWrap(true);

    grilla_ = new GrillaDisponibilidad(this);
    // The day and hour buttons are enabled. An array of empty reasons makes habilitar enable every
    // box and clear its tooltip.
    grilla_->habilitarBotones();
    grilla_->habilitar({});
    // Slot s of the week sets box s, for all kCasillas slots.
    for (int s = 0; s < kCasillas; ++s) {
        grilla_->casilla(s)->setChecked(semana.escolar(s));
    }

    botones_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones_->setObjectName(QStringLiteral("BotonesSemana"));
    botones_->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
    botones_->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BtnAceptarSemana"));
    botones_->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    botones_->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BtnCancelarSemana"));
    connect(botones_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(16, 16, 16, 16);
    columna->setSpacing(12);
    columna->addWidget(explicacion);
    columna->addWidget(grilla_, 0, Qt::AlignHCenter);
    columna->addWidget(botones_);
    setMinimumWidth(520);
}

SemanaEscolar DialogoSemana::semana() const {
    // Bit s is set for each ticked slot s: ticking slots 0 and 9 gives 1 + 512 = 513. The 64-bit
    // mask holds slots 0 to 63.
    std::uint64_t casillas = 0;
    const auto marcas = grilla_->marcadas();
    for (int s = 0; s < kCasillas; ++s) {
        if (marcas[static_cast<std::size_t>(s)]) {
            casillas |= std::uint64_t{1} << s;
        }
    }
    return SemanaEscolar(casillas);
}

} // namespace tavisco::entry
