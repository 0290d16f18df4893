#pragma once

#include "editor/results/ajuste/Movimiento.h"
#include "editor/results/ajuste/Veredicto.h"
#include "model/Asignatura.h"
#include "model/FijacionesTurno.h"
#include "model/Profesor.h"
#include "model/Semana.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavisco::ajuste {

// A shift's timetable open for adjusting by hand: its records, its result grid and its locked
// classes, with what the checks of a move need at hand (which row each teacher is in at each
// slot). Qt-free: the viewer and tavisco-cli share it.
//
// Every change it makes keeps the hard rules the timetable held: each subject its weekly hours,
// only in its available slots, at most its daily maximum a day, "Imperativa" days as one block,
// no teacher and no group in two places at once; and no locked class leaves its slot. So a
// timetable that held them holds them after any number of changes. A grid that does not hold
// them against the current records (a result left from before the subjects were edited) is not
// adjusted at all: `defecto` says what is wrong.
class HorarioAjustable {
public:
    HorarioAjustable(std::vector<Profesor> profesores, std::vector<Asignatura> asignaturas,
                     std::vector<std::int32_t> grilla, FijacionesTurno fijaciones = {});

    // The first hard rule the grid breaks, in Spanish (UTF-8); empty when it holds them all.
    const std::string& defecto() const { return defecto_; }
    bool ajustable() const { return defecto_.empty(); }

    const std::vector<Profesor>& profesores() const { return profesores_; }
    const std::vector<Asignatura>& asignaturas() const { return asignaturas_; }
    // The group rows: live group keys in ascending unsigned order.
    const std::vector<std::uint64_t>& claves() const { return claves_; }
    const std::vector<std::int32_t>& grilla() const { return grilla_; }
    std::size_t filas() const { return claves_.size(); }

    // The subject index in row `fila` at `casilla`, or -1 (also outside the grid).
    std::int32_t clase(std::size_t fila, int casilla) const;
    // The row of the group a subject belongs to, if it has one.
    std::optional<std::size_t> filaDeAsignatura(std::int32_t asignatura) const;
    // The row in which teacher `id` has a class at `casilla`, if any.
    std::optional<std::size_t> filaDeProfesor(std::int32_t id, int casilla) const;

    // What dropping the class of row `fila` at `desde` on `hasta` does: a move when `hasta` is
    // free, a swap with the class there, or, for an "Imperativa" class whose hour cannot leave
    // its block, the whole block moved so that the picked hour lands on `hasta`.
    Veredicto evaluar(std::size_t fila, int desde, int hasta) const;
    // The same for every slot of the week at once (the legal hours the viewer highlights).
    std::array<Veredicto, kCasillas> horasLegales(std::size_t fila, int desde) const;

    // Applies a change found legal by `evaluar`, or the inverse of one applied (undo).
    void aplicar(const Movimiento& movimiento);
    // Applies changes of several rows together (a forced placement, or its undo).
    void aplicar(std::span<const Movimiento> movimientos);

    // The changes, row by row, that turn this timetable into `nueva` (another timetable of the
    // same records, a forced placement's, say): in each row, the slots a subject leaves paired in
    // order with those it takes. Nothing, with `motivo` set, when `nueva` breaks a hard rule or
    // moves a locked class: the timetable held here never becomes invalid.
    std::optional<std::vector<Movimiento>> cambiosHacia(const std::vector<std::int32_t>& nueva,
                                                        std::string& motivo) const;
    // Moves as `evaluar` decides; the verdict says what was done or why nothing was.
    Veredicto mover(std::size_t fila, int desde, int hasta);

    const FijacionesTurno& fijaciones() const { return fijaciones_; }
    FijacionesTurno& fijaciones() { return fijaciones_; }
    // Whether the class of row `fila` at `casilla` is locked there.
    bool fijada(std::size_t fila, int casilla) const;

    // The row of teacher index `profesor` (dense, see indiceProfesor) at `casilla`, or -1.
    std::int32_t filaOcupada(std::size_t profesor, int casilla) const {
        return ocupacion_[profesor * kCasillas + static_cast<std::size_t>(casilla)];
    }
    // The dense index of teacher id `id` among the teachers that have classes.
    std::optional<std::size_t> indiceProfesor(std::int32_t id) const;

private:
    // The first hard rule `grilla` breaks against the records; empty when none.
    std::string revisar(const std::vector<std::int32_t>& grilla) const;
    void indexar();

    std::vector<Profesor> profesores_;
    std::vector<Asignatura> asignaturas_;
    std::vector<std::uint64_t> claves_;
    std::vector<std::int32_t> grilla_;
    FijacionesTurno fijaciones_;
    std::string defecto_;
    std::unordered_map<std::int32_t, std::size_t> indiceProfesor_;
    std::vector<std::int32_t> ocupacion_; // (teacher index, slot) -> row, or -1
};

} // namespace tavisco::ajuste
