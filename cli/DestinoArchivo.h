#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavisco::cli {

// Whether a file the tool is about to write can be written there, told before the work starts
// (a search may take minutes) in a Spanish sentence that names the file and what is wrong:
//   No se puede guardar el proyecto en "x/y.tav": no existe la carpeta "x".
class DestinoArchivo {
public:
    // Nothing when `ruta` can be created or replaced; else `accion` "ruta": cause. Refused: a
    // folder or anything else that is not a regular file at `ruta`, a missing folder above it,
    // a folder above it the user cannot write into.
    static std::optional<std::string> problema(const std::string& ruta, std::string_view accion);
};

} // namespace tavisco::cli
