#pragma once

#include "model/Turno.h"

#include <cstdint>
#include <vector>

namespace tavisco::motor {

// Writes a result grid to the shift's result file in the data folder ("wb", one write of the
// whole grid). Raises std::runtime_error("Fallo al abrir el archivo de Horarios") when the file
// cannot be opened and "Error al escribir el archivo de horarios" when it is not written whole.
void escribirHorario(Turno turno, const std::vector<std::int32_t>& grilla);

} // namespace tavisco::motor
