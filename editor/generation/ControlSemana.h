#pragma once

#include "editor/store/CambiosDocumento.h"
#include "editor/ui/InterfazUsuario.h"
#include "model/Turno.h"

#include <QObject>
#include <functional>
#include <set>
#include <string>

class QWidget;

namespace tavisco {
class DocumentoProyecto;
}

namespace tavisco::entry {
class DialogoSemana;
}

namespace tavisco::generation {

class PaginaHorarios;

// The shift's week from the page "Horarios": "Semana escolar..." opens the dialog on the current
// shift's week, and what the user accepts goes to the project document, which refuses a week that
// leaves some subject without room (the message names them). A week that takes available hours
// away from subjects is asked about first. A week file found damaged is told once per shift and
// project.
class ControlSemana final : public QObject {
    Q_OBJECT

public:
    // Shows the dialog and returns its result; by default modally (exec). Tests put a function
    // here that ticks boxes and returns, so no modal dialog waits for a user.
    using MostrarDialogo = std::function<int(entry::DialogoSemana&)>;

    ControlSemana(PaginaHorarios& pagina, DocumentoProyecto& documento, ui::InterfazUsuario& ui,
                  QWidget* propietario);

    void fijarMostrarDialogo(MostrarDialogo mostrar) { mostrarDialogo_ = std::move(mostrar); }

    // "Semana escolar...".
    void abrir();

public slots:
    // Follows the document: a shift or project shown for the first time has its week file
    // looked at.
    void documentoCambiado(const tavisco::CambiosDocumento& cambios);

private:
    DocumentoProyecto& documento_;
    ui::InterfazUsuario& ui_;
    QWidget* propietario_;
    MostrarDialogo mostrarDialogo_;
    std::set<Turno> avisados_; // shifts whose damaged week file was told, in this project
};

} // namespace tavisco::generation
