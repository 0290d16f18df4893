#pragma once

#include "model/Asignatura.h"
#include "model/Profesor.h"
#include "model/Turno.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tavisco::motor {

// Writes a result grid to the shift's result file in the data folder ("wb", one write of the
// whole grid). Every timetable the engine writes comes through here, and first through the
// check of its rules against the records it was made from (ComprobacionHorario): a grid that
// breaks one raises the internal-error text that names the subject, and the result file is not
// touched. Raises std::runtime_error("Fallo al abrir el archivo de Horarios") when the file
// cannot be opened and "Error al escribir el archivo de horarios" when it is not written whole.
void escribirHorario(Turno turno, const std::vector<std::int32_t>& grilla,
                     std::span<const Profesor> profesores, std::span<const Asignatura> asignaturas);

} // namespace tavisco::motor
