/*
 * Computes once per shift, for every group row, the slots its subjects may use, its weekly hours,
 * its days and its balanced band, and from these each day's idle hours and imbalance given that
 * day's busy hours.
 */
#include "engine/improve/ReglasCalidad.h"

#include "model/MedidorCalidad.h"

#include <bit>

namespace tavisco::motor {

// A row's days are those where some subject is available; piso and techo come from its weekly
// hours spread over that many days.
ReglasCalidad::ReglasCalidad(const Planteo& planteo) : filas_(planteo.claves().size()) {
    for (const MateriaPlanteo& m : planteo.materias()) {
        Fila& f = filas_[static_cast<std::size_t>(m.fila)];
        f.posibles |= m.libres;
        f.horas += m.horas;
    }
    for (Fila& f : filas_) {
        int dias = 0;
        for (int d = 0; d < kDias; ++d) {
            if (horasDelDia(f.posibles, d) != 0) {
                f.dias |= 1U << d;
                ++dias;
            }
        }
        f.piso = MedidorCalidad::piso(f.horas, dias);
        f.techo = MedidorCalidad::techo(f.horas, dias);
    }
}

int ReglasCalidad::horasLibres(std::size_t fila, int dia, unsigned ocupadas) const {
    return MedidorCalidad::horasLibresDia(ocupadas, horasDelDia(filas_[fila].posibles, dia));
}

int ReglasCalidad::desequilibrio(std::size_t fila, int dia, unsigned ocupadas) const {
    const Fila& f = filas_[fila];
    // A day that is not one of the row's days counts no imbalance.
    if (((f.dias >> dia) & 1U) == 0) {
        return 0;
    }
    return MedidorCalidad::desequilibrioDia(MedidorCalidad::horasEn(ocupadas), f.piso, f.techo);
}

} // namespace tavisco::motor
