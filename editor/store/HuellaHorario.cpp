/*
 * Computes FNV-1a 64 fingerprints of a shift's teacher, subject and result files and keeps them in
 * the shift's 40-byte fingerprint file, so that estado can later tell whether the stored timetable
 * still matches its data. escribir takes all three fingerprints when a timetable is stored,
 * actualizarResultado refreshes only the result's after a hand edit, and borrar drops the file.
 * Reading goes through leerHuellas and writing through escribirHuellas, which encode the fixed
 * layout with enteroEn and ponerEntero. When escribir or actualizarResultado fails, the
 * fingerprint file is removed rather than left stale.
 */
#include "editor/store/HuellaHorario.h"

#include "model/LecturaRegistros.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace tavisco {

namespace {

// These are the offset basis and prime of FNV-1a 64. huella and huellaArchivo use the same pair,
// so a file hashed in pieces gives what its bytes would give in memory.
constexpr std::uint64_t kBaseFnv = 0xcbf29ce484222325ull;
constexpr std::uint64_t kPrimoFnv = 0x100000001b3ull;
constexpr char kMarca[8] = {'T', 'V', 'H', 'U', 'E', 'L', 'L', 'A'};
// This is checked on reading: a file with another version reads as no fingerprint, so estado says
// desconocido.
constexpr std::uint32_t kVersion = 1;

struct CerrarArchivo {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Holds the three fingerprints in the order they sit in the file, at offsets 16, 24 and 32.
struct Huellas {
    std::uint64_t profesores = 0;
    std::uint64_t asignaturas = 0;
    std::uint64_t resultado = 0;
};

// Stores the low `bytes` bytes of `valor`, least significant first: 1 over 4 bytes becomes 01 00
// 00 00.
void ponerEntero(unsigned char* destino, std::uint64_t valor, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        destino[i] = static_cast<unsigned char>(valor >> (8 * i));
    }
}

// The inverse of ponerEntero: it walks from the last byte down, shifting left by 8 each step, so
// 01 00 00 00 reads back as 1.
std::uint64_t enteroEn(const unsigned char* origen, int bytes) {
    std::uint64_t valor = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        valor = (valor << 8) | origen[i];
    }
    return valor;
}

// `carpeta` is joined as it is, so it must already end with its separator. For an invalid shift
// the result is the folder itself, which is why each caller checks the shift first.
std::string ruta(const std::string& carpeta, Turno turno) {
    return carpeta + HuellaHorario::nombreArchivo(turno);
}

std::optional<Huellas> leerHuellas(const std::string& carpeta, Turno turno) {
    int error = 0;
    const std::unique_ptr<std::FILE, CerrarArchivo> archivo(
        abrirArchivoComun(ruta(carpeta, turno), error));
    if (!archivo) {
        return std::nullopt;
    }
    // The buffer is one byte longer than the layout, so a file longer than 40 bytes reads 41 and
    // is refused like a short one. Bytes 12 to 15 are not checked.
    std::array<unsigned char, HuellaHorario::kTamano + 1> bytes{};
    if (std::fread(bytes.data(), 1, bytes.size(), archivo.get()) != HuellaHorario::kTamano ||
        std::memcmp(bytes.data(), kMarca, sizeof kMarca) != 0 ||
        enteroEn(bytes.data() + 8, 4) != kVersion) {
        return std::nullopt;
    }
    return Huellas{enteroEn(bytes.data() + 16, 8), enteroEn(bytes.data() + 24, 8),
                   enteroEn(bytes.data() + 32, 8)};
}

bool escribirHuellas(const std::string& carpeta, Turno turno, const Huellas& h) {
    std::array<unsigned char, HuellaHorario::kTamano> bytes{};
    std::memcpy(bytes.data(), kMarca, sizeof kMarca);
    ponerEntero(bytes.data() + 8, kVersion, 4);
    ponerEntero(bytes.data() + 16, h.profesores, 8);
    ponerEntero(bytes.data() + 24, h.asignaturas, 8);
    ponerEntero(bytes.data() + 32, h.resultado, 8);
    // Written beside and renamed over: a reader never sees half of it.
    const std::string destino = ruta(carpeta, turno);
    const std::string temporal = destino + ".nuevo";
    // O_TRUNC empties a temporary left behind by an earlier interrupted write.
    const int fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    // The data is synced before the rename, so the final name never points at contents that are
    // not yet on disk.
    const bool escrito =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
        ::fsync(fd) == 0;
    const bool cerrado = ::close(fd) == 0;
    // The close result counts too. On any failure the temporary is removed and the existing
    // fingerprint file stays as it was.
    if (!escrito || !cerrado || std::rename(temporal.c_str(), destino.c_str()) != 0) {
        ::unlink(temporal.c_str());
        return false;
    }
    return true;
}

} // namespace

std::string HuellaHorario::nombreArchivo(Turno turno) {
    // Shift 2 gives "huella_horario2.dat".
    return turnoValido(turno) ? "huella_horario" + std::to_string(turno) + ".dat" : std::string();
}

std::uint64_t HuellaHorario::huella(std::string_view bytes) {
    std::uint64_t h = kBaseFnv;
    for (const char c : bytes) {
        h = (h ^ static_cast<unsigned char>(c)) * kPrimoFnv;
    }
    return h;
}

std::optional<std::uint64_t> HuellaHorario::huellaArchivo(const std::string& rutaArchivo) {
    int error = 0;
    const std::unique_ptr<std::FILE, CerrarArchivo> archivo(abrirArchivoComun(rutaArchivo, error));
    if (!archivo) {
        // A file that does not exist hashes as empty, which is the offset basis itself; any other
        // open error gives nothing.
        return error == ENOENT ? std::optional<std::uint64_t>(huella({})) : std::nullopt;
    }
    std::uint64_t h = kBaseFnv;
    std::array<char, 65536> trozo{};
    // The file is read in 64 KiB pieces and a short read ends the loop. ferror below then tells
    // end of file from a read error, so a half-read file never yields a fingerprint.
    for (;;) {
        const std::size_t leidos = std::fread(trozo.data(), 1, trozo.size(), archivo.get());
        for (std::size_t i = 0; i < leidos; ++i) {
            h = (h ^ static_cast<unsigned char>(trozo[i])) * kPrimoFnv;
        }
        if (leidos < trozo.size()) {
            break;
        }
    }
    if (std::ferror(archivo.get()) != 0) {
        return std::nullopt;
    }
    return h;
}

bool HuellaHorario::escribir(const std::string& carpeta, Turno turno) {
    if (!turnoValido(turno)) {
        return false;
    }
    const auto profesores = huellaArchivo(carpeta + archivoProfesores(turno));
    const auto asignaturas = huellaArchivo(carpeta + archivoAsignaturas(turno));
    const auto resultado = huellaArchivo(carpeta + archivoHorario(turno));
    // All three files must be read before anything is written; otherwise the old fingerprint is
    // removed so it cannot vouch for the new timetable.
    if (profesores && asignaturas && resultado &&
        escribirHuellas(carpeta, turno, {*profesores, *asignaturas, *resultado})) {
        return true;
    }
    borrar(carpeta, turno);
    return false;
}

bool HuellaHorario::actualizarResultado(const std::string& carpeta, Turno turno) {
    if (!turnoValido(turno)) {
        return false;
    }
    auto huellas = leerHuellas(carpeta, turno);
    // With no usable fingerprint there is nothing to keep in step, so this counts as success.
    if (!huellas) {
        return true;
    }
    const auto resultado = huellaArchivo(carpeta + archivoHorario(turno));
    if (resultado) {
        huellas->resultado = *resultado;
        if (escribirHuellas(carpeta, turno, *huellas)) {
            return true;
        }
    }
    borrar(carpeta, turno);
    return false;
}

HuellaHorario::Estado HuellaHorario::estado(const std::string& carpeta, Turno turno) {
    if (!turnoValido(turno)) {
        return Estado::desconocido;
    }
    const auto huellas = leerHuellas(carpeta, turno);
    // The result is checked first: if it differs from the recorded fingerprint, the timetable was
    // not stored with this file, and nothing is said about the data.
    if (!huellas || huellaArchivo(carpeta + archivoHorario(turno)) != huellas->resultado) {
        return Estado::desconocido;
    }
    // A data file that cannot be read gives an empty optional, which never equals a fingerprint,
    // so it counts as changed data (anterior).
    const bool iguales = huellaArchivo(carpeta + archivoProfesores(turno)) == huellas->profesores &&
                         huellaArchivo(carpeta + archivoAsignaturas(turno)) == huellas->asignaturas;
    return iguales ? Estado::vigente : Estado::anterior;
}

void HuellaHorario::borrar(const std::string& carpeta, Turno turno) {
    // An absent file is not an error here; unlink's result is ignored.
    if (turnoValido(turno)) {
        ::unlink(ruta(carpeta, turno).c_str());
    }
}

} // namespace tavisco
