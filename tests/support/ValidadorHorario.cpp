/*
 * Checks a result grid against a set of subjects and returns messages describing each broken rule;
 * an empty result means the grid is valid. The constructor keeps a copy of the subjects and their
 * group keys, where row g belongs to claves_[g]. revisar first checks the grid size. It then walks
 * each slot across every row, reporting bad cells and teacher clashes while tallying each
 * subject's hours and a per-day hour mask. A final pass compares those tallies with weekly hours,
 * the daily maximum and, for Imperativa subjects, contiguity.
 */
#include "tests/support/ValidadorHorario.h"

#include "model/Codificacion.h"
#include "model/GrillaResultado.h"
#include "model/Semana.h"
#include "model/TextoFijo.h"

#include <bit>
#include <map>

namespace tavisco::pruebas {

namespace {

// Splits slot s into the day s / kHoras and the hour s % kHoras, and joins their names.
std::string casillaTexto(int s) {
    return aUtf8(kNombresDias[static_cast<std::size_t>(s / kHoras)]) + " " +
           aUtf8(kNombresHoras[static_cast<std::size_t>(s % kHoras)]);
}

bool esViva(const Asignatura& a) {
    return a.numero != 0 && a.claveGrupo != 0;
}

} // namespace

ValidadorHorario::ValidadorHorario(std::span<const Asignatura> asignaturas)
    : asignaturas_(asignaturas.begin(), asignaturas.end()), claves_(listarClaves(asignaturas)) {}

std::string ValidadorHorario::describir(std::int32_t indice) const {
    const Asignatura& a = asignaturas_[static_cast<std::size_t>(indice)];
    return "asignatura " + std::to_string(indice) + " (" + aUtf8(textoDe(a.nombre)) + ", " +
           aUtf8(textoDe(a.grupo)) + ", profesor " + std::to_string(a.profesor) + ")";
}

std::vector<std::string> ValidadorHorario::revisar(std::span<const std::int32_t> grilla) const {
    std::vector<std::string> faltas;
    const std::size_t grupos = claves_.size();
    // With the wrong size, row offsets mean nothing, so this is the only fault reported.
    if (grilla.size() != grupos * kCasillas) {
        faltas.push_back("la grilla tiene " + std::to_string(grilla.size()) + " celdas; con " +
                         std::to_string(grupos) + " grupos debe tener " +
                         std::to_string(grupos * kCasillas));
        return faltas;
    }

    const std::size_t n = asignaturas_.size();
    std::vector<int> horas(n, 0);
    // Each subject has one mask per day, kept at subject × kDias + day.
    std::vector<unsigned> horasDelDia(n * kDias, 0); // bit h: the subject is at hour h that day
    for (int s = 0; s < kCasillas; ++s) {
        // Maps each teacher to the first row where they appear at this slot. It is rebuilt for
        // every slot.
        std::map<std::int32_t, std::size_t> filaDelProfesor;
        for (std::size_t g = 0; g < grupos; ++g) {
            const std::int32_t v = grilla[g * kCasillas + static_cast<std::size_t>(s)];
            if (v == kCeldaVacia) {
                continue;
            }
            const std::string donde = "fila " + std::to_string(g) + ", " + casillaTexto(s) + ": ";
            // An out-of-range value is reported and skipped before it can index asignaturas_.
            if (v < 0 || static_cast<std::size_t>(v) >= n) {
                faltas.push_back(donde + "el valor " + std::to_string(v) +
                                 " no es un índice de asignatura");
                continue;
            }
            const Asignatura& a = asignaturas_[static_cast<std::size_t>(v)];
            if (!esViva(a)) {
                faltas.push_back(donde + "la asignatura " + std::to_string(v) +
                                 " es un registro libre");
                continue;
            }
            // Wrong-group and unavailable-slot faults are reported, but the class is still counted
            // toward hours and clashes.
            if (a.claveGrupo != claves_[g]) {
                faltas.push_back(donde + describir(v) + " es de otro grupo");
            }
            if (a.disponible[s] != kLibre) {
                faltas.push_back(donde + describir(v) + " no tiene esa hora disponible");
            }
            // emplace keeps the first row, so the clash message names both the earlier row and the
            // current one.
            const auto [otra, nueva] = filaDelProfesor.emplace(a.profesor, g);
            if (!nueva) {
                faltas.push_back(casillaTexto(s) + ": el profesor " + std::to_string(a.profesor) +
                                 " está en las filas " + std::to_string(otra->second) + " y " +
                                 std::to_string(g));
            }
            ++horas[static_cast<std::size_t>(v)];
            horasDelDia[static_cast<std::size_t>(v) * kDias +
                        static_cast<std::size_t>(s / kHoras)] |= 1u << (s % kHoras);
        }
    }

    for (std::size_t i = 0; i < n; ++i) {
        const Asignatura& a = asignaturas_[i];
        if (!esViva(a)) {
            continue;
        }
        const auto indice = static_cast<std::int32_t>(i);
        // A negative weekly-hours value counts as 0 expected hours.
        const int esperadas = a.horasSemanales > 0 ? a.horasSemanales : 0;
        if (horas[i] != esperadas) {
            faltas.push_back(describir(indice) + ": " + std::to_string(horas[i]) +
                             " horas ubicadas, debe tener " + std::to_string(esperadas));
        }
        for (int d = 0; d < kDias; ++d) {
            const unsigned dia = horasDelDia[i * kDias + static_cast<std::size_t>(d)];
            const std::string nombreDia = aUtf8(kNombresDias[static_cast<std::size_t>(d)]);
            // A day without hours keeps any maximum, even one below 1 that no editor writes.
            if (dia != 0 && std::popcount(dia) > a.maxDiaria) {
                faltas.push_back(describir(indice) + ": " + std::to_string(std::popcount(dia)) +
                                 " horas el " + nombreDia + ", máximo " +
                                 std::to_string(a.maxDiaria));
            }
            // Shifts out trailing zeros. The hours form one block exactly when the result has the
            // form 2^k−1. For example, hours 2 to 4 give 0b11100, then 0b111, and 0b111 & 0b1000 =
            // 0, so they form a block. Hours 1 and 3 give 0b1010, then 0b101, and 0b101 & 0b110 =
            // 0b100, which is reported.
            const unsigned bloque = dia == 0 ? 0 : dia >> std::countr_zero(dia);
            if (a.contiguidad == kImperativa && (bloque & (bloque + 1)) != 0) {
                faltas.push_back(describir(indice) + ": las horas del " + nombreDia +
                                 " no forman un bloque");
            }
        }
    }
    return faltas;
}

} // namespace tavisco::pruebas
