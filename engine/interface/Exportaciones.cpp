// The library's exports with C linkage. Everything else in the library is hidden. None of
// them lets an exception out.
#include "brenwolde_tavisco.h"

#include "engine/interface/EstadoMotor.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <unistd.h>

namespace {

using tavisco::motor::CanalProgreso;
using tavisco::motor::EstadoMotor;

// Creates the library's state with the shared progress block. Without the block the library
// cannot serve its callers: it says why and ends the process as the loader does for a library it
// cannot load (no constructor can make dlopen fail).
EstadoMotor* crearEstado() {
    try {
        const char* sufijo = std::getenv("TAVISCO_CANAL");
        auto canal = CanalProgreso::compartido(
            CanalProgreso::nombreCompartido(sufijo != nullptr ? sufijo : ""));
        return new EstadoMotor(std::move(canal));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brenwolde.tavisco: no se puede cargar la biblioteca: %s\n",
                     error.what());
    } catch (...) {
        std::fprintf(stderr, "brenwolde.tavisco: no se puede cargar la biblioteca.\n");
    }
    std::fflush(stderr);
    _exit(127);
}

// The one state of the library in this process. It is never destroyed: another thread may still
// be inside an export while the process ends.
EstadoMotor& estado() {
    static EstadoMotor* const unico = crearEstado();
    return *unico;
}

__attribute__((constructor)) void alCargarBiblioteca() {
    estado();
}

} // namespace

extern "C" {

TAVISCO_API bool h_procesar(unsigned int turno) {
    try {
        return estado().procesar(turno, estado().modoNormal());
    } catch (...) {
        return false;
    }
}

TAVISCO_API bool h_detener(void) {
    return estado().detener();
}

TAVISCO_API void get_process_info(uint16_t* buffer, int length) {
    if (buffer == nullptr || length < 1) {
        return;
    }
    // Copied through a text of the engine's own unit type, then unit by unit into the caller's.
    char16_t copia[CanalProgreso::kUnidades];
    const std::size_t capacidad = static_cast<std::size_t>(length) < CanalProgreso::kUnidades
                                      ? static_cast<std::size_t>(length)
                                      : CanalProgreso::kUnidades;
    try {
        estado().canal().leer(copia, capacidad);
    } catch (...) {
        copia[0] = u'\0';
    }
    std::size_t i = 0;
    for (; copia[i] != u'\0'; ++i) {
        buffer[i] = copia[i];
    }
    buffer[i] = 0;
}

TAVISCO_API void set_process_info(const uint16_t* text) {
    char16_t copia[CanalProgreso::kUnidades];
    std::size_t n = 0;
    while (text != nullptr && n < CanalProgreso::kMaxTexto && text[n] != 0) {
        copia[n] = text[n];
        ++n;
    }
    try {
        estado().canal().escribir(std::u16string_view(copia, n));
    } catch (...) {
        // Only the process lock can fail here; the text then stays as it was.
    }
}

TAVISCO_API int tavisco_get_explanation(char* buffer, int length) {
    try {
        const std::size_t total = estado().explicacion().copiar(
            buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
        return total > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(total);
    } catch (...) {
        // Only the text's lock can fail here.
        if (buffer != nullptr && length > 0) {
            buffer[0] = '\0';
        }
        return 0;
    }
}

TAVISCO_API int tavisco_get_progress(void) {
    return estado().avance();
}

TAVISCO_API void tavisco_set_improvement(bool enabled, unsigned int budget_ms) {
    try {
        EstadoMotor& e = estado();
        const auto presupuesto = budget_ms == 0
                                     ? e.modoNormal().opcionesMejora.presupuesto
                                     : std::chrono::milliseconds(static_cast<long long>(budget_ms));
        e.fijarMejora(enabled, presupuesto);
    } catch (...) {
        // Nothing here allocates or locks; the settings stay as they were.
    }
}

TAVISCO_API bool tavisco_improve(unsigned int turno) {
    try {
        return estado().mejorar(turno);
    } catch (...) {
        return false;
    }
}

TAVISCO_API void tavisco_set_error_reporter(tavisco_error_reporter reporter, void* ctx) {
    try {
        estado().informador().establecer(reporter, ctx);
    } catch (...) {
        // Only the reporter's lock can fail here; the previous reporter then stays.
    }
}

} // extern "C"
