#pragma once

#include "hojas/TablaHoja.h"

#include <string>
#include <string_view>

namespace tavisco::hojas {

// A CSV file as a table. What it finds out by itself:
// - the encoding: UTF-8 with or without byte-order mark, UTF-16 with its mark (the "Unicode text"
//   of common spreadsheet programs) and otherwise Windows-1252 (bytes that are not valid UTF-8);
// - the separator: the one of ';', ',' and tab found in the header line (the first line with
//   text). A header with two of them, or a later line that uses another separator than the header,
//   is refused, naming the line.
// Quoted values may hold separators, doubled quotes and line breaks; a quote left open is refused
// with the line where it opened. Lines end with CR LF, LF or CR.
class LectorCsv {
public:
    enum class Codificacion { utf8, utf8ConMarca, utf16le, utf16be, windows1252 };

    struct Resultado {
        TablaHoja tabla;
        char16_t separador = u';';
        Codificacion codificacion = Codificacion::utf8;
    };

    // Raises ErrorHoja with a Spanish text for an empty file, mixed separators, an open quote, or
    // more rows or columns than the bounds of TablaHoja.h.
    static Resultado leer(std::string_view bytes);

    // The encoding of `bytes` and their text (without the byte-order mark).
    static Codificacion detectar(std::string_view bytes);
    static std::u16string decodificar(std::string_view bytes, Codificacion codificacion);
};

} // namespace tavisco::hojas
