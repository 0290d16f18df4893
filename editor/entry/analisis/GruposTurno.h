#pragma once

#include "model/Asignatura.h"
#include "model/Profesor.h"
#include "model/Turno.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavisco::analisis {

// The rules of a shift's group list that do not depend on a window: when two group names are the
// same group for the list, which subjects use a group, and the list of a group's subjects that
// "Ver asignaturas" shows.

// Two group names are the same entry of the list when they are equal in capitals (mayusculas).
bool mismoNombreGrupo(std::u16string_view a, std::u16string_view b);

// True when the list already holds `nombre` (case ignored).
bool contieneGrupo(const std::vector<std::u16string>& lista, std::u16string_view nombre);

// A subject uses a group when its group text is not empty and equals the group's name in
// capitals. Free records (no group text) use none.
bool usaGrupo(const Asignatura& asignatura, std::u16string_view grupo);
bool grupoEnUso(const std::vector<Asignatura>& asignaturas, std::u16string_view grupo);

// What "Ver asignaturas" shows for a group: the window's caption (the group's name), the caption
// of its top panel ("Asignaturas de " + group + " - Turno Mañana" / " - Turno Tarde" /
// " - Turno Noche"; nothing after the name for another shift) and one line per subject that uses
// the group and per teacher of the list with that subject's teacher id (teachers with id 0 are
// free records and give none): "Apellido, Nombre - Asignatura". The lines are sorted by their
// UTF-16 units, each distinct line once.
struct ListaAsignaturasGrupo {
    std::u16string titulo;
    std::u16string tituloPanel;
    std::vector<std::u16string> lineas;
};

ListaAsignaturasGrupo asignaturasDelGrupo(const std::vector<Asignatura>& asignaturas,
                                          const std::vector<Profesor>& profesores,
                                          std::u16string_view grupo, Turno turno);

} // namespace tavisco::analisis
