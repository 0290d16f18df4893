#pragma once

#include "hojas/TablaHoja.h"

#include <string>
#include <string_view>

namespace tavisco::hojas {

// A spreadsheet file as a table, whatever its kind: the content decides (a zip is an XLSX or an
// ODS workbook by its parts, a compound file an old or encrypted Excel workbook, anything else
// CSV), and a name ending in .xlsx or .ods that holds something else is refused as damaged.
class LecturaHoja {
public:
    // Raises ErrorHoja with a Spanish text naming the file: it cannot be read (missing, a folder,
    // no permission), it is empty or larger than kMaximoBytesArchivo, or its reader refuses it.
    static TablaHoja leerArchivo(const std::string& ruta);

    // The same for bytes in memory, without the file's name in the messages; the extension of
    // `nombre` tells what a file that is not a zip was meant to be.
    static TablaHoja leerBytes(std::string_view bytes, std::string_view nombre);
};

} // namespace tavisco::hojas
