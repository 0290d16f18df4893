#include "engine/interface/EstadoMotor.h"

#include "engine/run/Procesador.h"

namespace tavisco::motor {

EstadoMotor::EstadoMotor(std::unique_ptr<CanalProgreso> canal) : canal_(std::move(canal)) {}

bool EstadoMotor::procesar(Turno turno, ModoCorrida modo) {
    // The flags, lock and channel serve one run at a time; a second caller waits its turn rather
    // than mixing its flags with a running build.
    std::lock_guard<std::mutex> turnoDeEjecucion(ejecucion_);
    coordinacion_.detener.exchange(false);
    coordinacion_.avance.store(-1);
    explicacion_.fijar({});
    canal_->escribir(u"Buscando una solución...");
    Procesador procesador(turno, coordinacion_, *canal_, informador_, modo, &explicacion_);
    const bool resultado = procesador.ejecutar();
    {
        std::lock_guard<std::mutex> cerrojo(coordinacion_.cerrojo);
        coordinacion_.detener.exchange(true);
    }
    procesador.cerrarArchivos();
    return resultado;
}

} // namespace tavisco::motor
