#pragma once

#include "engine/complete/Planteo.h"
#include "engine/search/RegistroTrabajo.h"

#include <cstdint>
#include <vector>

namespace tavisco::motor {

// What the quality figures of a shift's timetables need to know of each group row besides the
// timetable itself (the definitions are in model/CifrasCalidad.h): the slots where one of its
// subjects may be, the days its balance is counted over, and the balanced band of hours a day.
// The same for every timetable of the shift, so computed once.
class ReglasCalidad {
public:
    struct Fila {
        Casillas posibles = 0; // where one of the group's subjects is available
        unsigned dias = 0;     // bit d: a day of the group (some subject available on it)
        int horas = 0;         // the group's weekly hours
        int piso = 0;          // floor(horas / days)
        int techo = 0;         // ceil(horas / days)
    };

    explicit ReglasCalidad(const Planteo& planteo);

    const Fila& fila(std::size_t fila) const { return filas_[fila]; }
    std::size_t filas() const { return filas_.size(); }

    // The figures of one day, from the day's 9-bit hour sets.
    int horasLibres(std::size_t fila, int dia, unsigned ocupadas) const;
    int desequilibrio(std::size_t fila, int dia, unsigned ocupadas) const;

private:
    std::vector<Fila> filas_;
};

} // namespace tavisco::motor
