#pragma once

#include "engine/interface/CanalProgreso.h"
#include "engine/run/Coordinacion.h"
#include "engine/run/ExplicacionCorrida.h"
#include "engine/run/Informador.h"
#include "engine/run/ModoCorrida.h"
#include "engine/run/ResumenMejora.h"
#include "model/Turno.h"

#include <atomic>
#include <chrono>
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

    // The default run of h_procesar: both searches, and the improvement as set with
    // `fijarMejora` (on, 10 s, when the library is loaded).
    ModoCorrida modoNormal() const;
    // Turns the improvement of h_procesar's runs on or off and sets its time (at least 100 ms,
    // at most 10 minutes).
    void fijarMejora(bool activa, std::chrono::milliseconds presupuesto);

    // tavisco_improve: improves the timetable already in the shift's result file, as a run's
    // improvement stage does (same flags, channel and reporter; "done" at the end; calls are
    // serialised with `procesar`). True when a better timetable was written. Without a timetable
    // of the current subjects, the reason goes to `explicacion`.
    bool mejorar(Turno turno);

    // h_detener: sets the stop flag (and stops the complete search); returns the stop flag's
    // previous value.
    bool detener() {
        coordinacion_.detenerCompleta.exchange(true);
        coordinacion_.detenerMejora.exchange(true);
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
    // What the improvement of the last `procesar` or `mejorar` did; read it once the call has
    // returned, on the thread that waited for it.
    const ResumenMejora& resumenMejora() const { return resumenMejora_; }

private:
    void informar(const std::string& texto) const;

    std::unique_ptr<CanalProgreso> canal_;
    Coordinacion coordinacion_;
    Informador informador_;
    ExplicacionCorrida explicacion_;
    ResumenMejora resumenMejora_;
    std::mutex ejecucion_;
    std::atomic<bool> mejoraActiva_{true};
    std::atomic<long long> presupuestoMejora_{OpcionesMejora{}.presupuesto.count()};
};

} // namespace tavisco::motor
