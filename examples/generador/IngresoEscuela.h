#pragma once

#include "bench/generador/Escuela.h"
#include "editor/store/DocumentoProyecto.h"
#include "model/Turno.h"

namespace tavisco::ejemplo {

// Enters a generated school into shift `turno` of the open project the way a user does it in the
// editor: the shift is selected; the groups go into its group list; each teacher is added as
// "Añadir" on the teachers' page does (the project document's agregarProfesor: record, tree
// node under the shift); then each subject as "Aplicar" on the subjects' page does (a blank
// record filled field by field, stored by the document's guardarAsignatura, tree node under its
// teacher). The document writes every record and the index, so ids, numbers, file order and tree
// are exactly the editor's. The groups reach their file when the project is saved, as in the
// editor.
//
// Raises std::runtime_error when the document refuses something the editor would refuse too (a
// duplicate teacher, a subject that is not new, an unfeasible subject).
void ingresarEscuela(DocumentoProyecto& documento, Turno turno, const banco::Escuela& escuela);

} // namespace tavisco::ejemplo
