#pragma once

#include "model/Turno.h"

#include <cstdint>
#include <string>

namespace tavisco {

// What a node of the project tree stands for, by the records' own identity: a shift; a teacher,
// by the id of its record; a subject, by the triple that identifies a subject (teacher id, name,
// group key). The tree view and the pages keep these, never pointers into the tree or texts to
// parse, so a node is found again after the tree is reloaded.
//
// A node whose text matches no record (a damaged index, a record deleted behind the editor's
// back) is `sinRegistro`: it keeps its level and its texts from the root, so it can still be
// shown, selected and deleted.
struct ClaveNodo {
    enum class Tipo : std::uint8_t { turno, profesor, asignatura, sinRegistro };

    Tipo tipo = Tipo::turno;
    Turno turno = 0;              // the shift the node belongs to; 0 for a root past the third
    int nivel = 0;                // 0 shift, 1 teacher, 2 subject (deeper in a foreign index)
    std::int32_t profesor = 0;    // teacher and subject nodes: the teacher's id; sinRegistro
                                  // nodes: their teacher's when known, else -1
    std::u16string asignatura;    // subject nodes: the subject's name as its record holds it
    std::uint64_t claveGrupo = 0; // subject nodes: the group key
    std::u16string ruta;          // sinRegistro nodes: the texts from the root, joined by tabs

    static ClaveNodo deTurno(Turno turno) { return {Tipo::turno, turno, 0, 0, {}, 0, {}}; }
    static ClaveNodo deProfesor(Turno turno, std::int32_t id) {
        return {Tipo::profesor, turno, 1, id, {}, 0, {}};
    }
    static ClaveNodo deAsignatura(Turno turno, std::int32_t profesor, std::u16string nombre,
                                  std::uint64_t claveGrupo) {
        return {Tipo::asignatura, turno, 2, profesor, std::move(nombre), claveGrupo, {}};
    }

    // The teacher a node leads to: its own id for a teacher, its teacher's for a subject, 0 for
    // a shift, -1 when it could not be determined.
    std::int32_t profesorActual() const { return nivel == 0 ? 0 : profesor; }

    bool operator==(const ClaveNodo&) const = default;
};

} // namespace tavisco
