#pragma once

#include <cstddef>
#include <mutex>
#include <string>

namespace tavisco::motor {

// Why the last run ended without a timetable, in Spanish (UTF-8): the reasons when no timetable
// exists, or the limit the complete search reached. Empty while a run is in progress and after a
// run that found a timetable, was stopped or failed. A run sets it before it writes "done".
//
// A run whose shift gives the search nothing to place (a teacher or subject file that is empty or
// shorter than one record, no subject with hours) says so here too, marked as missing data: the
// fault is in the files, not in the timetable the data asks for.
class ExplicacionCorrida {
public:
    // Sets the reasons of a search (or clears them, with an empty text).
    void fijar(std::string texto);
    // Sets why the shift's files give nothing to place.
    void fijarFaltaDeDatos(std::string texto);
    std::string leer() const;
    // True when the text says that the files give nothing to place.
    bool faltanDatos() const;

    // Copies the text into `destino` (`capacidad` bytes): as much as fits before a terminating 0
    // without cutting a UTF-8 character. Returns the whole text's length in bytes.
    std::size_t copiar(char* destino, std::size_t capacidad) const;

private:
    mutable std::mutex cerrojo_;
    std::string texto_;
    bool faltanDatos_ = false;
};

} // namespace tavisco::motor
