#pragma once

#include "model/SemanaEscolar.h"
#include "model/Turno.h"

#include <QDialog>

class QDialogButtonBox;

namespace tavisco::entry {

class GrillaDisponibilidad;

// "Semana escolar": the days and hours that are school time in a shift, as the grid of the subject
// page shows availability (day and hour buttons tick or untick a whole day or hour). Ticked boxes
// are school time. Only the dialog: whoever opens it checks and stores the week it gives.
class DialogoSemana final : public QDialog {
    Q_OBJECT

public:
    DialogoSemana(Turno turno, const SemanaEscolar& semana, QWidget* padre = nullptr);

    // The week as ticked now.
    SemanaEscolar semana() const;
    GrillaDisponibilidad& grilla() const { return *grilla_; }

private:
    GrillaDisponibilidad* grilla_ = nullptr;
    QDialogButtonBox* botones_ = nullptr;
};

} // namespace tavisco::entry
