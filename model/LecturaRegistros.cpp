/*
 * Reads arrays of fixed-size binary records from a file or from a byte buffer. abrirArchivoComun
 * accepts only regular files. medir derives the record count and leftover bytes from the size and
 * refuses counts above the caller's maximum before anything is reserved. Each record is then
 * decoded with registroDesdeBytes. The templates are instantiated at the bottom for Profesor,
 * Asignatura and AsignaturaAnterior, which is why their definitions can live in this file.
 */
#include "model/LecturaRegistros.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace tavisco {

namespace {

struct CerrarArchivo {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Checks the size of a file of `tamano` bytes against the maximum; leaves `cuenta` and
// `sobrantes` set. False when the file is refused.
template <typename Registro>
bool medir(LecturaRegistros<Registro>& lectura, std::uint64_t tamano, std::size_t maximo) {
    // For example, 250 bytes with 100-byte records give cuenta 2 and sobrantes 50.
    lectura.cuenta = tamano / sizeof(Registro);
    lectura.sobrantes = tamano % sizeof(Registro);
    if (lectura.cuenta > maximo) {
        lectura.estado = EstadoLectura::demasiados;
        return false;
    }
    return true;
}

} // namespace

std::FILE* abrirArchivoComun(const std::string& ruta, int& error) {
    error = 0;
    // O_NONBLOCK keeps the open from waiting on a FIFO before the regular-file check runs. It is
    // cleared again once the check passes.
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    struct stat estado {};
    if (::fstat(fd, &estado) != 0) {
        error = errno;
        ::close(fd);
        return nullptr;
    }
    if (!S_ISREG(estado.st_mode)) {
        // Directories give EISDIR and other non-regular files give EINVAL; leerArchivoRegistros
        // maps both to noEsArchivo.
        error = S_ISDIR(estado.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // On success the FILE owns the descriptor; on failure the descriptor is closed here.
    std::FILE* archivo = ::fdopen(fd, "rb");
    if (archivo == nullptr) {
        error = errno;
        ::close(fd);
    }
    return archivo;
}

template <RegistroDeArchivo Registro>
LecturaRegistros<Registro> registrosDesdeBytes(std::span<const unsigned char> bytes,
                                               std::size_t maximo) {
    LecturaRegistros<Registro> lectura;
    if (!medir(lectura, bytes.size(), maximo)) {
        return lectura;
    }
    // The reservation uses the count already checked against maximo.
    lectura.registros.reserve(static_cast<std::size_t>(lectura.cuenta));
    for (std::size_t i = 0; i < lectura.cuenta; ++i) {
        lectura.registros.push_back(
            registroDesdeBytes<Registro>(bytes.data() + i * sizeof(Registro)));
    }
    return lectura;
}

template <RegistroDeArchivo Registro>
LecturaRegistros<Registro> leerRegistros(std::FILE* archivo, std::size_t maximo) {
    LecturaRegistros<Registro> lectura;
    struct stat estado {};
    // A negative size is treated as a read error.
    if (archivo == nullptr || ::fstat(::fileno(archivo), &estado) != 0 || estado.st_size < 0) {
        lectura.estado = EstadoLectura::errorLectura;
        lectura.error = archivo == nullptr ? EBADF : errno;
        return lectura;
    }
    if (!medir(lectura, static_cast<std::uint64_t>(estado.st_size), maximo)) {
        return lectura;
    }
    // Rewinds, because the caller's stream may not be at the start.
    if (::fseeko(archivo, 0, SEEK_SET) != 0) {
        lectura.estado = EstadoLectura::errorLectura;
        lectura.error = errno;
        return lectura;
    }
    lectura.registros.reserve(static_cast<std::size_t>(lectura.cuenta));
    unsigned char bytes[sizeof(Registro)];
    for (std::uint64_t i = 0; i < lectura.cuenta; ++i) {
        errno = 0;
        // On failure, the records read so far are discarded. errno is kept only when the stream
        // reports an error; a file that shrank gives error 0.
        if (std::fread(bytes, sizeof bytes, 1, archivo) != 1) {
            lectura.estado = EstadoLectura::errorLectura;
            lectura.error = std::ferror(archivo) != 0 ? errno : 0;
            lectura.registros.clear();
            return lectura;
        }
        lectura.registros.push_back(registroDesdeBytes<Registro>(bytes));
    }
    return lectura;
}

template <RegistroDeArchivo Registro>
LecturaRegistros<Registro> leerArchivoRegistros(const std::string& ruta, std::size_t maximo) {
    int error = 0;
    const std::unique_ptr<std::FILE, CerrarArchivo> archivo(abrirArchivoComun(ruta, error));
    if (!archivo) {
        LecturaRegistros<Registro> lectura;
        lectura.error = error;
        // ENOENT means missing, a non-regular file means noEsArchivo, and any other errno means
        // noSeAbre.
        lectura.estado = error == ENOENT                      ? EstadoLectura::falta
                         : error == EISDIR || error == EINVAL ? EstadoLectura::noEsArchivo
                                                              : EstadoLectura::noSeAbre;
        return lectura;
    }
    return leerRegistros<Registro>(archivo.get(), maximo);
}

// Expands the explicit instantiations of the three templates for one record type.
#define TAVISCO_LECTURA_REGISTROS(Registro)                                                        \
    template LecturaRegistros<Registro> registrosDesdeBytes<Registro>(                             \
        std::span<const unsigned char>, std::size_t);                                              \
    template LecturaRegistros<Registro> leerRegistros<Registro>(std::FILE*, std::size_t);          \
    template LecturaRegistros<Registro> leerArchivoRegistros<Registro>(const std::string&,         \
                                                                       std::size_t);

TAVISCO_LECTURA_REGISTROS(Profesor)
TAVISCO_LECTURA_REGISTROS(Asignatura)
TAVISCO_LECTURA_REGISTROS(AsignaturaAnterior)

#undef TAVISCO_LECTURA_REGISTROS

} // namespace tavisco
