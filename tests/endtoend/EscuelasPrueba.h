#pragma once

#include "bench/generador/Escuela.h"

#include <cstdint>
#include <ostream>

namespace tavisco::pruebas {

// Schools for the end-to-end runs.

// A generated school with hours to spare ("holgada"), small enough for the sanitizer build.
banco::Escuela escuelaResoluble(int grupos, std::uint64_t semilla, int registrosLibres = 0);

// A generated school of the hard kind ("densa"): most groups exactly full, many "Imperativa"
// blocks. Its search lasts long, which is what a stop test needs.
banco::Escuela escuelaDensa(int grupos, std::uint64_t semilla);

// Schools that cannot be timetabled although every subject passes the feasibility rule on its
// own (except the last kind, which the editor would refuse but a damaged file may hold).
enum class Imposible {
    grupoConMasHorasQueCasillas,    // 1º A needs 5 hours in 3 slots, in two subjects
    profesorConMasHorasQueCasillas, // one teacher, 3 hours in each of two groups, 4 shared slots
    grupoSinCasillas,               // a subject that needs hours and has no available slot
};
banco::Escuela escuelaImposible(Imposible caso);

void PrintTo(Imposible caso, std::ostream* salida);

} // namespace tavisco::pruebas
