#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tavisco::pruebas {

// A fresh, empty data folder for one test: made under `base` with a unique name, set as
// TAVISCO_DATA_DIR for as long as the object lives, then removed with its content and the
// previous value of TAVISCO_DATA_DIR put back. The tests pass a folder of the build tree, so no
// test touches the home folder.
class CarpetaPrueba {
public:
    explicit CarpetaPrueba(const std::filesystem::path& base);
    ~CarpetaPrueba();
    CarpetaPrueba(const CarpetaPrueba&) = delete;
    CarpetaPrueba& operator=(const CarpetaPrueba&) = delete;

    const std::filesystem::path& ruta() const { return ruta_; }

private:
    std::filesystem::path ruta_;
    std::optional<std::string> anterior_;
};

} // namespace tavisco::pruebas
