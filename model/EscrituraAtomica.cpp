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

std::atomic<unsigned> contadorNombres{0};

[[noreturn]] void fallar(const std::string& ruta, int codigo) {
    throw std::runtime_error(mensajeErrorArchivo("No se pudo escribir", ruta, codigo));
}

bool escribirTodo(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t escritos = ::write(fd, bytes.data(), bytes.size());
        if (escritos < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(escritos));
    }
    return true;
}

} // namespace

void reemplazarArchivo(const std::string& ruta, std::string_view bytes) {
    const std::size_t barra = ruta.rfind('/');
    const std::string carpeta = barra == std::string::npos ? "." : ruta.substr(0, barra + 1);
    const std::string nombre = barra == std::string::npos ? ruta : ruta.substr(barra + 1);
    if (nombre.empty()) {
        fallar(ruta, EISDIR);
    }
    const std::string oculto = (barra == std::string::npos ? std::string() : carpeta) + "." +
                               nombre + ".nuevo-" + std::to_string(::getpid()) + "-" +
                               std::to_string(++contadorNombres);

    const int fd = ::open(oculto.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        fallar(ruta, errno);
    }
    const auto abandonar = [&](int codigo) {
        ::close(fd);
        ::unlink(oculto.c_str());
        fallar(ruta, codigo);
    };
    if (!escribirTodo(fd, bytes)) {
        abandonar(errno);
    }
    struct stat anterior {};
    if (::stat(ruta.c_str(), &anterior) == 0 && S_ISREG(anterior.st_mode) &&
        ::fchmod(fd, anterior.st_mode & 07777) != 0) {
        abandonar(errno);
    }
    if (::fsync(fd) != 0) {
        abandonar(errno);
    }
    if (::close(fd) != 0) {
        const int codigo = errno;
        ::unlink(oculto.c_str());
        fallar(ruta, codigo);
    }
    if (::rename(oculto.c_str(), ruta.c_str()) != 0) {
        const int codigo = errno;
        ::unlink(oculto.c_str());
        fallar(ruta, codigo);
    }
    const int dir = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace tavisco
