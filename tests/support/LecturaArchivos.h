#pragma once

#include "model/Asignatura.h"
#include "model/Profesor.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace tavisco::pruebas {

// Plain readers for the tests: the whole records of a teacher or subject file (a trailing partial
// record is not counted) and the int32 values of a result file. nullopt when the file cannot be
// opened; a result file whose size is not a multiple of 4 bytes yields its whole values and sets
// `sobrante` when given.
std::optional<std::vector<Profesor>> leerProfesores(const std::filesystem::path& ruta);
std::optional<std::vector<Asignatura>> leerAsignaturas(const std::filesystem::path& ruta);
std::optional<std::vector<std::int32_t>> leerGrilla(const std::filesystem::path& ruta,
                                                    bool* sobrante = nullptr);

} // namespace tavisco::pruebas
