#pragma once

#include "hojas/TablaHoja.h"

#include <string>
#include <string_view>

namespace tavisco::hojas {

// The first sheet of an OpenDocument spreadsheet as a table. Reads text paragraphs (spaces, tabs
// and line breaks written as elements included), the value of number cells (4, not "4,00" as a
// Spanish display shows it), the cached result of formula cells (a formula saved without one
// gives a cell marked formulaSinValor), repeated rows and cells (repeated empty ones cost
// nothing), and merged ranges (the value of the range given to each of its cells).
class LectorOds {
public:
    // Raises ErrorHoja for a file that is not an ODS spreadsheet, is damaged, password-protected
    // or too large unpacked, or has more rows or columns than the bounds. `indiceHoja` picks
    // another sheet than the first (0); a document with fewer sheets is refused.
    static TablaHoja leer(std::string_view bytes, std::size_t indiceHoja = 0);

    // The content part alone ("content.xml"): what leer does once it is unpacked.
    static TablaHoja leerContenido(std::string_view xmlContenido, std::size_t indiceHoja = 0);
};

} // namespace tavisco::hojas
