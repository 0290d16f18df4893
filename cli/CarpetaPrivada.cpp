#include "cli/CarpetaPrivada.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace tavisco::cli {

CarpetaPrivada::CarpetaPrivada() {
    std::error_code error;
    std::string plantilla = std::filesystem::temp_directory_path(error).string();
    if (error || plantilla.empty()) {
        plantilla = "/tmp";
    }
    plantilla += "/tavisco-cli.XXXXXX";
    if (::mkdtemp(plantilla.data()) == nullptr) {
        return;
    }
    raiz_ = plantilla;
    const std::string datos = raiz_ + "/datos/";
    if (::mkdir(datos.c_str(), 0700) != 0) {
        return;
    }
    datos_ = datos;
    ::setenv("TAVISCO_DATA_DIR", datos_.c_str(), 1);
}

CarpetaPrivada::~CarpetaPrivada() {
    if (!raiz_.empty()) {
        std::error_code error;
        std::filesystem::remove_all(raiz_, error);
    }
}

} // namespace tavisco::cli
