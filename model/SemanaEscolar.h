#pragma once

#include "model/Asignatura.h"
#include "model/Semana.h"
#include "model/Turno.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavisco {

// The shift's week: the days and hours that are school time. Subjects are only ever available
// inside it: a new subject starts with the whole week available, and the editor narrows the
// subjects when the week is narrowed.
//
// It is kept per shift in an extra file of the data folder, "semana1.dat", "semana2.dat" or
// "semana3.dat", which the project file carries like every ".dat" file:
//
//   OFFSET  SIZE  DESCRIPTION
//        0    54  one byte per slot s = dia * 9 + hora: '1' (0x31) school time, '0' (0x30) not
//
// A file that is missing means the whole week (6 days x 9 hours), so older projects are
// unchanged. A file of another size, with any other byte, or with no school time at all is
// damaged: it also means the whole week, and the reader says so, so that the user can be told.
class SemanaEscolar {
public:
    static constexpr std::uint64_t kSemanaCompleta = (std::uint64_t{1} << kCasillas) - 1;
    static constexpr std::size_t kTamArchivo = kCasillas;
    static constexpr std::byte kEscolar{'1'};
    static constexpr std::byte kNoEscolar{'0'};

    // How the file was found.
    enum class Lectura { leida, falta, danada };

    // The whole week.
    SemanaEscolar() = default;
    // The slots of `casillas` (bit s = slot s); bits above slot 53 are ignored.
    explicit SemanaEscolar(std::uint64_t casillas) : casillas_(casillas & kSemanaCompleta) {}

    std::uint64_t casillas() const { return casillas_; }
    bool escolar(int casilla) const {
        return casilla >= 0 && casilla < kCasillas && ((casillas_ >> casilla) & 1U) != 0;
    }
    bool completa() const { return casillas_ == kSemanaCompleta; }
    bool vacia() const { return casillas_ == 0; }

    friend bool operator==(const SemanaEscolar&, const SemanaEscolar&) = default;

    // "semana1.dat"...; empty for a shift outside 1..3.
    static std::string archivo(Turno turno);

    // The week held by a file's bytes and how they were found (`leida` or `danada`).
    static SemanaEscolar desdeBytes(std::span<const std::byte> bytes, Lectura& lectura);
    std::array<std::byte, kTamArchivo> bytes() const;

    // Reads the shift's file in the folder `carpeta` (ending with "/"). Never raises: a file that
    // cannot be read (missing, a folder, unreadable) counts as missing or damaged.
    static SemanaEscolar leer(const std::string& carpeta, Turno turno, Lectura& lectura);
    // Writes the shift's file atomically. Raises std::runtime_error when it cannot be written or
    // the shift is outside 1..3.
    void escribir(const std::string& carpeta, Turno turno) const;

    // The subject's availability inside the week: every available unit outside it becomes 0,
    // horasDisponibles is counted anew. Nothing else changes.
    void recortar(Asignatura& asignatura) const;
    // Whether the subject, narrowed to the week, still passes the feasibility rule.
    bool cabe(const Asignatura& asignatura) const;
    // Positions of the live subjects (numero != 0) that would no longer fit in this week.
    std::vector<std::size_t> queNoCaben(std::span<const Asignatura> asignaturas) const;
    // The availability a new subject starts with: "1" in every slot of the week.
    void disponibilidadInicial(Asignatura& asignatura) const;

private:
    std::uint64_t casillas_ = kSemanaCompleta;
};

} // namespace tavisco
