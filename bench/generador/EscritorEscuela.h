#pragma once

#include "bench/generador/Escuela.h"
#include "model/Turno.h"

#include <filesystem>

namespace tavisco::banco {

// Writes the school's teacher and subject files of `turno` ("acmañana.dat" and "mat1.dat" for
// shift 1, …) into `carpeta`, record after record as the editor stores them, creating the folder
// when it is missing. Existing files of that shift are replaced; a result file is left alone.
// Raises std::runtime_error with the path when a file cannot be written whole.
void escribirEscuela(const Escuela& escuela, const std::filesystem::path& carpeta, Turno turno);

} // namespace tavisco::banco
