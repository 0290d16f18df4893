#pragma once

#include "editor/store/DocumentoProyecto.h"
#include "editor/ui/InterfazUsuario.h"

namespace tavisco::ventana {

// "Archivo" -> "Importar hoja de cálculo...": a school's subjects from a spreadsheet (CSV, XLSX,
// ODS; one row per subject) into the current shift, all or nothing.
//
// The open dialog, then the file is read and every row checked before anything changes. A file
// that cannot be read, or rows that fail the subject page's rules, are reported (the refusals
// listed with line, column and reason) and the project stays as it was. When the shift already
// has data the user chooses to replace them ("Sí"), to add the rows to them ("No") or to stop.
// The import is one step of the document's history ("Importar hoja"), so it counts as a change
// and can be undone whole; a summary says what was added. The window follows the document's
// notifications.
//
// Returns true when the shift's data changed.
bool importarHoja(DocumentoProyecto& documento, ui::InterfazUsuario& ui);

} // namespace tavisco::ventana
