/*
 * Named presets of PerfilEscuela. Each one starts from the struct's default figures and overrides
 * only some of them. porNombre maps one of four names to its preset.
 */
#include "bench/generador/PerfilEscuela.h"

namespace tavisco::banco {

// Keeps every default: days and hours per day are 0, so they are drawn, groups take 25 to 40 hours
// and 60% of groups are full.
PerfilEscuela PerfilEscuela::densa(int grupos, std::uint64_t semilla) {
    PerfilEscuela p;
    p.grupos = grupos;
    p.semilla = semilla;
    return p;
}

// A fixed 5 × 6 week of 30 slots, with groups of 12 to 16 hours, which averages about 14.
PerfilEscuela PerfilEscuela::ligera(int grupos, std::uint64_t semilla) {
    PerfilEscuela p;
    p.grupos = grupos;
    p.semilla = semilla;
    p.dias = 5;
    p.horasPorDia = 6;
    p.horasMinimas = 12;
    p.horasMaximas = 16;
    p.porcentajeLlenos = 30;
    p.materiasMinimas = 5;
    p.materiasMaximas = 8;
    p.porcentajeImperativas = 35;
    p.cargaMaximaProfesor = 20;
    return p;
}

// Groups take 16 to 22 of the 30 slots and none is full, and teachers are capped at 12 hours, so
// there is slack everywhere.
PerfilEscuela PerfilEscuela::holgada(int grupos, std::uint64_t semilla) {
    PerfilEscuela p;
    p.grupos = grupos;
    p.semilla = semilla;
    p.dias = 5;
    p.horasPorDia = 6;
    p.horasMinimas = 16;
    p.horasMaximas = 22;
    p.porcentajeLlenos = 0;
    p.materiasMinimas = 6;
    p.materiasMaximas = 8;
    p.porcentajeImperativas = 30;
    p.porcentajeProfesoresIndisponibles = 20;
    p.cargaMaximaProfesor = 12;
    return p;
}

// Keeps the default week and hour ranges but makes every group full.
PerfilEscuela PerfilEscuela::apretada(int grupos, std::uint64_t semilla) {
    PerfilEscuela p;
    p.grupos = grupos;
    p.semilla = semilla;
    p.porcentajeLlenos = 100;
    p.porcentajeImperativas = 60;
    p.porcentajeProfesoresIndisponibles = 60;
    p.cargaMaximaProfesor = 32;
    return p;
}

// On false, `perfil` is left as it was.
bool PerfilEscuela::porNombre(std::string_view nombre, int grupos, std::uint64_t semilla,
                              PerfilEscuela& perfil) {
    if (nombre == "densa") {
        perfil = densa(grupos, semilla);
    } else if (nombre == "ligera") {
        perfil = ligera(grupos, semilla);
    } else if (nombre == "holgada") {
        perfil = holgada(grupos, semilla);
    } else if (nombre == "apretada") {
        perfil = apretada(grupos, semilla);
    } else {
        return false;
    }
    return true;
}

} // namespace tavisco::banco
