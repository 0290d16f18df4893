#pragma once

#include "engine/run/Coordinacion.h"
#include "model/Asignatura.h"
#include "model/Profesor.h"
#include "model/Turno.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavisco::motor {

// The search of one shift's timetable. A run builds two of them from the same records
// (variante 0 and 1) and runs their `ordenar` at the same time, each on a thread of its own.
// Each instance is touched only by the thread that runs its `ordenar`, except `progreso`, which
// the run reads while holding the state lock.
class Amasadora {
public:
    // Copies both sequences. Raises std::runtime_error("Nada que ordenar.") when either is empty.
    Amasadora(Turno turno, const std::vector<Profesor>& profesores,
              const std::vector<Asignatura>& asignaturas, std::uint32_t variante,
              Coordinacion& coordinacion);

    // The search: true when this instance committed a timetable and wrote the result file.
    // Every way out, a raised error included, sets the finished flag under the state lock and
    // notifies the progress signal.
    bool ordenar();

    // This instance's progress text; read and written only under the state lock.
    const std::u16string& progreso() const { return progreso_; }

    // Writes the grid to the shift's result file. Raises "Fallo al abrir el archivo de Horarios"
    // or "Error al escribir el archivo de horarios".
    void guardarResultado();

    const std::vector<std::int32_t>& grilla() const { return grilla_; }

private:
    std::u16string progreso_ = u"Procesando la información...";
    std::vector<Profesor> profesores_;
    std::vector<Asignatura> asignaturas_;
    std::vector<std::int32_t> grilla_;
    std::uint32_t variante_;
    Turno turno_;
    Coordinacion& coordinacion_;
};

} // namespace tavisco::motor
