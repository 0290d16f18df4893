/*
 * Maps a shift number to its display name and to the names of its data files. Out-of-range values
 * are handled differently: teacher and subject names fall back to shift 3's, while the display,
 * group, timetable and lock names come back empty.
 */
#include "model/Turno.h"

namespace tavisco {

std::u16string_view nombreTurno(Turno turno) {
    switch (turno) {
    case 1:
        return u"Mañana";
    case 2:
        return u"Tarde";
    case 3:
        return u"Noche";
    default:
        return {};
    }
}

std::string archivoProfesores(Turno turno) {
    switch (turno) {
    case 1:
        // The literal is split because a hex escape takes in every hex digit after it: unbroken,
        // \xb1 would run on into the a of ana.
        return "acma\xc3\xb1"
               "ana.dat";
    case 2:
        return "actarde.dat";
    default:
        return "acnoche.dat";
    }
}

std::string archivoAsignaturas(Turno turno) {
    switch (turno) {
    case 1:
        return "mat1.dat";
    case 2:
        return "mat2.dat";
    default:
        return "mat3.dat";
    }
}

std::string archivoGrupos(Turno turno) {
    switch (turno) {
    case 1:
        return "grupos_ma\xc3\xb1"
               "ana.dat";
    case 2:
        return "grupos_tarde.dat";
    case 3:
        return "grupos_noche.dat";
    default:
        return {};
    }
}

std::string archivoHorario(Turno turno) {
    if (!turnoValido(turno)) {
        return {};
    }
    return "horario" + std::to_string(turno) + ".dat";
}

std::string archivoFijaciones(Turno turno) {
    if (!turnoValido(turno)) {
        return {};
    }
    return "fijas" + std::to_string(turno) + ".dat";
}

} // namespace tavisco
