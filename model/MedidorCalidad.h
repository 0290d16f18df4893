#pragma once

#include "model/Asignatura.h"
#include "model/CifrasCalidad.h"
#include "model/Semana.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace tavisco {

// One group's figures in a timetable.
struct CalidadGrupo {
    std::uint64_t clave = 0; // the group's key; the grid's row is its position in listarClaves
    std::int64_t horasLibres = 0;
    std::int64_t desequilibrio = 0;
    std::array<int, kDias> horasPorDia{};
    std::array<bool, kDias> diasDelGrupo{}; // the days its balance is counted over
};

// One teacher's figures in a timetable.
struct CalidadProfesor {
    std::int32_t profesor = 0; // the teacher's id (the subjects' `profesor` value)
    std::int64_t huecos = 0;
    std::array<int, kDias> horasPorDia{};
};

// The figures of a whole timetable: the totals, each group (in row order) and each teacher (by
// id, ascending; every teacher that has a subject with hours or a class in the grid).
struct CalidadHorario {
    CifrasCalidad total;
    std::vector<CalidadGrupo> grupos;
    std::vector<CalidadProfesor> profesores;
};

// Measures the quality figures (CifrasCalidad) of any result grid of a shift, from the shift's
// subject records. Any grid is accepted: a grid with fewer rows than the shift has groups is
// measured over the rows it has; a cell that names no live subject of its row's group (outside
// the file, a free record, another group's subject) counts as a free hour, exactly as the viewer
// shows it. A live subject is a record with numero != 0 and claveGrupo != 0; a group's subjects
// are its live ones with at least one weekly hour, and one of them is available in a slot whose
// unit is "1".
class MedidorCalidad {
public:
    explicit MedidorCalidad(std::span<const Asignatura> asignaturas);

    CalidadHorario medir(std::span<const std::int32_t> grilla) const;
    CifrasCalidad cifras(std::span<const std::int32_t> grilla) const { return medir(grilla).total; }

    // The per-day rules, for 9-bit hour sets of one day (bit h = hora h); the engine's searches
    // count with the same functions.
    // Idle hours of a group's day: free hours between its first and last class, and free hours
    // before its first class that are in `posibles` (hours where one of its subjects may be).
    static int horasLibresDia(unsigned ocupadas, unsigned posibles);
    // Free hours between the first and last busy hour of a teacher's day.
    static int huecosDia(unsigned ocupadas);
    // Whether a subject's hours of a day do not form one block.
    static bool partidaDia(unsigned horas);
    // Hours in a 9-bit hour set (a table: the searches count these millions of times, and the
    // build targets processors without a population-count instruction).
    static int horasEn(unsigned horas);
    // A day's hours above `techo` plus its hours missing to `piso`.
    static int desequilibrioDia(int horas, int piso, int techo);
    // floor(H/D) and ceil(H/D) for `horas` over `dias` days (0 and 0 without days).
    static int piso(int horas, int dias) { return dias > 0 ? horas / dias : 0; }
    static int techo(int horas, int dias) { return dias > 0 ? (horas + dias - 1) / dias : 0; }

    const std::vector<std::uint64_t>& claves() const { return claves_; }

private:
    std::vector<Asignatura> asignaturas_;
    std::vector<std::uint64_t> claves_;
    std::vector<std::uint64_t> posibles_;  // per row: the slots where one of its subjects may be
    std::vector<std::int32_t> profesores_; // ids of the teachers of subjects with hours, ascending
};

} // namespace tavisco
