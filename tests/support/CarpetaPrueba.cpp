/*
 * Creates a uniquely named folder under `base` with mkdtemp and points TAVISCO_DATA_DIR at it,
 * with a trailing slash, for the object's lifetime. The destructor restores the earlier value, or
 * unsets the variable, and then deletes the folder.
 */
#include "tests/support/CarpetaPrueba.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace tavisco::pruebas {

CarpetaPrueba::CarpetaPrueba(const std::filesystem::path& base) {
    std::filesystem::create_directories(base);
    // mkdtemp rewrites the trailing XXXXXX in place, so it is given the writable buffer of a local
    // string.
    std::string plantilla = (base / "datos-XXXXXX").string();
    if (mkdtemp(plantilla.data()) == nullptr) {
        throw std::runtime_error("no se pudo crear una carpeta de prueba en " + base.string());
    }
    ruta_ = plantilla;
    // The earlier value is saved before setenv overwrites it, so the destructor can put it back.
    if (const char* valor = std::getenv("TAVISCO_DATA_DIR")) {
        anterior_ = valor;
    }
    setenv("TAVISCO_DATA_DIR", (ruta_.string() + "/").c_str(), 1);
}

CarpetaPrueba::~CarpetaPrueba() {
    if (anterior_) {
        setenv("TAVISCO_DATA_DIR", anterior_->c_str(), 1);
    } else {
        unsetenv("TAVISCO_DATA_DIR");
    }
    std::error_code ignorado;
    // The error_code overload is used so that removal can never throw out of the destructor.
    std::filesystem::remove_all(ruta_, ignorado);
}

} // namespace tavisco::pruebas
