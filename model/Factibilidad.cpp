#include "model/Factibilidad.h"

#include <algorithm>

namespace tavisco {

int capacidadDia(const char16_t* disponible, int dia, std::int32_t maxDiaria,
                 std::int32_t contiguidad) {
    std::int32_t racha = 0;
    std::int32_t mejor = 0;
    for (int hora = 0; hora < kHoras; ++hora) {
        if (disponible[casilla(dia, hora)] == kLibre) {
            ++racha;
            mejor = std::max(mejor, racha);
            if (racha == maxDiaria) {
                break;
            }
        } else if (contiguidad == kImperativa) {
            racha = 0;
        }
    }
    // A damaged record's maxDiaria of 0 or less gives no capacity rather than a negative one.
    return std::max(0, std::min(mejor, maxDiaria));
}

bool esFactible(const char16_t* disponible, std::int32_t horasSemanales, std::int32_t maxDiaria,
                std::int32_t contiguidad) {
    // 64 bits: the subtraction cannot overflow whatever a damaged record holds.
    std::int64_t resto = horasSemanales;
    for (int dia = 0; dia < kDias; ++dia) {
        const int capacidad = capacidadDia(disponible, dia, maxDiaria, contiguidad);
        if (capacidad > 0) {
            resto -= capacidad;
            if (resto < 1) {
                return true;
            }
        }
    }
    return resto < 1;
}

} // namespace tavisco
