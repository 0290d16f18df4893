#pragma once

#include <functional>
#include <string>

namespace tavisco {

// What the store asks of the main window beyond messages: the Qt window connects these; an empty
// one does nothing. All are called on the user-interface thread.
struct EventosVentana {
    // The window must close (an unreadable teacher or subject file); it runs its close handling.
    std::function<void()> cerrarVentana;
    // Clear the teacher and subject fields, the current teacher and the 54 availability boxes.
    std::function<void()> limpiarCampos;
    // An existing subject was updated in place: disable the availability grid.
    std::function<void()> deshabilitarDisponibilidad;
    // The tree's content changed (nodes added, removed or the whole tree replaced).
    std::function<void()> arbolCambiado;
    // The group list was replaced (loaded or cleared): refill the list box and the combo box and
    // disable "Ver asignaturas".
    std::function<void()> gruposCambiados;
    // The window's caption changed to this text (UTF-8).
    std::function<void(const std::string&)> titulo;
};

} // namespace tavisco
