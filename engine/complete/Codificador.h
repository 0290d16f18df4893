#pragma once

#include "engine/complete/Cardinalidad.h"
#include "engine/complete/Formula.h"
#include "engine/complete/Planteo.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace tavisco::motor {

// Writes the hard rules of a timetable as clauses, for a chosen set of subjects of a `Planteo`.
//
// Variables: x(m, s) for every subject m and every slot s it can use (its unit is "1" and the day
// can hold an hour of it), and one selector per subject: the clauses that make m take its weekly
// hours hold only while its selector is true. Every other rule forbids placements, so with a
// selector false the subject simply takes no slot: the solver's failed selectors name subjects
// that cannot be timetabled together.
//
// Rules, each in the cheapest form that measured best (bench/README.md):
// - weekly hours and daily limit: each day's hours are counted in unary, cut at the day's
//   capacity (the daily maximum, for an "Imperativa" subject the longest run of free hours): a
//   day that can hold one hour is an at-most-one and a "day used" literal, an "Imperativa" day of
//   two hours a "day used" and a "pair" literal, a day that can hold all its free hours needs no
//   counter, any other a totalizer with its last output false. The days' counts are summed by a
//   totalizer cut at the weekly hours + 1: "at most" as a unit clause, "at least" under the
//   selector. A subject of one weekly hour is an at-most-one over the week and one clause under
//   its selector;
// - "Imperativa": on a day, two placed hours too far apart for one block, or with a hour between
//   them that is not free, exclude each other; any hour between two placed hours is placed;
// - at most one subject per group and slot, and per teacher and slot (pairwise for up to twelve
//   subjects, a sequential encoding for more);
// - redundant: when the weekly hours of a group's (a teacher's) subjects equal the number of slots
//   they can use at all, each of those slots is used, under the selectors of those subjects.
//
// "Deseable" subjects get, on request, a guard of their own under which their hours of a day form
// one block too (the improvement after the first timetable).
class Codificador {
public:
    struct Opciones {
        int umbralPares = 12;    // at-most-one: pairwise up to this many literals
        bool redundantes = true; // the "every usable slot is used" clauses
    };

    // `avance(hechas)` (when given) is called now and then with the number of subjects encoded.
    Codificador(const Planteo& planteo, std::span<const std::int32_t> materias, Formula& formula,
                Opciones opciones, const std::function<void(std::size_t)>& avance = nullptr);
    Codificador(const Planteo& planteo, std::span<const std::int32_t> materias, Formula& formula)
        : Codificador(planteo, materias, formula, Opciones{}) {}

    // The selector of subject position m (0 when m is not encoded).
    int selector(std::int32_t m) const { return selectores_[static_cast<std::size_t>(m)]; }
    // The variable of subject m at slot s (0 when m cannot use the slot or is not encoded).
    int variable(std::int32_t m, int s) const;
    const std::vector<std::int32_t>& materias() const { return materias_; }

    // The guard under which the hours of each day of "Deseable" subject m form one block; added
    // the first time it is asked for. 0 when the subject cannot split a day (daily maximum 1).
    int bloqueDeseable(std::int32_t m);

    // A counter of how many of `literales` are true, cut at `tope` outputs (for bounds that the
    // caller assumes, such as the classes that left their place in a reference timetable).
    Cardinalidad::Unario contar(std::span<const int> literales, int tope);

private:
    void codificarMateria(std::int32_t m);
    void contarDia(const MateriaPlanteo& materia, std::span<const int> entradas,
                   std::span<const int> horas, int capacidad,
                   std::vector<Cardinalidad::Unario>& partes);
    void codificarImperativa(const MateriaPlanteo& materia, const int* x);
    void codificarConflictos(const std::vector<std::vector<std::int32_t>>& conjuntos,
                             std::span<const std::int32_t> cuales, bool esDocente);
    void codificarLlenos(const std::vector<std::vector<std::int32_t>>& conjuntos,
                         std::span<const std::int32_t> cuales);

    const Planteo& planteo_;
    Formula& f_;
    Opciones opciones_;
    std::vector<std::int32_t> materias_;
    std::vector<int> selectores_;       // per subject position
    std::vector<int> primeraVariable_;  // per subject position: its first x, slot order
    std::vector<int> bloquesDeseables_; // per subject position, 0 until asked
    std::vector<bool> codificada_;
};

} // namespace tavisco::motor
