#pragma once

#include "model/Asignatura.h"
#include "model/Profesor.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tavisco::motor {

// The last look at a timetable before it is written: every hard rule, checked against the
// subject records as they were read from the file (not the searches' working copies), in one
// pass over the grid and one over the records. The searches guarantee these rules; a grid that
// breaks one means a fault of the engine, and writing it would hand the school a timetable that
// cannot be kept. The rules:
// - the grid has one row of 54 cells per group key (numero != 0, claveGrupo != 0);
// - a cell holds -1 or the index of a live record (numero != 0) of that row's group;
// - a subject is only in slots whose unit is "1" in its record;
// - at one slot a teacher (`profesor` value) is in one group's row at most;
// - at most maxDiaria hours of a subject on one day, and an "Imperativa" subject's hours of a
//   day in one block;
// - a live subject with hours (horasSemanales >= 1) gets exactly that many.
class ComprobacionHorario {
public:
    ComprobacionHorario(std::span<const Profesor> profesores,
                        std::span<const Asignatura> asignaturas);

    // The first broken rule as a Spanish sentence that names the subject, its group and teacher;
    // nothing when the grid keeps every rule.
    std::optional<std::string> falta(std::span<const std::int32_t> grilla) const;

    // Raises std::runtime_error with the run's internal-error text when the grid breaks a rule.
    void exigir(std::span<const std::int32_t> grilla) const;

private:
    std::string asignatura(std::size_t indice) const;
    std::string profesor(std::int32_t id) const;
    std::string grupo(std::size_t fila) const;
    std::optional<std::string> faltaDeAsignatura(std::size_t indice, int horas,
                                                 std::span<const unsigned> dias) const;

    std::span<const Profesor> profesores_;
    std::span<const Asignatura> asignaturas_;
    std::vector<std::uint64_t> claves_;
};

} // namespace tavisco::motor
