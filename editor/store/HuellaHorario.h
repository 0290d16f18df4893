#pragma once

#include "model/Turno.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavisco {

// Whether a shift's timetable was made from the data the shift holds now. Data can change while
// the timetable stays (updating a subject in place keeps it), so when a timetable is stored the
// fingerprints of the teacher file, the subject file and the result file are written beside it,
// in an extra file of the working set that the project file carries like any other ".dat":
//
//   "huella_horario1.dat", "huella_horario2.dat", "huella_horario3.dat", 40 bytes, little-endian:
//
//   OFFSET SIZE DESCRIPTION
//   0      8    "TVHUELLA"
//   8      4    version, 1
//   12     4    0
//   16     8    fingerprint of the teacher file the timetable was made from
//   24     8    fingerprint of the subject file it was made from
//   32     8    fingerprint of the result file as it was stored
//
// A fingerprint is FNV-1a 64 over the file's bytes (an absent file hashes as empty). A missing or
// damaged fingerprint file, or one whose result fingerprint is not the result file's (a timetable
// stored by a program that does not write fingerprints), means "unknown": nothing is said.
class HuellaHorario {
public:
    enum class Estado {
        desconocido, // no timetable, or no usable fingerprint: nothing to say
        vigente,     // the teacher and subject files are those the timetable was made from
        anterior,    // the data changed after the timetable was made
    };

    static constexpr std::size_t kTamano = 40;

    // "huella_horario1.dat" ... ; empty for a shift outside 1..3.
    static std::string nombreArchivo(Turno turno);

    // FNV-1a 64 of `bytes`, and of a file's content (nothing when it exists but cannot be read).
    static std::uint64_t huella(std::string_view bytes);
    static std::optional<std::uint64_t> huellaArchivo(const std::string& ruta);

    // Records that the result file of `turno` in `carpeta` was just made from the shift's teacher
    // and subject files. The fingerprint file is replaced atomically; false when a file cannot be
    // read or the fingerprint cannot be written (an old fingerprint is then removed, so it can
    // never vouch for another timetable).
    static bool escribir(const std::string& carpeta, Turno turno);
    // The result file was changed by hand: the data fingerprints stay those of the data the
    // timetable was made from, the result's is taken anew. Without a usable fingerprint, nothing
    // is written. False when writing fails.
    static bool actualizarResultado(const std::string& carpeta, Turno turno);
    // What the fingerprint says about the shift's timetable now.
    static Estado estado(const std::string& carpeta, Turno turno);
    // Removes the shift's fingerprint file (the result was discarded).
    static void borrar(const std::string& carpeta, Turno turno);
};

} // namespace tavisco
