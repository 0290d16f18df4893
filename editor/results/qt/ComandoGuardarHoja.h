#pragma once

#include "editor/results/TurnoConsultado.h"
#include "editor/ui/InterfazUsuario.h"

#include <string>
#include <vector>

namespace tavisco::results {

// The viewer's "Archivo" -> "Guardar como hoja de cálculo...": the shift it shows as a workbook
// (the sheet "Datos" in the import's format, then one timetable sheet per teacher and per group).
//
// Without a timetable loaded there is nothing to save: a notice says so. Otherwise the save
// dialog offers three formats: an Excel workbook (*.xlsx), an OpenDocument spreadsheet (*.ods), or
// CSV files, one per sheet, in a folder; the name chosen decides (".xlsx", ".ods", anything else a
// folder). A folder that exists and holds files is used only after asking. Every file is written
// atomically, so a failure leaves what was there; it is reported in Spanish, naming the file and
// the reason. A short message says what was saved.
//
// `grupos`: the shift's group list as the project holds it now (groups without subjects also go
// to "Datos").
void guardarComoHoja(const TurnoConsultado& turno, const std::vector<std::u16string>& grupos,
                     ui::InterfazUsuario& ui);

} // namespace tavisco::results
