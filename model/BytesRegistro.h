#pragma once

#include "model/Asignatura.h"
#include "model/AsignaturaAnterior.h"
#include "model/Profesor.h"

#include <bit>
#include <cstring>
#include <type_traits>

namespace tavisco {

// Records are copied byte for byte to and from files. The files are little-endian; so is every
// platform this program is built for.
static_assert(std::endian::native == std::endian::little, "the record files are little-endian");

template <typename Registro>
concept RegistroDeArchivo = std::is_trivially_copyable_v<Registro> &&
    (std::is_same_v<Registro, Profesor> || std::is_same_v<Registro, Asignatura> ||
     std::is_same_v<Registro, AsignaturaAnterior>);

// `bytes` must hold sizeof(Registro) bytes.
template <RegistroDeArchivo Registro>
Registro registroDesdeBytes(const void* bytes) {
    Registro r;
    std::memcpy(&r, bytes, sizeof r);
    return r;
}

} // namespace tavisco
