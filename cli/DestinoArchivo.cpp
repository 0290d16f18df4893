/*
 * Checks a destination path before any work starts: stat on the path itself, then stat and access
 * on the folder above it, each refusal turned into a sentence through mensajeErrorArchivo or its
 * own wording.
 */
#include "cli/DestinoArchivo.h"

#include "model/TextoErrorSistema.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace tavisco::cli {

std::optional<std::string> DestinoArchivo::problema(const std::string& ruta,
                                                    std::string_view accion) {
    struct stat estado {};
    // A path that does not exist yet (ENOENT) is accepted and falls through to the folder checks;
    // any other stat failure is reported with its errno.
    if (::stat(ruta.c_str(), &estado) == 0) {
        if (S_ISDIR(estado.st_mode)) {
            return mensajeErrorArchivo(accion, ruta, EISDIR);
        }
        if (!S_ISREG(estado.st_mode)) {
            return mensajeErrorArchivo(accion, ruta, EINVAL);
        }
    } else if (errno != ENOENT) {
        return mensajeErrorArchivo(accion, ruta, errno);
    }
    const std::filesystem::path padre = std::filesystem::path(ruta).parent_path();
    // A bare name such as "salida.tav" has an empty parent path, so the current folder "." is
    // checked instead.
    const std::string carpeta = padre.empty() ? std::string(".") : padre.string();
    if (::stat(carpeta.c_str(), &estado) != 0) {
        const int error = errno;
        if (error == ENOENT) {
            return std::string(accion) + " \"" + ruta + "\": no existe la carpeta \"" + carpeta +
                   "\".";
        }
        return mensajeErrorArchivo(accion, ruta, error);
    }
    if (!S_ISDIR(estado.st_mode)) {
        return std::string(accion) + " \"" + ruta + "\": \"" + carpeta + "\" no es una carpeta.";
    }
    // Creating or replacing an entry needs write and search permission on the folder, whatever the
    // permissions of the file itself.
    if (::access(carpeta.c_str(), W_OK | X_OK) != 0) {
        return mensajeErrorArchivo(accion, ruta, errno);
    }
    return std::nullopt;
}

} // namespace tavisco::cli
