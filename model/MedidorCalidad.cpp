/*
 * Measures the quality of a timetable grid. The constructor copies the subject records and takes
 * the group keys from listarClaves as the grid's rows. For each row it marks the slots where a
 * live subject with hours is available, and it keeps the sorted teacher ids. medir reads the grid
 * once to find the cells that hold a live subject of the row's own group. From those 54-bit sets
 * it counts each group's idle hours and balance, each teacher's gaps, and the split days of
 * "Deseable" subjects. The static per-day rules work on one day's 9-bit slice.
 */
#include "model/MedidorCalidad.h"

#include "model/GrillaResultado.h"

#include <algorithm>
#include <array>
#include <bit>

namespace tavisco {

namespace {

// The low kHoras bits set, 511 for 9 hours, masks one day's slice after shifting.
constexpr unsigned kDiaEntero = (1U << kHoras) - 1U;

// Slot dia*9+hora sits at that bit, so shifting by d*9 brings hora 0 to bit 0; for d=2 these are
// slots 18..26.
unsigned horasDelDia(std::uint64_t casillas, int dia) {
    return static_cast<unsigned>(casillas >> (dia * kHoras)) & kDiaEntero;
}

// Each entry is its low bit plus the entry of the value shifted right once, so 5 (binary 101)
// gives 1 + (0 + 1) = 2.
constexpr std::array<std::uint8_t, 1U << kHoras> kHorasEn = [] {
    std::array<std::uint8_t, 1U << kHoras> tabla{};
    for (unsigned v = 0; v < tabla.size(); ++v) {
        tabla[v] = static_cast<std::uint8_t>((v & 1U) + (v > 0 ? tabla[v >> 1] : 0));
    }
    return tabla;
}();

// A zero number or a zero group key leaves the record out of every count.
bool esViva(const Asignatura& a) {
    return a.numero != 0 && a.claveGrupo != 0;
}

} // namespace

MedidorCalidad::MedidorCalidad(std::span<const Asignatura> asignaturas)
    : asignaturas_(asignaturas.begin(), asignaturas.end()), claves_(listarClaves(asignaturas)),
      posibles_(claves_.size(), 0) {
    // Subjects with no weekly hours add neither possible slots nor a teacher.
    for (const Asignatura& a : asignaturas_) {
        if (!esViva(a) || a.horasSemanales < 1) {
            continue;
        }
        // claves_ is searched as sorted; the position found is the row of the subject's group.
        const auto fila = static_cast<std::size_t>(
            std::lower_bound(claves_.begin(), claves_.end(), a.claveGrupo) - claves_.begin());
        for (int s = 0; s < kCasillas; ++s) {
            if (a.disponible[s] == kLibre) {
                posibles_[fila] |= std::uint64_t{1} << s;
            }
        }
        profesores_.push_back(a.profesor);
    }
    std::sort(profesores_.begin(), profesores_.end());
    profesores_.erase(std::unique(profesores_.begin(), profesores_.end()), profesores_.end());
}

int MedidorCalidad::horasEn(unsigned horas) {
    return kHorasEn[horas & kDiaEntero];
}

int MedidorCalidad::horasLibresDia(unsigned ocupadas, unsigned posibles) {
    ocupadas &= kDiaEntero;
    if (ocupadas == 0) {
        return 0;
    }
    const int primera = std::countr_zero(ocupadas);
    const int ultima = 31 - std::countl_zero(ocupadas);
    // Example: busy hours 2, 4 and 5 with every hour possible give 1 inside (hour 3) plus 2 before
    // (hours 0 and 1), so 3; hours after the last class never count.
    const int entre = ultima - primera + 1 - horasEn(ocupadas);
    const unsigned antes = posibles & ((1U << primera) - 1U);
    return entre + horasEn(antes);
}

int MedidorCalidad::huecosDia(unsigned ocupadas) {
    ocupadas &= kDiaEntero;
    if (ocupadas == 0) {
        return 0;
    }
    const int primera = std::countr_zero(ocupadas);
    const int ultima = 31 - std::countl_zero(ocupadas);
    // Example: busy hours 1 and 4 give 4 - 1 + 1 - 2 = 2 gaps; one unbroken block gives 0.
    return ultima - primera + 1 - horasEn(ocupadas);
}

bool MedidorCalidad::partidaDia(unsigned horas) {
    return huecosDia(horas) > 0;
}

int MedidorCalidad::desequilibrioDia(int horas, int pisoDia, int techoDia) {
    // Example: 13 hours over 5 days give piso 2 and techo 3, so a 4-hour day adds 1, a 1-hour day
    // adds 1, and days of 2 or 3 add nothing.
    return std::max(0, horas - techoDia) + std::max(0, pisoDia - horas);
}

CalidadHorario MedidorCalidad::medir(std::span<const std::int32_t> grilla) const {
    CalidadHorario r;
    // Rows past the grid are not measured, and a trailing partial row of fewer than kCasillas
    // cells is dropped.
    const std::size_t filas = std::min(claves_.size(), grilla.size() / kCasillas);

    // The cells that hold a class: a live subject of the row's own group.
    std::vector<std::int32_t> profesores = profesores_;
    std::vector<std::uint64_t> ocupadas(filas, 0);
    // Negative, out-of-range, free or other-group values all read as an empty hour.
    auto materiaEn = [&](std::size_t fila, int s) -> const Asignatura* {
        const std::int32_t v = grilla[fila * kCasillas + static_cast<std::size_t>(s)];
        if (v < 0 || static_cast<std::size_t>(v) >= asignaturas_.size()) {
            return nullptr;
        }
        const Asignatura& a = asignaturas_[static_cast<std::size_t>(v)];
        return esViva(a) && a.claveGrupo == claves_[fila] ? &a : nullptr;
    };
    for (std::size_t g = 0; g < filas; ++g) {
        for (int s = 0; s < kCasillas; ++s) {
            if (const Asignatura* a = materiaEn(g, s)) {
                ocupadas[g] |= std::uint64_t{1} << s;
                profesores.push_back(a->profesor);
            }
        }
    }
    // Merged with the constructor's list, so a teacher with hours but no class in the grid is
    // still reported; ids end up ascending and unique for the search below.
    std::sort(profesores.begin(), profesores.end());
    profesores.erase(std::unique(profesores.begin(), profesores.end()), profesores.end());

    // Groups: idle hours and balance.
    for (std::size_t g = 0; g < filas; ++g) {
        CalidadGrupo grupo;
        grupo.clave = claves_[g];
        int horas = 0;
        int dias = 0;
        for (int d = 0; d < kDias; ++d) {
            const unsigned dia = horasDelDia(ocupadas[g], d);
            const unsigned posibles = horasDelDia(posibles_[g], d);
            grupo.horasPorDia[static_cast<std::size_t>(d)] = std::popcount(dia);
            // Only days with a class or a possible slot enter the group's average, so a day it can
            // never use does not pull its band down.
            grupo.diasDelGrupo[static_cast<std::size_t>(d)] = (dia | posibles) != 0;
            grupo.horasLibres += horasLibresDia(dia, posibles);
            horas += std::popcount(dia);
            dias += (dia | posibles) != 0 ? 1 : 0;
        }
        const int p = piso(horas, dias);
        const int t = techo(horas, dias);
        for (int d = 0; d < kDias; ++d) {
            if (grupo.diasDelGrupo[static_cast<std::size_t>(d)]) {
                grupo.desequilibrio +=
                    desequilibrioDia(grupo.horasPorDia[static_cast<std::size_t>(d)], p, t);
            }
        }
        r.total.horasLibres += grupo.horasLibres;
        r.total.desequilibrio += grupo.desequilibrio;
        r.grupos.push_back(grupo);
    }

    // Teachers: the busy hours of each, whatever the group; "Deseable" subjects' days.
    std::vector<std::uint64_t> ocupado(profesores.size(), 0);
    std::vector<std::uint64_t> horasMateria(asignaturas_.size(), 0);
    for (std::size_t g = 0; g < filas; ++g) {
        for (int s = 0; s < kCasillas; ++s) {
            const Asignatura* a = materiaEn(g, s);
            if (a == nullptr) {
                continue;
            }
            // The id is always found, since every teacher met in the grid was added before the
            // sort.
            const auto t = static_cast<std::size_t>(
                std::lower_bound(profesores.begin(), profesores.end(), a->profesor) -
                profesores.begin());
            ocupado[t] |= std::uint64_t{1} << s;
            horasMateria[static_cast<std::size_t>(a - asignaturas_.data())] |= std::uint64_t{1}
                                                                               << s;
        }
    }
    for (std::size_t t = 0; t < profesores.size(); ++t) {
        CalidadProfesor profesor;
        profesor.profesor = profesores[t];
        for (int d = 0; d < kDias; ++d) {
            const unsigned dia = horasDelDia(ocupado[t], d);
            profesor.horasPorDia[static_cast<std::size_t>(d)] = std::popcount(dia);
            profesor.huecos += huecosDia(dia);
        }
        r.total.huecos += profesor.huecos;
        r.profesores.push_back(profesor);
    }
    for (std::size_t i = 0; i < asignaturas_.size(); ++i) {
        // Each day where a placed "Deseable" subject's hours do not form one block adds one split.
        if (asignaturas_[i].contiguidad != kDeseable || horasMateria[i] == 0) {
            continue;
        }
        for (int d = 0; d < kDias; ++d) {
            r.total.partidas += partidaDia(horasDelDia(horasMateria[i], d)) ? 1 : 0;
        }
    }
    return r;
}

} // namespace tavisco
