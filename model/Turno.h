#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavisco {

// A shift of the school day: 1 "Mañana", 2 "Tarde", 3 "Noche". It selects every per-shift file.
using Turno = std::uint32_t;

inline constexpr Turno kPrimerTurno = 1;
inline constexpr Turno kUltimoTurno = 3;

constexpr bool turnoValido(Turno turno) {
    return turno >= kPrimerTurno && turno <= kUltimoTurno;
}

// "Mañana", "Tarde", "Noche"; empty for any other value.
std::u16string_view nombreTurno(Turno turno);

// File names of a shift as they are on disk here (UTF-8: "acmañana.dat" is 13 bytes).
// For a value outside 1..3 the teacher and subject names are those of shift 3 and the group and
// result names are empty, so a caller that needs them must check the shift first.
std::string archivoProfesores(Turno turno);  // "acmañana.dat", "actarde.dat", "acnoche.dat"
std::string archivoAsignaturas(Turno turno); // "mat1.dat", "mat2.dat", "mat3.dat"
std::string
archivoGrupos(Turno turno); // "grupos_mañana.dat", "grupos_tarde.dat", "grupos_noche.dat"
std::string archivoHorario(Turno turno); // "horario1.dat", "horario2.dat", "horario3.dat"
// The classes the user locked by hand, one file per shift ("fijas1.dat"..."fijas3.dat"); empty
// for a value outside 1..3. An extra file: older readers just carry it along in the project.
std::string archivoFijaciones(Turno turno);

// The one file that serves all shifts: the editor's tree.
inline constexpr std::string_view kArchivoIndice = "indice.dat";

} // namespace tavisco
