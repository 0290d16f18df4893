#pragma once

#include "editor/store/AlmacenProyecto.h"
#include "hojas/ImportacionHoja.h"

#include <cstddef>

namespace tavisco::hojas {

// Applies a checked import to the current shift of the store, the way the pages would enter it:
// groups into the shift's list (kept sorted), each new teacher as "Añadir" adds one (record, tree
// node), each subject as "Aplicar" stores a new one (record, tree node under its teacher); then
// the index is saved, the result file discarded and the working set marked as changed. With
// ModoImportacion::reemplazar the shift's teachers, subjects, tree nodes and group list are
// removed first.
//
// The import must have been made with `importar` on this shift's lists (registros(), grupos())
// in the same mode, and be correct. The group list reaches its file when the project is saved,
// as in the editor.
//
// This step is kept apart from the import's checks: it is the only part that knows the store.

struct ResumenImportacion {
    std::size_t profesores = 0; // teachers added
    std::size_t grupos = 0;     // groups added to the list
    std::size_t asignaturas = 0;
};

// Raises std::runtime_error when the store refuses a record that the checks accepted (a write
// failure); the shift may then hold part of the import, and the caller should not save it.
ResumenImportacion aplicarImportacion(AlmacenProyecto& almacen, const Importacion& importacion,
                                      ModoImportacion modo);

} // namespace tavisco::hojas
