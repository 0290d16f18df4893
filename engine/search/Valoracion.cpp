// Amasadora: rating the candidates of a slot (valorar) and choosing the one that takes it
// (elegir).
#include "engine/search/Amasadora.h"
#include "model/GrillaResultado.h"

#include <algorithm>

namespace tavisco::motor {

// Rates candidate i for slot s and stores the rating in trabajo_[i].peso. It returns 1 when the
// candidate is rated and -1 when the candidate or the list cannot work. A peso of 100 marks a
// forced subject, 1 to 99 an optional one, and 0 one that elegir skips.
std::int32_t Amasadora::valorar(std::int32_t i, std::int32_t dia, std::int32_t hora,
                                std::uint64_t clave, std::span<const std::int32_t> candidatos) {
    // A stopped search rates nothing.
    if (detenido()) {
        return -1;
    }
    const int s = casilla(dia, hora);
    const Casillas b = bitCasilla(s);
    RegistroTrabajo& r = trabajo_[static_cast<std::size_t>(i)];
    // The weight is reset first, so an early return leaves the subject at 0.
    r.peso = 0;
    // Forced when the subject cannot spare the slot: as many free slots as hours, or without
    // this slot its free slots no longer hold its hours.
    bool forzada = r.horasDisponibles == r.horasSemanales ||
                   !esFactible(r.libres & ~b, r.horasSemanales, r.maxDiaria, r.contiguidad);
    if (!forzada) {
        const std::int32_t profesor = r.profesor;
        std::int64_t demanda = 0;
        Casillas libresDocente = 0;
        // Sums the hours and free slots of the candidates that share i's teacher, including i when
        // it is in the list.
        for (const std::int32_t c : candidatos) {
            const RegistroTrabajo& rc = trabajo_[static_cast<std::size_t>(c)];
            if (rc.profesor == profesor) {
                demanda += rc.horasSemanales;
                libresDocente |= rc.libres;
            }
        }
        const std::int64_t tamLibres = tamano(libresDocente);
        // The teacher's hours no longer fit in the teacher's free slots.
        if (demanda > tamLibres) {
            return -1;
        }
        // Adjacency with the teacher's hours in an earlier group, and with the subject's own.
        bool docenteContiguo = false;
        // Scans the rows before the slot's group, stopping at the row whose key is clave, for the
        // teacher in the neighbouring hours. The scan runs only when hora is not 0, so hour 0
        // never counts as teacher-adjacent.
        if (hora != 0) {
            for (std::int32_t q = 0;
                 q < cantGrupos_ && claves_[static_cast<std::size_t>(q)] != clave; ++q) {
                const std::int32_t antes = grilla_[static_cast<std::size_t>(q) * kCasillas +
                                                   static_cast<std::size_t>(s - 1)];
                if (antes != kCeldaVacia &&
                    trabajo_[static_cast<std::size_t>(antes)].profesor == profesor) {
                    docenteContiguo = true;
                    break;
                }
                if (hora < kHoras - 1) {
                    const std::int32_t despues = grilla_[static_cast<std::size_t>(q) * kCasillas +
                                                         static_cast<std::size_t>(s + 1)];
                    if (despues != kCeldaVacia &&
                        trabajo_[static_cast<std::size_t>(despues)].profesor == profesor) {
                        docenteContiguo = true;
                        break;
                    }
                }
            }
        }
        bool propiaContigua = false;
        // This is the slot's row: the subject's own group when the key matches, otherwise looked
        // up by key.
        const std::int32_t g = r.claveGrupo == clave ? r.grupo : posicionClave(clave);
        if (g >= 0 && g < cantGrupos_) {
            const std::size_t fila = static_cast<std::size_t>(g) * kCasillas;
            if (hora != 0) {
                propiaContigua = grilla_[fila + static_cast<std::size_t>(s - 1)] == i;
            }
            if (hora < kHoras - 1 && !propiaContigua) {
                propiaContigua = grilla_[fila + static_cast<std::size_t>(s + 1)] == i;
            }
        }
        // d is the demand; n is the supply, the subject's available slots plus the teacher's free
        // slots.
        const std::int64_t d = demanda + r.horasSemanales;
        const std::int64_t a = r.horasDisponibles;
        const std::int64_t n = a + tamLibres;
        // With no supply, the subject is rated 1 but keeps peso 0, so elegir passes it over.
        if (n <= 0 || libresDocente == 0) {
            return 1;
        }
        Casillas vecinas = 0;
        if (hora > 0) {
            vecinas |= bitCasilla(s - 1);
        }
        if (hora < kHoras - 1) {
            vecinas |= bitCasilla(s + 1);
        }
        // The slot is isolated when neither neighbour is free or already placed for this subject.
        const bool aislada = ((r.libres | r.ubicadas) & vecinas) == 0;
        // A block subject with even hours at an isolated slot gets half its share: 4 hours with 10
        // available slots gives 4*100/20 = 20.
        if (r.contiguidad == kImperativa && r.maxDiaria % 2 == 0 && r.horasSemanales % 2 == 0 &&
            r.horasSemanales < a && a > 0 && aislada) {
            r.peso = static_cast<std::int32_t>(std::int64_t{r.horasSemanales} * 100 / (2 * a));
            return 1;
        }
        std::int64_t peso;
        if ((!propiaContigua && !docenteContiguo) || r.contiguidad == kIndiferente) {
            // This is the plain ratio, capped at 99 so that only forced subjects reach 100: d 6
            // and n 20 give 30.
            peso = std::min<std::int64_t>(d * 100 / n, 99);
        } else {
            const std::int64_t nivel = nivel_;
            // Adjacency raises the ratio by nivel_: with nivel 2, d 6 and n 20, the divisor is 26
            // and peso is 1200/26 + 6 = 52.
            const std::int64_t divisor = (nivel - 1) * d + n;
            peso = std::min<std::int64_t>((divisor > 0 ? nivel * d * 100 / divisor : 0) + d, 99);
            if (docenteContiguo) {
                // Teacher adjacency keeps three quarters of that value, but never less than the
                // plain ratio plus d: max(39, 36) = 39.
                peso = std::min<std::int64_t>(std::max<std::int64_t>(peso * 3 / 4, d * 100 / n + d),
                                              99);
            }
        }
        r.peso = static_cast<std::int32_t>(peso);
        return 1;
    }
    // The subject is forced yet infeasible even with the slot, so no placement can work.
    if (!esFactible(r)) {
        return -1;
    }
    r.peso = 100;
    // Every other candidate free at this slot loses it in the working state and is set to peso 0.
    // If one is left with fewer available slots than hours, the rating ends with -1.
    for (const std::int32_t c : candidatos) {
        RegistroTrabajo& rc = trabajo_[static_cast<std::size_t>(c)];
        if (c != i && (rc.libres & b) != 0) {
            despejar(rc, s);
            if (rc.horasDisponibles < rc.horasSemanales) {
                return -1;
            }
            rc.peso = 0;
        }
    }
    return 1;
}

// Picks the candidate that takes slot (dia, hora) in the row of the first candidate's group and
// writes it into grilla_. A forced candidate (peso 100) is taken at once if its look-ahead passes;
// otherwise the highest-rated candidate that passes wins. Returns the chosen index, -1 when no
// candidate fits, or -2 when the row is out of range or a forced candidate fails.
std::int32_t Amasadora::elegir(std::int32_t dia, std::int32_t hora,
                               std::span<const std::int32_t> candidatos) {
    if (candidatos.empty()) {
        return -1;
    }
    const int s = casilla(dia, hora);
    const Casillas b = bitCasilla(s);
    const RegistroTrabajo& primera = trabajo_[static_cast<std::size_t>(candidatos[0])];
    const std::uint64_t clave = primera.claveGrupo;
    const std::int32_t g = primera.grupo;
    if (g < 0 || g >= cantGrupos_) {
        // A list of subjects outside every grid row cannot take a cell.
        return -2;
    }
    const std::size_t celda = static_cast<std::size_t>(g) * kCasillas + static_cast<std::size_t>(s);
    // With a single candidate there is no competitor, so the group check is skipped.
    const bool varios = candidatos.size() > 1;
    std::int32_t mejorPeso = -1;
    std::int32_t elegida = -1;
    for (const std::int32_t c : candidatos) {
        const RegistroTrabajo& rc = trabajo_[static_cast<std::size_t>(c)];
        if ((rc.libres & b) == 0) {
            continue;
        }
        const std::int32_t peso = rc.peso;
        // A peso of 0 means the subject was not rated, was cleared by a forced candidate, or had
        // no supply.
        if (peso == 0) {
            continue;
        }
        if (peso == 100) {
            // A fresh copy is made each time, because revisarGrupo removes entries from it.
            if (varios) {
                copiaCandidatos_.assign(candidatos.begin(), candidatos.end());
                if (!revisarGrupo(c, clave, dia, hora, copiaCandidatos_)) {
                    // A forced subject that fails its look-ahead fails the whole slot, and no
                    // other candidate is tried.
                    return -2;
                }
            }
            if (!revisarProfesor(c, dia, hora)) {
                return -2;
            }
            grilla_[celda] = c;
            return c;
        }
        // Because of >=, a later candidate of equal weight replaces an earlier one once it passes
        // its checks.
        if (peso >= mejorPeso) {
            if (varios) {
                copiaCandidatos_.assign(candidatos.begin(), candidatos.end());
                if (!revisarGrupo(c, clave, dia, hora, copiaCandidatos_)) {
                    continue;
                }
            }
            if (revisarProfesor(c, dia, hora)) {
                mejorPeso = peso;
                elegida = c;
            }
        }
    }
    // No candidate passed, so the cell stays untouched.
    if (mejorPeso < 1) {
        return -1;
    }
    grilla_[celda] = elegida;
    return elegida;
}

} // namespace tavisco::motor
