#pragma once

#include "editor/results/ajuste/Movimiento.h"
#include "editor/results/ajuste/Veredicto.h"
#include "model/Semana.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavisco::ajuste {

class HorarioAjustable;

// The checks behind the legal hours of one picked class (row `fila`, slot `desde`): for each
// target slot, the change that drops it there and whether that change keeps every hard rule.
// Only the picked row changes, so each check looks at the classes that move and at the other rows
// through the teachers' occupancy, never at the whole grid: a whole week of targets costs a few
// microseconds even on the largest schools.
//
// Candidates, in order: for an "Imperativa" class whose day has more than one hour, its whole
// block of that day shifted so that the picked hour lands on the target, the classes in the way
// taking the slots the block leaves, in their order (to the user the block is one double
// period); then the picked hour alone, moved to a free slot or swapped with the class there. The
// first candidate that keeps every rule is the verdict; otherwise the reason of the first one
// (the block's, when there is a block: that is what the user meant to move).
class EvaluadorMovimiento {
public:
    EvaluadorMovimiento(const HorarioAjustable& horario, std::size_t fila, int desde);

    Veredicto hacia(int hasta) const;

private:
    struct Falta {
        std::string motivo;
    };

    // The traslados that move the picked class's block so that the picked hour lands on
    // `hasta`; nothing, with `falta` set, when the block does not fit in that day.
    std::optional<std::vector<Traslado>> trasladosDelBloque(int hasta,
                                                            std::optional<Falta>& falta) const;
    std::optional<Falta> comprobar(const std::vector<Traslado>& traslados, int hasta) const;
    std::optional<Falta> comprobarDias(const std::vector<Traslado>& traslados) const;
    std::array<unsigned, kDias> diasDe(std::int32_t asignatura) const;
    std::string nombre(std::int32_t asignatura) const;

    const HorarioAjustable& horario_;
    std::size_t fila_;
    int desde_;
    std::int32_t elegida_ = -1;
    std::string motivoGeneral_; // why no target can be checked at all
    // The hours of each subject of the row, as bits per day.
    std::vector<std::pair<std::int32_t, std::array<unsigned, kDias>>> dias_;
    // The picked class's block on its day, when it is "Imperativa" and longer than one hour.
    int bloqueDesde_ = -1;
    int bloqueHasta_ = -1;
};

} // namespace tavisco::ajuste
