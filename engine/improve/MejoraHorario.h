#pragma once

#include "engine/complete/Planteo.h"
#include "engine/improve/HorarioTrabajo.h"
#include "engine/improve/OpcionesMejora.h"
#include "engine/improve/ReglasCalidad.h"
#include "model/Asignatura.h"
#include "model/CifrasCalidad.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <vector>

namespace tavisco::motor {

class Terminador;
class Vecindario;

// A class that must not move: the subject record `indice` (its position in the subject file)
// at slot `casilla` (dia * 9 + hora).
struct Fijacion {
    std::int32_t indice = 0;
    int casilla = 0;
};

// The improvement of a timetable: lowers its quality figures (model/CifrasCalidad.h: the groups'
// idle hours, their unbalanced days, the teachers' gaps, split "Deseable" days) in that
// lexicographic order, under every hard rule, and only ever takes a better timetable.
//
// Anytime and bounded: `ejecutar` ends when the first two figures are proven optimal and the
// teachers' gaps have stopped falling, at the time budget, or when `detener` is set; the best
// timetable found so far is then in `grilla()`.
//
// The default method (OpcionesMejora::Metodo::combinado) takes turns between two searches:
// - the local search (BusquedaLocal: Kempe chain swaps, annealed) while it keeps finding better
//   timetables; it brings most schools down fast, but proves nothing and cannot reach what needs
//   many classes to move at once;
// - the SAT solver (Vecindario), when the local search has stalled (or stalled on the idle hours
//   and balance while they are not proven optimal):
//   1. once, the whole week: a timetable with no idle group hour and every group balanced,
//      starting from the best one so far; failing that, with no idle hour. A timetable found is
//      kept (those figures are then 0, which proves them optimal); a refutation proves they cannot
//      be 0. Later turns ask the whole week for one idle hour (or unbalanced hour) less than the
//      best so far; a refutation proves that figure optimal.
//   2. neighbourhoods: the classes of a few groups (those of a group or teacher with a fault, and
//      groups that share teachers with them) on some days are taken out and placed again under
//      bounds, figure by figure: fewer idle hours, then (idle hours kept) a better balance, then
//      fewer gaps, then fewer split days. Each better placement is kept and asked to get better
//      still until the solver proves none exists there or the neighbourhood's time runs out. The
//      neighbourhoods grow when they are solved quickly and shrink when they run out of time.
// The local search then starts again from the best timetable. The gaps have stopped falling when
// two turns of each brought nothing better. The SAT method alone (`vecindarios`: step 1, then
// neighbourhoods) and the local search alone (`local`) are kept to compare against.
//
// Fixed classes (`fijas`) never move. Those the starting timetable does not hold are left out
// (see `fijasIgnoradas`).
class MejoraHorario {
public:
    // Called from `ejecutar`'s thread each time a better timetable is found: the figures at the
    // start and now.
    using Avance = std::function<void(const CifrasCalidad& inicial, const CifrasCalidad& actual)>;

    // What the benchmark reports.
    struct Medidas {
        double segundos = 0;
        double segundosGlobal = 0; // the whole-week solve of step 1
        std::int64_t vecindarios = 0;
        std::int64_t movimientos = 0; // of the local search
        std::int64_t mejoras = 0;
        std::int64_t variablesGlobal = 0;
        std::int64_t clausulasGlobal = 0;
        // Lower bounds proven for the first two figures (-1 when none); the balance's bound holds
        // with the idle hours at their optimum.
        std::int64_t cotaHorasLibres = -1;
        std::int64_t cotaDesequilibrio = -1;
    };

    MejoraHorario(std::span<const Asignatura> asignaturas, std::span<const std::int32_t> grilla,
                  std::span<const Fijacion> fijas, const std::atomic<bool>& detener,
                  OpcionesMejora opciones = {});
    ~MejoraHorario();
    MejoraHorario(const MejoraHorario&) = delete;
    MejoraHorario& operator=(const MejoraHorario&) = delete;

    // Whether the starting grid is a timetable of these records under the hard rules; when it is
    // not, nothing is improved and `grilla()` is the starting grid.
    bool valida() const { return horario_.has_value(); }

    // Raises nothing but allocation errors.
    void ejecutar(const Avance& avance = {});

    const std::vector<std::int32_t>& grilla() const { return grilla_; }
    const CifrasCalidad& inicial() const { return inicial_; }
    const CifrasCalidad& actual() const { return actual_; }
    bool mejorada() const { return actual_ < inicial_; }
    // Whether the groups' idle hours and their balance are proven optimal.
    bool horasLibresOptimas() const { return optimas_[0]; }
    bool desequilibrioOptimo() const { return optimas_[1]; }
    std::size_t fijasIgnoradas() const { return fijasIgnoradas_; }
    const Medidas& medidas() const { return medidas_; }

private:
    using Reloj = std::chrono::steady_clock;

    void global();
    void probar();
    bool vecindarios(const Avance& avance, Reloj::time_point hasta, bool hastaElFinal);
    void local(const Avance& avance);
    void combinado(const Avance& avance);
    void marcarCeros();
    bool mejorarVecindario(Vecindario& vecindario, const Avance& avance, bool& agotado);
    std::vector<std::int32_t> elegirGrupos(std::vector<std::int32_t> semillas, unsigned dias,
                                           int horas);
    void aceptar(const HorarioTrabajo& nuevo, const Avance& avance);
    bool terminado() const;

    Planteo planteo_;
    ReglasCalidad reglas_;
    std::optional<HorarioTrabajo> horario_;
    std::vector<Casillas> fijas_; // per subject position
    std::size_t fijasIgnoradas_ = 0;
    const std::atomic<bool>& detener_;
    OpcionesMejora opciones_;
    std::unique_ptr<Terminador> terminador_;
    std::mt19937 azar_;
    Reloj::time_point inicio_;
    Reloj::time_point ultimaMejoraHuecos_;
    std::int64_t vecindariosSinHuecos_ = 0;
    int horasVecindario_ = 0;

    std::vector<std::int32_t> grilla_;
    CifrasCalidad inicial_;
    CifrasCalidad actual_;
    bool optimas_[2] = {false, false};
    bool todoOptimo_ = false; // a neighbourhood of the whole timetable proved every figure
    Medidas medidas_;
};

} // namespace tavisco::motor
