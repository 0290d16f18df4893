#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tavisco::pruebas {

// A zip archive made in memory from (name, bytes) parts, in that order, for hand-made XLSX and ODS
// fixtures. With `clave` every part is encrypted with it (AES-256). Throws when libzip fails.
std::string zipDe(const std::vector<std::pair<std::string, std::string>>& partes,
                  const char* clave = nullptr);

// The parts of a minimal workbook whose first sheet is `hoja` and whose shared strings are
// `cadenas` (none when empty).
std::vector<std::pair<std::string, std::string>> partesXlsx(const std::string& hoja,
                                                            const std::string& cadenas = {});

// The bytes of a file; throws when it cannot be read.
std::string leerArchivo(const std::string& ruta);

} // namespace tavisco::pruebas
