/*
 * Decides group identity for a shift's group list by comparing names in capitals, finds which
 * subjects use a group, and builds the captions and sorted teacher-subject lines that list a
 * group's subjects.
 */
#include "editor/entry/analisis/GruposTurno.h"

#include "model/Mayusculas.h"
#include "model/TextoFijo.h"

#include <algorithm>
#include <set>

namespace tavisco::analisis {

bool mismoNombreGrupo(std::u16string_view a, std::u16string_view b) {
    // Compares UTF-16 unit by unit after `mayuscula`, so names of different length never match.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](auto x, auto y) {
               return mayuscula(x) == mayuscula(y);
           });
}

bool contieneGrupo(const std::vector<std::u16string>& lista, std::u16string_view nombre) {
    return std::any_of(lista.begin(), lista.end(),
                       [nombre](const std::u16string& g) { return mismoNombreGrupo(g, nombre); });
}

bool usaGrupo(const Asignatura& asignatura, std::u16string_view grupo) {
    const std::u16string propio = textoDe(asignatura.grupo);
    // A subject with empty group text is never a user, even of an empty name.
    return !propio.empty() && mismoNombreGrupo(propio, grupo);
}

bool grupoEnUso(const std::vector<Asignatura>& asignaturas, std::u16string_view grupo) {
    return std::any_of(asignaturas.begin(), asignaturas.end(),
                       [grupo](const Asignatura& a) { return usaGrupo(a, grupo); });
}

ListaAsignaturasGrupo asignaturasDelGrupo(const std::vector<Asignatura>& asignaturas,
                                          const std::vector<Profesor>& profesores,
                                          std::u16string_view grupo, Turno turno) {
    ListaAsignaturasGrupo lista;
    lista.titulo = std::u16string(grupo);
    lista.tituloPanel = u"Asignaturas de " + std::u16string(grupo);
    if (turnoValido(turno)) {
        lista.tituloPanel += u" - Turno ";
        lista.tituloPanel += nombreTurno(turno);
    }
    // The set both removes repeated lines and sorts them by UTF-16 units.
    std::set<std::u16string> lineas;
    for (const Asignatura& a : asignaturas) {
        if (!usaGrupo(a, grupo) || a.profesor == 0) {
            continue;
        }
        // Every teacher with the subject's id gives a line; a subject whose id matches no teacher
        // gives none.
        for (const Profesor& p : profesores) {
            if (p.id == a.profesor) {
                lineas.insert(textoDe(p.apellido) + u", " + textoDe(p.nombre) + u" - " +
                              textoDe(a.nombre));
            }
        }
    }
    lista.lineas.assign(lineas.begin(), lineas.end());
    return lista;
}

} // namespace tavisco::analisis
