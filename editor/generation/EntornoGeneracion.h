#pragma once

class QWidget;

namespace tavisco::generation {

// What generation control may ask of the main window, and nothing more. The shift it generates
// and the data it marks as changed are the project document's; the window only locks itself
// during a run, shows the page "Horarios", closes when a stopped run was meant to end the
// program, and owns the viewer.
class EntornoGeneracion {
public:
    virtual ~EntornoGeneracion() = default;

    // Disables (`true`) or enables again every control of the run lock list.
    virtual void bloquearVentana(bool bloqueada) = 0;
    // Brings the page "Horarios" to the front.
    virtual void mostrarPaginaHorarios() = 0;
    // Closes the window (its own close handling runs).
    virtual void cerrarVentana() = 0;
    // The window that owns the viewer; its caption is the viewer's base title.
    virtual QWidget* propietario() = 0;
};

} // namespace tavisco::generation
