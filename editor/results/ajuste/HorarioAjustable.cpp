/*
 * Holds a shift's timetable grid, one row of kCasillas slots per group key, and keeps it
 * consistent with the subject records through changes made by hand. The constructor runs revisar
 * on the grid; only when revisar finds no fault does indexar build the teacher occupancy that
 * EvaluadorMovimiento reads to spot clashes in other rows. Moves are judged by an
 * EvaluadorMovimiento built over this object and applied through aplicar, which updates occupancy
 * first and the grid last so the two stay in step. cambiosHacia checks a whole replacement grid
 * the same way and turns it into per-row traslados that aplicar can take.
 */
#include "editor/results/ajuste/HorarioAjustable.h"

#include "editor/results/ajuste/EvaluadorMovimiento.h"
#include "model/Codificacion.h"
#include "model/GrillaResultado.h"
#include "model/LecturaCasilla.h"
#include "model/NombresClase.h"

#include <algorithm>
#include <bit>

namespace tavisco::ajuste {

namespace {

std::string horasTexto(int n) {
    return std::to_string(n) + (n == 1 ? " hora" : " horas");
}

} // namespace

HorarioAjustable::HorarioAjustable(std::vector<Profesor> profesores,
                                   std::vector<Asignatura> asignaturas,
                                   std::vector<std::int32_t> grilla, FijacionesTurno fijaciones)
    : profesores_(std::move(profesores)), asignaturas_(std::move(asignaturas)),
      claves_(listarClaves(asignaturas_)), grilla_(std::move(grilla)),
      fijaciones_(std::move(fijaciones)) {
    // A faulty grid leaves indiceProfesor_ and ocupacion_ empty; aplicar and cambiosHacia return
    // at ajustable(), and EvaluadorMovimiento stops there before reading occupancy.
    defecto_ = revisar(grilla_);
    if (defecto_.empty()) {
        indexar();
    }
}

std::string HorarioAjustable::revisar(const std::vector<std::int32_t>& grilla) const {
    const std::size_t filas = claves_.size();
    // Wrong row count; enHorario rounds down when the grid size is not a multiple of kCasillas.
    if (grilla.size() != filas * kCasillas) {
        const std::size_t enHorario = grilla.size() / kCasillas;
        return "el horario guardado es de " + std::to_string(enHorario) +
               (enHorario == 1 ? " grupo" : " grupos") + " y el turno tiene " +
               std::to_string(filas) + ".";
    }
    // horas counts each subject's hours over the week, and horasDia keeps one hour bitmask per
    // (subject, day), laid out subject-major.
    std::vector<int> horas(asignaturas_.size(), 0);
    std::vector<unsigned> horasDia(asignaturas_.size() * kDias, 0);
    for (int c = 0; c < kCasillas; ++c) {
        // Rebuilt for each slot: a teacher id already present at the same slot means two rows book
        // that teacher at once.
        std::unordered_map<std::int32_t, std::size_t> filaDelProfesor;
        for (std::size_t g = 0; g < filas; ++g) {
            const std::int32_t s = grilla[g * kCasillas + static_cast<std::size_t>(c)];
            if (s == kCeldaVacia) {
                continue;
            }
            const std::string donde = " el " + LecturaCasilla::nombreUtf8(c);
            if (s < 0 || static_cast<std::size_t>(s) >= asignaturas_.size()) {
                return "una fila del horario nombra" + donde + " una asignatura que no existe.";
            }
            const Asignatura& a = asignaturas_[static_cast<std::size_t>(s)];
            // Also catches a subject placed in another group's row, since its claveGrupo must
            // equal the row's key.
            if (a.numero == 0 || a.claveGrupo != claves_[g]) {
                return "una fila del horario tiene" + donde +
                       " una clase que no es de su grupo o que ya no existe.";
            }
            if (a.disponible[c] != kLibre) {
                return NombresClase::clase(a, profesores_) + " está" + donde +
                       ", que ya no tiene disponible.";
            }
            if (!filaDelProfesor.emplace(a.profesor, g).second) {
                return NombresClase::profesor(profesores_, a.profesor) + " tiene dos clases" +
                       donde + ".";
            }
            ++horas[static_cast<std::size_t>(s)];
            horasDia[static_cast<std::size_t>(s) * kDias + static_cast<std::size_t>(c / kHoras)] |=
                1u << (c % kHoras);
        }
    }
    // Subjects with numero or claveGrupo zero are skipped; a negative horasSemanales counts as
    // zero, so such a subject must have no hours at all.
    for (std::size_t i = 0; i < asignaturas_.size(); ++i) {
        const Asignatura& a = asignaturas_[i];
        if (a.numero == 0 || a.claveGrupo == 0) {
            continue;
        }
        const int semanales = std::max(a.horasSemanales, 0);
        if (horas[i] != semanales) {
            return NombresClase::clase(a, profesores_) + " tiene " + horasTexto(horas[i]) +
                   " en el horario y " + std::to_string(semanales) + " semanales.";
        }
        for (int d = 0; d < kDias; ++d) {
            const unsigned dia = horasDia[i * kDias + static_cast<std::size_t>(d)];
            const std::string nombreDia = aUtf8(kNombresDias[static_cast<std::size_t>(d)]);
            if (std::popcount(dia) > a.maxDiaria) {
                return NombresClase::clase(a, profesores_) + " tiene " +
                       horasTexto(std::popcount(dia)) + " el " + nombreDia +
                       " y su máximo diario es " + std::to_string(a.maxDiaria) + ".";
            }
            // The same consecutive-run test as in EvaluadorMovimiento::comprobarDias: shift out
            // trailing zeros and require the form 2^k - 1.
            const unsigned bloque = dia == 0 ? 0 : dia >> std::countr_zero(dia);
            if (a.contiguidad == kImperativa && (bloque & (bloque + 1)) != 0) {
                return NombresClase::clase(a, profesores_) + " tiene horas sueltas el " +
                       nombreDia + " y su contigüidad es imperativa.";
            }
        }
    }
    return {};
}

void HorarioAjustable::indexar() {
    // Indices are given in order of first appearance. emplace leaves an existing id untouched and
    // size() grows only on insertion, so the indices run 0..n-1 without gaps. Teachers 7, 3, 7, 9
    // get 7 -> 0, 3 -> 1, 9 -> 2.
    indiceProfesor_.clear();
    for (const Asignatura& a : asignaturas_) {
        if (a.numero != 0 && a.claveGrupo != 0) {
            indiceProfesor_.emplace(a.profesor, indiceProfesor_.size());
        }
    }
    // ocupacion_ is teacher-major: entry p * kCasillas + c holds the row of teacher p at slot c,
    // or -1. revisar rejected double bookings, so each entry is written at most once.
    ocupacion_.assign(indiceProfesor_.size() * kCasillas, -1);
    for (std::size_t g = 0; g < claves_.size(); ++g) {
        for (int c = 0; c < kCasillas; ++c) {
            const std::int32_t s = grilla_[g * kCasillas + static_cast<std::size_t>(c)];
            if (s != kCeldaVacia) {
                // at() throws for an unindexed teacher; this loop runs only after revisar found no
                // fault in the grid.
                const std::size_t p =
                    indiceProfesor_.at(asignaturas_[static_cast<std::size_t>(s)].profesor);
                ocupacion_[p * kCasillas + static_cast<std::size_t>(c)] =
                    static_cast<std::int32_t>(g);
            }
        }
    }
}

std::optional<std::size_t> HorarioAjustable::indiceProfesor(std::int32_t id) const {
    const auto it = indiceProfesor_.find(id);
    return it == indiceProfesor_.end() ? std::nullopt : std::optional(it->second);
}

// Returns -1 for a row or slot out of range and for a grid of the wrong size, so it also serves a
// timetable that is not adjustable.
std::int32_t HorarioAjustable::clase(std::size_t fila, int casilla) const {
    if (fila >= claves_.size() || casilla < 0 || casilla >= kCasillas ||
        grilla_.size() != claves_.size() * kCasillas) {
        return kCeldaVacia;
    }
    return grilla_[fila * kCasillas + static_cast<std::size_t>(casilla)];
}

// The binary search relies on claves_ being in ascending order; a subject whose group has no row
// yields nothing.
std::optional<std::size_t> HorarioAjustable::filaDeAsignatura(std::int32_t asignatura) const {
    if (asignatura < 0 || static_cast<std::size_t>(asignatura) >= asignaturas_.size()) {
        return std::nullopt;
    }
    const std::uint64_t clave = asignaturas_[static_cast<std::size_t>(asignatura)].claveGrupo;
    const auto it = std::lower_bound(claves_.begin(), claves_.end(), clave);
    if (it == claves_.end() || *it != clave) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(it - claves_.begin());
}

// Scans the rows with clase rather than ocupacion_, so it also answers on a timetable that is not
// adjustable; the first matching row wins.
std::optional<std::size_t> HorarioAjustable::filaDeProfesor(std::int32_t id, int casilla) const {
    for (std::size_t g = 0; g < claves_.size(); ++g) {
        const std::int32_t s = clase(g, casilla);
        if (s >= 0 && static_cast<std::size_t>(s) < asignaturas_.size() &&
            asignaturas_[static_cast<std::size_t>(s)].profesor == id) {
            return g;
        }
    }
    return std::nullopt;
}

Veredicto HorarioAjustable::evaluar(std::size_t fila, int desde, int hasta) const {
    return EvaluadorMovimiento(*this, fila, desde).hacia(hasta);
}

std::array<Veredicto, kCasillas> HorarioAjustable::horasLegales(std::size_t fila, int desde) const {
    // One evaluator serves all kCasillas targets, so its constructor's row scan and block
    // detection run only once.
    const EvaluadorMovimiento evaluador(*this, fila, desde);
    std::array<Veredicto, kCasillas> veredictos;
    for (int c = 0; c < kCasillas; ++c) {
        veredictos[static_cast<std::size_t>(c)] = evaluador.hacia(c);
    }
    return veredictos;
}

void HorarioAjustable::aplicar(const Movimiento& movimiento) {
    aplicar(std::span(&movimiento, 1));
}

void HorarioAjustable::aplicar(std::span<const Movimiento> movimientos) {
    if (!ajustable()) {
        return;
    }
    // A teacher with no dense index leaves occupancy untouched.
    const auto ocupar = [&](const Traslado& t, int celda, std::int32_t valor) {
        const auto p =
            indiceProfesor(asignaturas_[static_cast<std::size_t>(t.asignatura)].profesor);
        if (p) {
            ocupacion_[*p * kCasillas + static_cast<std::size_t>(celda)] = valor;
        }
    };
    // Every slot left first, then every slot taken: a teacher may leave a slot in one row and
    // take it in another within the same change.
    for (const Movimiento& m : movimientos) {
        if (m.fila() < claves_.size()) {
            for (const Traslado& t : m.traslados()) {
                ocupar(t, t.desde, -1);
            }
        }
    }
    for (const Movimiento& m : movimientos) {
        if (m.fila() < claves_.size()) {
            for (const Traslado& t : m.traslados()) {
                ocupar(t, t.hasta, static_cast<std::int32_t>(m.fila()));
            }
        }
    }
    // The grid changes last, after both occupancy passes; rows outside the grid are skipped in all
    // three passes.
    for (const Movimiento& m : movimientos) {
        if (m.fila() < claves_.size()) {
            m.aplicarA(grilla_);
        }
    }
}

std::optional<std::vector<Movimiento>>
HorarioAjustable::cambiosHacia(const std::vector<std::int32_t>& nueva, std::string& motivo) const {
    if (!ajustable()) {
        motivo = defecto_;
        return std::nullopt;
    }
    motivo = revisar(nueva);
    if (!motivo.empty()) {
        return std::nullopt;
    }
    // Only a pin whose class currently stands in its pinned slot binds; a pin whose class is
    // elsewhere does not block the change.
    for (const FijacionClase& f : fijaciones_.clases()) {
        const auto fila = filaDeAsignatura(f.asignatura);
        if (fila && clase(*fila, f.casilla) == f.asignatura &&
            nueva[*fila * kCasillas + static_cast<std::size_t>(f.casilla)] != f.asignatura) {
            motivo =
                NombresClase::asignatura(asignaturas_[static_cast<std::size_t>(f.asignatura)]) +
                " está fijada el " + LecturaCasilla::nombreUtf8(f.casilla) + ".";
            return std::nullopt;
        }
    }
    std::vector<Movimiento> cambios;
    // materias lists each subject of the current row in order of its first slot.
    for (std::size_t g = 0; g < claves_.size(); ++g) {
        std::vector<std::int32_t> materias;
        for (int c = 0; c < kCasillas; ++c) {
            const std::int32_t s = clase(g, c);
            if (s != kCeldaVacia &&
                std::find(materias.begin(), materias.end(), s) == materias.end()) {
                materias.push_back(s);
            }
        }
        std::vector<Traslado> traslados;
        for (const std::int32_t s : materias) {
            std::vector<int> dejadas;
            std::vector<int> tomadas;
            // Slots are scanned in ascending order, so the slots left and taken pair by rank. A
            // subject that leaves 3 and 7 and takes 5 and 9 gives traslados 3->5 and 7->9.
            for (int c = 0; c < kCasillas; ++c) {
                const bool antes = clase(g, c) == s;
                const bool despues = nueva[g * kCasillas + static_cast<std::size_t>(c)] == s;
                if (antes && !despues) {
                    dejadas.push_back(c);
                } else if (despues && !antes) {
                    tomadas.push_back(c);
                }
            }
            // Both timetables give each subject its weekly hours, so the counts agree.
            for (std::size_t i = 0; i < std::min(dejadas.size(), tomadas.size()); ++i) {
                traslados.push_back({s, dejadas[i], tomadas[i]});
            }
        }
        // A row with no traslados adds no Movimiento.
        if (!traslados.empty()) {
            cambios.emplace_back(g, std::move(traslados));
        }
    }
    return cambios;
}

Veredicto HorarioAjustable::mover(std::size_t fila, int desde, int hasta) {
    // The movement is applied only when the verdict reports legal; otherwise the timetable stays
    // as it was.
    Veredicto veredicto = evaluar(fila, desde, hasta);
    if (veredicto.legal()) {
        aplicar(veredicto.movimiento);
    }
    return veredicto;
}

bool HorarioAjustable::fijada(std::size_t fila, int casilla) const {
    // An empty slot is never reported as pinned.
    const std::int32_t s = clase(fila, casilla);
    return s != kCeldaVacia && fijaciones_.contiene(s, casilla);
}

} // namespace tavisco::ajuste
