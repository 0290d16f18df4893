#pragma once

#include "model/Asignatura.h"
#include "model/Profesor.h"
#include "model/Turno.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavisco::results {

// The data summary of a shift: the weekly class hours of the shift, of each group and of each
// teacher, as plain text; its title; and the bytes "Guardar" writes. Qt-free, so tavisco-cli
// prints exactly what the window saves.
class ResumenDatos {
public:
    // The summary of the teachers and subjects of one shift, in their file order. Only teachers
    // with an id above 0 count, and of the subjects only those whose teacher is one of them. Every
    // line ends with CR LF; groups and teachers are listed in ordinal UTF-16 order (capitals
    // before small letters), names padded with blanks to the longest one (in UTF-16 units), hours
    // right-aligned in at least 2 characters.
    //
    // Sums are 32-bit and wrap around modulo 2^32 on records no editor writes (hours near the
    // int32 limits), so a damaged file gives the same figures on every machine, never undefined
    // behaviour.
    static std::u16string texto(const std::vector<Profesor>& profesores,
                                const std::vector<Asignatura>& asignaturas);

    // "Resumen de datos " + the project's file name without folder and extension (nothing when
    // untitled) + " - Turno Mañana", " - Turno Tarde" or " - Turno Noche" (nothing for another
    // shift). `archivoProyecto` is a UTF-8 path; bytes that are not UTF-8 show as U+FFFD.
    static std::u16string titulo(std::string_view archivoProyecto, Turno turno);

    // The lines a text area holds for `texto`: CR LF, a lone CR and a lone LF each end a line, and
    // a break at the very end opens no further line (an empty text has no line).
    static std::vector<std::u16string> lineas(std::u16string_view texto);

    // What "Guardar" writes: each line followed by CR LF, in UTF-8 (the system's code page here)
    // without byte-order mark. A lone surrogate becomes U+FFFD.
    static std::string bytesGuardados(const std::vector<std::u16string>& lineas);
};

} // namespace tavisco::results
