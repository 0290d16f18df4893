#pragma once

#include <span>
#include <string>

namespace tavisco::cli {

// `tavisco-cli importar DATOS PROYECTO.tav --turno N [--salida OTRO.tav] [--reemplazar]`: reads
// the spreadsheet DATOS (.csv, .xlsx or .ods, its first sheet), checks every row as the subject
// page would, and adds the teachers, groups and subjects to shift N of the project (with
// --reemplazar they replace the shift's data), saved to OTRO.tav or PROYECTO.tav itself. A project
// file that does not exist yet is created as a new project. All or nothing: with any refused row
// nothing is saved, the list of errors (line, column, reason) goes to stderr and the status is 2.
class ImportarHoja {
public:
    static bool acepta(std::span<const std::string> argumentos);
    static int ejecutar(std::span<const std::string> argumentos);
};

} // namespace tavisco::cli
