#pragma once

#include "engine/search/RegistroTrabajo.h"
#include "model/Asignatura.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace tavisco::motor {

// One subject the complete search has to place: a live record (numero != 0, claveGrupo != 0) with
// at least one weekly hour. Records of any other kind take no slot of the timetable, exactly as
// the result grid and the heuristic's rows count them.
struct MateriaPlanteo {
    std::int32_t indice = 0;  // position of the record in the subject file (the grid's value)
    std::int32_t fila = 0;    // the group's row of the grid
    std::int32_t docente = 0; // position of `profesor` among the distinct values of the shift
    std::int32_t profesor = 0;
    std::int32_t horas = 0;     // horasSemanales, at least 1
    std::int32_t maxDiaria = 0; // hours a day, 0..9 (a larger value allows the whole day)
    bool imperativa = false;    // the hours of a day form one block
    bool deseable = false;      // the hours of a day preferably form one block
    Casillas libres = 0;        // the slots whose unit is "1"
    Casillas usables = 0;       // those of them on days that can hold an hour of the subject
    // Most hours the subject can have on each day: the free hours of the day capped at maxDiaria,
    // for an "Imperativa" subject the longest run of free hours, capped.
    std::array<std::int8_t, 6> capacidadDia{};

    int capacidadSemana() const;
};

// What the complete search works on: the subjects to place, the group rows (the result grid's,
// from listarClaves) and the teachers. Every `profesor` value is a teacher, whatever its sign,
// since the heuristic never lets two records with equal values share a slot either.
class Planteo {
public:
    explicit Planteo(std::span<const Asignatura> asignaturas);

    const std::vector<MateriaPlanteo>& materias() const { return materias_; }
    const std::vector<std::uint64_t>& claves() const { return claves_; }
    // The `profesor` value of each teacher position.
    const std::vector<std::int32_t>& profesores() const { return profesores_; }

    // Positions in materias() of the subjects of each group row and of each teacher.
    const std::vector<std::vector<std::int32_t>>& porFila() const { return porFila_; }
    const std::vector<std::vector<std::int32_t>>& porDocente() const { return porDocente_; }

    std::size_t cantidadRegistros() const { return cantidadRegistros_; }

    // The position in materias() of the subject record `registro`; -1 when it is not one.
    std::int32_t posicion(std::int32_t registro) const;

private:
    std::vector<MateriaPlanteo> materias_;
    std::vector<std::uint64_t> claves_;
    std::vector<std::int32_t> profesores_;
    std::vector<std::vector<std::int32_t>> porFila_;
    std::vector<std::vector<std::int32_t>> porDocente_;
    std::size_t cantidadRegistros_ = 0;
};

} // namespace tavisco::motor
