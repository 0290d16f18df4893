/*
 * Decides, for one picked class in one row of an adjustable timetable, whether it may be dropped
 * on each target slot and which traslados that takes. The constructor validates the pick once,
 * stores each subject of the row with its hours as one bitmask per day, and records the run of
 * consecutive hours around the pick for an Imperativa class with several hours that day. hacia
 * then reuses that state for any number of targets: it builds candidate traslado lists (the whole
 * block first, then the single hour) and hands each to comprobar. comprobar checks pins,
 * availability and teacher clashes with other rows, then through comprobarDias the daily maximum
 * and contiguity on the days touched; each failure becomes a Spanish reason for the user.
 */
#include "editor/results/ajuste/EvaluadorMovimiento.h"

#include "editor/results/ajuste/HorarioAjustable.h"
#include "model/Codificacion.h"
#include "model/GrillaResultado.h"
#include "model/LecturaCasilla.h"
#include "model/NombresClase.h"

#include <algorithm>
#include <bit>

namespace tavisco::ajuste {

namespace {

// Only tipo and motivo are set; the verdict carries no movement.
Veredicto ilegal(std::string motivo) {
    Veredicto v;
    v.tipo = Veredicto::Tipo::ilegal;
    v.motivo = std::move(motivo);
    return v;
}

// dia is used as an index without a check, so it must lie in [0, kDias).
std::string nombreDia(int dia) {
    return aUtf8(kNombresDias[static_cast<std::size_t>(dia)]);
}

// The singular is used only for exactly one; zero reads "0 horas".
std::string horasTexto(int n) {
    return std::to_string(n) + (n == 1 ? " hora" : " horas");
}

} // namespace

EvaluadorMovimiento::EvaluadorMovimiento(const HorarioAjustable& horario, std::size_t fila,
                                         int desde)
    : horario_(horario), fila_(fila), desde_(desde) {
    // Each failure sets motivoGeneral_ and returns early, so hacia rejects every target with that
    // same reason and elegida_ and the block fields keep their -1 defaults.
    if (!horario.ajustable()) {
        motivoGeneral_ = "El horario no se puede ajustar: " + horario.defecto();
        return;
    }
    if (fila >= horario.filas()) {
        motivoGeneral_ = "Ese grupo no tiene clases en el horario.";
        return;
    }
    if (desde < 0 || desde >= kCasillas) {
        motivoGeneral_ = "Esa hora no es de la semana.";
        return;
    }
    elegida_ = horario.clase(fila, desde);
    if (elegida_ == kCeldaVacia) {
        motivoGeneral_ = "No hay ninguna clase en el " + LecturaCasilla::nombreUtf8(desde) + ".";
        return;
    }
    // One pass groups the row's slots by subject: dias_ is searched linearly and holds one entry
    // per distinct subject, in first-seen order. Slot c is day c / kHoras, hour c % kHoras, stored
    // as that hour's bit in the day's word.
    for (int c = 0; c < kCasillas; ++c) {
        const std::int32_t s = horario.clase(fila, c);
        if (s == kCeldaVacia) {
            continue;
        }
        auto it = std::find_if(dias_.begin(), dias_.end(),
                               [s](const auto& par) { return par.first == s; });
        if (it == dias_.end()) {
            dias_.push_back({s, {}});
            it = std::prev(dias_.end());
        }
        it->second[static_cast<std::size_t>(c / kHoras)] |= 1u << (c % kHoras);
    }
    // Example: hours 1, 2 and 3 are set and the pick is at hour 2, so primera walks down to 1 and
    // ultima up to 3, giving the block 1..3. The walk follows only set bits adjacent to the pick.
    const Asignatura& a = horario.asignaturas()[static_cast<std::size_t>(elegida_)];
    const int dia = desde / kHoras;
    const unsigned horas = diasDe(elegida_)[static_cast<std::size_t>(dia)];
    if (a.contiguidad == kImperativa && std::popcount(horas) > 1) {
        int primera = desde % kHoras;
        int ultima = primera;
        while (primera > 0 && (horas & (1u << (primera - 1))) != 0) {
            --primera;
        }
        while (ultima + 1 < kHoras && (horas & (1u << (ultima + 1))) != 0) {
            ++ultima;
        }
        // A pick with no adjacent hours leaves bloqueDesde_ at -1, so hacia tries only the
        // single-hour move.
        if (ultima > primera) {
            bloqueDesde_ = casilla(dia, primera);
            bloqueHasta_ = casilla(dia, ultima);
        }
    }
}

// Linear lookup; a subject with no hours in the row gets every day empty.
std::array<unsigned, kDias> EvaluadorMovimiento::diasDe(std::int32_t asignatura) const {
    for (const auto& [s, dias] : dias_) {
        if (s == asignatura) {
            return dias;
        }
    }
    return {};
}

std::string EvaluadorMovimiento::nombre(std::int32_t asignatura) const {
    return NombresClase::asignatura(horario_.asignaturas()[static_cast<std::size_t>(asignatura)]);
}

Veredicto EvaluadorMovimiento::hacia(int hasta) const {
    if (!motivoGeneral_.empty()) {
        return ilegal(motivoGeneral_);
    }
    if (hasta < 0 || hasta >= kCasillas) {
        return ilegal("Esa hora no es de la semana.");
    }
    // The own slot is answered as origen before the pin test, so it is never reported as blocked.
    if (hasta == desde_) {
        Veredicto v;
        v.tipo = Veredicto::Tipo::origen;
        return v;
    }
    // A pinned picked hour blocks every other target, whether for the block or for the single
    // hour.
    if (horario_.fijaciones().contiene(elegida_, desde_)) {
        return ilegal(nombre(elegida_) + " está fijada el " + LecturaCasilla::nombreUtf8(desde_) +
                      "; suéltela para moverla.");
    }
    const auto legal = [&](std::vector<Traslado> traslados) {
        Veredicto v;
        v.tipo = Veredicto::Tipo::legal;
        v.movimiento = Movimiento(fila_, std::move(traslados));
        return v;
    };

    // An "Imperativa" block moves whole: it is one double (or longer) period to the user.
    std::optional<Falta> faltaBloque;
    // trasladosDelBloque sets faltaBloque itself when the shifted block would leave the day;
    // otherwise comprobar sets it.
    if (bloqueDesde_ >= 0) {
        auto traslados = trasladosDelBloque(hasta, faltaBloque);
        if (traslados) {
            faltaBloque = comprobar(*traslados, hasta);
            if (!faltaBloque) {
                return legal(std::move(*traslados));
            }
        }
    }

    // The picked hour alone, moved to a free slot or swapped with the class there. For a block
    // that cannot move whole this may still be legal (one hour on each of two days).
    std::optional<Falta> faltaSola;
    const std::int32_t alli = horario_.clase(fila_, hasta);
    // The same subject at the target: a swap would change nothing.
    if (alli == elegida_) {
        faltaSola = Falta{"Esa hora ya es de " + nombre(elegida_) + "."};
    } else {
        std::vector<Traslado> traslados{{elegida_, desde_, hasta}};
        if (alli != kCeldaVacia) {
            traslados.push_back({alli, hasta, desde_});
        }
        faltaSola = comprobar(traslados, hasta);
        if (!faltaSola) {
            return legal(std::move(traslados));
        }
    }
    // On this path faltaSola is always set, because every branch above either returns or assigns
    // it; faltaBloque is empty when no block was tried.
    return ilegal(faltaBloque ? faltaBloque->motivo : faltaSola->motivo);
}

std::optional<std::vector<Traslado>>
EvaluadorMovimiento::trasladosDelBloque(int hasta, std::optional<Falta>& falta) const {
    // The shift is the target hour minus the picked hour, applied to every hour of the block on
    // the target's day. Example: block 2..3 on day 0, pick at hour 3, target day 1 hour 4: the
    // shift is 1 and the block goes to hours 3..4 of day 1. primera < 0 or ultima >= kHoras means
    // it would leave the day.
    const int dia = hasta / kHoras;
    const int desplazamiento = hasta % kHoras - desde_ % kHoras;
    const int primera = bloqueDesde_ % kHoras + desplazamiento;
    const int ultima = bloqueHasta_ % kHoras + desplazamiento;
    if (primera < 0 || ultima >= kHoras) {
        falta = Falta{nombre(elegida_) + " tiene contigüidad imperativa y su bloque de " +
                      horasTexto(bloqueHasta_ - bloqueDesde_ + 1) + " del " +
                      nombreDia(bloqueDesde_ / kHoras) + " no cabe el " + nombreDia(dia) +
                      " con esta hora en la " +
                      aUtf8(kNombresHoras[static_cast<std::size_t>(hasta % kHoras)]) + "."};
        return std::nullopt;
    }
    std::vector<int> origen;
    std::vector<int> destino;
    for (int c = bloqueDesde_; c <= bloqueHasta_; ++c) {
        origen.push_back(c);
        destino.push_back(casilla(dia, c % kHoras + desplazamiento));
    }
    std::vector<Traslado> traslados;
    for (std::size_t i = 0; i < origen.size(); ++i) {
        traslados.push_back({elegida_, origen[i], destino[i]});
    }
    // The classes in the block's way take the slots it leaves, in their order.
    std::vector<int> dejadas;
    std::vector<int> tomadas;
    for (const int c : origen) {
        if (std::find(destino.begin(), destino.end(), c) == destino.end()) {
            dejadas.push_back(c);
        }
    }
    for (const int c : destino) {
        if (std::find(origen.begin(), origen.end(), c) == origen.end()) {
            tomadas.push_back(c);
        }
    }
    for (std::size_t i = 0; i < tomadas.size(); ++i) {
        if (const std::int32_t s = horario_.clase(fila_, tomadas[i]); s != kCeldaVacia) {
            traslados.push_back({s, tomadas[i], dejadas[i]});
        }
    }
    return traslados;
}

std::optional<EvaluadorMovimiento::Falta>
EvaluadorMovimiento::comprobar(const std::vector<Traslado>& traslados, int hasta) const {
    const auto& asignaturas = horario_.asignaturas();
    // Tells the dragged class's own arrival apart from displaced classes, so the message names the
    // moved class only when it is not the picked one.
    const auto esLaElegida = [&](const Traslado& t) {
        return t.asignatura == elegida_ && t.hasta == hasta;
    };
    // Pins are tested on the slots classes leave; a displaced class pinned at the target is
    // reported as "en esa hora".
    for (const Traslado& t : traslados) {
        if (horario_.fijaciones().contiene(t.asignatura, t.desde)) {
            return Falta{nombre(t.asignatura) + " está fijada " +
                         (t.desde == hasta ? std::string("en esa hora")
                                           : "el " + LecturaCasilla::nombreUtf8(t.desde)) +
                         "."};
        }
    }
    for (const Traslado& t : traslados) {
        const Asignatura& a = asignaturas[static_cast<std::size_t>(t.asignatura)];
        if (a.disponible[t.hasta] == kLibre) {
            continue;
        }
        if (esLaElegida(t)) {
            return Falta{nombre(t.asignatura) + " no tiene disponible el " +
                         LecturaCasilla::nombreUtf8(t.hasta) + "."};
        }
        return Falta{nombre(t.asignatura) + " no puede pasar al " +
                     LecturaCasilla::nombreUtf8(t.hasta) + ": no tiene disponible esa hora."};
    }
    // A clash in this same row is skipped because the traslados rearrange that row's slots
    // themselves; only other rows' occupancy, which the move leaves unchanged, can conflict.
    for (const Traslado& t : traslados) {
        const Asignatura& a = asignaturas[static_cast<std::size_t>(t.asignatura)];
        const auto profesor = horario_.indiceProfesor(a.profesor);
        if (!profesor) {
            continue;
        }
        const std::int32_t otra = horario_.filaOcupada(*profesor, t.hasta);
        if (otra < 0 || static_cast<std::size_t>(otra) == fila_) {
            continue;
        }
        const std::int32_t suya = horario_.clase(static_cast<std::size_t>(otra), t.hasta);
        const std::string choque =
            NombresClase::profesor(horario_.profesores(), a.profesor) + " ya tiene clase con " +
            NombresClase::grupo(asignaturas[static_cast<std::size_t>(suya)]) + " a esa hora";
        if (esLaElegida(t)) {
            return Falta{choque + "."};
        }
        return Falta{nombre(t.asignatura) + " no puede pasar al " +
                     LecturaCasilla::nombreUtf8(t.hasta) + ": " + choque + "."};
    }
    return comprobarDias(traslados);
}

std::optional<EvaluadorMovimiento::Falta>
EvaluadorMovimiento::comprobarDias(const std::vector<Traslado>& traslados) const {
    // Each subject is listed once, in first-appearance order, so all of a subject's traslados are
    // applied together before its days are judged.
    std::vector<std::int32_t> implicadas;
    for (const Traslado& t : traslados) {
        if (std::find(implicadas.begin(), implicadas.end(), t.asignatura) == implicadas.end()) {
            implicadas.push_back(t.asignatura);
        }
    }
    for (const std::int32_t s : implicadas) {
        std::array<unsigned, kDias> dias = diasDe(s);
        unsigned cambiados = 0;
        // Every departure is cleared before any arrival is set. In a block shifted within its day
        // a slot is both left and taken, and clearing it after the arrivals would drop an hour.
        for (const Traslado& t : traslados) {
            if (t.asignatura == s) {
                dias[static_cast<std::size_t>(t.desde / kHoras)] &= ~(1u << (t.desde % kHoras));
            }
        }
        for (const Traslado& t : traslados) {
            if (t.asignatura == s) {
                dias[static_cast<std::size_t>(t.hasta / kHoras)] |= 1u << (t.hasta % kHoras);
                // cambiados marks the days whose hours changed; the other days held the rules
                // before and still do, so only the marked days are checked.
                cambiados |= 1u << (t.hasta / kHoras) | 1u << (t.desde / kHoras);
            }
        }
        const Asignatura& a = horario_.asignaturas()[static_cast<std::size_t>(s)];
        for (int d = 0; d < kDias; ++d) {
            if ((cambiados & (1u << d)) == 0) {
                continue;
            }
            const unsigned horas = dias[static_cast<std::size_t>(d)];
            if (std::popcount(horas) > a.maxDiaria) {
                return Falta{nombre(s) + " tendría " + horasTexto(std::popcount(horas)) + " el " +
                             nombreDia(d) + " y su máximo diario es " +
                             std::to_string(a.maxDiaria) + "."};
            }
            // Shifting out the trailing zeros moves the run down to bit 0, and it is consecutive
            // exactly when it has the form 2^k - 1, which makes bloque & (bloque + 1) zero. Hours
            // 2 and 3 give 0b1100, then 0b11, and 0b11 & 0b100 = 0. Hours 1 and 3 give 0b1010,
            // then 0b101, and 0b101 & 0b110 = 0b100: a gap.
            const unsigned bloque = horas == 0 ? 0 : horas >> std::countr_zero(horas);
            if (a.contiguidad == kImperativa && (bloque & (bloque + 1)) != 0) {
                return Falta{nombre(s) + " tiene contigüidad imperativa y sus horas del " +
                             nombreDia(d) + " dejarían de ser consecutivas."};
            }
        }
    }
    return std::nullopt;
}

} // namespace tavisco::ajuste
