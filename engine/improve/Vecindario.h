#pragma once

#include "engine/complete/Formula.h"
#include "engine/complete/Terminador.h"
#include "engine/improve/HorarioTrabajo.h"
#include "model/CifrasCalidad.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace CaDiCaL {
class Solver;
}

namespace tavisco::motor {

// One neighbourhood of the improvement: some subjects' hours on some days are taken out of the
// timetable and placed again by a SAT solver (CaDiCaL) while every other class stays where it is,
// under bounds on the quality figures.
//
// Variables: x(m, s) for each freed subject m and each slot s of the freed days where m may go:
// one of its free slots where neither its group nor its teacher has a class that stays. Hard
// rules: m keeps as many hours on the freed days as it has there now, at most its daily maximum a
// day, an "Imperativa" day in one block; at most one freed subject per group and slot and per
// teacher and slot; locked classes ("fijas") stay (their x is true).
//
// Figures: only the freed days of the groups, teachers and subjects involved can change, so only
// they are counted. A group's busy hour o(g, s) is true for a class that stays and the OR of the
// freed x otherwise; "before" and "after" chains over a day's hours give the indicators:
// - idle hour (a): not busy, a busy hour later that day, and a busy hour earlier or a subject of
//   the group available there;
// - unbalanced day (b): a totalizer over the day's busy hours; its outputs above ceil(H/D) and its
//   negated outputs below floor(H/D) are the indicators;
// - teacher gap (c): not busy, busy earlier and later that day;
// - split "Deseable" day (d): an hour that starts a new piece after an earlier piece.
// Each indicator is only forced true by what it stands for (never forced false), which is all an
// upper bound needs: a bound on the count of indicators bounds the true figure. A bound of 0 is
// one switch that negates every indicator; any other bound is an output of a totalizer over the
// indicators, built the first time that bound (or a larger one) is asked for.
class Vecindario {
public:
    enum class Resultado { mejor, ninguno, indeciso };
    using Cotas = std::array<std::optional<std::int64_t>, CifrasCalidad::kObjetivos>;

    // Bit j of `objetivos`: the figures whose indicators are encoded (only those can be bounded).
    static constexpr unsigned kTodos = 0xFU;
    static constexpr unsigned kPrimeros = 0x3U; // idle hours and balance

    // `libres`: positions of the freed subjects; `dias`: bit d for each freed day; `fijas`: the
    // locked slots of each subject (empty, or one set per subject). Raises FormulaInterrumpida
    // when stopped or when the formula would pass `maxLiterales`.
    Vecindario(const HorarioTrabajo& horario, std::span<const std::int32_t> libres, unsigned dias,
               std::span<const Casillas> fijas, Terminador& terminador, std::int64_t maxLiterales,
               unsigned objetivos = kTodos);
    ~Vecindario();
    Vecindario(const Vecindario&) = delete;
    Vecindario& operator=(const Vecindario&) = delete;

    // The figures of the freed days of the groups, teachers and subjects involved, in the
    // timetable the neighbourhood was built from.
    const CifrasCalidad& actuales() const { return actuales_; }
    // The same figures in another timetable that differs from that one only in the freed hours.
    CifrasCalidad medir(const HorarioTrabajo& horario) const;

    // Solves with every figure that has a bound at most that bound. `mejor`: a placement was
    // found (read it with aplicar); `ninguno`: none exists; `indeciso`: stopped or out of time.
    Resultado resolver(const Cotas& cotas);

    // After `mejor`: gives the freed subjects their new slots in `horario` (the timetable the
    // neighbourhood was built from, or a copy of it).
    void aplicar(HorarioTrabajo& horario) const;

    int variables() const;
    std::int64_t clausulas() const;

private:
    // The variable of freed subject m at slot s, or the constant false when it cannot be there.
    int x(std::int32_t m, int s) const;
    int constante(bool valor) const { return valor ? verdad_ : -verdad_; }
    int o(int a, int b);
    int ocupadaEn(std::span<const std::int32_t> materias, int s);
    void clausula(std::vector<int> literales);
    int indicador(std::vector<int> condicion);
    void codificarMaterias(std::span<const Casillas> fijas);
    void codificarConflictos();
    void codificarGrupos(unsigned objetivos);
    void codificarDocentes();
    void codificarDeseables();
    void contarDia(const std::array<int, kHoras>& ocupada, bool posiblesCuentan, unsigned posibles,
                   bool soloEntre, std::vector<int>& indicadores);
    int exigir(int objetivo, std::int64_t maximo);

    const HorarioTrabajo& horario_;
    Terminador& terminador_;
    std::unique_ptr<CaDiCaL::Solver> solver_;
    std::unique_ptr<Formula> f_;
    unsigned dias_;
    Casillas ventana_ = 0;
    std::vector<std::int32_t> libres_;
    std::vector<bool> liberada_;          // per subject position
    std::vector<Casillas> posibles_;      // per subject position: the slots it may take
    std::vector<int> primera_;            // per subject position: its first x
    std::vector<Casillas> quedanFila_;    // per row: classes that stay
    std::vector<Casillas> quedanDocente_; // per teacher: classes that stay
    std::vector<std::int32_t> filas_;     // rows involved
    std::vector<std::int32_t> docentes_;  // teachers involved
    int verdad_ = 0;
    CifrasCalidad actuales_;
    std::array<std::vector<int>, CifrasCalidad::kObjetivos> indicadores_;
    std::array<int, CifrasCalidad::kObjetivos> ceros_{};
    std::array<std::vector<int>, CifrasCalidad::kObjetivos> contadores_;
};

} // namespace tavisco::motor
