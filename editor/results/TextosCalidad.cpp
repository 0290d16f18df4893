/*
 * Formats a timetable's quality figures as one-line texts for the viewer: the shift totals, one
 * teacher's entry found by id, and one group's entry found by row. Teacher and group texts share
 * the day list built by dias, which only group texts mark with unused days.
 */
#include "editor/results/TextosCalidad.h"

#include "model/Codificacion.h"

namespace tavisco::results {

namespace {

std::u16string numero(long long n) {
    return desdeUtf8(std::to_string(n));
}

// With a null delGrupo every day's count is shown; otherwise days the group does not use show an
// en dash instead of the number.
std::u16string dias(const std::array<int, kDias>& horas, const std::array<bool, kDias>* delGrupo) {
    std::u16string texto = u"Horas por día: ";
    for (int d = 0; d < kDias; ++d) {
        const auto i = static_cast<std::size_t>(d);
        if (d > 0) {
            texto += u", ";
        }
        texto += std::u16string(kNombresDiasCortos[i]) + u" " +
                 (delGrupo == nullptr || (*delGrupo)[i] ? numero(horas[i]) : u"–");
    }
    return texto;
}

} // namespace

std::u16string TextosCalidad::totales(const CalidadHorario& calidad) {
    const CifrasCalidad& c = calidad.total;
    return u"Turno: horas libres de los grupos " + numero(c.horasLibres) +
           u" · desequilibrio de los días " + numero(c.desequilibrio) +
           u" · huecos de los profesores " + numero(c.huecos) + u" · días partidos «Deseable» " +
           numero(c.partidas);
}

std::u16string TextosCalidad::profesor(const CalidadHorario& calidad, std::int32_t id) {
    // Linear search; the first entry with that id is used.
    for (const CalidadProfesor& p : calidad.profesores) {
        if (p.profesor == id) {
            return u"Huecos: " + numero(p.huecos) + u" · " + dias(p.horasPorDia, nullptr);
        }
    }
    return {};
}

std::u16string TextosCalidad::grupo(const CalidadHorario& calidad, std::size_t fila) {
    // A row past the end gives an empty text instead of an out-of-range read.
    if (fila >= calidad.grupos.size()) {
        return {};
    }
    const CalidadGrupo& g = calidad.grupos[fila];
    return u"Horas libres: " + numero(g.horasLibres) + u" · Desequilibrio: " +
           numero(g.desequilibrio) + u" · " + dias(g.horasPorDia, &g.diasDelGrupo);
}

} // namespace tavisco::results
