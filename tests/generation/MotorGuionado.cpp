/*
 * A scripted engine for tests. `procesar` marks a run under way, then blocks on the shared
 * condition variable until the test calls `liberar` or `detener` asks for a stop. All fields live
 * in one `Estado` behind one mutex, so the static helpers let the test drive and inspect a run
 * from another thread while the engine waits.
 */
#include "MotorGuionado.h"

namespace tavisco::pruebas {

bool MotorGuionado::procesar(Turno) {
    std::unique_lock bloqueo(estado_->cerrojo);
    estado_->procesando = true;
    estado_->liberado = false;
    estado_->detenido = false;
    ++estado_->corridas;
    // The predicate keeps spurious wakeups from ending the run. A stop counted off against
    // `olvidar` leaves `detenido` false, so the wait goes on.
    estado_->senal.wait(bloqueo, [this] { return estado_->liberado || estado_->detenido; });
    estado_->procesando = false;
    ++estado_->terminadas;
    estado_->texto = u"done";
    // A stop alone gives false: `liberado` is still false. `resultado` counts only when the test
    // released the run.
    return estado_->liberado && estado_->resultado;
}

bool MotorGuionado::mejorar(Turno turno) {
    {
        const std::lock_guard bloqueo(estado_->cerrojo);
        ++estado_->mejoras;
    }
    return procesar(turno);
}

void MotorGuionado::fijarMejora(bool activa) {
    const std::lock_guard bloqueo(estado_->cerrojo);
    estado_->mejoraActiva.push_back(activa);
}

void MotorGuionado::detener() {
    const std::lock_guard bloqueo(estado_->cerrojo);
    // While `olvidar` is positive, each stop during a run only decrements it. A stop with no run
    // under way changes nothing.
    if (estado_->procesando && estado_->olvidar > 0) {
        --estado_->olvidar;
    } else if (estado_->procesando) {
        estado_->detenido = true;
        estado_->senal.notify_all();
    }
}

int MotorGuionado::avance() {
    std::lock_guard<std::mutex> cerrojo(estado_->cerrojo);
    return estado_->avance;
}

std::u16string MotorGuionado::progreso() {
    const std::lock_guard bloqueo(estado_->cerrojo);
    // The text handed back is capped at 1023 characters.
    return estado_->texto.substr(0, 1023);
}

void MotorGuionado::fijarProgreso(std::u16string_view texto) {
    const std::lock_guard bloqueo(estado_->cerrojo);
    if (!estado_->conservarTexto) {
        estado_->texto = texto;
    }
}

void MotorGuionado::liberar(Estado& estado, bool resultado) {
    const std::lock_guard bloqueo(estado.cerrojo);
    estado.resultado = resultado;
    estado.liberado = true;
    estado.senal.notify_all();
}

void MotorGuionado::escribir(Estado& estado, std::u16string texto) {
    const std::lock_guard bloqueo(estado.cerrojo);
    estado.texto = std::move(texto);
}

bool MotorGuionado::procesando(Estado& estado) {
    const std::lock_guard bloqueo(estado.cerrojo);
    return estado.procesando;
}

} // namespace tavisco::pruebas
