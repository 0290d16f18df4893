/*
 * Keeps the error reporter and its context as a pair under a lock and calls it.
 */
#include "engine/run/Informador.h"

#include <cstdio>

namespace tavisco::motor {

void Informador::establecer(Funcion funcion, void* contexto) {
    std::lock_guard<std::mutex> cerrojo(cerrojo_);
    funcion_ = funcion != nullptr ? funcion : &Informador::porDefecto;
    // The default reporter gets a null context.
    contexto_ = funcion != nullptr ? contexto : nullptr;
}

void Informador::informar(const std::string& texto) const {
    Funcion funcion;
    void* contexto;
    {
        std::lock_guard<std::mutex> cerrojo(cerrojo_);
        funcion = funcion_;
        contexto = contexto_;
    }
    // Called on copies taken under the lock, outside it.
    funcion(texto.c_str(), contexto);
}

void Informador::porDefecto(const char* textoUtf8, void* /*contexto*/) {
    std::fprintf(stderr, "Error: %s\n", textoUtf8);
    std::fflush(stderr);
}

} // namespace tavisco::motor
