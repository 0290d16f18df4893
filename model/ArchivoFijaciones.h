#pragma once

#include "model/EntradaFijacion.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavisco {

// The locks file of a shift ("fijas1.dat"...): UTF-8 text, lines ended by CR LF (LF alone is
// read too), no byte-order mark.
//
//   line 1   TAVISCO-FIJAS 1
//   then     one line per locked class, six fields separated by one tab each:
//              slot          "Lunes 1ª" (day and hour as the viewer shows them)
//              group key     16 hexadecimal digits
//              surname       the teacher's surname
//              first name    the teacher's first name
//              subject       the subject's name
//              group         the group's name
//   Empty lines are ignored. In the four names a backslash is written "\\", a tab "\t", a line
//   feed "\n", a carriage return "\r", and any other unit below U+0020 or a lone surrogate
//   "\uXXXX" (four hexadecimal digits), so every name a record can hold comes back unit for unit.
//
// A damaged file never stops a project from opening: a file without the first line is dropped
// whole, a line that cannot be read is dropped alone, each with a notice.
class ArchivoFijaciones {
public:
    // No locks file holds this much; a larger one is dropped unread.
    static constexpr std::size_t kTamanoMaximo = 4u << 20;

    struct Lectura {
        std::vector<EntradaFijacion> fijaciones;
        std::vector<std::string> avisos; // one Spanish notice per line (or file) dropped
    };

    // Reads the file at `ruta`. A missing file holds no locks and gives no notice; one that
    // cannot be opened or read gives one notice. Repeated entries are kept once.
    static Lectura leer(const std::string& ruta);
    // Reads the text of a locks file; `nombre` names it in the notices.
    static Lectura leerTexto(std::string_view texto, std::string_view nombre);

    // The text of a locks file holding `fijaciones` in their order.
    static std::string texto(std::span<const EntradaFijacion> fijaciones);

    // Writes the file atomically, or removes it when there are no locks. Raises
    // std::runtime_error with a Spanish message; the old file then stays.
    static void escribir(const std::string& ruta, std::span<const EntradaFijacion> fijaciones);
};

} // namespace tavisco
