#include "editor/store/GuardiaSenales.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace tavisco {

namespace {

constexpr std::array<int, 3> kSenales = {SIGINT, SIGTERM, SIGHUP};
constexpr std::size_t kLargoRuta = 4096;
constexpr std::size_t kRanuras = 2;

static_assert(std::atomic<bool>::is_always_lock_free,
              "the signal handler may only touch lock-free atomics");

// Signal dispositions are process-wide, so what the handler reads has to be too. Nothing else
// uses these: the handler reads them, the one living guard writes them.
struct EstadoGuardia {
    std::atomic<bool> activa{false};
    std::array<std::atomic<bool>, kRanuras> lista{};
    char rutas[kRanuras][kLargoRuta] = {};
    std::array<struct sigaction, kSenales.size()> anteriores{};
    std::array<bool, kSenales.size()> instalada{};
};

// Constant-initialised: the handler never runs a dynamic initialisation.
constinit EstadoGuardia guardia;

EstadoGuardia& estado() {
    return guardia;
}

extern "C" void alTerminar(int senal) {
    const int errnoAnterior = errno;
    EstadoGuardia& e = estado();
    for (std::size_t i = 0; i < kRanuras; ++i) {
        if (e.lista[i].load(std::memory_order_acquire)) {
            ::unlink(e.rutas[i]);
        }
    }
    // SA_RESETHAND has put the default disposition back: raised again, the signal ends the process
    // as soon as this handler returns, exactly as it would have without the guard.
    ::raise(senal);
    errno = errnoAnterior;
}

} // namespace

GuardiaSenales::GuardiaSenales() {
    EstadoGuardia& e = estado();
    if (e.activa.exchange(true)) {
        return;
    }
    propia_ = true;
    for (auto& lista : e.lista) {
        lista.store(false);
    }
    struct sigaction nueva {};
    nueva.sa_handler = &alTerminar;
    sigemptyset(&nueva.sa_mask);
    for (const int senal : kSenales) {
        sigaddset(&nueva.sa_mask, senal);
    }
    nueva.sa_flags = static_cast<int>(SA_RESETHAND | SA_RESTART);
    for (std::size_t i = 0; i < kSenales.size(); ++i) {
        e.instalada[i] = false;
        struct sigaction actual {};
        if (::sigaction(kSenales[i], nullptr, &actual) != 0) {
            continue;
        }
        const bool porOmision = (actual.sa_flags & SA_SIGINFO) == 0 && actual.sa_handler == SIG_DFL;
        if (porOmision && ::sigaction(kSenales[i], &nueva, &e.anteriores[i]) == 0) {
            e.instalada[i] = true;
        }
    }
}

GuardiaSenales::~GuardiaSenales() {
    if (!propia_) {
        return;
    }
    EstadoGuardia& e = estado();
    for (std::size_t i = 0; i < kSenales.size(); ++i) {
        if (e.instalada[i]) {
            ::sigaction(kSenales[i], &e.anteriores[i], nullptr);
            e.instalada[i] = false;
        }
    }
    for (auto& lista : e.lista) {
        lista.store(false);
    }
    e.activa.store(false);
}

void GuardiaSenales::vigilar(Ranura ranura, const std::string& ruta) {
    EstadoGuardia& e = estado();
    if (!e.activa.load()) {
        return;
    }
    const auto i = static_cast<std::size_t>(ranura);
    // The slot is withdrawn while its buffer changes, so the handler never reads half a path.
    e.lista[i].store(false, std::memory_order_release);
    if (ruta.empty() || ruta.size() >= kLargoRuta) {
        return;
    }
    std::memcpy(e.rutas[i], ruta.c_str(), ruta.size() + 1);
    e.lista[i].store(true, std::memory_order_release);
}

} // namespace tavisco
