#pragma once

#include "engine/interface/CanalProgreso.h"
#include "engine/run/Coordinacion.h"
#include "engine/run/ExplicacionCorrida.h"
#include "engine/run/Informador.h"
#include "engine/run/ModoCorrida.h"
#include "model/Turno.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace tavisco::motor {

// Everything the engine keeps for the whole process: the progress channel, the flags, lock and
// signal of the runs, and the error reporter. The shared library owns one instance, created when
// it is loaded; the command-line tool owns its own (with a private channel). Runs and searches
// only hold references to its parts.
class EstadoMotor {
public:
    explicit EstadoMotor(std::unique_ptr<CanalProgreso> canal);

    // One whole build of `turno` (h_procesar): clears the stop flag, publishes
    // "Buscando una solución...", runs a `Procesador`, sets the stop flag under the state lock and
    // closes the input files the run still holds. Calls are serialised: one made while another is
    // in progress waits for it to end. `modo` says which searches run.
    bool procesar(Turno turno, ModoCorrida modo = ModoCorrida::normal());

    // h_detener: sets the stop flag (and stops the complete search); returns the stop flag's
    // previous value.
    bool detener() {
        coordinacion_.detenerCompleta.exchange(true);
        const bool anterior = coordinacion_.detener.exchange(true);
        // Wakes the run, which may be waiting for the complete search alone (no lock: a stop
        // request never blocks).
        coordinacion_.senal.notify_one();
        return anterior;
    }

    // How far the current stage of a run has got, in thousandths, or -1 when unknown.
    int avance() const { return coordinacion_.avance.load(std::memory_order_relaxed); }

    CanalProgreso& canal() { return *canal_; }
    Informador& informador() { return informador_; }
    Coordinacion& coordinacion() { return coordinacion_; }
    // Why the last run ended without a timetable (tavisco_get_explanation).
    const ExplicacionCorrida& explicacion() const { return explicacion_; }

private:
    std::unique_ptr<CanalProgreso> canal_;
    Coordinacion coordinacion_;
    Informador informador_;
    ExplicacionCorrida explicacion_;
    std::mutex ejecucion_;
};

} // namespace tavisco::motor
