/*
 * Finds reasons, by counting alone, why no timetable exists. First each subject is checked against
 * its own free slots and daily caps. Subjects that fail that check are marked excluded. The
 * remaining subjects of each group row, and then of each teacher, go through a maximum-flow check.
 * Findings come out in that order: single subjects, then groups by row, then teachers by position.
 */
#include "engine/complete/RecuentosSimples.h"

#include "engine/complete/FlujoMaximo.h"

namespace tavisco::motor {

namespace {

// The flow check of one set of subjects that may not share a slot.
void revisarConjunto(const Planteo& planteo, const std::vector<std::int32_t>& todas,
                     const std::vector<bool>& excluidas, Hallazgo::Tipo tipo, std::int32_t conjunto,
                     std::vector<Hallazgo>& hallazgos) {
    // Collects the set's remaining subjects, their total hours and the union of their free slots,
    // which porCasillas uses later.
    std::vector<std::int32_t> materias;
    std::int64_t horas = 0;
    Casillas usables = 0;
    for (const std::int32_t m : todas) {
        if (!excluidas[static_cast<std::size_t>(m)]) {
            materias.push_back(m);
            horas += planteo.materias()[static_cast<std::size_t>(m)].horas;
            usables |= planteo.materias()[static_cast<std::size_t>(m)].libres;
        }
    }
    if (materias.empty()) {
        return;
    }
    // Nodes: source, subjects, subject-days, slots, sink.
    const int n = static_cast<int>(materias.size());
    const int fuente = 0;
    const int primeraMateria = 1;
    const int primerDia = primeraMateria + n;
    const int primeraCasilla = primerDia + n * kDias;
    const int sumidero = primeraCasilla + kCasillas;
    FlujoMaximo flujo(sumidero + 1);
    for (int k = 0; k < n; ++k) {
        const MateriaPlanteo& m =
            planteo.materias()[static_cast<std::size_t>(materias[static_cast<std::size_t>(k)])];
        // Capacities: a subject's weekly hours from the source, its daily cap to each of its day
        // nodes, and 1 to each free slot of that day. The capacity of 1 from each slot to the sink
        // keeps two subjects of the set from sharing a slot.
        flujo.arista(fuente, primeraMateria + k, m.horas);
        for (int d = 0; d < kDias; ++d) {
            const int nodoDia = primerDia + k * kDias + d;
            flujo.arista(primeraMateria + k, nodoDia, m.capacidadDia[static_cast<std::size_t>(d)]);
            for (int h = 0; h < kHoras; ++h) {
                if (m.libres & bitCasilla(casilla(d, h))) {
                    flujo.arista(nodoDia, primeraCasilla + casilla(d, h), 1);
                }
            }
        }
    }
    for (int s = 0; s < kCasillas; ++s) {
        flujo.arista(primeraCasilla + s, sumidero, 1);
    }
    // When the flow carries every hour, the set can be placed as far as counting shows, and
    // nothing is reported.
    const std::int64_t total = flujo.calcular(fuente, sumidero);
    if (total >= horas) {
        return;
    }
    Hallazgo h;
    h.tipo = tipo;
    h.conjunto = conjunto;
    for (int k = 0; k < n; ++k) {
        // After the maximum flow, the subject nodes still reachable from the source form the
        // source side of a minimum cut. Those subjects are the ones that cannot all get their
        // hours.
        if (flujo.ladoFuente(primeraMateria + k)) {
            h.materias.push_back(materias[static_cast<std::size_t>(k)]);
            h.horas +=
                planteo.materias()[static_cast<std::size_t>(materias[static_cast<std::size_t>(k)])]
                    .horas;
        }
    }
    // The cut's subjects get all of the shortfall.
    h.capacidad = h.horas - (horas - total);
    h.todas = h.materias.size() == materias.size();
    // porCasillas is set only when every subject is in the cut and the union of their slots is
    // both fewer than the hours and exactly what flowed. In that case the slots alone bind, not
    // the daily caps.
    h.porCasillas = h.todas && tamano(usables) < horas && tamano(usables) == total;
    hallazgos.push_back(std::move(h));
}

} // namespace

std::vector<Hallazgo> hallarRecuentos(const Planteo& planteo) {
    std::vector<Hallazgo> hallazgos;
    const auto& materias = planteo.materias();
    std::vector<bool> excluidas(materias.size(), false);
    for (std::size_t k = 0; k < materias.size(); ++k) {
        const MateriaPlanteo& m = materias[k];
        const int libres = tamano(m.libres);
        Hallazgo h;
        h.materias = {static_cast<std::int32_t>(k)};
        h.horas = m.horas;
        // Too few free slots is reported first; the daily-cap check runs only when the slots would
        // suffice.
        if (libres < m.horas) {
            h.tipo = Hallazgo::Tipo::masHorasQueCasillas;
            h.capacidad = libres;
        } else if (m.capacidadSemana() < m.horas) {
            h.tipo = Hallazgo::Tipo::capacidadDiaria;
            h.capacidad = m.capacidadSemana();
        } else {
            continue;
        }
        // An excluded subject already has its own finding, so it is left out of the group and
        // teacher checks.
        excluidas[k] = true;
        hallazgos.push_back(std::move(h));
    }
    for (std::size_t g = 0; g < planteo.porFila().size(); ++g) {
        revisarConjunto(planteo, planteo.porFila()[g], excluidas, Hallazgo::Tipo::grupo,
                        static_cast<std::int32_t>(g), hallazgos);
    }
    for (std::size_t t = 0; t < planteo.porDocente().size(); ++t) {
        revisarConjunto(planteo, planteo.porDocente()[t], excluidas, Hallazgo::Tipo::docente,
                        static_cast<std::int32_t>(t), hallazgos);
    }
    return hallazgos;
}

} // namespace tavisco::motor
