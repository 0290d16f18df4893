#pragma once

#include "engine/interface/CanalProgreso.h"
#include "engine/run/Coordinacion.h"
#include "engine/run/Informador.h"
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
    // in progress waits for it to end. `soloVariante` runs that search alone (no race).
    bool procesar(Turno turno, std::optional<std::uint32_t> soloVariante = {});

    // h_detener: sets the stop flag; returns the value it had.
    bool detener() { return coordinacion_.detener.exchange(true); }

    CanalProgreso& canal() { return *canal_; }
    Informador& informador() { return informador_; }
    Coordinacion& coordinacion() { return coordinacion_; }

private:
    std::unique_ptr<CanalProgreso> canal_;
    Coordinacion coordinacion_;
    Informador informador_;
    std::mutex ejecucion_;
};

} // namespace tavisco::motor
