#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace tavisco::pruebas {

// Counts, through inotify, how many times files of one folder were closed after being opened
// for writing: it tells a result file written once from one written by both searches.
class VigiaEscrituras {
public:
    explicit VigiaEscrituras(const std::filesystem::path& carpeta);
    ~VigiaEscrituras();
    VigiaEscrituras(const VigiaEscrituras&) = delete;
    VigiaEscrituras& operator=(const VigiaEscrituras&) = delete;

    // Writes of `nombre` since the watch began: closed after writing, or a file renamed over it
    // (the events that are waiting are read).
    int escrituras(const std::string& nombre);

private:
    int descriptor_ = -1;
    std::map<std::string, int> cuentas_;
};

} // namespace tavisco::pruebas
