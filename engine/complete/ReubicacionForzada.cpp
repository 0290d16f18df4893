/*
 * Moves one class to a chosen slot while keeping the locked classes and changing as few others as
 * possible. It builds a Planteo from the records and checks the grid and the chosen class against
 * it. Every subject is then encoded in one Resolutor, and the chosen placement and the locks still
 * allowed are assumed on each solve. The current placements become the solver's phases, and their
 * negations feed a cardinality counter. After the first timetable, each loop solve also assumes
 * one counter output to demand fewer changes. Results and motivo_ stay in members read by the
 * accessors after ejecutar.
 */
#include "engine/complete/ReubicacionForzada.h"

#include "engine/complete/Cardinalidad.h"
#include "engine/complete/Planteo.h"
#include "engine/complete/Resolutor.h"
#include "engine/complete/Terminador.h"
#include "model/GrillaResultado.h"
#include "model/Semana.h"

#include <algorithm>
#include <new>
#include <numeric>
#include <optional>

namespace tavisco::motor {

namespace {

constexpr const char* kSinTiempo =
    "No se encontró a tiempo un horario con la clase en esa hora; pruebe con otra hora o genere "
    "el horario de nuevo.";

// This is a linear search that returns the first subject built from record `indice`. It returns
// nullopt when the Planteo made no subject from that record.
std::optional<std::int32_t> posicionDe(const Planteo& planteo, std::int32_t indice) {
    const auto& materias = planteo.materias();
    const auto it = std::find_if(materias.begin(), materias.end(),
                                 [&](const MateriaPlanteo& m) { return m.indice == indice; });
    if (it == materias.end()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(it - materias.begin());
}

double segundosDesde(Terminador::Reloj::time_point inicio) {
    return std::chrono::duration<double>(Terminador::Reloj::now() - inicio).count();
}

} // namespace

ReubicacionForzada::ReubicacionForzada(std::span<const Asignatura> asignaturas,
                                       std::vector<std::int32_t> grilla, FijacionClase forzada,
                                       int desde, std::vector<FijacionClase> fijas,
                                       const std::atomic<bool>& detener, Opciones opciones)
    : asignaturas_(asignaturas), actual_(std::move(grilla)), forzada_(forzada), desde_(desde),
      fijas_(std::move(fijas)), detener_(detener), opciones_(opciones) {}

// Counts, cell by cell, the classes of the current grid that are no longer in their cell. The
// chosen class leaving slot desde_ is excluded. A grid of another size gives 0.
int ReubicacionForzada::contarCambios(const std::vector<std::int32_t>& nueva) const {
    if (nueva.size() != actual_.size()) {
        return 0;
    }
    int cambios = 0;
    for (std::size_t i = 0; i < actual_.size(); ++i) {
        const bool elegida =
            actual_[i] == forzada_.asignatura && static_cast<int>(i % kCasillas) == desde_;
        if (actual_[i] != kCeldaVacia && nueva[i] != actual_[i] && !elegida) {
            ++cambios;
        }
    }
    return cambios;
}

ReubicacionForzada::Resultado ReubicacionForzada::ejecutar() {
    // The clock starts before the Planteo is built, so Opciones::tiempo covers the whole call, as
    // the deadline passed to the Terminador shows.
    const auto inicio = Terminador::Reloj::now();
    try {
        const Planteo planteo(asignaturas_);
        const std::size_t filas = planteo.claves().size();
        // A grid whose row count differs from the Planteo's claves belongs to other records, and
        // it is rejected before any solving.
        if (actual_.size() != filas * kCasillas) {
            motivo_ = "El horario no corresponde a los datos del turno.";
            return Resultado::imposible;
        }
        const auto forzada = posicionDe(planteo, forzada_.asignatura);
        if (!forzada || forzada_.casilla < 0 || forzada_.casilla >= kCasillas) {
            motivo_ = "Esa clase no es del horario.";
            return Resultado::imposible;
        }

        Terminador terminador(detener_, inicio + opciones_.tiempo, opciones_.memoria);
        Resolutor::Opciones delResolutor;
        // Every other variable (counters, ladders, the change counter's outputs) is first
        // guessed false: no more hours, no more changes than the timetable has.
        delResolutor.fase = opciones_.guiarConHorario ? 0 : 1;
        std::vector<std::int32_t> todas(planteo.materias().size());
        std::iota(todas.begin(), todas.end(), 0);
        Resolutor resolutor(planteo, todas, terminador, delResolutor);
        Codificador& codificador = resolutor.codificador();
        Formula& formula = resolutor.formula();

        std::vector<int> supuestos;
        const int elegida = codificador.variable(*forzada, forzada_.casilla);
        // A variable of 0 means the subject cannot use that slot at all, so no solve could place
        // it there.
        if (elegida == 0) {
            motivo_ = "La asignatura no tiene disponible esa hora.";
            return Resultado::imposible;
        }
        supuestos.push_back(elegida);
        // Locks are added to the assumptions, not as clauses, and every later solve copies
        // `supuestos`, so the locks hold on each call.
        for (const FijacionClase& f : fijas_) {
            const auto m = posicionDe(planteo, f.asignatura);
            const int v = m ? codificador.variable(*m, f.casilla) : 0;
            if (v == 0) {
                continue; // a lock the records no longer allow was dropped when it was read
            }
            supuestos.push_back(v);
        }

        // The current timetable as the solver's first guess, and a counter of the placements
        // it gives up.
        std::vector<int> dejadas;
        for (std::int32_t m = 0; m < static_cast<std::int32_t>(todas.size()); ++m) {
            const MateriaPlanteo& materia = planteo.materias()[static_cast<std::size_t>(m)];
            for (int s = 0; s < kCasillas; ++s) {
                const int v = codificador.variable(m, s);
                if (v == 0) {
                    continue;
                }
                // puesta is true when the current grid has this subject in this slot. That value
                // becomes the phase, so the first model found tends to stay close to the current
                // timetable.
                const bool puesta = actual_[static_cast<std::size_t>(materia.fila) * kCasillas +
                                            static_cast<std::size_t>(s)] == materia.indice;
                if (opciones_.guiarConHorario) {
                    formula.solver().phase(puesta ? v : -v);
                }
                // Each kept placement contributes -v, true when it is given up. The chosen class's
                // original slot is left out, matching contarCambios.
                if (puesta && !(m == *forzada && s == desde_)) {
                    dejadas.push_back(-v);
                }
            }
        }
        // The counter goes one past maxCambios, but never beyond the number of placements. With
        // maxCambios 16 and 200 placements the top is 17, and with maxCambios 0 it is still 2.
        const int tope =
            std::min(static_cast<int>(dejadas.size()), std::max(opciones_.maxCambios, 1) + 1);
        const Cardinalidad::Unario cambios = Cardinalidad::contar(formula, dejadas, tope);
        medidas_.segundosCodificacion = segundosDesde(inicio);

        ++medidas_.llamadas;
        const Resolutor::Resultado primera = resolutor.resolver(todas, supuestos);
        medidas_.segundosPrimera = segundosDesde(inicio);
        switch (primera) {
        case Resolutor::Resultado::horario:
            break;
        case Resolutor::Resultado::imposible:
            // Because the locks were assumed, an unsatisfiable result is reported as impossible
            // "without moving the locked classes" whenever there are any locks.
            motivo_ = "No hay ningún horario con la clase en esa hora" +
                      std::string(fijas_.empty() ? "." : " sin mover las clases fijadas.");
            return Resultado::imposible;
        case Resolutor::Resultado::indeciso:
            motivo_ = kSinTiempo;
            return Resultado::indecisa;
        }
        grilla_ = resolutor.grilla();
        // cambios_ is measured on the grid itself rather than read from the counter.
        cambios_ = contarCambios(grilla_);

        // One change fewer each time, until none fewer is possible or the time is up.
        while (cambios_ > 0 && !cambios.empty()) {
            // With 5 changes found, the bound is 4, so the next solve asks for at most 4. With 30
            // found and a counter of 17 outputs, the bound is 16.
            const int cota = std::min(cambios_ - 1, static_cast<int>(cambios.size()) - 1);
            std::vector<int> conCota = supuestos;
            conCota.push_back(-cambios[static_cast<std::size_t>(cota)]);
            ++medidas_.llamadas;
            const Resolutor::Resultado r = resolutor.resolver(todas, conCota);
            if (r == Resolutor::Resultado::imposible) {
                // Refuting a bound only proves that the count just found is the fewest when that
                // bound was exactly one below it. A bound capped by the counter's length proves
                // nothing about the counts in between.
                minima_ = cota == cambios_ - 1;
                break;
            }
            // When the solve is undecided, the best timetable found so far is kept, and minima_
            // stays false.
            if (r != Resolutor::Resultado::horario) {
                break;
            }
            grilla_ = resolutor.grilla();
            cambios_ = contarCambios(grilla_);
        }
        // A timetable with no changes is the fewest by definition.
        minima_ = minima_ || cambios_ == 0;
        return Resultado::reubicada;
    } catch (const FormulaInterrumpida&) {
        motivo_ = kSinTiempo;
        return Resultado::indecisa;
    } catch (const std::bad_alloc&) {
        motivo_ = kSinTiempo;
        return Resultado::indecisa;
    }
}

} // namespace tavisco::motor
