/*
 * Implements the stop tests the solver and the encoding loops poll. memoriaInicial_ is read once
 * at construction, so only growth since then counts against memoriaMaxima_.
 */
#include "engine/complete/Terminador.h"

#include <cstdio>
#include <unistd.h>

namespace tavisco::motor {

namespace {

constexpr auto kIntervaloMemoria = std::chrono::milliseconds(50);

} // namespace

Terminador::Terminador(const std::atomic<bool>& detener, Reloj::time_point limite,
                       std::size_t memoriaMaxima)
    : detener_(detener), limite_(limite), memoriaInicial_(memoriaResidente()),
      memoriaMaxima_(memoriaMaxima), proximaMedicion_(Reloj::now() + kIntervaloMemoria) {}

std::size_t Terminador::memoriaResidente() {
    // The second field of statm is the resident size in pages, which is multiplied by the page
    // size. Any read failure gives 0.
    std::FILE* archivo = std::fopen("/proc/self/statm", "r");
    if (archivo == nullptr) {
        return 0;
    }
    unsigned long total = 0;
    unsigned long residente = 0;
    const int leidos = std::fscanf(archivo, "%lu %lu", &total, &residente);
    std::fclose(archivo);
    if (leidos != 2) {
        return 0;
    }
    return static_cast<std::size_t>(residente) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

void Terminador::fijarPlazo(Reloj::time_point plazo) {
    plazo_ = plazo;
    llamadas_ = 0;
    // Only a stop caused by the old bound is cleared. A stop request, a timeout or a memory stop
    // still holds after a new bound is set.
    if (motivo_ == Motivo::plazo) {
        motivo_ = Motivo::ninguno;
    }
}

bool Terminador::agotado() {
    if (detener_.load(std::memory_order_relaxed)) {
        motivo_ = Motivo::detenido;
        return true;
    }
    const Reloj::time_point ahora = Reloj::now();
    if (ahora >= limite_) {
        motivo_ = Motivo::tiempo;
        return true;
    }
    if (ahora >= plazo_) {
        motivo_ = Motivo::plazo;
        return true;
    }
    if (ahora >= proximaMedicion_) {
        proximaMedicion_ = ahora + kIntervaloMemoria;
        const std::size_t memoria = memoriaResidente();
        // The subtraction happens only after the check that memory has grown, so the unsigned
        // difference cannot wrap.
        if (memoria > memoriaInicial_ && memoria - memoriaInicial_ > memoriaMaxima_) {
            motivo_ = Motivo::memoria;
            return true;
        }
    }
    return false;
}

bool Terminador::terminate() {
    if (detener_.load(std::memory_order_relaxed)) {
        motivo_ = Motivo::detenido;
        return true;
    }
    // The stop flag is read on every call. The clock and the memory are read only when the low six
    // bits of the counter are zero, that is once in 64 calls.
    if ((++llamadas_ & 0x3F) != 0) {
        return false;
    }
    return agotado();
}

} // namespace tavisco::motor
