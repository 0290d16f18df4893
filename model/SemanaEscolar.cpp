/*
 * Reads, writes and applies a shift's school week. desdeBytes turns the file's one byte per slot
 * into a 54-bit set, and bytes turns it back. leer opens the file through POSIX calls and passes
 * its bytes to desdeBytes. Any failure yields the default whole week, with Lectura telling a
 * missing file from a damaged one. The week then narrows subjects' availability and seeds a new
 * subject's availability.
 */
#include "model/SemanaEscolar.h"

#include "model/EscrituraAtomica.h"
#include "model/Factibilidad.h"

#include <bit>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace tavisco {

std::string SemanaEscolar::archivo(Turno turno) {
    if (!turnoValido(turno)) {
        return {};
    }
    return "semana" + std::to_string(turno) + ".dat";
}

SemanaEscolar SemanaEscolar::desdeBytes(std::span<const std::byte> bytes, Lectura& lectura) {
    // Set first, so every early return below reports damage with the whole week.
    lectura = Lectura::danada;
    if (bytes.size() != kTamArchivo) {
        return {};
    }
    std::uint64_t casillas = 0;
    for (std::size_t s = 0; s < kTamArchivo; ++s) {
        // Byte s sets bit s; any byte other than '1' or '0' rejects the whole file.
        if (bytes[s] == kEscolar) {
            casillas |= std::uint64_t{1} << s;
        } else if (bytes[s] != kNoEscolar) {
            return {};
        }
    }
    // A week with no school time counts as damaged, not empty.
    if (casillas == 0) {
        return {};
    }
    lectura = Lectura::leida;
    return SemanaEscolar(casillas);
}

std::array<std::byte, SemanaEscolar::kTamArchivo> SemanaEscolar::bytes() const {
    std::array<std::byte, kTamArchivo> bytes{};
    for (std::size_t s = 0; s < kTamArchivo; ++s) {
        bytes[s] = ((casillas_ >> s) & 1U) != 0 ? kEscolar : kNoEscolar;
    }
    return bytes;
}

SemanaEscolar SemanaEscolar::leer(const std::string& carpeta, Turno turno, Lectura& lectura) {
    // Stays falta only for a shift with no file name or an open that fails with ENOENT; any other
    // open error is damage.
    lectura = Lectura::falta;
    const std::string nombre = archivo(turno);
    if (nombre.empty()) {
        return {};
    }
    // Opened without blocking and only as a regular file: a pipe or a device in its place must
    // not stall the reader.
    const int fd = open((carpeta + nombre).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) {
            lectura = Lectura::danada;
        }
        return {};
    }
    struct stat estado {};
    std::array<std::byte, kTamArchivo + 1> bytes{};
    std::size_t leidos = 0;
    // A folder, pipe or device fails S_ISREG and reads as damaged without a single read.
    bool bien = fstat(fd, &estado) == 0 && S_ISREG(estado.st_mode);
    // One byte more than the file should hold tells a longer file apart.
    while (bien && leidos < bytes.size()) {
        const ssize_t n = read(fd, bytes.data() + leidos, bytes.size() - leidos);
        // An interrupted read is retried; 0 is end of file and ends the loop normally, and a
        // negative count is a damaged read.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            bien = n == 0;
            break;
        }
        leidos += static_cast<std::size_t>(n);
    }
    close(fd);
    if (!bien) {
        lectura = Lectura::danada;
        return {};
    }
    return desdeBytes(std::span<const std::byte>(bytes.data(), leidos), lectura);
}

void SemanaEscolar::escribir(const std::string& carpeta, Turno turno) const {
    const std::string nombre = archivo(turno);
    if (nombre.empty()) {
        throw std::runtime_error("El turno " + std::to_string(turno) + " no existe.");
    }
    const auto contenido = bytes();
    escribirAtomico(carpeta + nombre, contenido);
}

void SemanaEscolar::recortar(Asignatura& asignatura) const {
    // Only free units outside the week are cleared; other values stay, and the count covers every
    // slot still free.
    std::int32_t disponibles = 0;
    for (int s = 0; s < kCasillas; ++s) {
        if (!escolar(s) && asignatura.disponible[s] == kLibre) {
            asignatura.disponible[s] = 0;
        }
        disponibles += asignatura.disponible[s] == kLibre ? 1 : 0;
    }
    asignatura.horasDisponibles = disponibles;
}

bool SemanaEscolar::cabe(const Asignatura& asignatura) const {
    // Works on a copy, so the caller's record keeps its availability.
    Asignatura recortada = asignatura;
    recortar(recortada);
    return esFactible(recortada) && recortada.horasDisponibles >= recortada.horasSemanales;
}

std::vector<std::size_t> SemanaEscolar::queNoCaben(std::span<const Asignatura> asignaturas) const {
    std::vector<std::size_t> fuera;
    for (std::size_t i = 0; i < asignaturas.size(); ++i) {
        // Records with numero 0 are skipped; each position is the record's index in the span.
        if (asignaturas[i].numero != 0 && !cabe(asignaturas[i])) {
            fuera.push_back(i);
        }
    }
    return fuera;
}

void SemanaEscolar::disponibilidadInicial(Asignatura& asignatura) const {
    for (int s = 0; s < kCasillas; ++s) {
        asignatura.disponible[s] = escolar(s) ? kLibre : char16_t{0};
    }
    // Every school slot is made free, so the count equals the week's size, 54 for the whole week.
    asignatura.horasDisponibles = static_cast<std::int32_t>(std::popcount(casillas_));
}

} // namespace tavisco
