#pragma once

#include "model/Asignatura.h"
#include "model/FijacionesTurno.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavisco::motor {

// "Ponerla aquí de todos modos": a timetable in which one class is at the slot the user chose,
// every locked class stays where it is, and as few other classes as possible change slot.
//
// The complete search's clauses for every subject, with the chosen class and the locked ones
// assumed in place, the solver's first guess for every placement set to the current timetable,
// and a counter of the current placements that are given up. The first timetable found is then
// usually a few changes from the current one; each next call asks for one change fewer, until the
// solver proves that no timetable needs fewer (the result is then the fewest) or the time runs out
// (the best found is kept, and not said to be the fewest).
//
// The class, the records and the grid are the caller's; the grid must hold every hard rule (the
// placements counted as kept are read from it). Qt-free and without the solver's header, so the
// editor and tavisco-cli can use it.
class ReubicacionForzada {
public:
    struct Opciones {
        // The whole call: building the clauses and every solve.
        std::chrono::milliseconds tiempo{1800};
        std::size_t memoria = std::size_t{512} << 20;
        // The counter of changes counts this far; a first timetable with more changes is kept,
        // and the next asks for at most this many.
        int maxCambios = 16;
        // The solver's first guess for every placement is the current timetable (measured
        // against its default guess in bench/).
        bool guiarConHorario = true;
    };

    enum class Resultado {
        reubicada, // `grilla` holds the class at its new slot
        imposible, // no timetable has it there with these locks (`motivo` says so)
        indecisa,  // the time or the memory ran out, or the caller stopped it, before any timetable
    };

    // `forzada`: the subject's index in the file and the slot it must take; `desde`: the slot of
    // the hour the user picked (that hour leaving it is not counted as a change).
    ReubicacionForzada(std::span<const Asignatura> asignaturas, std::vector<std::int32_t> grilla,
                       FijacionClase forzada, int desde, std::vector<FijacionClase> fijas,
                       const std::atomic<bool>& detener, Opciones opciones);

    Resultado ejecutar();

    // After `reubicada`: the new timetable, how many hours of other classes changed slot, and
    // whether no timetable with fewer exists.
    const std::vector<std::int32_t>& grilla() const { return grilla_; }
    int cambios() const { return cambios_; }
    bool minima() const { return minima_; }
    // After `imposible` or `indecisa`: why, in Spanish (UTF-8).
    const std::string& motivo() const { return motivo_; }

    // What the benchmark reports: seconds to build the clauses and to the first timetable, and
    // the solver calls made.
    struct Medidas {
        double segundosCodificacion = 0;
        double segundosPrimera = 0;
        int llamadas = 0;
    };
    const Medidas& medidas() const { return medidas_; }

private:
    int contarCambios(const std::vector<std::int32_t>& nueva) const;

    std::span<const Asignatura> asignaturas_;
    std::vector<std::int32_t> actual_;
    FijacionClase forzada_;
    int desde_;
    std::vector<FijacionClase> fijas_;
    const std::atomic<bool>& detener_;
    Opciones opciones_;
    std::vector<std::int32_t> grilla_;
    int cambios_ = 0;
    bool minima_ = false;
    std::string motivo_;
    Medidas medidas_;
};

} // namespace tavisco::motor
