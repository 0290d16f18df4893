#pragma once

#include <optional>
#include <string>

namespace tavisco::cli {

// A first look at a project file the tool is about to open, so that what is plainly wrong with
// it is told in a sentence that names the file (the store's own open would say "invalid stoi
// argument" for an empty file or one that does not start with a number):
//   El archivo de proyecto "x.tav" está vacío.
// Only the start of the file is read; the store's open still checks everything else.
class ProyectoLegible {
public:
    // Nothing when the file may be a project; else why it is not: missing, a folder or not a
    // regular file, unreadable, empty, or its first word is not a number of files or the
    // current format's marker.
    static std::optional<std::string> problema(const std::string& ruta);
};

} // namespace tavisco::cli
