#pragma once

#include "model/Asignatura.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavisco::pruebas {

// Checks a result grid against the hard rules of a timetable, from the subject records as they
// are in the subject file (not the engine's working copies). It shares nothing with the engine's
// bookkeeping beyond the model's group list:
// - the grid has G × 54 cells, G the number of distinct group keys of the live records;
// - every value other than -1 is the index of a live record (numero != 0, claveGrupo != 0)
//   whose claveGrupo is the key of that row;
// - at one slot no teacher (`profesor` value) is in the cells of two rows;
// - each live subject has exactly horasSemanales hours (none when that is 0 or less);
// - only in slots that are "1" in its record;
// - at most maxDiaria hours a day;
// - the hours of a day of an "Imperativa" subject form one consecutive block.
class ValidadorHorario {
public:
    explicit ValidadorHorario(std::span<const Asignatura> asignaturas);

    // Every violation found, one readable Spanish line each; empty when the grid is a timetable.
    std::vector<std::string> revisar(std::span<const std::int32_t> grilla) const;

private:
    std::string describir(std::int32_t indice) const;

    std::vector<Asignatura> asignaturas_;
    std::vector<std::uint64_t> claves_;
};

} // namespace tavisco::pruebas
