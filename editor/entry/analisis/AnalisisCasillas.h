#pragma once

#include "model/Asignatura.h"
#include "model/Semana.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tavisco::analisis {

// The slot mask: one flag per slot of the week, 1 where giving the slot to a new subject would
// leave some subject of its group or of its teacher unplaceable, 0 where the slot is possible.
using MascaraCasillas = std::array<std::uint8_t, kCasillas>;

// Why a slot is impossible: the check that failed first (the group's is made first).
enum class MotivoCasilla : std::uint8_t { posible, grupo, profesor };
using MotivosCasillas = std::array<MotivoCasilla, kCasillas>;

// A quick, conservative estimate made on a shift's subject list before a subject is stored: for
// each candidate slot, a group check (the subjects of one group) and a teacher check (the
// subjects of one teacher) simulate a placement that reserves the slots subjects cannot do
// without. It never changes a record and knows nothing of the engine's search.
//
// Every list entry is treated alike; the caller decides which version of the subject under edit
// is in the list. Subjects with no weekly hours (free records, a subject taken out of the
// analysis) take no part, and neither do records with negative hours, which the editor never
// writes. Values outside the editor's ranges (a damaged file) give some answer, never a fault:
// counts are 64-bit and a divisor below 1 counts as 1.
class AnalisisCasillas {
public:
    // `asignaturas` must outlive the object. `claveGrupo` selects the group's subjects,
    // `profesor` the teacher's (those with a group key other than 0).
    AnalisisCasillas(const std::vector<Asignatura>& asignaturas, std::uint64_t claveGrupo,
                     std::int32_t profesor);

    // True when slot `casilla` (0..53) is possible as far as the group / the teacher is
    // concerned.
    bool revisarGrupo(int casilla) const;
    bool revisarProfesor(int casilla) const;

    // Every slot in index order: 1 when the group check fails, else 1 when the teacher check
    // fails, else 0.
    MascaraCasillas mascara() const;
    // The same slots with the check that failed.
    MotivosCasillas motivos() const;

    // The competition check on a list already sorted by slack: the subjects that have `casilla`
    // available compete for it; fails as soon as their weekly hours together exceed the slots
    // they can use together.
    static bool competencia(const std::vector<const Asignatura*>& ordenadas, int casilla);

private:
    enum class Revision { grupo, profesor };
    bool simular(const std::vector<const Asignatura*>& ordenadas, int candidata,
                 Revision revision) const;

    std::vector<const Asignatura*> delGrupo_;
    std::vector<const Asignatura*> delProfesor_;
};

// The mask of the subject list for a group key and a teacher id.
MascaraCasillas calcularMascara(const std::vector<Asignatura>& asignaturas,
                                std::uint64_t claveGrupo, std::int32_t profesor);

// The mask of a list of motives: 1 wherever a check failed.
MascaraCasillas mascaraDe(const MotivosCasillas& motivos);

// True when the mask leaves at least one slot possible.
bool hayCasillaPosible(const MascaraCasillas& mascara);

} // namespace tavisco::analisis
