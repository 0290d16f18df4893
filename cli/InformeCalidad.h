#pragma once

#include "engine/run/ResumenMejora.h"
#include "model/CifrasCalidad.h"
#include "model/MedidorCalidad.h"

#include <string>

namespace tavisco::results {
class TurnoConsultado;
}

namespace tavisco::cli {

// The quality figures as the tool prints them (UTF-8 lines for a terminal).
class InformeCalidad {
public:
    // What --help says of each figure.
    static const char* const kDefiniciones;

    // After `generar`: the figures before and after the improvement, each figure proven as low as
    // it can go marked so.
    static std::string mejora(const motor::ResumenMejora& resumen);
    // The figures of a timetable as they are.
    static std::string cifras(const CifrasCalidad& cifras);
    // The whole report of `calidad`: totals, then each group and each teacher with their figures
    // and hours a day, in the viewer's list order.
    static std::string turno(const results::TurnoConsultado& turno, const CalidadHorario& calidad);
};

} // namespace tavisco::cli
