#pragma once

#include "model/Turno.h"

#include <optional>
#include <string>

namespace tavisco {
class DocumentoProyecto;
}

namespace tavisco::cli {

// `exportar --xlsx/--ods/--csv`: the workbook of a shift (the sheet "Datos" and, when the shift
// has a timetable, a sheet per teacher and per group) in each format asked for.
class HojasTurno {
public:
    // Selects shift `turno` in `documento` (open on the data folder `datos`), builds the workbook
    // and writes it. Without a timetable only "Datos" is written, and stderr says so. Returns 0, or
    // 2 when the shift cannot be read or a file cannot be written (the message on stderr).
    static int escribir(DocumentoProyecto& documento, const std::string& datos, Turno turno,
                        const std::optional<std::string>& xlsx,
                        const std::optional<std::string>& ods,
                        const std::optional<std::string>& csv);
};

} // namespace tavisco::cli
