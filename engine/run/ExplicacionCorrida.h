#pragma once

#include <cstddef>
#include <mutex>
#include <string>

namespace tavisco::motor {

// Why the last run ended without a timetable, in Spanish (UTF-8): the reasons when no timetable
// exists, or the limit the complete search reached. Empty while a run is in progress and after a
// run that found a timetable, was stopped or failed. A run sets it before it writes "done".
class ExplicacionCorrida {
public:
    void fijar(std::string texto);
    std::string leer() const;

    // Copies the text into `destino` (`capacidad` bytes): as much as fits before a terminating 0
    // without cutting a UTF-8 character. Returns the whole text's length in bytes.
    std::size_t copiar(char* destino, std::size_t capacidad) const;

private:
    mutable std::mutex cerrojo_;
    std::string texto_;
};

} // namespace tavisco::motor
