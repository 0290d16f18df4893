#pragma once

#include <span>
#include <string>

namespace tavisco::cli {

// `tavisco-cli calidad PROYECTO.tav --turno N`: the quality figures of the shift's stored
// timetable (model/CifrasCalidad.h), the totals and each group's and teacher's, on stdout. Exit
// status 0, 1 when the shift has no timetable, 2 for bad usage or a project that cannot be read.
class CalidadProyecto {
public:
    static bool acepta(std::span<const std::string> argumentos);
    static int ejecutar(std::span<const std::string> argumentos);
};

} // namespace tavisco::cli
