#pragma once

#include "hojas/LibroTurno.h"

#include <string>

namespace tavisco::hojas {

// A workbook as an XLSX file, written by libxlsxwriter: one worksheet per sheet of the book,
// headings and headers in bold, each column as wide as its longest text, the header rows (and the
// hours column of a timetable) frozen; the digits of numeric columns written as numbers; printed
// landscape, one page wide (a timetable on one page).
class EscritorXlsx {
public:
    // Writes `destino` atomically (ArchivoDestino). Raises ErrorHoja with a Spanish text naming
    // the file when it cannot be written.
    static void escribir(const LibroTurno& libro, const std::string& destino);
};

} // namespace tavisco::hojas
