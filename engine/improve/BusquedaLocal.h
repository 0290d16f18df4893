#pragma once

#include "engine/improve/HorarioTrabajo.h"
#include "model/CifrasCalidad.h"

#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <vector>

namespace tavisco::motor {

// A local search over Kempe chain swaps, annealed. A move picks a group and two slots and swaps
// the group's classes (or a class and a free hour) at them; a teacher who would then meet one of
// its own classes at the other slot drags that class's group into the swap, and so on until no
// teacher is in two places at once (at most a few groups). A double move swaps two pairs of
// consecutive hours at once, so that a two-hour block can travel whole. A move that breaks a
// subject's free slots, its daily maximum or an "Imperativa" block, or moves a fixed class, is not
// made.
//
// The figures weigh lexicographically: a move that raises the idle hours or the balance is never
// made; one that raises only the gaps or the split days is made with the annealing's probability,
// which falls as the temperature cools and rises again when the search has stalled for a while.
class BusquedaLocal {
public:
    BusquedaLocal(const HorarioTrabajo& horario, std::span<const Casillas> fijas,
                  std::uint32_t semilla);

    // Starts again from `horario` (a timetable of the same shift).
    void reiniciar(const HorarioTrabajo& horario);

    // Moves until `parar` says so (asked every few hundred moves) or every figure is 0; `mejor`
    // receives each timetable better than every one this search has held.
    void ejecutar(const std::function<bool()>& parar,
                  const std::function<void(const HorarioTrabajo&)>& mejor);

    const CifrasCalidad& mejores() const { return mejores_; }
    // Moves tried since the best timetable was last improved.
    std::int64_t movimientosSinMejora() const { return sinMejora_; }
    // Moves tried in all.
    std::int64_t movimientos() const { return movimientos_; }
    // Moves tried since the idle hours or the balance of the best timetable last fell.
    std::int64_t movimientosSinMejoraPrimeras() const { return sinMejoraPrimeras_; }

private:
    bool cadena(int fila, int s1, int s2, std::vector<std::int32_t>& filas) const;
    bool mover(int fila, int s1, int s2, bool doble);
    CifrasCalidad medir(const std::vector<std::int32_t>& filas,
                        const std::vector<std::int32_t>& docentes,
                        const std::vector<std::int32_t>& materias, unsigned dias) const;
    void intercambiar(const std::vector<std::int32_t>& filas, int s1, int s2);
    bool aceptable(const CifrasCalidad& antes, const CifrasCalidad& despues);

    HorarioTrabajo horario_;
    HorarioTrabajo mejor_;
    std::vector<Casillas> fijas_;
    std::mt19937 azar_;
    std::vector<std::int32_t> celda_;     // per row and slot: the subject there, or -1
    std::vector<std::int32_t> docenteEn_; // per teacher and slot: the subject there, or -1
    CifrasCalidad actuales_;
    CifrasCalidad mejores_;
    double temperatura_ = 1.0;
    std::int64_t sinMejora_ = 0;
    std::int64_t sinMejoraPrimeras_ = 0;
    std::int64_t movimientos_ = 0;
    std::vector<std::int32_t> primera_;
    std::vector<std::int32_t> segunda_;
    std::vector<std::int32_t> filas_;
    std::vector<std::int32_t> materias_;
    std::vector<std::int32_t> docentes_;
};

} // namespace tavisco::motor
