#pragma once

#include <set>
#include <string>
#include <string_view>

namespace tavisco::results {

// File names for pages named after teachers and groups that every common file system accepts:
// no / \ : * ? " < > | and no control character (double quotes are dropped, the others become
// "_"), no blank at either end and no dot at the end, no reserved device name (CON, PRN, AUX, NUL,
// COM1..9, LPT1..9 with any extension), and unique within one folder even where letter case is
// ignored ("1° A" and "1° a" give "1° A.html" and "1° a (2).html").
class NombresArchivo {
public:
    // A name for `nombre` + `extension` (with its dot), UTF-8, distinct from every name this
    // object gave before.
    std::string unico(std::u16string_view nombre, std::string_view extension);

    // `nombre` made safe as the stem of a file name ("sin nombre" when nothing is left).
    static std::u16string seguro(std::u16string_view nombre);

private:
    std::set<std::u16string> usados_; // letter case folded
};

} // namespace tavisco::results
