#pragma once

#include "hojas/LibroTurno.h"

#include <string>
#include <vector>

namespace tavisco::hojas {

// A workbook as CSV files in one folder: "datos.csv" for the sheet "Datos", "Profesor - <name>.csv"
// and "Grupo - <name>.csv" for the timetables (names made safe with results::NombresArchivo).
// Each file is UTF-8 with a byte-order mark (so common spreadsheet programs show accents right),
// values separated by ';' and quoted when they hold ';', quotes or line breaks, lines ended by
// CR LF.
class EscritorCsv {
public:
    // The bytes of one sheet.
    static std::string hoja(const HojaLibro& hoja);

    // Writes every sheet into `carpeta` (created when missing), each file atomically, and returns
    // the file names written, in the book's order. Raises ErrorHoja naming the file or folder that
    // cannot be written (files written before it stay).
    static std::vector<std::string> escribir(const LibroTurno& libro, const std::string& carpeta);
};

} // namespace tavisco::hojas
