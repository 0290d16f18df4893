#pragma once

#include "editor/store/DocumentoProyecto.h"
#include "hojas/ImportacionHoja.h"

#include <cstddef>

namespace tavisco::hojas {

// Applies a checked import to the current shift of the project document, as one step of its
// history ("Importar hoja", so it can be undone whole), the way the pages would enter it: groups
// into the shift's list (kept sorted), each new teacher as "Añadir" adds one (record, tree node),
// each subject as "Aplicar" stores a new one (record, tree node under its teacher); then the index
// is saved and the result file discarded. With ModoImportacion::reemplazar the shift's teachers,
// subjects, tree nodes and group list are removed first.
//
// The import must have been made with `importar` on this shift's lists (profesores(),
// asignaturas(), grupos()) in the same mode, and be correct. The group list reaches its file when
// the project is saved, as in the editor.
//
// This step is kept apart from the import's checks: it is the only part that knows the store.

struct ResumenImportacion {
    std::size_t profesores = 0; // teachers added
    std::size_t grupos = 0;     // groups added to the list
    std::size_t asignaturas = 0;
};

// Raises std::runtime_error when the store refuses a record that the checks accepted (a write
// failure); the shift may then hold part of the import (an undoable step of its own), and the
// caller should not save it.
ResumenImportacion aplicarImportacion(DocumentoProyecto& documento, const Importacion& importacion,
                                      ModoImportacion modo);

} // namespace tavisco::hojas
