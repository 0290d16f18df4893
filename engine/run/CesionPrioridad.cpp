#include "engine/run/CesionPrioridad.h"

#include "engine/run/ElevacionPrioridad.h"

#include <algorithm>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tavisco::motor {

bool CesionPrioridad::ceder() {
    // PRIO_PROCESS with a thread id addresses that one thread.
    const auto hilo = static_cast<id_t>(syscall(SYS_gettid));
    const int cedida = std::min(ElevacionPrioridad::actual() + kPasos, 19);
    return setpriority(PRIO_PROCESS, hilo, cedida) == 0;
}

} // namespace tavisco::motor
