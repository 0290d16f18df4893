/*
 * Runs an annealed search of chain swaps on its own copy of a timetable and keeps a copy of the
 * best one seen. ejecutar draws a row and two slots, and mover grows the chain of rows with
 * cadena. mover then checks that every moved class may go where it goes and measures only the
 * touched rows, teachers and subjects on the touched days with medir. It swaps with intercambiar
 * and then either keeps the change, adding the difference to actuales_, or swaps back. celda_ and
 * docenteEn_ mirror horario_ and must change together with every reubicar; reiniciar rebuilds them
 * from scratch.
 */
#include "engine/improve/BusquedaLocal.h"

#include "model/MedidorCalidad.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace tavisco::motor {

namespace {

// cadena gives up, and the move is not made, when a chain would need a ninth row.
constexpr std::size_t kMaximoCadena = 8;
// Every 256 tries ejecutar hands over any pending best timetable, asks whether to stop, cools, and
// may warm up again.
constexpr std::int64_t kPasosPorControl = 256;
// The annealing: one gap more is taken with probability e^(-1/T). It starts at T = 0.5, cools
// by a thousandth every control, and warms up again after this many moves without a better
// timetable.
constexpr double kTemperaturaInicial = 0.5;
// At 0.999 per control the temperature halves after about 693 controls, about 177,000 tries.
constexpr double kEnfriamiento = 0.999;
constexpr std::int64_t kRecalentar = 200'000;
// Share of double moves (two pairs of consecutive hours).
constexpr double kParteDobles = 0.25;

// The slot of the k-th set bit of `casillas` (k < its size).
int enesima(Casillas casillas, int k) {
    // Each round clears the lowest set bit, so after k rounds the lowest remaining bit is the k-th
    // one. For example 0b10110 with k = 1 becomes 0b10100, and the result is 2.
    for (; k > 0; --k) {
        casillas &= casillas - 1;
    }
    return std::countr_zero(casillas);
}

// Slots whose next hour is on the same day.
constexpr Casillas kConSiguiente = [] {
    Casillas c = 0;
    for (int d = 0; d < kDias; ++d) {
        // Marks the eight low bits of each day's block of kHoras bits; a double move may start
        // only at these slots, pairing slot s with s + 1.
        c |= Casillas{0xFF} << (d * kHoras);
    }
    return c;
}();

} // namespace

BusquedaLocal::BusquedaLocal(const HorarioTrabajo& horario, std::span<const Casillas> fijas,
                             std::uint32_t semilla)
    : horario_(horario), mejor_(horario), fijas_(fijas.begin(), fijas.end()), azar_(semilla) {
    // Pads with 0 so that every subject index reads a mask, even past the end of the given span.
    fijas_.resize(horario.planteo().materias().size(), 0);
    reiniciar(horario);
}

void BusquedaLocal::reiniciar(const HorarioTrabajo& horario) {
    const Planteo& planteo = horario.planteo();
    horario_ = horario;
    mejor_ = horario;
    // Both tables start at -1 (empty). Each placed hour of subject m then writes m into its row's
    // cell and its teacher's cell for that slot.
    celda_.assign(planteo.claves().size() * kCasillas, -1);
    docenteEn_.assign(planteo.porDocente().size() * kCasillas, -1);
    for (std::size_t m = 0; m < planteo.materias().size(); ++m) {
        const MateriaPlanteo& materia = planteo.materias()[m];
        for (Casillas resto = horario_.ubicadas(m); resto != 0; resto &= resto - 1) {
            const auto s = static_cast<std::size_t>(std::countr_zero(resto));
            celda_[static_cast<std::size_t>(materia.fila) * kCasillas + s] =
                static_cast<std::int32_t>(m);
            docenteEn_[static_cast<std::size_t>(materia.docente) * kCasillas + s] =
                static_cast<std::int32_t>(m);
        }
    }
    // Full figures are computed once here; after that, each kept move only adds its difference.
    actuales_ = horario_.cifras();
    mejores_ = actuales_;
    // movimientos_ is not reset, so it keeps counting across restarts.
    temperatura_ = kTemperaturaInicial;
    sinMejora_ = 0;
    sinMejoraPrimeras_ = 0;
}

// Adds only the figures of the listed rows, teachers and subjects on the days whose bit is set in
// `dias`. A swap changes nothing else, so after minus before equals the change of the whole
// timetable's figures.
CifrasCalidad BusquedaLocal::medir(const std::vector<std::int32_t>& filas,
                                   const std::vector<std::int32_t>& docentes,
                                   const std::vector<std::int32_t>& materias, unsigned dias) const {
    CifrasCalidad c;
    for (int d = 0; d < kDias; ++d) {
        if (((dias >> d) & 1U) == 0) {
            continue;
        }
        for (const std::int32_t g : filas) {
            c.horasLibres += horario_.horasLibres(static_cast<std::size_t>(g), d);
            c.desequilibrio += horario_.desequilibrio(static_cast<std::size_t>(g), d);
        }
        for (const std::int32_t t : docentes) {
            c.huecos += horario_.huecos(static_cast<std::size_t>(t), d);
        }
        for (const std::int32_t m : materias) {
            c.partidas += horario_.partida(static_cast<std::size_t>(m), d);
        }
    }
    return c;
}

void BusquedaLocal::intercambiar(const std::vector<std::int32_t>& filas, int s1, int s2) {
    const Planteo& planteo = horario_.planteo();
    // Each subject here holds exactly one of the two slots in its own row: it sits at one cell,
    // and a != b means the other cell holds something else.
    const Casillas ambos = bitCasilla(s1) | bitCasilla(s2);
    for (const std::int32_t g : filas) {
        const std::size_t base = static_cast<std::size_t>(g) * kCasillas;
        std::int32_t& a = celda_[base + static_cast<std::size_t>(s1)];
        std::int32_t& b = celda_[base + static_cast<std::size_t>(s2)];
        // Both cells are empty, so there is nothing to swap.
        if (a == b) {
            continue;
        }
        for (const std::int32_t m : {a, b}) {
            if (m < 0) {
                continue;
            }
            const auto pos = static_cast<std::size_t>(m);
            const Casillas u = horario_.ubicadas(pos);
            // The subject's hour at one of the two slots goes to the other one.
            horario_.reubicar(pos, (u & ~ambos) | ((u & ambos) ^ ambos));
            const std::size_t t =
                static_cast<std::size_t>(planteo.materias()[pos].docente) * kCasillas;
            const int desde = m == a ? s1 : s2;
            const int hacia = m == a ? s2 : s1;
            // The teacher's old cell is cleared only if it still names m, because an earlier row
            // of the chain may already have put another class of the same teacher there.
            if (docenteEn_[t + static_cast<std::size_t>(desde)] == m) {
                docenteEn_[t + static_cast<std::size_t>(desde)] = -1;
            }
            docenteEn_[t + static_cast<std::size_t>(hacia)] = m;
        }
        // The cache cells are swapped last, because the loop above reads their old values.
        std::swap(a, b);
    }
}

// The rows whose classes at s1 and s2 must swap together with those of `fila`; false when the
// chain grows too long.
bool BusquedaLocal::cadena(int fila, int s1, int s2, std::vector<std::int32_t>& filas) const {
    const Planteo& planteo = horario_.planteo();
    // `filas` is both the result and a queue: k walks it while it grows, so each row is examined
    // once.
    filas.assign(1, fila);
    for (std::size_t k = 0; k < filas.size(); ++k) {
        const std::size_t base = static_cast<std::size_t>(filas[k]) * kCasillas;
        for (const auto& [desde, hacia] : {std::pair{s1, s2}, std::pair{s2, s1}}) {
            const std::int32_t m = celda_[base + static_cast<std::size_t>(desde)];
            if (m < 0) {
                continue;
            }
            const auto docente =
                static_cast<std::size_t>(planteo.materias()[static_cast<std::size_t>(m)].docente);
            // If this teacher already teaches at the other slot, that class must move the other
            // way, so its row joins the chain.
            const std::int32_t otra =
                docenteEn_[docente * kCasillas + static_cast<std::size_t>(hacia)];
            if (otra < 0) {
                continue;
            }
            const std::int32_t filaOtra = planteo.materias()[static_cast<std::size_t>(otra)].fila;
            // A row already in the chain, including the same row, is not added again.
            if (std::find(filas.begin(), filas.end(), filaOtra) == filas.end()) {
                if (filas.size() >= kMaximoCadena) {
                    return false;
                }
                filas.push_back(filaOtra);
            }
        }
    }
    return true;
}

bool BusquedaLocal::aceptable(const CifrasCalidad& antes, const CifrasCalidad& despues) {
    // The first two figures decide outright: lower is taken and higher is refused, with no
    // annealing.
    for (int j = 0; j < 2; ++j) {
        if (despues[j] != antes[j]) {
            return despues[j] < antes[j];
        }
    }
    const auto huecos = static_cast<double>(despues.huecos - antes.huecos);
    const auto partidas = static_cast<double>(despues.partidas - antes.partidas);
    // For example, one gap more and one split day fewer give delta 0.5. At T = 0.5 that move is
    // taken with probability e^-1, about 0.37.
    const double delta = huecos != 0 ? huecos + 0.5 * partidas : 0.5 * partidas;
    if (delta <= 0) {
        return true;
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(azar_) <
           std::exp(-delta / temperatura_);
}

// Returns true only when the move is kept and gives a new best timetable. A kept move that is not
// a new best returns false.
bool BusquedaLocal::mover(int fila, int s1, int s2, bool doble) {
    const Planteo& planteo = horario_.planteo();
    // Scratch lists kept between moves, so that a move allocates nothing.
    std::vector<std::int32_t>& primera = primera_;
    std::vector<std::int32_t>& segunda = segunda_;
    std::vector<std::int32_t>& filas = filas_;
    std::vector<std::int32_t>& materias = materias_;
    std::vector<std::int32_t>& docentes = docentes_;
    // Cleared so that a single move leaves the second chain empty and every later loop over it
    // does nothing.
    segunda.clear();
    if (!cadena(fila, s1, s2, primera) || (doble && !cadena(fila, s1 + 1, s2 + 1, segunda))) {
        return false;
    }
    // The measured rows are the union of both chains, without duplicates.
    filas = primera;
    for (const std::int32_t g : segunda) {
        if (std::find(filas.begin(), filas.end(), g) == filas.end()) {
            filas.push_back(g);
        }
    }
    // Every moved class must be able to go where it goes.
    materias.clear();
    docentes.clear();
    auto revisar = [&](const std::vector<std::int32_t>& cadena, int a, int b) {
        for (const std::int32_t g : cadena) {
            const std::size_t base = static_cast<std::size_t>(g) * kCasillas;
            for (const auto& [desde, hacia] : {std::pair{a, b}, std::pair{b, a}}) {
                const std::int32_t m = celda_[base + static_cast<std::size_t>(desde)];
                if (m < 0) {
                    continue;
                }
                const auto pos = static_cast<std::size_t>(m);
                const MateriaPlanteo& materia = planteo.materias()[pos];
                // Refused when the target slot is not among the subject's free slots, or when the
                // class's current slot is fixed.
                if ((materia.libres & bitCasilla(hacia)) == 0 ||
                    (fijas_[pos] & bitCasilla(desde)) != 0) {
                    return false;
                }
                if (std::find(materias.begin(), materias.end(), m) == materias.end()) {
                    materias.push_back(m);
                }
                if (std::find(docentes.begin(), docentes.end(), materia.docente) ==
                    docentes.end()) {
                    docentes.push_back(materia.docente);
                }
            }
        }
        return true;
    };
    if (!revisar(primera, s1, s2) || (doble && !revisar(segunda, s1 + 1, s2 + 1))) {
        return false;
    }
    // Double moves start at slots with a same-day successor, so s1 + 1 and s2 + 1 fall on the days
    // of s1 and s2.
    const unsigned dias = (1U << (s1 / kHoras)) | (1U << (s2 / kHoras));
    // Measured before the swap, on the same lists and days as after it.
    const CifrasCalidad antes = medir(filas, docentes, materias, dias);
    intercambiar(primera, s1, s2);
    if (doble) {
        intercambiar(segunda, s1 + 1, s2 + 1);
    }
    bool valido = true;
    // The daily maximum and the Imperativa block can break only on the touched days, so only those
    // are checked.
    for (const std::int32_t m : materias) {
        const MateriaPlanteo& materia = planteo.materias()[static_cast<std::size_t>(m)];
        for (int d = 0; d < kDias && valido; ++d) {
            if (((dias >> d) & 1U) == 0) {
                continue;
            }
            const unsigned horas = horasDelDia(horario_.ubicadas(static_cast<std::size_t>(m)), d);
            valido = MedidorCalidad::horasEn(horas) <= materia.maxDiaria &&
                     !(materia.imperativa && MedidorCalidad::partidaDia(horas));
        }
    }
    if (valido) {
        const CifrasCalidad despues = medir(filas, docentes, materias, dias);
        if (aceptable(antes, despues)) {
            for (int j = 0; j < CifrasCalidad::kObjetivos; ++j) {
                // Keeps the running totals in step with horario_ without recomputing the whole
                // timetable.
                actuales_[j] += despues[j] - antes[j];
            }
            if (actuales_ < mejores_) {
                mejores_ = actuales_;
                // Copies the whole timetable; ejecutar passes it on at the next control.
                mejor_ = horario_;
                return true;
            }
            return false;
        }
    }
    // A swap of two slots is its own inverse, so swapping again restores horario_ and both caches.
    if (doble) {
        intercambiar(segunda, s1 + 1, s2 + 1);
    }
    intercambiar(primera, s1, s2);
    return false;
}

void BusquedaLocal::ejecutar(const std::function<bool()>& parar,
                             const std::function<void(const HorarioTrabajo&)>& mejor) {
    const Planteo& planteo = horario_.planteo();
    const ReglasCalidad& reglas = horario_.reglas();
    const std::size_t filas = planteo.claves().size();
    // Without rows, cualFila would get the empty range 0 to -1.
    if (filas == 0) {
        return;
    }
    std::uniform_int_distribution<std::size_t> cualFila(0, filas - 1);
    std::uniform_real_distribution<double> moneda(0.0, 1.0);
    bool pendiente = false;
    std::int64_t recalentada = 0;
    for (std::int64_t paso = 0;; ++paso) {
        if (paso % kPasosPorControl == 0) {
            if (pendiente) {
                mejor(mejor_);
                pendiente = false;
            }
            if (parar() || mejores_ == CifrasCalidad{}) {
                return;
            }
            temperatura_ *= kEnfriamiento;
            // An improvement reset sinMejora_ below the last reheat mark, so counting toward the
            // next reheat starts over.
            if (sinMejora_ < recalentada) {
                recalentada = 0;
            }
            // Warms up again once 200,000 more tries pass without a better timetable. For example,
            // a reheat at 200,000 sets the mark there, and the next comes at 400,000, checked at
            // the first control after it.
            if (sinMejora_ >= recalentada + kRecalentar) {
                temperatura_ = kTemperaturaInicial;
                recalentada = sinMejora_;
            }
        }
        // Every try counts, made or not: with many fixed classes most tries cannot be made.
        ++sinMejora_;
        ++sinMejoraPrimeras_;
        ++movimientos_;
        const auto g = static_cast<int>(cualFila(azar_));
        const bool doble = moneda(azar_) < kParteDobles;
        Casillas ocupadas = horario_.filaOcupada(static_cast<std::size_t>(g));
        // A target may be a free hour of the row, which moves a class into it.
        Casillas destinos = reglas.fila(static_cast<std::size_t>(g)).posibles;
        if (doble) {
            ocupadas &= kConSiguiente;
            destinos &= kConSiguiente;
        }
        const int nOcupadas = tamano(ocupadas);
        const int nDestinos = tamano(destinos);
        if (nOcupadas == 0 || nDestinos == 0) {
            continue;
        }
        const int s1 =
            enesima(ocupadas, std::uniform_int_distribution<int>(0, nOcupadas - 1)(azar_));
        const int s2 =
            enesima(destinos, std::uniform_int_distribution<int>(0, nDestinos - 1)(azar_));
        // A double move whose two pairs overlap, such as s2 = s1 + 1, would swap one slot twice.
        if (s1 == s2 || (doble && (s2 == s1 + 1 || s1 == s2 + 1))) {
            continue;
        }
        // Saved to tell whether the first two figures fell, which resets the second stall counter.
        const CifrasCalidad antes = mejores_;
        if (mover(g, s1, s2, doble)) {
            pendiente = true;
            sinMejora_ = 0;
            if (mejores_.horasLibres < antes.horasLibres ||
                mejores_.desequilibrio < antes.desequilibrio) {
                sinMejoraPrimeras_ = 0;
            }
        }
    }
}

} // namespace tavisco::motor
