/*
 * Checks a finished grid against the subject records and reports the first broken rule as a
 * Spanish sentence, or raises it as an internal error. `falta` walks the grid slot by slot across
 * every group row, so a teacher clash is caught in the slot where it happens. On the way it counts
 * each subject's hours and marks them as bits per day, and `faltaDeAsignatura` then judges those
 * totals per record. The naming helpers build the sentence from the records' fixed texts.
 * `claves_` is listed once at construction, and its size sets how many rows the grid must have.
 */
#include "engine/run/ComprobacionHorario.h"

#include "model/Codificacion.h"
#include "model/GrillaResultado.h"
#include "model/Semana.h"
#include "model/TextoFijo.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <unordered_map>

namespace tavisco::motor {

namespace {

// A slot index counts the week's hours day after day, so its day is s / kHoras and its hour is s %
// kHoras.
std::string cuando(int s) {
    return aUtf8(kNombresDias[static_cast<std::size_t>(s / kHoras)]) + " " +
           aUtf8(kNombresHoras[static_cast<std::size_t>(s % kHoras)]);
}

std::string dia(int d) {
    return aUtf8(kNombresDias[static_cast<std::size_t>(d)]);
}

// A record must be placed only when it has a nonzero number, a group key and at least one weekly
// hour.
bool esViva(const Asignatura& a) {
    return a.numero != 0 && a.claveGrupo != 0 && a.horasSemanales >= 1;
}

} // namespace

ComprobacionHorario::ComprobacionHorario(std::span<const Profesor> profesores,
                                         std::span<const Asignatura> asignaturas)
    : profesores_(profesores), asignaturas_(asignaturas), claves_(listarClaves(asignaturas)) {}

std::string ComprobacionHorario::profesor(std::int32_t id) const {
    // The id != 0 test keeps a zero id from matching any record, so such a teacher is named by
    // number.
    const auto it = std::find_if(profesores_.begin(), profesores_.end(),
                                 [id](const Profesor& p) { return p.id == id && id != 0; });
    if (it == profesores_.end()) {
        return "el profesor número " + std::to_string(id);
    }
    return aUtf8(textoDe(it->apellido)) + ", " + aUtf8(textoDe(it->nombre));
}

std::string ComprobacionHorario::asignatura(std::size_t indice) const {
    const Asignatura& a = asignaturas_[indice];
    return "la asignatura \"" + aUtf8(textoDe(a.nombre)) + "\" del grupo \"" +
           aUtf8(textoDe(a.grupo)) + "\" (" + profesor(a.profesor) + ", registro " +
           std::to_string(indice) + ")";
}

// Names the row after the first used record with that key, and falls back to the row's index when
// there is none.
std::string ComprobacionHorario::grupo(std::size_t fila) const {
    for (const Asignatura& a : asignaturas_) {
        if (a.numero != 0 && a.claveGrupo == claves_[fila]) {
            return "\"" + aUtf8(textoDe(a.grupo)) + "\"";
        }
    }
    return std::to_string(fila);
}

std::optional<std::string> ComprobacionHorario::falta(std::span<const std::int32_t> grilla) const {
    const std::size_t filas = claves_.size();
    // The size is checked first because every later index assumes filas * kCasillas cells.
    if (grilla.size() != filas * kCasillas) {
        return "la grilla tiene " + std::to_string(grilla.size()) + " celdas y con " +
               std::to_string(filas) + " grupos debe tener " + std::to_string(filas * kCasillas) +
               ".";
    }
    const std::size_t n = asignaturas_.size();
    // Teachers by `profesor` value, numbered densely, and the slot where each was last seen.
    std::unordered_map<std::int32_t, std::size_t> numeroDocente;
    std::vector<std::size_t> docente(n);
    // emplace inserts only on a value's first sight, so each distinct `profesor` value gets the
    // next dense number; for example, values 7, 3, 7 map to 0, 1, 0.
    for (std::size_t i = 0; i < n; ++i) {
        docente[i] =
            numeroDocente.emplace(asignaturas_[i].profesor, numeroDocente.size()).first->second;
    }
    // The outer loop runs over slots and the inner one over rows, so a teacher found again while
    // vistoEn still equals s is in two rows at one slot. -1 never equals a slot, and vistoCon
    // keeps the earlier subject for the message.
    std::vector<int> vistoEn(numeroDocente.size(), -1);
    std::vector<std::size_t> vistoCon(numeroDocente.size(), 0);
    std::vector<int> horas(n, 0);
    std::vector<unsigned> dias(n * kDias, 0); // bit h: the subject is at hour h that day

    for (int s = 0; s < kCasillas; ++s) {
        for (std::size_t g = 0; g < filas; ++g) {
            const std::int32_t v = grilla[g * kCasillas + static_cast<std::size_t>(s)];
            if (v == kCeldaVacia) {
                continue;
            }
            // Values below zero other than the empty mark, and indices past the records, are
            // rejected before asignaturas_ is indexed.
            if (v < 0 || static_cast<std::size_t>(v) >= n) {
                return "el grupo " + grupo(g) + " tiene el " + cuando(s) + " el valor " +
                       std::to_string(v) + ", que no es una asignatura del archivo.";
            }
            const auto i = static_cast<std::size_t>(v);
            const Asignatura& a = asignaturas_[i];
            if (a.numero == 0) {
                return "el grupo " + grupo(g) + " tiene el " + cuando(s) + " el registro " +
                       std::to_string(v) + ", que es un registro libre y no una asignatura.";
            }
            if (a.claveGrupo != claves_[g]) {
                return asignatura(i) + " está el " + cuando(s) + " en el horario del grupo " +
                       grupo(g) + ".";
            }
            if (a.disponible[s] != kLibre) {
                return asignatura(i) + " está el " + cuando(s) +
                       ", una hora que no tiene disponible.";
            }
            const std::size_t d = docente[i];
            if (vistoEn[d] == s) {
                return asignatura(vistoCon[d]) + " y " + asignatura(i) +
                       " tienen el mismo profesor y están las dos el " + cuando(s) + ".";
            }
            vistoEn[d] = s;
            vistoCon[d] = i;
            ++horas[i];
            dias[i * kDias + static_cast<std::size_t>(s / kHoras)] |= 1U << (s % kHoras);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (auto texto = faltaDeAsignatura(
                i, horas[i], std::span<const unsigned>(dias).subspan(i * kDias, kDias))) {
            return texto;
        }
    }
    return std::nullopt;
}

std::optional<std::string>
ComprobacionHorario::faltaDeAsignatura(std::size_t indice, int horas,
                                       std::span<const unsigned> dias) const {
    const Asignatura& a = asignaturas_[indice];
    // A record that is not live and got no hours has nothing to check.
    if (horas == 0 && !esViva(a)) {
        return std::nullopt;
    }
    // Negative weekly hours count as 0. No record may exceed them, and a live one must match them
    // exactly.
    const std::int32_t semanales = std::max(a.horasSemanales, 0);
    if (horas > semanales || (esViva(a) && horas != semanales)) {
        return asignatura(indice) + " tiene " + std::to_string(horas) +
               " horas en el horario y debe tener " + std::to_string(semanales) + ".";
    }
    for (int d = 0; d < kDias; ++d) {
        const unsigned enElDia = dias[static_cast<std::size_t>(d)];
        const int cuenta = std::popcount(enElDia);
        // The cuenta > 0 test lets an empty day pass whatever maxDiaria holds.
        if (cuenta > 0 && cuenta > a.maxDiaria) {
            return asignatura(indice) + " tiene " + std::to_string(cuenta) + " horas el " + dia(d) +
                   " y su máximo diario es " + std::to_string(a.maxDiaria) + ".";
        }
        // Shifting out the trailing zeros makes one block of hours look like 2^k - 1, so bloque &
        // (bloque + 1) is zero. For example, hours 2–4 give 0b11100, then 0b111, which passes,
        // while hours 1 and 3 give 0b1010, then 0b101, and 0b101 & 0b110 = 0b100 fails.
        const unsigned bloque = enElDia == 0 ? 0 : enElDia >> std::countr_zero(enElDia);
        if (a.contiguidad == kImperativa && (bloque & (bloque + 1)) != 0) {
            return "las horas del " + dia(d) + " de " + asignatura(indice) +
                   " no son consecutivas y su contigüidad es Imperativa.";
        }
    }
    return std::nullopt;
}

void ComprobacionHorario::exigir(std::span<const std::int32_t> grilla) const {
    if (const auto texto = falta(grilla)) {
        throw std::runtime_error("Error interno del motor: el horario calculado no cumple las "
                                 "reglas y no se guardó; " +
                                 *texto + " Informe este error a quien mantiene Tavisco.");
    }
}

} // namespace tavisco::motor
