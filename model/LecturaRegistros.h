#pragma once

#include "model/BytesRegistro.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace tavisco {

// The one reader of the record files (teachers, subjects, subjects of the older layout) that the
// engine, the store and the results share. A file is records back to back with no header; the
// count is its size divided by the record size, and the bytes after the last whole record are
// reported as left over. Reading is bounded: a file with more records than the caller's maximum is
// refused before anything is allocated, a file that grows while it is read adds nothing, and one
// that shrinks gives a read error. Nothing here raises or shows anything: each caller turns the
// outcome into its own message.

// No shift of any school comes near this many teachers or subjects in one file.
inline constexpr std::size_t kMaxRegistrosArchivo = 30000;

enum class EstadoLectura {
    leido,        // every whole record is in `registros` (possibly none)
    falta,        // the file does not exist (`error` ENOENT)
    noSeAbre,     // it exists but cannot be opened (`error` says why)
    noEsArchivo,  // a folder (`error` EISDIR), a pipe or a device (`error` EINVAL)
    demasiados,   // more than the maximum of records (`cuenta` says how many)
    errorLectura, // the size could not be told or a record could not be read (`error`, 0 when
                  // the file just ended early)
};

template <RegistroDeArchivo Registro>
struct LecturaRegistros {
    EstadoLectura estado = EstadoLectura::leido;
    std::vector<Registro> registros;
    std::uint64_t cuenta = 0;    // whole records the file holds
    std::uint64_t sobrantes = 0; // bytes after the last whole record
    int error = 0;               // errno of a failed open or read, else 0

    bool leido() const { return estado == EstadoLectura::leido; }
};

// Every whole record of `bytes`, in order.
template <RegistroDeArchivo Registro>
LecturaRegistros<Registro> registrosDesdeBytes(std::span<const unsigned char> bytes,
                                               std::size_t maximo = kMaxRegistrosArchivo);

// Every whole record of an open file, read from its start (the position is left after the last
// record read). The caller keeps the file.
template <RegistroDeArchivo Registro>
LecturaRegistros<Registro> leerRegistros(std::FILE* archivo,
                                         std::size_t maximo = kMaxRegistrosArchivo);

// Opens `ruta` for reading (others may read and write it meanwhile), reads every whole record and
// closes it. Only a regular file, or a link to one, is read: a pipe or device could block for
// ever, and the open itself never blocks.
template <RegistroDeArchivo Registro>
LecturaRegistros<Registro> leerArchivoRegistros(const std::string& ruta,
                                                std::size_t maximo = kMaxRegistrosArchivo);

// Opens a regular file for reading without blocking on a pipe. nullptr with `error` set (EISDIR
// for a folder, EINVAL for anything else that is not a regular file) when it cannot.
std::FILE* abrirArchivoComun(const std::string& ruta, int& error);

} // namespace tavisco
