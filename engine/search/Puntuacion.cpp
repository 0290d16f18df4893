// Amasadora: the score of a complete timetable, compared among the timetables of one level pass.
#include "engine/search/Amasadora.h"
#include "model/GrillaResultado.h"

#include <algorithm>
#include <limits>

namespace tavisco::motor {

std::int32_t Amasadora::puntuar() const {
    constexpr std::int64_t kBase = 1000000;
    if (cantGrupos_ < 1) {
        return static_cast<std::int32_t>(kBase);
    }
    std::int64_t puntaje = kBase;
    // Hours of one subject in a row (more when the run reaches its daily maximum) and one
    // teacher in consecutive hours of a group.
    for (std::int32_t g = 0; g < cantGrupos_; ++g) {
        for (int dia = 0; dia < kDias; ++dia) {
            std::int32_t racha = 0;
            for (int hora = 0; hora < kHoras - 1; ++hora) {
                const std::int32_t a = grilla_[indiceCelda(static_cast<std::size_t>(g), dia, hora)];
                const std::int32_t b =
                    grilla_[indiceCelda(static_cast<std::size_t>(g), dia, hora + 1)];
                if (a == kCeldaVacia) {
                    continue;
                }
                const RegistroTrabajo& ra = trabajo_[static_cast<std::size_t>(a)];
                if (ra.maxDiaria > 1 && b == a) {
                    ++racha;
                    puntaje += racha == ra.maxDiaria ? 10 : 5;
                }
                if (b != kCeldaVacia && ra.profesor != -1 &&
                    ra.profesor == trabajo_[static_cast<std::size_t>(b)].profesor) {
                    puntaje += 1;
                }
            }
        }
    }
    // Second contribution: grid positions read as positions of the subject list, five points
    // per earlier group row when the two records at p and p + 1 share the teacher value.
    for (std::int32_t g = 0; g < cantGrupos_; ++g) {
        for (int dia = 0; dia < kDias; ++dia) {
            for (int hora = 0; hora < kHoras - 1; ++hora) {
                const std::size_t p = indiceCelda(static_cast<std::size_t>(g), dia, hora);
                if (grilla_[p] == kCeldaVacia || grilla_[p + 1] == kCeldaVacia) {
                    continue;
                }
                if (static_cast<std::int64_t>(p) <= std::int64_t{cantAsignaturas_} - 2 &&
                    trabajo_[p].profesor == trabajo_[p + 1].profesor) {
                    puntaje += std::int64_t{5} * g;
                }
            }
        }
    }
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(puntaje, std::numeric_limits<std::int32_t>::max()));
}

} // namespace tavisco::motor
