/*
 * Holds a timetable as one slot mask per subject, with the busy masks of each row and teacher
 * derived from them and a per-slot count behind each busy bit. desdeGrilla builds one from a grid
 * of subject indices, and grilla writes one back. reubicar moves a subject while anotar keeps
 * masks and counts in step. The per-day figures read only the masks, so a caller can measure a few
 * rows and days. cifras sums them over the week, and valido rebuilds the masks from the subjects
 * and checks the hard rules. The planteo and rules are held by pointer and must outlive every
 * copy.
 */
#include "engine/improve/HorarioTrabajo.h"

#include "model/GrillaResultado.h"
#include "model/MedidorCalidad.h"

#include <bit>
#include <unordered_map>

namespace tavisco::motor {

// Every mask and count starts empty. They are sized by subjects, rows (claves) and teachers
// (porDocente).
HorarioTrabajo::HorarioTrabajo(const Planteo& planteo, const ReglasCalidad& reglas)
    : planteo_(&planteo), reglas_(&reglas), ubicadas_(planteo.materias().size(), 0),
      filas_(planteo.claves().size(), 0), docentes_(planteo.porDocente().size(), 0),
      cuentaFilas_(planteo.claves().size(), std::array<std::uint8_t, kCasillas>{}),
      cuentaDocentes_(planteo.porDocente().size(), std::array<std::uint8_t, kCasillas>{}) {}

std::optional<HorarioTrabajo> HorarioTrabajo::desdeGrilla(const Planteo& planteo,
                                                          const ReglasCalidad& reglas,
                                                          std::span<const std::int32_t> grilla) {
    const std::size_t filas = planteo.claves().size();
    if (grilla.size() != filas * kCasillas) {
        return std::nullopt;
    }
    // Maps the value a grid cell holds to the subject's position; on a duplicate indice, emplace
    // keeps the first.
    std::unordered_map<std::int32_t, std::size_t> porIndice;
    for (std::size_t m = 0; m < planteo.materias().size(); ++m) {
        porIndice.emplace(planteo.materias()[m].indice, m);
    }
    HorarioTrabajo h(planteo, reglas);
    for (std::size_t g = 0; g < filas; ++g) {
        for (int s = 0; s < kCasillas; ++s) {
            const std::int32_t v = grilla[g * kCasillas + static_cast<std::size_t>(s)];
            if (v == kCeldaVacia) {
                continue;
            }
            const auto it = porIndice.find(v);
            // The cell must name a known subject, and that subject must belong to this row g.
            if (it == porIndice.end() ||
                planteo.materias()[it->second].fila != static_cast<std::int32_t>(g)) {
                return std::nullopt;
            }
            const std::size_t m = it->second;
            const auto docente = static_cast<std::size_t>(planteo.materias()[m].docente);
            // The teacher already has a class at this slot, which is a clash.
            if ((h.docentes_[docente] & bitCasilla(s)) != 0) {
                return std::nullopt;
            }
            h.ubicadas_[m] |= bitCasilla(s);
            h.filas_[g] |= bitCasilla(s);
            h.docentes_[docente] |= bitCasilla(s);
            // Counts can be set to 1 because each cell is visited once and teacher clashes were
            // refused above.
            h.cuentaFilas_[g][static_cast<std::size_t>(s)] = 1;
            h.cuentaDocentes_[docente][static_cast<std::size_t>(s)] = 1;
        }
    }
    // What the cell loop cannot see (weekly hours, free slots, daily maximum, Imperativa blocks)
    // is left to valido.
    if (!h.valido()) {
        return std::nullopt;
    }
    return h;
}

std::vector<std::int32_t> HorarioTrabajo::grilla() const {
    // Unplaced cells keep kCeldaVacia, the value desdeGrilla skips, so the two convert back and
    // forth.
    std::vector<std::int32_t> grilla(filas_.size() * kCasillas, kCeldaVacia);
    for (std::size_t m = 0; m < ubicadas_.size(); ++m) {
        const MateriaPlanteo& materia = planteo_->materias()[m];
        for (Casillas resto = ubicadas_[m]; resto != 0; resto &= resto - 1) {
            const int s = std::countr_zero(resto);
            grilla[static_cast<std::size_t>(materia.fila) * kCasillas +
                   static_cast<std::size_t>(s)] = materia.indice;
        }
    }
    return grilla;
}

// The busy bit clears only when the slot's count reaches 0. For example, if A moves into s2 while
// B is still there, the count is 2; when B leaves it drops to 1, and the bit stays set.
void HorarioTrabajo::anotar(std::vector<std::array<std::uint8_t, kCasillas>>& cuentas,
                            std::vector<Casillas>& ocupadas, std::size_t quien, Casillas quitadas,
                            Casillas puestas) {
    auto& cuenta = cuentas[quien];
    for (; quitadas != 0; quitadas &= quitadas - 1) {
        const auto s = static_cast<std::size_t>(std::countr_zero(quitadas));
        if (--cuenta[s] == 0) {
            ocupadas[quien] &= ~bitCasilla(static_cast<int>(s));
        }
    }
    for (; puestas != 0; puestas &= puestas - 1) {
        const auto s = static_cast<std::size_t>(std::countr_zero(puestas));
        ++cuenta[s];
        ocupadas[quien] |= bitCasilla(static_cast<int>(s));
    }
}

void HorarioTrabajo::reubicar(std::size_t materia, Casillas casillas) {
    const MateriaPlanteo& m = planteo_->materias()[materia];
    const Casillas antes = ubicadas_[materia];
    // quitadas and puestas never share a slot, so anotar's two loops cannot touch the same count.
    const Casillas quitadas = antes & ~casillas;
    const Casillas puestas = casillas & ~antes;
    ubicadas_[materia] = casillas;
    anotar(cuentaFilas_, filas_, static_cast<std::size_t>(m.fila), quitadas, puestas);
    anotar(cuentaDocentes_, docentes_, static_cast<std::size_t>(m.docente), quitadas, puestas);
}

int HorarioTrabajo::horasLibres(std::size_t fila, int dia) const {
    // The rules get the row's busy hours on that day.
    return reglas_->horasLibres(fila, dia, horasDelDia(filas_[fila], dia));
}

int HorarioTrabajo::desequilibrio(std::size_t fila, int dia) const {
    return reglas_->desequilibrio(fila, dia, horasDelDia(filas_[fila], dia));
}

int HorarioTrabajo::huecos(std::size_t docente, int dia) const {
    return MedidorCalidad::huecosDia(horasDelDia(docentes_[docente], dia));
}

int HorarioTrabajo::partida(std::size_t materia, int dia) const {
    // Split days count only for subjects marked deseable, as 1 or 0 per day.
    if (!planteo_->materias()[materia].deseable) {
        return 0;
    }
    return MedidorCalidad::partidaDia(horasDelDia(ubicadas_[materia], dia)) ? 1 : 0;
}

// Built from the same per-day methods as BusquedaLocal's medir, so its sums of differences agree
// with these totals.
CifrasCalidad HorarioTrabajo::cifras() const {
    CifrasCalidad c;
    for (int d = 0; d < kDias; ++d) {
        for (std::size_t g = 0; g < filas_.size(); ++g) {
            c.horasLibres += horasLibres(g, d);
            c.desequilibrio += desequilibrio(g, d);
        }
        for (std::size_t t = 0; t < docentes_.size(); ++t) {
            c.huecos += huecos(t, d);
        }
        for (std::size_t m = 0; m < ubicadas_.size(); ++m) {
            c.partidas += partida(m, d);
        }
    }
    return c;
}

bool HorarioTrabajo::valido() const {
    std::vector<Casillas> filas(filas_.size(), 0);
    std::vector<Casillas> docentes(docentes_.size(), 0);
    for (std::size_t m = 0; m < ubicadas_.size(); ++m) {
        const MateriaPlanteo& materia = planteo_->materias()[m];
        const Casillas u = ubicadas_[m];
        // Every subject must use exactly its weekly hours, all within its free slots.
        if ((u & ~materia.libres) != 0 || tamano(u) != materia.horas) {
            return false;
        }
        auto& fila = filas[static_cast<std::size_t>(materia.fila)];
        auto& docente = docentes[static_cast<std::size_t>(materia.docente)];
        // Two subjects of one row, or of one teacher, at the same slot break the rule.
        if ((fila & u) != 0 || (docente & u) != 0) {
            return false;
        }
        fila |= u;
        docente |= u;
        for (int d = 0; d < kDias; ++d) {
            const unsigned horas = horasDelDia(u, d);
            if (std::popcount(horas) > materia.maxDiaria) {
                return false;
            }
            if (materia.imperativa && MedidorCalidad::partidaDia(horas)) {
                return false;
            }
        }
    }
    // The kept busy masks must equal the rebuilt ones; the counts are not compared.
    return filas == filas_ && docentes == docentes_;
}

} // namespace tavisco::motor
