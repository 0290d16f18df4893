#include "cli/CarpetaPrivada.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavisco::cli {

namespace {

constexpr std::string_view kPrefijo = "tavisco-cli.";
constexpr const char* kVivo = "vivo";
constexpr const char* kVivoNuevo = ".vivo-nuevo";

// A name mkdtemp gives from our template: the prefix and six letters or digits.
bool esNombrePrivado(std::string_view nombre) {
    if (nombre.size() != kPrefijo.size() + 6 || !nombre.starts_with(kPrefijo)) {
        return false;
    }
    for (const char c : nombre.substr(kPrefijo.size())) {
        const bool letraODigito =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letraODigito) {
            return false;
        }
    }
    return true;
}

// Whether the folder `nombre` of the open folder `base` was left by a call that has ended: ours,
// a real folder, with a lock file that nobody holds.
bool estaAbandonada(int base, const char* nombre) {
    const int carpeta = ::openat(base, nombre, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (carpeta < 0) {
        return false;
    }
    struct stat estado {};
    bool abandonada = false;
    if (::fstat(carpeta, &estado) == 0 && S_ISDIR(estado.st_mode) && estado.st_uid == ::geteuid()) {
        const int vivo = ::openat(carpeta, kVivo, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (vivo >= 0) {
            struct stat marca {};
            abandonada = ::fstat(vivo, &marca) == 0 && S_ISREG(marca.st_mode) &&
                         ::flock(vivo, LOCK_EX | LOCK_NB) == 0;
            ::close(vivo);
        }
    }
    ::close(carpeta);
    return abandonada;
}

} // namespace

std::string CarpetaPrivada::base() {
    std::error_code error;
    std::string carpeta = std::filesystem::temp_directory_path(error).string();
    if (error || carpeta.empty()) {
        carpeta = "/tmp";
    }
    return carpeta;
}

int CarpetaPrivada::limpiarAbandonadas(const std::string& base) {
    DIR* lista = ::opendir(base.c_str());
    if (lista == nullptr) {
        return 0;
    }
    const int fd = ::dirfd(lista);
    int quitadas = 0;
    while (const dirent* entrada = ::readdir(lista)) {
        if (!esNombrePrivado(entrada->d_name) || !estaAbandonada(fd, entrada->d_name)) {
            continue;
        }
        // remove_all never follows a link inside the folder: it removes the link itself.
        std::error_code error;
        std::filesystem::remove_all(std::filesystem::path(base) / entrada->d_name, error);
        if (!error) {
            ++quitadas;
        }
    }
    ::closedir(lista);
    return quitadas;
}

CarpetaPrivada::CarpetaPrivada() {
    std::string plantilla = base() + "/" + std::string(kPrefijo) + "XXXXXX";
    if (::mkdtemp(plantilla.data()) == nullptr) {
        return;
    }
    raiz_ = plantilla;
    // Locked before it gets its name: a cleaner never sees an unlocked "vivo" of a living call.
    const std::string nuevo = raiz_ + "/" + kVivoNuevo;
    vivo_ = ::open(nuevo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (vivo_ < 0 || ::flock(vivo_, LOCK_EX) != 0 ||
        ::rename(nuevo.c_str(), (raiz_ + "/" + kVivo).c_str()) != 0) {
        return;
    }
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
    if (vivo_ >= 0) {
        ::close(vivo_);
    }
}

} // namespace tavisco::cli
