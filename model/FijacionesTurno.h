#pragma once

#include "model/Asignatura.h"
#include "model/EntradaFijacion.h"
#include "model/Profesor.h"
#include "model/Turno.h"

#include <compare>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace tavisco {

// A locked class as the timetable sees it: the subject's index in the subject file and its slot.
struct FijacionClase {
    std::int32_t asignatura = 0;
    int casilla = 0;

    auto operator<=>(const FijacionClase&) const = default;
};

// The locked classes of a shift, matched with the shift's subject records. The editor, the
// engine and tavisco-cli read the locks file through this class, so all of them drop the same
// entries with the same notices.
//
// An entry is kept only while it fits the data: its subject still exists (same teacher, name and
// group), the slot is still available to it, and together with the subject's other locked
// classes it still fits the subject's weekly hours, daily maximum and, when the contiguity is
// "Imperativa", one block of available hours a day. Whatever no longer fits is dropped with a
// notice naming it. Locks that clash with each other (two of one teacher or of one group at the
// same slot) are kept and reported by `conflictos`: nothing can be generated around them.
class FijacionesTurno {
public:
    // Matches `entradas` with the records; each entry dropped adds one notice to `avisos`.
    static FijacionesTurno resolver(std::span<const EntradaFijacion> entradas,
                                    std::span<const Profesor> profesores,
                                    std::span<const Asignatura> asignaturas,
                                    std::vector<std::string>& avisos);

    // Reads the locks file of `turno` in the data folder `carpeta` (ending with "/") and
    // resolves it. A missing file means no locks; a damaged one adds notices, never fails.
    static FijacionesTurno cargar(const std::string& carpeta, Turno turno,
                                  std::span<const Profesor> profesores,
                                  std::span<const Asignatura> asignaturas,
                                  std::vector<std::string>& avisos);

    // Writes the locks file of `turno` atomically (removes it when nothing is locked). Raises
    // std::runtime_error with a Spanish message; the old file then stays.
    void guardar(const std::string& carpeta, Turno turno, std::span<const Profesor> profesores,
                 std::span<const Asignatura> asignaturas) const;

    bool contiene(std::int32_t asignatura, int casilla) const {
        return clases_.contains(FijacionClase{asignatura, casilla});
    }
    // Whether anything changed.
    bool fijar(std::int32_t asignatura, int casilla) {
        return clases_.insert(FijacionClase{asignatura, casilla}).second;
    }
    bool soltar(std::int32_t asignatura, int casilla) {
        return clases_.erase(FijacionClase{asignatura, casilla}) != 0;
    }
    bool vacia() const { return clases_.empty(); }
    const std::set<FijacionClase>& clases() const { return clases_; }

    // The entries of the locks file for these classes, in subject and slot order.
    std::vector<EntradaFijacion> entradas(std::span<const Profesor> profesores,
                                          std::span<const Asignatura> asignaturas) const;

    // One Spanish line per pair of locked classes that cannot both be kept: two of one teacher,
    // or two of one group, at the same slot. Empty when the locks agree.
    std::vector<std::string> conflictos(std::span<const Profesor> profesores,
                                        std::span<const Asignatura> asignaturas) const;

private:
    std::set<FijacionClase> clases_;
};

} // namespace tavisco
