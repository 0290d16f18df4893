/*
 * Runs the engine's two jobs, a full build and an improvement of an existing timetable. The
 * `ejecucion_` mutex lets only one run at a time; the two jobs share the coordination flags, the
 * explanation, the improvement summary and the progress channel. Each run clears the stop flag,
 * the progress and the explanation, writes a starting text to the channel, works, and then sets
 * the stop flag under the coordination lock. fijarMejora stores the improvement switch and budget
 * atomically, and modoNormal copies them into the mode a build uses.
 */
#include "engine/interface/EstadoMotor.h"

#include "engine/run/EtapaMejora.h"
#include "engine/run/Procesador.h"
#include "model/CarpetaDatos.h"
#include "model/FijacionesTurno.h"
#include "model/LecturaRegistros.h"
#include "model/TextoErrorSistema.h"

#include <algorithm>

namespace tavisco::motor {

EstadoMotor::EstadoMotor(std::unique_ptr<CanalProgreso> canal) : canal_(std::move(canal)) {}

bool EstadoMotor::procesar(Turno turno, ModoCorrida modo) {
    // The flags, lock and channel serve one run at a time; a second caller waits its turn rather
    // than mixing its flags with a running build.
    std::lock_guard<std::mutex> turnoDeEjecucion(ejecucion_);
    // A stop left set by the previous run is cleared, and progress goes back to -1 before this run
    // reports any.
    coordinacion_.detener.exchange(false);
    coordinacion_.avance.store(-1);
    explicacion_.fijar({});
    canal_->escribir(u"Buscando una solución...");
    resumenMejora_ = {};
    Procesador procesador(turno, coordinacion_, *canal_, informador_, modo, &explicacion_);
    procesador.fijarResumenMejora(&resumenMejora_);
    const bool resultado = procesador.ejecutar();
    {
        std::lock_guard<std::mutex> cerrojo(coordinacion_.cerrojo);
        // The stop flag is set while the coordination lock is held, so whatever checks the flags
        // under that lock sees the run as over.
        coordinacion_.detener.exchange(true);
    }
    // The files are closed only after the stop flag is set.
    procesador.cerrarArchivos();
    return resultado;
}

ModoCorrida EstadoMotor::modoNormal() const {
    ModoCorrida modo = ModoCorrida::normal();
    modo.mejora = mejoraActiva_.load();
    modo.opcionesMejora.presupuesto = std::chrono::milliseconds(presupuestoMejora_.load());
    return modo;
}

void EstadoMotor::fijarMejora(bool activa, std::chrono::milliseconds presupuesto) {
    mejoraActiva_.store(activa);
    // The budget is kept between 100 ms and 600,000 ms: 50 ms is stored as 100, and 1,000,000 ms
    // as 600,000.
    presupuestoMejora_.store(std::clamp<long long>(presupuesto.count(), 100, 600'000));
}

void EstadoMotor::informar(const std::string& texto) const {
    try {
        informador_.informar(texto);
    } catch (...) {
        // A reporter that fails has nothing left to tell; the call still ends with "done".
    }
}

bool EstadoMotor::mejorar(Turno turno) {
    std::lock_guard<std::mutex> turnoDeEjecucion(ejecucion_);
    coordinacion_.detener.exchange(false);
    // The improvement stage is also given `detenerMejora` as its own stop flag, so that flag is
    // cleared here as well.
    coordinacion_.detenerMejora.exchange(false);
    coordinacion_.avance.store(-1);
    explicacion_.fijar({});
    resumenMejora_ = {};
    canal_->escribir(u"Mejorando el horario...");
    bool mejorado = false;
    try {
        if (!turnoValido(turno)) {
            throw std::runtime_error(
                "El turno " + std::to_string(turno) +
                " no existe. Los turnos son 1 (Mañana), 2 (Tarde) y 3 (Noche).");
        }
        const auto lectura =
            leerArchivoRegistros<Asignatura>(carpetaDatos() + archivoAsignaturas(turno));
        if (!lectura.leido()) {
            // A file that is missing, cannot be opened or is not a file gives the "open" message;
            // any other failed read gives the "reading" message.
            throw std::runtime_error(lectura.estado == EstadoLectura::falta ||
                                             lectura.estado == EstadoLectura::noSeAbre ||
                                             lectura.estado == EstadoLectura::noEsArchivo
                                         ? "Error al abrir el archivo de las asignaturas."
                                         : "Error durante la lectura del archivo con los datos de "
                                           "las asignaturas de este turno.");
        }
        // The teachers only name a teacher if the improved timetable broke a rule: without
        // their file the improvement still runs.
        const auto profesores =
            leerArchivoRegistros<Profesor>(carpetaDatos() + archivoProfesores(turno)).registros;
        // The classes locked by hand stay where they are.
        std::vector<std::string> avisos;
        const FijacionesTurno fijaciones =
            FijacionesTurno::cargar(carpetaDatos(), turno, profesores, lectura.registros, avisos);
        std::vector<Fijacion> fijas;
        // Only the subject and the slot of each locked class are passed on to the stage.
        for (const FijacionClase& f : fijaciones.clases()) {
            fijas.push_back(Fijacion{f.asignatura, f.casilla});
        }
        ModoCorrida modo = modoNormal();
        EtapaMejora etapa(turno, profesores, lectura.registros, coordinacion_,
                          coordinacion_.detenerMejora, *canal_, modo.opcionesMejora,
                          std::move(fijas));
        const EtapaMejora::Resultado resultado = etapa.ejecutar();
        // The summary is kept whatever the result, even for `igual` or `sinHorario`.
        resumenMejora_ = etapa.resumen();
        switch (resultado) {
        case EtapaMejora::Resultado::mejorado:
            mejorado = true;
            break;
        case EtapaMejora::Resultado::sinHorario:
            explicacion_.fijar("El turno no tiene un horario de sus asignaturas actuales que "
                               "mejorar: genere el horario de nuevo.\n");
            break;
        case EtapaMejora::Resultado::igual:
            break;
        }
    } catch (const std::exception& error) {
        // Errors reach the reporter instead of the caller, and `mejorado` stays false.
        informar(error.what());
    } catch (...) {
        informar("Error al intentar mejorar el horario");
    }
    {
        std::lock_guard<std::mutex> cerrojo(coordinacion_.cerrojo);
        coordinacion_.detener.exchange(true);
    }
    // "done" is written on every path, errors included, after the stop flag is set.
    canal_->escribir(u"done");
    return mejorado;
}

} // namespace tavisco::motor
