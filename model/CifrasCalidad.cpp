/*
 * Maps the figure numbers 0 to 3 onto the four members in their declared order, for reading,
 * writing and naming, and formats one figure's before and after values.
 */
#include "model/CifrasCalidad.h"

namespace tavisco {

// Any index other than 0, 1 or 2, negative ones included, falls to partidas; a loop up to
// kObjetivos reaches every member once.
std::int64_t& CifrasCalidad::operator[](int objetivo) {
    switch (objetivo) {
    case 0:
        return horasLibres;
    case 1:
        return desequilibrio;
    case 2:
        return huecos;
    default:
        return partidas;
    }
}

std::int64_t CifrasCalidad::operator[](int objetivo) const {
    switch (objetivo) {
    case 0:
        return horasLibres;
    case 1:
        return desequilibrio;
    case 2:
        return huecos;
    default:
        return partidas;
    }
}

const char* CifrasCalidad::nombre(int objetivo) {
    switch (objetivo) {
    case 0:
        return "Horas libres de los grupos";
    case 1:
        return "Desequilibrio de los días de los grupos";
    case 2:
        return "Huecos de los profesores";
    default:
        return "Días partidos de asignaturas «Deseable»";
    }
}

// With objetivo 2, antes 5 and despues 5 this gives "Huecos de los profesores: 5"; with despues 2
// it appends " → 2".
std::string textoCifra(int objetivo, std::int64_t antes, std::int64_t despues) {
    std::string texto = std::string(CifrasCalidad::nombre(objetivo)) + ": " + std::to_string(antes);
    if (despues != antes) {
        texto += " → " + std::to_string(despues);
    }
    return texto;
}

} // namespace tavisco
