// Amasadora: the look-ahead checks elegir asks before a subject takes a slot. They work on copies
// of the working records and on local slot sets; the working state is never changed.
#include "engine/search/Amasadora.h"
#include "engine/search/OrdenEstable.h"
#include "engine/search/Reparto.h"

#include <bit>
#include <cstdlib>

namespace tavisco::motor {

// Counts the days of the week on which the record still has a slot that is free, not yet claimed
// and inside its group's day mask; for example, such slots on days 0 and 2 only give 2.
int Amasadora::diasLibres(const RegistroTrabajo& r, Casillas reclamadas) const {
    // days(R): the days of the record's group on which it has a free, unclaimed slot.
    if (r.grupo < 0) {
        // A record with no group position has no day mask, so it counts no days.
        return 0;
    }
    const Casillas libres =
        r.libres & ~reclamadas & casillasDias_[static_cast<std::size_t>(r.grupo)];
    int dias = 0;
    // Each day is counted once, however many of its slots remain.
    for (int dia = 0; dia < kDias; ++dia) {
        if ((libres & mascaraDia(dia)) != 0) {
            ++dias;
        }
    }
    return dias;
}

// Checks that `hora` stays within maxDiaria of both the first and the last hour already placed
// that day; with hours 2 and 3 placed and maxDiaria 2, hour 4 passes (distances 2 and 1) and hour
// 5 fails (distance 3 from hour 2).
bool Amasadora::bloqueAdmite(const RegistroTrabajo& a, std::int32_t dia, std::int32_t hora) {
    const unsigned ubicadas = horasDelDia(a.ubicadas, dia);
    // No hour is placed yet that day, so any hour may start the block.
    if (ubicadas == 0) {
        return true;
    }
    const std::int64_t maximo = a.maxDiaria;
    const int primera = std::countr_zero(ubicadas);
    if (std::abs(hora - primera) > maximo) {
        return false;
    }
    // With one placed hour the first and last hours coincide, so the second test would repeat the
    // first.
    if (std::popcount(ubicadas) == 1) {
        return true;
    }
    // The highest set bit of the 32-bit mask is the latest placed hour.
    const int ultima = 31 - std::countl_zero(ubicadas);
    return std::abs(hora - ultima) <= maximo;
}

// Simulates giving the slot to subject i and checks that every remaining candidate of the group
// can still be placed. Each candidate's hours go through simularReparto in list order, and the
// unions of the slots they would use must hold their summed hours. A union that is exactly full is
// claimed, so later candidates cannot count on it.
bool Amasadora::revisarGrupo(std::int32_t i, std::uint64_t clave, std::int32_t dia,
                             std::int32_t hora, std::vector<std::int32_t>& candidatos) {
    const int s = casilla(dia, hora);
    const Casillas b = bitCasilla(s);
    Casillas reclamadas = b;
    // listaA gathers the slots used by all candidates, listaB those used by candidates competing
    // for the slot, and listaC the competitors' remaining group slots; each suma is the hours that
    // must fit in its list.
    Casillas listaA = 0;
    Casillas listaB = 0;
    Casillas listaC = 0;
    std::int64_t sumaA = 0;
    std::int64_t sumaB = 0;
    std::int64_t sumaC = 0;
    const RegistroTrabajo& trabajoI = trabajo_[static_cast<std::size_t>(i)];
    // A subject with imperative contiguity may only take an hour that fits next to its hours
    // already placed that day.
    if (trabajoI.contiguidad == kImperativa && !bloqueAdmite(trabajoI, dia, hora)) {
        return false;
    }
    // Only the copy of i loses the slot and one hour of demand and availability, so trabajo_ stays
    // unchanged.
    RegistroTrabajo copiaI = trabajoI;
    if ((copiaI.libres & b) != 0) {
        copiaI.libres &= ~b;
        --copiaI.horasSemanales;
        --copiaI.horasDisponibles;
    }
    // Drops candidates with no available hours; this edits the caller's vector, which elegir
    // passes as a copy.
    std::erase_if(candidatos, [this](std::int32_t c) {
        return trabajo_[static_cast<std::size_t>(c)].horasDisponibles == 0;
    });
    const std::int32_t grupo = posicionClave(clave);
    // Without a group position the mask is zero, so listaC stays empty and any competitor with
    // hours fails the competitor test.
    const Casillas casillasGrupo =
        grupo >= 0 ? casillasDias_[static_cast<std::size_t>(grupo)] : Casillas{0};
    for (const std::int32_t c : candidatos) {
        RegistroTrabajo r = c == i ? copiaI : trabajo_[static_cast<std::size_t>(c)];
        const std::int64_t horas = r.horasSemanales;
        std::int64_t disponibles = r.horasDisponibles;
        // A competitor loses the slot, so it must still have at least as many free slots as hours
        // and stay feasible.
        if ((r.libres & b) != 0 && horas >= 1) {
            // c competes for the slot.
            r.libres &= ~b;
            --disponibles;
            if (disponibles < horas || !esFactible(r)) {
                return false;
            }
            sumaC += horas;
            listaC |= r.libres & casillasGrupo;
            // This is a pigeonhole test: competitors needing 3 and 2 hours whose remaining group
            // slots join to 4 fail, since 5 > 4.
            if (sumaC > tamano(listaC)) {
                return false;
            }
        }
        if (diasLibres(r, reclamadas) < diasNecesarios(r)) {
            return false;
        }
        // Read from trabajo_, not from the local copy, whose bit has just been cleared.
        const bool compite = (trabajo_[static_cast<std::size_t>(c)].libres & b) != 0;
        sumaA += horas;
        if (compite) {
            sumaB += horas;
        }
        // Only i's simulation is pinned to slot s.
        const Reparto reparto{horas, disponibles, c == i ? s : -1, false};
        if (!simularReparto(r, reparto, reclamadas, listaA, compite ? &listaB : nullptr)) {
            return false;
        }
        if (sumaA > tamano(listaA) || sumaB > tamano(listaB)) {
            return false;
        }
        // An exactly full list means every listed slot is needed, so later candidates see those
        // slots as taken; for example, 4 hours over 4 slots claims those 4.
        if (sumaA != 0 && tamano(listaA) == sumaA) {
            reclamadas |= listaA;
        }
    }
    return true;
}

// Runs the same simulation over the teacher's subjects with the slot taken, tightest first, then
// checks up to three other groups of the teacher.
bool Amasadora::revisarProfesor(std::int32_t i, std::int32_t dia, std::int32_t hora) {
    const int s = casilla(dia, hora);
    const Casillas b = bitCasilla(s);
    Casillas reclamadas = b;
    const RegistroTrabajo& trabajoI = trabajo_[static_cast<std::size_t>(i)];
    const std::int32_t profesor = trabajoI.profesor;
    std::vector<std::int32_t>& materias = listaDocente_;
    // listaDocente_ is a reused buffer that is cleared on each call.
    materias.clear();
    for (const std::int32_t j : porDocente_[static_cast<std::size_t>(trabajoI.docente)]) {
        const RegistroTrabajo& r = trabajo_[static_cast<std::size_t>(j)];
        // Only subjects with hours left and a group key take part.
        if (r.horasSemanales >= 1 && r.claveGrupo != 0) {
            materias.push_back(j);
        }
    }
    // When i is the teacher's only subject, only its own feasibility is checked.
    if (materias.size() == 1 && materias[0] == i) {
        return esFactible(trabajoI);
    }
    // A stable sort keeps equally tight subjects in their stored order, so ties resolve the same
    // way on every run.
    ordenarEstable(materias, [this](std::int32_t a, std::int32_t c) {
        return masEstrecha(trabajo_[static_cast<std::size_t>(a)],
                           trabajo_[static_cast<std::size_t>(c)]);
    });

    // The teacher's own subjects, with the slot taken.
    Casillas listaU = 0;
    Casillas listaV = 0;
    std::int64_t sumaT = 0;
    std::int64_t sumaX = 0;
    for (const std::int32_t j : materias) {
        RegistroTrabajo r = trabajo_[static_cast<std::size_t>(j)];
        std::int64_t horas = r.horasSemanales;
        std::int64_t disponibles = r.horasDisponibles;
        if ((r.libres & b) != 0) {
            r.libres &= ~b;
            --disponibles;
            // For i the slot is its own hour, so it consumes one hour; a subject with none left
            // needs no further check.
            if (j == i) {
                --horas;
                --r.horasSemanales;
                if (horas < 1) {
                    continue;
                }
            }
            if (disponibles < horas || !esFactible(r)) {
                return false;
            }
            sumaT += horas;
            // Unlike in revisarGroupo's group check, this union is not limited to a group mask.
            listaU |= r.libres;
            if (sumaT > tamano(listaU)) {
                return false;
            }
        }
        if (diasLibres(r, reclamadas) < diasNecesarios(r)) {
            return false;
        }
        sumaX += horas;
        const Reparto reparto{horas, disponibles, j == i ? s : -1, false};
        if (!simularReparto(r, reparto, reclamadas, listaV, nullptr)) {
            return false;
        }
        const int tam = tamano(listaV);
        if (tam < sumaX) {
            return false;
        }
        // As in revisarGrupo, a list that is exactly full is claimed for the subjects checked
        // after it.
        if (sumaX != 0 && tam == sumaX) {
            reclamadas |= listaV;
        }
    }

    // Up to three other groups of the teacher, met in tightness order.
    const std::uint64_t claveI = trabajoI.claveGrupo;
    std::uint64_t otros[3] = {0, 0, 0};
    int hallados = 0;
    for (const std::int32_t j : materias) {
        const std::uint64_t clave = trabajo_[static_cast<std::size_t>(j)].claveGrupo;
        if (j == i || clave == claveI) {
            continue;
        }
        // Only a key equal to the one stored just before is skipped, and the list stops at three
        // keys.
        if (hallados == 0 || (hallados < 3 && clave != otros[hallados - 1])) {
            otros[hallados++] = clave;
        }
    }
    for (int n = 0; n < hallados; ++n) {
        // Each of these groups is checked with the teacher busy at slot s.
        if (!revisarOtroGrupo(otros[n], profesor, s)) {
            return false;
        }
    }
    return true;
}

// Checks a group of the teacher other than the slot's own, in tightness order. Its subjects must
// fit while the teacher's subjects there cannot use slot s. Nothing is claimed at the start,
// because the slot does not belong to this group.
bool Amasadora::revisarOtroGrupo(std::uint64_t clave, std::int32_t profesor, int s) {
    const Casillas b = bitCasilla(s);
    Casillas reclamadas = 0;
    Casillas lista = 0;
    std::int64_t suma = 0;
    std::vector<std::int32_t>& materias = listaGrupo_;
    materias.clear();
    const std::int32_t grupo = grupoExtendido(clave);
    // An unknown key leaves the list empty, and the check passes.
    if (grupo >= 0) {
        for (const std::int32_t j : miembros_[static_cast<std::size_t>(grupo)]) {
            if (trabajo_[static_cast<std::size_t>(j)].horasSemanales >= 1) {
                materias.push_back(j);
            }
        }
    }
    ordenarEstable(materias, [this](std::int32_t a, std::int32_t c) {
        return masEstrecha(trabajo_[static_cast<std::size_t>(a)],
                           trabajo_[static_cast<std::size_t>(c)]);
    });
    for (const std::int32_t j : materias) {
        RegistroTrabajo r = trabajo_[static_cast<std::size_t>(j)];
        const std::int64_t horas = r.horasSemanales;
        const std::int64_t disponibles = r.horasDisponibles;
        // The subject is already short of free slots.
        if (horas > disponibles) {
            return false;
        }
        // The teacher's subject in this group loses the slot; the check fails when that was its
        // last free slot or when its hours exceed the slots left.
        if (r.profesor == profesor && (r.libres & b) != 0) {
            r.libres &= ~b;
            if (disponibles == 1 || horas > disponibles - 1) {
                return false;
            }
        }
        if (diasLibres(r, reclamadas) < diasNecesarios(r)) {
            return false;
        }
        suma += horas;
        // No slot is pinned, and the last field is set only here.
        const Reparto reparto{horas, disponibles, -1, true};
        if (!simularReparto(r, reparto, reclamadas, lista, nullptr)) {
            return false;
        }
        const int tam = tamano(lista);
        if (tam < suma) {
            return false;
        }
        if (suma != 0 && tam == suma) {
            reclamadas |= lista;
        }
    }
    return true;
}

} // namespace tavisco::motor
