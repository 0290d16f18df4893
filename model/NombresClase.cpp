/*
 * Builds UTF-8 names for messages from the fixed UTF-16 fields of teacher and subject records,
 * joining parts in UTF-16 before one conversion.
 */
#include "model/NombresClase.h"

#include "model/Codificacion.h"
#include "model/TextoFijo.h"

namespace tavisco {

std::string NombresClase::profesor(std::span<const Profesor> profesores, std::int32_t id) {
    for (const Profesor& p : profesores) {
        // The first matching record wins; id 0 never matches, since it marks a free record.
        if (p.id == id && id != 0) {
            return aUtf8(textoDe(p.apellido) + u", " + textoDe(p.nombre));
        }
    }
    return "el profesor " + std::to_string(id);
}

std::string NombresClase::asignatura(const Asignatura& a) {
    return aUtf8(textoDe(a.nombre)) + " (" + grupo(a) + ")";
}

std::string NombresClase::clase(const Asignatura& a, std::span<const Profesor> profesores) {
    return aUtf8(textoDe(a.nombre)) + " (" + grupo(a) + ", " + profesor(profesores, a.profesor) +
           ")";
}

std::string NombresClase::grupo(const Asignatura& a) {
    return aUtf8(textoDe(a.grupo));
}

} // namespace tavisco
