#pragma once

#include "editor/ui/InterfazUsuario.h"

#include <exception>

namespace tavisco::entry {

// Runs a page command. An error the store raises on the way (a file that can no longer be read or
// written, a damaged subject file) is shown with its text as a plain message: the window stays
// open with what the files hold, instead of the error ending the program.
template <typename Accion>
void ejecutarAccion(ui::InterfazUsuario& ui, Accion&& accion) {
    try {
        accion();
    } catch (const std::exception& e) {
        ui.mostrar(e.what());
    }
}

} // namespace tavisco::entry
