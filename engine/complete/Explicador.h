#pragma once

#include "engine/complete/Resolutor.h"
#include "engine/complete/Terminador.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tavisco::motor {

// A set of subjects that cannot be timetabled together.
struct Nucleo {
    std::vector<std::int32_t> materias; // subject positions in the Planteo
    bool minimo = false;                // without any one of them the others can be timetabled
};

// Finds and shrinks sets of subjects that cannot be timetabled together, within a time bound.
//
// A refutation under the subjects' selectors names the selectors it used (the failed
// assumptions): those subjects alone cannot be timetabled. The set is first trimmed by solving
// under it alone while that names fewer, then each subject is left out in turn: when the others
// are still refuted the subject goes (and the set becomes what that refutation named), when they
// can be timetabled it stays. Left-out tests that cannot be decided in time keep their subject,
// and the set is then not known to be minimal.
class Explicador {
public:
    using Reloj = Terminador::Reloj;

    Explicador(Resolutor& resolutor, Terminador& terminador, Reloj::time_point fin);

    Nucleo reducir(std::vector<std::int32_t> nucleo);

    // Up to `maximo` sets, one after the other: `primero` (when given) is the refutation of
    // `supuestas`; each next one is searched among the subjects of `supuestas` not yet named.
    // `restoPosible` tells whether the subjects never named can be timetabled together (nullopt
    // when that was not decided in time).
    std::vector<Nucleo> buscar(const std::vector<std::int32_t>& supuestas,
                               std::optional<std::vector<std::int32_t>> primero, int maximo,
                               std::optional<bool>& restoPosible);

private:
    Resolutor::Resultado resolver(const std::vector<std::int32_t>& supuestas,
                                  Reloj::duration tramo);

    Resolutor& resolutor_;
    Terminador& terminador_;
    Reloj::time_point fin_;
};

} // namespace tavisco::motor
