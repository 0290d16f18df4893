#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavisco {

// Reads a shift's result file (int32 values, G × 54, no header), bounded: a file larger than the
// largest grid a subject file can give (30,000 rows) is refused before anything is allocated.
struct LecturaHorario {
    enum class Estado {
        leido,     // `grilla` holds every whole value of the file
        falta,     // no file: the shift has no timetable
        ilegible,  // it exists but cannot be opened or read (`error` says why), or is no file
        demasiado, // larger than any timetable
    };
    Estado estado = Estado::falta;
    std::vector<std::int32_t> grilla;
    int error = 0;

    bool leido() const { return estado == Estado::leido; }
};

LecturaHorario leerArchivoHorario(const std::string& ruta);

} // namespace tavisco
