/*
 * Builds the complete search's view of a shift from its subject records. It skips records that
 * take no slot. Group keys are mapped to grid rows by binary search, and teachers get dense
 * positions in the order they first appear. Each subject's availability is turned into slot
 * bitmasks and per-day hour caps. It also records which subjects belong to each row and each
 * teacher, and posicion maps a record index back to a subject position.
 */
#include "engine/complete/Planteo.h"

#include "model/GrillaResultado.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

namespace tavisco::motor {

namespace {

// Returns the longest run of set bits. It strips the trailing zeros, measures the run of ones,
// drops that run and repeats. Example: 0b1101101 has runs of 1, 2 and 2, so the result is 2.
int rachaMasLarga(unsigned horas) {
    int mejor = 0;
    while (horas != 0) {
        horas >>= std::countr_zero(horas);
        const int racha = std::countr_one(horas);
        mejor = std::max(mejor, racha);
        horas >>= racha;
    }
    return mejor;
}

} // namespace

int MateriaPlanteo::capacidadSemana() const {
    int total = 0;
    for (const std::int8_t c : capacidadDia) {
        total += c;
    }
    return total;
}

Planteo::Planteo(std::span<const Asignatura> asignaturas)
    : claves_(listarClaves(asignaturas)), porFila_(claves_.size()),
      cantidadRegistros_(asignaturas.size()) {
    std::unordered_map<std::int32_t, std::int32_t> docentes;
    for (std::size_t i = 0; i < asignaturas.size(); ++i) {
        const Asignatura& a = asignaturas[i];
        // These records leave no trace in materias_, porFila_ or porDocente_, but
        // cantidadRegistros_ still counts them.
        if (a.numero == 0 || a.claveGrupo == 0 || a.horasSemanales < 1) {
            continue;
        }
        MateriaPlanteo m;
        m.indice = static_cast<std::int32_t>(i);
        m.fila = static_cast<std::int32_t>(
            std::lower_bound(claves_.begin(), claves_.end(), a.claveGrupo) - claves_.begin());
        // emplace keeps the existing position for a repeated profesor, so positions follow each
        // teacher's first record.
        const auto [it, nuevo] =
            docentes.emplace(a.profesor, static_cast<std::int32_t>(profesores_.size()));
        if (nuevo) {
            profesores_.push_back(a.profesor);
            porDocente_.emplace_back();
        }
        m.docente = it->second;
        m.profesor = a.profesor;
        m.horas = a.horasSemanales;
        m.maxDiaria = std::clamp(a.maxDiaria, 0, kHoras);
        m.imperativa = a.contiguidad == kImperativa;
        m.deseable = a.contiguidad == kDeseable;
        for (int s = 0; s < kCasillas; ++s) {
            if (a.disponible[s] == kLibre) {
                m.libres |= bitCasilla(s);
            }
        }
        for (int d = 0; d < kDias; ++d) {
            const unsigned horas = horasDelDia(m.libres, d);
            // An "Imperativa" subject must give a day's hours in one block, so only its longest
            // free run counts; any other subject can use every free hour of the day. Example: with
            // the 1st, 2nd and 4th hours free and maxDiaria 3, the cap is 2 for an imperativa
            // subject and 3 otherwise.
            const int mejor = m.imperativa ? rachaMasLarga(horas) : std::popcount(horas);
            m.capacidadDia[static_cast<std::size_t>(d)] =
                static_cast<std::int8_t>(std::min(mejor, m.maxDiaria));
            if (m.capacidadDia[static_cast<std::size_t>(d)] > 0) {
                // Free slots on days whose cap is 0 are left out of usables, because no hour can
                // go there.
                m.usables |= m.libres & mascaraDia(d);
            }
        }
        const auto posicion = static_cast<std::int32_t>(materias_.size());
        porFila_[static_cast<std::size_t>(m.fila)].push_back(posicion);
        porDocente_[static_cast<std::size_t>(m.docente)].push_back(posicion);
        materias_.push_back(m);
    }
}

// materias_ was filled in increasing record order, so a binary search on indice finds the record.
std::int32_t Planteo::posicion(std::int32_t registro) const {
    // The subjects are in file order.
    const auto it =
        std::lower_bound(materias_.begin(), materias_.end(), registro,
                         [](const MateriaPlanteo& m, std::int32_t r) { return m.indice < r; });
    if (it == materias_.end() || it->indice != registro) {
        return -1;
    }
    return static_cast<std::int32_t>(it - materias_.begin());
}

} // namespace tavisco::motor
