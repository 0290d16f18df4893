#pragma once

#include "editor/store/Aviso.h"
#include "editor/ui/InterfazUsuario.h"

namespace tavisco::ui {

// Shows the messages an operation of the project document returned, in their order, each in the
// form it asks for (a message box with its caption and icon, the plain message, the notice).
void mostrarAvisos(InterfazUsuario& ui, const Avisos& avisos);

} // namespace tavisco::ui
