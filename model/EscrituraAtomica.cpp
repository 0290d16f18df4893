/*
 * Writes a file through a uniquely named sibling that is filled, flushed, closed and renamed over
 * the target, then flushes the folder. Any failure removes the sibling and raises
 * ErrorEscrituraAtomica.
 */
#include "model/EscrituraAtomica.h"

#include "model/TextoErrorSistema.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace tavisco {

namespace {

// Together with the process id, this gives each call its own hidden name, even across threads.
std::atomic<unsigned> contadorCopias{0};

// alAbrir is true when the sibling could not be created or renamed over the target.
ErrorEscrituraAtomica fallo(const std::string& ruta, int error, bool alAbrir) {
    return ErrorEscrituraAtomica(mensajeErrorArchivo("No se pudo escribir el archivo", ruta, error),
                                 alAbrir, error);
}

} // namespace

void escribirAtomico(const std::string& ruta, std::span<const std::byte> bytes) {
    // With no slash, carpeta stays empty and the sibling goes in the current folder.
    const std::size_t barra = ruta.find_last_of('/');
    const std::string carpeta =
        barra == std::string::npos ? std::string() : ruta.substr(0, barra + 1);
    const std::string nombre = barra == std::string::npos ? ruta : ruta.substr(barra + 1);
    const std::string copia = carpeta + "." + nombre + ".nuevo-" + std::to_string(getpid()) + "-" +
                              std::to_string(contadorCopias.fetch_add(1));

    // Only an existing regular file lends its permission bits, setuid, setgid and sticky included.
    mode_t modo = 0600;
    struct stat estado {};
    if (stat(ruta.c_str(), &estado) == 0 && S_ISREG(estado.st_mode)) {
        modo = estado.st_mode & 07777;
    }
    // O_EXCL makes open fail instead of reusing a leftover file.
    const int fd = open(copia.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modo);
    if (fd < 0) {
        throw fallo(ruta, errno, true);
    }
    std::size_t escritos = 0;
    int error = 0;
    while (escritos < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + escritos, bytes.size() - escritos);
        if (n < 0) {
            // Interrupted writes are retried, and short writes resume at escritos.
            if (errno == EINTR) {
                continue;
            }
            error = errno;
            break;
        }
        escritos += static_cast<std::size_t>(n);
    }
    // Without the flush, a crash after the rename could leave the target short of bytes.
    if (error == 0 && fsync(fd) != 0) {
        error = errno;
    }
    // close runs even after an earlier error so the descriptor is released, but it keeps the first
    // error.
    if (close(fd) != 0 && error == 0) {
        error = errno;
    }
    bool alAbrir = false;
    if (error == 0 && std::rename(copia.c_str(), ruta.c_str()) != 0) {
        error = errno;
        alAbrir = true;
    }
    if (error != 0) {
        unlink(copia.c_str());
        throw fallo(ruta, error, alAbrir);
    }
    // The rename itself reaches the disk with the folder.
    const int carpetaFd =
        open(carpeta.empty() ? "." : carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure to flush the folder is ignored, because the target is already replaced.
    if (carpetaFd >= 0) {
        fsync(carpetaFd);
        close(carpetaFd);
    }
}

} // namespace tavisco
