#pragma once

#include "model/Asignatura.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavisco::analisis {

// Why a group or a teacher runs out of hours: the weekly hours its subjects need together, and
// how many of them the week can hold at most. The bound is a maximum flow: each subject may use
// only its available slots, at most its daily capacity (the feasibility rule) on each day, and
// each slot holds one class. It ignores how the slots are shared with other groups or teachers,
// so a shortage it finds is certain; the slot analysis may refuse a subject for subtler reasons
// and then this finds no shortage.
struct FaltaHoras {
    std::int64_t horas = 0;     // weekly hours of the subjects together
    std::int64_t ubicables = 0; // the most of them the week can hold
    std::int64_t faltan() const { return horas - ubicables; }
};

// The subjects of the group `claveGrupo` (with weekly hours) in `asignaturas`.
FaltaHoras faltaDelGrupo(const std::vector<Asignatura>& asignaturas, std::uint64_t claveGrupo);
// The subjects of teacher `profesor` that have a group.
FaltaHoras faltaDelProfesor(const std::vector<Asignatura>& asignaturas, std::int32_t profesor);

// The sentence that names who runs out and by how many (UTF-8), for a shortage (faltan() > 0):
//   Las asignaturas del grupo 1° A suman 32 horas semanales, pero sus horas disponibles solo
//   permiten ubicar 30: faltan 2.
// `quien` is "del grupo 1° A" or "del profesor Pérez, Ana".
std::string textoFaltaHoras(const FaltaHoras& falta, std::string_view quien);

// The explanation added to the refusal of the global analysis for a subject of group
// `nombreGrupo` (key `claveGrupo`) and teacher `profesor` ("Apellido, Nombre" in
// `etiquetaProfesor`), computed on `asignaturas` (the list with the subject as it would be
// stored): one sentence per group or teacher that runs out of hours; when neither does by a
// count, a sentence that names whose subjects the analysis could not fit.
std::string explicarRechazo(const std::vector<Asignatura>& asignaturas, std::uint64_t claveGrupo,
                            std::u16string_view nombreGrupo, std::int32_t profesor,
                            std::u16string_view etiquetaProfesor, bool fallaGrupo);

} // namespace tavisco::analisis
