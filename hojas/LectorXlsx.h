#pragma once

#include "hojas/TablaHoja.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavisco::hojas {

// The first sheet of an XLSX workbook as a table. Reads shared and inline strings, numbers (an
// integral number as digits alone: 4, not 4.0), the cached value of formula cells (a formula saved
// without one gives a cell marked formulaSinValor), booleans as VERDADERO / FALSO, and merged
// ranges (the value of the range given to each of its cells).
class LectorXlsx {
public:
    // Raises ErrorHoja for a file that is not a workbook, is damaged or password-protected (an
    // encrypted workbook is a compound file, not a zip), is too large unpacked, or has more rows
    // or columns than the bounds. `indiceHoja` picks another sheet than the first (0), in the
    // workbook's order; a workbook with fewer sheets is refused.
    static TablaHoja leer(std::string_view bytes, std::size_t indiceHoja = 0);

    // The sheet part alone, with the shared strings part (empty when there is none): what leer
    // does once the parts are unpacked.
    static TablaHoja leerHoja(std::string_view xmlHoja, std::string_view xmlCadenas);

    // The number text of a cell: digits alone for an integral value, else as written.
    static std::u16string textoNumero(std::string_view valor);

    // Decodes the _xHHHH_ escapes of OOXML texts ("_x000D_" is a carriage return).
    static std::u16string sinEscapes(std::u16string_view texto);

    // True when the bytes start as a compound file (a workbook of Excel 97-2003, or an encrypted
    // workbook) does.
    static bool pareceCompuesto(std::string_view bytes);
};

} // namespace tavisco::hojas
