#pragma once

#include "editor/store/ClaveNodo.h"
#include "editor/store/DocumentoProyecto.h"
#include "editor/ui/InterfazUsuario.h"

#include <optional>

namespace tavisco::ventana {

// "Eliminar" (menu, tool button, the Delete key in the tree) on the selected node: the question
// that fits it, then the project document's deletion and its messages. Nothing selected (no
// visible selection) asks the user to select something; nothing is deleted on a guess.
void eliminarNodo(DocumentoProyecto& documento, ui::InterfazUsuario& ui,
                  const std::optional<ClaveNodo>& seleccion);

} // namespace tavisco::ventana
