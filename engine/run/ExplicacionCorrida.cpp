/*
 * Holds the run's explanation text and its missing-data mark under one mutex, so readers always
 * see the two together.
 */
#include "engine/run/ExplicacionCorrida.h"

#include <algorithm>
#include <cstring>

namespace tavisco::motor {

void ExplicacionCorrida::fijar(std::string texto) {
    std::lock_guard<std::mutex> cerrojo(cerrojo_);
    texto_ = std::move(texto);
    faltanDatos_ = false;
}

void ExplicacionCorrida::fijarFaltaDeDatos(std::string texto) {
    std::lock_guard<std::mutex> cerrojo(cerrojo_);
    texto_ = std::move(texto);
    // An empty text clears the mark as well.
    faltanDatos_ = !texto_.empty();
}

bool ExplicacionCorrida::faltanDatos() const {
    std::lock_guard<std::mutex> cerrojo(cerrojo_);
    return faltanDatos_;
}

std::string ExplicacionCorrida::leer() const {
    std::lock_guard<std::mutex> cerrojo(cerrojo_);
    return texto_;
}

std::size_t ExplicacionCorrida::copiar(char* destino, std::size_t capacidad) const {
    std::lock_guard<std::mutex> cerrojo(cerrojo_);
    if (destino != nullptr && capacidad > 0) {
        std::size_t n = std::min(texto_.size(), capacidad - 1);
        // Back up over continuation bytes so that no character is cut in two.
        if (n < texto_.size()) {
            // Example: "añ" is 61 C3 B1 and capacity 3 gives n = 2; byte B1 is a continuation, so
            // n = 1 and only "a" is copied, while 3 is returned.
            while (n > 0 && (static_cast<unsigned char>(texto_[n]) & 0xC0) == 0x80) {
                --n;
            }
        }
        std::memcpy(destino, texto_.data(), n);
        destino[n] = '\0';
    }
    return texto_.size();
}

} // namespace tavisco::motor
