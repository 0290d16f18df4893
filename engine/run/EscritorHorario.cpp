#include "engine/run/EscritorHorario.h"

#include "engine/run/ComprobacionHorario.h"
#include "model/CarpetaDatos.h"
#include "model/EscrituraAtomica.h"

#include <stdexcept>
#include <string>

namespace tavisco::motor {

// The file is replaced whole (written beside, synced, renamed over), so that a crash or a kill
// while writing never leaves half a timetable; the messages stay those of the run.
void escribirHorario(Turno turno, const std::vector<std::int32_t>& grilla,
                     std::span<const Profesor> profesores,
                     std::span<const Asignatura> asignaturas) {
    ComprobacionHorario(profesores, asignaturas).exigir(grilla);
    const std::string nombre = archivoHorario(turno);
    if (nombre.empty()) {
        throw std::runtime_error("Fallo al abrir el archivo de Horarios");
    }
    try {
        escribirAtomico(carpetaDatos() + nombre, std::as_bytes(std::span(grilla)));
    } catch (const ErrorEscrituraAtomica& error) {
        throw std::runtime_error(error.alAbrir() ? "Fallo al abrir el archivo de Horarios"
                                                 : "Error al escribir el archivo de horarios");
    }
}

} // namespace tavisco::motor
