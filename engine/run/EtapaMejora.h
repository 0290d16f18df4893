#pragma once

#include "engine/improve/MejoraHorario.h"
#include "engine/improve/OpcionesMejora.h"
#include "engine/run/Coordinacion.h"
#include "engine/run/ResumenMejora.h"
#include "model/Asignatura.h"
#include "model/CifrasCalidad.h"
#include "model/Profesor.h"
#include "model/Turno.h"

#include <atomic>
#include <span>
#include <string>
#include <vector>

namespace tavisco::motor {

class CanalProgreso;

// The improvement stage of a run: starts from the timetable in the shift's result file (the one
// the run has just committed, or an earlier one the user wants improved again), publishes the
// figures on the progress channel as they fall, and replaces the result file atomically (write
// beside, sync, rename) only when a better timetable was found. Like every timetable the engine
// writes, it is first checked against the records (ComprobacionHorario). A stop keeps the best
// timetable found so far: it is written before the stage ends.
class EtapaMejora {
public:
    // `profesores` only name a teacher in the message of a timetable that breaks a rule.
    EtapaMejora(Turno turno, const std::vector<Profesor>& profesores,
                const std::vector<Asignatura>& asignaturas, Coordinacion& coordinacion,
                const std::atomic<bool>& detener, CanalProgreso& canal, OpcionesMejora opciones,
                std::vector<Fijacion> fijas = {});

    enum class Resultado {
        sinHorario, // the result file is missing or holds no timetable of these subjects
        igual,      // nothing better was found; the file is as it was
        mejorado,   // a better timetable was written
    };

    // Starts from the timetable in the result file. Raises std::runtime_error with a Spanish
    // message when the file cannot be read or the better timetable cannot be written (the file
    // then keeps the timetable it had).
    Resultado ejecutar();
    // Starts from `grilla`, the timetable just written to the result file.
    Resultado ejecutar(const std::vector<std::int32_t>& grilla);

    // Once `ejecutar` has returned (not `sinHorario`).
    ResumenMejora resumen() const { return resumen_; }

    // The progress text: "Mejorando el horario..." (or "Horario mejorado." once it has ended) and
    // one line per figure, "Horas libres de los grupos: 40 → 3".
    static std::u16string texto(const CifrasCalidad& inicial, const CifrasCalidad& actual,
                                bool terminada);

private:
    Turno turno_;
    const std::vector<Profesor>& profesores_;
    const std::vector<Asignatura>& asignaturas_;
    Coordinacion& coordinacion_;
    const std::atomic<bool>& detener_;
    CanalProgreso& canal_;
    OpcionesMejora opciones_;
    std::vector<Fijacion> fijas_;
    ResumenMejora resumen_;
};

} // namespace tavisco::motor
