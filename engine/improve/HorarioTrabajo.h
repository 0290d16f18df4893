#pragma once

#include "engine/complete/Planteo.h"
#include "engine/improve/ReglasCalidad.h"
#include "model/CifrasCalidad.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tavisco::motor {

// A timetable as the improvement works on it: the slots of each subject of a Planteo, with the
// busy slots of each group row and each teacher kept alongside, and its quality figures.
class HorarioTrabajo {
public:
    // The timetable a result grid holds, or nothing when the grid is not a complete timetable of
    // these subjects under the hard rules (wrong size, a cell naming no subject of its row, a
    // subject with other hours than its weekly ones, outside its free slots or over its daily
    // maximum, an "Imperativa" day not in one block, a teacher in two places at once).
    static std::optional<HorarioTrabajo> desdeGrilla(const Planteo& planteo,
                                                     const ReglasCalidad& reglas,
                                                     std::span<const std::int32_t> grilla);

    std::vector<std::int32_t> grilla() const;

    const Planteo& planteo() const { return *planteo_; }
    const ReglasCalidad& reglas() const { return *reglas_; }

    Casillas ubicadas(std::size_t materia) const { return ubicadas_[materia]; }
    Casillas filaOcupada(std::size_t fila) const { return filas_[fila]; }
    Casillas docenteOcupado(std::size_t docente) const { return docentes_[docente]; }

    // Gives subject m the slots `casillas` instead of its own (the caller keeps the hard rules).
    void reubicar(std::size_t materia, Casillas casillas);

    // The figures of a day of one group, teacher or subject, and of the whole timetable.
    int horasLibres(std::size_t fila, int dia) const;
    int desequilibrio(std::size_t fila, int dia) const;
    int huecos(std::size_t docente, int dia) const;
    int partida(std::size_t materia, int dia) const;
    CifrasCalidad cifras() const;

    // Whether the timetable keeps every hard rule (what desdeGrilla checks).
    bool valido() const;

private:
    HorarioTrabajo(const Planteo& planteo, const ReglasCalidad& reglas);

    const Planteo* planteo_;
    const ReglasCalidad* reglas_;
    void anotar(std::vector<std::array<std::uint8_t, kCasillas>>& cuentas,
                std::vector<Casillas>& ocupadas, std::size_t quien, Casillas quitadas,
                Casillas puestas);

    std::vector<Casillas> ubicadas_;
    std::vector<Casillas> filas_;
    std::vector<Casillas> docentes_;
    // Classes of each row and each teacher at each slot: while several subjects are moved one by
    // one, two of them may hold one slot for a moment.
    std::vector<std::array<std::uint8_t, kCasillas>> cuentaFilas_;
    std::vector<std::array<std::uint8_t, kCasillas>> cuentaDocentes_;
};

} // namespace tavisco::motor
