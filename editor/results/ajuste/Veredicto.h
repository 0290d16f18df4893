#pragma once

#include "editor/results/ajuste/Movimiento.h"

#include <string>

namespace tavisco::ajuste {

// What happens when a picked class is dropped on one slot of its group's week.
struct Veredicto {
    enum class Tipo {
        origen, // the slot the class is in: nothing to do
        legal,  // `movimiento` keeps every hard rule and every lock
        ilegal, // `motivo` says why, in Spanish (UTF-8), naming who or what is in the way
    };

    Tipo tipo = Tipo::ilegal;
    Movimiento movimiento;
    std::string motivo;

    bool legal() const { return tipo == Tipo::legal; }
};

} // namespace tavisco::ajuste
