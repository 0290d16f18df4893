/*
 * Reads a result file of int32 values. It opens the file through the shared opener and checks the
 * size against the largest possible grid before allocating. It then reads every whole value with a
 * single fread, and each failure becomes one of LecturaHorario's states.
 */
#include "model/LecturaHorario.h"

#include "model/LecturaRegistros.h"
#include "model/Semana.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace tavisco {

namespace {

struct CerrarArchivo {
    void operator()(std::FILE* archivo) const { std::fclose(archivo); }
};

// The bound is the most records a subject file may hold, times 54 slots, times 4 bytes per value.
constexpr std::uint64_t kMaxBytes =
    std::uint64_t{kMaxRegistrosArchivo} * kCasillas * sizeof(std::int32_t);

} // namespace

LecturaHorario leerArchivoHorario(const std::string& ruta) {
    LecturaHorario lectura;
    int error = 0;
    const std::unique_ptr<std::FILE, CerrarArchivo> archivo(abrirArchivoComun(ruta, error));
    if (!archivo) {
        lectura.estado =
            error == ENOENT ? LecturaHorario::Estado::falta : LecturaHorario::Estado::ilegible;
        lectura.error = error;
        return lectura;
    }
    struct stat estado {};
    if (fstat(fileno(archivo.get()), &estado) != 0) {
        lectura.estado = LecturaHorario::Estado::ilegible;
        lectura.error = errno;
        return lectura;
    }
    const auto bytes = static_cast<std::uint64_t>(estado.st_size);
    if (bytes > kMaxBytes) {
        lectura.estado = LecturaHorario::Estado::demasiado;
        return lectura;
    }
    // Trailing bytes that do not make a whole int32 are ignored.
    const std::size_t valores = static_cast<std::size_t>(bytes / sizeof(std::int32_t));
    lectura.grilla.resize(valores);
    // A file that shrinks meanwhile gives a read error; one that grows adds nothing.
    if (valores > 0 && std::fread(lectura.grilla.data(), sizeof(std::int32_t), valores,
                                  archivo.get()) != valores) {
        lectura.grilla.clear();
        lectura.estado = LecturaHorario::Estado::ilegible;
        // EIO is reported only when the stream shows an error; a short read at end of file leaves
        // error 0.
        lectura.error = std::ferror(archivo.get()) != 0 ? EIO : 0;
        return lectura;
    }
    lectura.estado = LecturaHorario::Estado::leido;
    return lectura;
}

} // namespace tavisco
