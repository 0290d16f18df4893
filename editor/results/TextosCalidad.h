#pragma once

#include "model/MedidorCalidad.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tavisco::results {

// The quality figures as the viewer shows them (model/CifrasCalidad.h defines them): the shift's
// totals, and one teacher's or one group's figures with its hours of each day. Qt-free.
class TextosCalidad {
public:
    // "Turno: horas libres de los grupos 3 · desequilibrio de los días 0 · huecos de los
    // profesores 45 · días partidos «Deseable» 1".
    static std::u16string totales(const CalidadHorario& calidad);
    // "Huecos: 2 · Horas por día: Lun 4, Mar 3, Mié 0, Jue 2, Vie 4, Sáb 0"; empty when the teacher
    // has no figures in this timetable.
    static std::u16string profesor(const CalidadHorario& calidad, std::int32_t id);
    // "Horas libres: 0 · Desequilibrio: 0 · Horas por día: Lun 5, Mar 5, ..." (a day that is not
    // one of the group's shows "–"); empty past the rows.
    static std::u16string grupo(const CalidadHorario& calidad, std::size_t fila);
};

} // namespace tavisco::results
