#include "cli/SenalTerminacion.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace tavisco::cli {

namespace {

constexpr std::array<int, 3> kSenales = {SIGINT, SIGTERM, SIGHUP};

static_assert(std::atomic<int>::is_always_lock_free,
              "the signal handler may only touch lock-free atomics");

constinit std::atomic<int> senalRecibida{0};

extern "C" void alRecibir(int senal) {
    int ninguna = 0;
    if (!senalRecibida.compare_exchange_strong(ninguna, senal)) {
        // Asked twice: the user does not want to wait for the cleanup.
        std::signal(senal, SIG_DFL);
        std::raise(senal);
    }
}

} // namespace

void SenalTerminacion::instalar() {
    struct sigaction accion {};
    accion.sa_handler = &alRecibir;
    sigemptyset(&accion.sa_mask);
    // Interrupted system calls resume: the work notices the signal where it checks for it.
    accion.sa_flags = SA_RESTART;
    for (const int senal : kSenales) {
        struct sigaction anterior {};
        // A signal ignored by whoever started the tool (nohup) stays ignored.
        if (::sigaction(senal, nullptr, &anterior) == 0 && anterior.sa_handler == SIG_IGN) {
            continue;
        }
        ::sigaction(senal, &accion, nullptr);
    }
}

int SenalTerminacion::recibida() {
    return senalRecibida.load();
}

int SenalTerminacion::codigoSalida() {
    return 128 + senalRecibida.load();
}

int SenalTerminacion::terminar(int codigo) {
    const int senal = senalRecibida.load();
    if (senal == 0) {
        return codigo;
    }
    const char* nombre = sigabbrev_np(senal);
    if (codigo != codigoSalida()) {
        std::fprintf(stderr, "tavisco-cli: se recibió SIG%s cuando la orden ya había terminado%s\n",
                     nombre ? nombre : "?",
                     codigo == 0 ? "; su resultado está completo y guardado." : ".");
        std::fflush(stderr);
        return codigo;
    }
    std::fprintf(stderr, "tavisco-cli: orden interrumpida (SIG%s).\n", nombre ? nombre : "?");
    std::fflush(stderr);
    std::signal(senal, SIG_DFL);
    std::raise(senal);
    return codigo;
}

} // namespace tavisco::cli
