#include "engine/run/ElevacionPrioridad.h"

#include <algorithm>
#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tavisco::motor {

namespace {

// The calling thread by its kernel id: PRIO_PROCESS with a thread id addresses that one thread.
id_t hiloActual() {
    return static_cast<id_t>(syscall(SYS_gettid));
}

} // namespace

int ElevacionPrioridad::actual() {
    errno = 0;
    const int valor = getpriority(PRIO_PROCESS, hiloActual());
    return errno == 0 ? valor : 0;
}

ElevacionPrioridad::ElevacionPrioridad() : anterior_(actual()) {
    const int elevado = std::max(anterior_ - kPasos, -20);
    elevada_ = elevado != anterior_ && setpriority(PRIO_PROCESS, hiloActual(), elevado) == 0;
}

ElevacionPrioridad::~ElevacionPrioridad() {
    if (elevada_) {
        setpriority(PRIO_PROCESS, hiloActual(), anterior_);
    }
}

} // namespace tavisco::motor
