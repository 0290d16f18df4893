/*
 * Builds blank teacher and subject records and converts a subject of the older layout into the
 * current one.
 */
#include "model/AsignaturaAnterior.h"
#include "model/ClaveGrupo.h"
#include "model/Profesor.h"
#include "model/TextoFijo.h"

#include <algorithm>
#include <cstring>

namespace tavisco {

Profesor profesorEnBlanco() {
    Profesor p;
    // Zeroing the whole object, padding included, gives the all-zero free teacher.
    std::memset(&p, 0, sizeof p);
    return p;
}

Asignatura asignaturaEnBlanco() {
    Asignatura a;
    std::memset(&a, 0, sizeof a);
    a.profesor = -1;
    a.maxDiaria = 1;
    a.contiguidad = kDeseable;
    return a;
}

Asignatura convertirAsignatura(const AsignaturaAnterior& anterior) {
    // Starting from the blank subject gives every field absent from the older layout its blank
    // value.
    Asignatura a = asignaturaEnBlanco();
    copiarTexto(a.nombre, textoDe(anterior.nombre));
    copiarTexto(a.grupo, textoDe(anterior.grupo));
    a.profesor = anterior.profesor;
    a.numero = anterior.numero;
    // Without conGrupo the key stays 0, which MedidorCalidad treats as not live; otherwise it
    // comes from the group's name.
    a.claveGrupo = anterior.conGrupo != 0 ? claveGrupo(textoDe(anterior.grupo)) : 0;
    std::copy(std::begin(anterior.disponible), std::end(anterior.disponible), a.disponible);
    a.horasDisponibles = anterior.horasDisponibles;
    a.horasSemanales = anterior.horasSemanales;
    a.maxDiaria = anterior.maxDiaria;
    a.contiguidad = anterior.contiguidad;
    std::copy(std::begin(anterior.pesos), std::end(anterior.pesos), a.pesos);
    return a;
}

} // namespace tavisco
