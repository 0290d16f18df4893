#pragma once

#include "hojas/LibroTurno.h"

#include <string>

namespace tavisco::hojas {

// A workbook as an OpenDocument spreadsheet: the zip (libzip, "mimetype" stored first as the
// format asks) of content.xml (one table per sheet, column widths, bold headings), styles.xml,
// settings.xml (the frozen header rows and hours column of each sheet), meta.xml and the manifest.
class EscritorOds {
public:
    // The file's bytes. Raises ErrorHoja when the archive cannot be made.
    static std::string enMemoria(const LibroTurno& libro);
    // Writes `destino` atomically (ArchivoDestino). Raises ErrorHoja naming the file on failure.
    static void escribir(const LibroTurno& libro, const std::string& destino);
};

} // namespace tavisco::hojas
