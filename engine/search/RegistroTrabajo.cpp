#include "engine/search/RegistroTrabajo.h"

#include <algorithm>
#include <array>

namespace tavisco::motor {

namespace {

struct Patron {
    std::uint8_t libres; // free hours of the day
    std::uint8_t racha;  // longest run of consecutive free hours
};

constexpr std::array<Patron, 512> calcularPatrones() {
    std::array<Patron, 512> tabla{};
    for (unsigned dia = 0; dia < 512; ++dia) {
        int cuenta = 0;
        int racha = 0;
        int mejor = 0;
        for (int hora = 0; hora < kHoras; ++hora) {
            if ((dia >> hora) & 1U) {
                ++cuenta;
                ++racha;
                mejor = std::max(mejor, racha);
            } else {
                racha = 0;
            }
        }
        tabla[dia] = {static_cast<std::uint8_t>(cuenta), static_cast<std::uint8_t>(mejor)};
    }
    return tabla;
}

constexpr std::array<Patron, 512> kPatrones = calcularPatrones();

} // namespace

RegistroTrabajo registroTrabajo(const Asignatura& asignatura) {
    RegistroTrabajo r;
    r.claveGrupo = asignatura.claveGrupo;
    for (int s = 0; s < kCasillas; ++s) {
        if (asignatura.disponible[s] == kLibre) {
            r.libres |= bitCasilla(s);
        }
    }
    r.profesor = asignatura.profesor;
    r.horasDisponibles = asignatura.horasDisponibles;
    r.horasSemanales = asignatura.horasSemanales;
    r.maxDiaria = asignatura.maxDiaria;
    r.contiguidad = asignatura.contiguidad;
    return r;
}

bool esFactible(Casillas libres, std::int32_t horasSemanales, std::int32_t maxDiaria,
                std::int32_t contiguidad) {
    // Walking a day's hours and stopping when the run reaches maxDiaria gives min(free hours,
    // maxDiaria), or with contiguidad 2 min(longest run, maxDiaria); a maxDiaria of 0 or less
    // gives no capacity.
    std::int64_t resto = horasSemanales;
    for (int dia = 0; dia < kDias; ++dia) {
        const Patron& p = kPatrones[horasDelDia(libres, dia)];
        const std::int32_t mejor = contiguidad == kImperativa ? p.racha : p.libres;
        const std::int32_t capacidad = std::min(mejor, maxDiaria);
        if (capacidad > 0) {
            resto -= capacidad;
            if (resto < 1) {
                return true;
            }
        }
    }
    return resto < 1;
}

} // namespace tavisco::motor
