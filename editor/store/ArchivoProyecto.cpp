/*
 * Packs the ".dat" files of a data folder into one project file and unpacks them again. A project
 * is a header of blank-separated tokens ("64", the file count, then each name and byte size),
 * followed by the files' bytes back to back. Names are Latin-1 in the project and UTF-8 on disk.
 * Saving runs listar, then empaquetar into an image file, then instalar, which copies the image
 * into a hidden partial file beside the target and renames it over the target. Opening runs
 * leerCabecera, which checks every entry and size against the file length before anything is
 * written, then extraer on the same stream.
 */
#include "editor/store/ArchivoProyecto.h"

#include "editor/store/GuardiaSenales.h"
#include "model/Codificacion.h"
#include "model/TextoErrorSistema.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <set>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tavisco {

namespace {

// Copy buffer size used by both packing and unpacking: 65536 bytes per read.
constexpr std::size_t kTrozo = 64 * 1024;
// Longest token kept from a project header; longer ones are read to their end but not stored.
constexpr std::size_t kTokenMaximo = 256;

bool esBlanco(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The next blank-separated word, as `>>` reads it (the blank after it is not consumed). Empty at
// the end of the stream.
std::string leerToken(std::istream& entrada, bool& largo) {
    std::string token;
    largo = false;
    std::streambuf* buf = entrada.rdbuf();
    // sgetc peeks without consuming and snextc advances, so the blank that ends a token stays in
    // the buffer. leerCabecera consumes the last one itself.
    int c = buf->sgetc();
    while (c != EOF && esBlanco(c)) {
        c = buf->snextc();
    }
    while (c != EOF && !esBlanco(c)) {
        // Bytes beyond 256 are consumed so the next token starts after this one, and largo reports
        // the cut.
        if (token.size() < kTokenMaximo) {
            token.push_back(static_cast<char>(c));
        } else {
            largo = true;
        }
        c = buf->snextc();
    }
    return token;
}

// std::stoi with the texts the program has always shown for its two failures.
int entero(const std::string& token) {
    // std::stoi skips leading blanks and stops at the first non-digit, so "12x" gives 12. The
    // rethrow replaces the library's own what() text with a fixed one.
    try {
        return std::stoi(token);
    } catch (const std::invalid_argument&) {
        throw std::invalid_argument("invalid stoi argument");
    } catch (const std::out_of_range&) {
        throw std::out_of_range("stoi argument out of range");
    }
}

// Control bytes and DEL become '?', then the bytes are read as Latin-1 and converted, so any name
// yields valid UTF-8. For example, "a\tb.dat" shows as "a?b.dat".
std::string mostrable(std::string_view nombre) {
    std::string texto;
    for (const char c : nombre) {
        texto.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c);
    }
    return aUtf8(desdeLatin1(texto));
}

// A project whose data end before its header says they do (a copy cut short).
std::string incompleto(std::string_view nombre) {
    return "El archivo de proyecto está incompleto: termina antes del final de los datos de \"" +
           std::string(nombre) + "\".";
}

// A bare ".dat" fails the length test. Bytes up to 0x20, DEL and both slashes are refused, so a
// name can neither contain a header separator nor point outside the folder. Bytes from 0x80 up are
// allowed.
bool nombreValido(std::string_view nombre) {
    constexpr std::string_view kExtension = ".dat";
    if (nombre.size() <= kExtension.size() || !nombre.ends_with(kExtension)) {
        return false;
    }
    return std::none_of(nombre.begin(), nombre.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F || c == '/' || c == '\\';
    });
}

// Reads errno at once, so it must be called right after the failing call.
[[noreturn]] void errorDeSistema(const std::string& que) {
    throw std::system_error(errno, std::system_category(), que);
}

// Closes a descriptor and removes a file unless released: the partial output of a failed save.
class Temporal {
public:
    // An empty path means the object only closes the descriptor; read-side uses rely on this.
    Temporal(int fd, std::string ruta) : fd_(fd), ruta_(std::move(ruta)) {}
    ~Temporal() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!ruta_.empty()) {
            ::unlink(ruta_.c_str());
        }
    }
    Temporal(const Temporal&) = delete;
    Temporal& operator=(const Temporal&) = delete;
    int fd() const { return fd_; }
    void cerrar() {
        // fd_ is cleared before close, so the destructor never closes the descriptor a second
        // time, even when close fails.
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) {
            errorDeSistema("close");
        }
    }
    // Clearing the path makes the destructor leave the file on disk.
    void conservar() { ruta_.clear(); }

private:
    int fd_;
    std::string ruta_;
};

void escribirTodo(int fd, const char* datos, std::size_t cantidad) {
    // Loops over short writes and retries EINTR. A zero-byte write is treated as a failure.
    while (cantidad > 0) {
        const ssize_t n = ::write(fd, datos, cantidad);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            errorDeSistema("write");
        }
        datos += n;
        cantidad -= static_cast<std::size_t>(n);
    }
}

// Reads up to `cantidad` bytes; fewer only at the end of the file.
std::size_t leerTodo(int fd, char* datos, std::size_t cantidad) {
    // Stops early only when read returns 0, so a result below cantidad means end of file.
    std::size_t leidos = 0;
    while (leidos < cantidad) {
        const ssize_t n = ::read(fd, datos + leidos, cantidad - leidos);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            errorDeSistema("read");
        }
        if (n == 0) {
            break;
        }
        leidos += static_cast<std::size_t>(n);
    }
    return leidos;
}

// Examples: "p.tav" gives ".", "/p.tav" gives "/", and "/home/u/p.tav" gives "/home/u".
std::string carpetaDe(const std::string& ruta) {
    const auto barra = ruta.find_last_of('/');
    if (barra == std::string::npos) {
        return ".";
    }
    return barra == 0 ? std::string("/") : ruta.substr(0, barra);
}

std::string nombreDe(const std::string& ruta) {
    const auto barra = ruta.find_last_of('/');
    return barra == std::string::npos ? ruta : ruta.substr(barra + 1);
}

// The copy that a save writes next to its target is hidden and says whose it is:
// "." + target name + ".parcial-" + pid + "-" + a drawn number. Its owner holds a lock on it while
// writing it.
std::string prefijoParcial(const std::string& nombreDestino) {
    // Example: target "p.tav" gives ".p.tav.parcial-". instalar then appends a pid and a number,
    // giving names such as ".p.tav.parcial-1234-56789".
    return "." + nombreDestino + ".parcial-";
}

bool soloDigitos(std::string_view texto) {
    return !texto.empty() &&
           std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The owner's pid when `nombre` is a partial copy of the target (`prefijo` from prefijoParcial),
// else 0.
pid_t duenoDeParcial(std::string_view nombre, std::string_view prefijo) {
    // Both parts must be nonempty digit runs of at most 9 digits, so stol cannot overflow. For
    // example, ".p.tav.parcial-1234-56789" gives 1234, while ".p.tav.parcial-12x-5" and
    // ".p.tav.parcial-1-2-3" give 0.
    constexpr std::size_t kCifrasMaximas = 9; // pids stay far below 10^9
    if (!nombre.starts_with(prefijo)) {
        return 0;
    }
    const std::string_view resto = nombre.substr(prefijo.size());
    const auto guion = resto.find('-');
    if (guion == std::string_view::npos) {
        return 0;
    }
    const std::string_view pid = resto.substr(0, guion);
    const std::string_view numero = resto.substr(guion + 1);
    if (!soloDigitos(pid) || !soloDigitos(numero) || pid.size() > kCifrasMaximas ||
        numero.size() > kCifrasMaximas) {
        return 0;
    }
    return static_cast<pid_t>(std::stol(std::string(pid)));
}

// Removes the partial copies of `nombreDestino` in `carpeta` that saves of dead processes left
// (a process killed outright cannot clean up after itself). A copy stays when its owner is alive
// (or is another user's), when it is not a regular file of ours, and when someone holds its lock:
// a process in another pid namespace may share the folder, and the lock is the kernel's own word
// that the writer is gone. Nothing else is touched; failures are ignored, the save goes on.
void limpiarParcialesHuerfanas(const std::string& carpeta, const std::string& nombreDestino) {
    // The deleter closes the directory on every return.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(carpeta.c_str()), &::closedir);
    if (!dir) {
        return;
    }
    const std::string prefijo = prefijoParcial(nombreDestino);
    while (const dirent* entrada = ::readdir(dir.get())) {
        const pid_t dueno = duenoDeParcial(entrada->d_name, prefijo);
        // kill with signal 0 only tests for the process. A copy is skipped when it has no owner
        // pid, is ours, has a live owner, or belongs to another user (EPERM rather than ESRCH).
        if (dueno <= 0 || dueno == ::getpid() || ::kill(dueno, 0) == 0 || errno != ESRCH) {
            continue;
        }
        const std::string ruta = carpeta + "/" + entrada->d_name;
        // O_NOFOLLOW refuses a symbolic link, and O_NONBLOCK keeps the open from waiting on a
        // FIFO. The following checks run on this descriptor, so they judge the same object that
        // gets unlinked.
        const int fd = ::open(ruta.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat estado {};
        // The non-blocking lock succeeds only when no one holds it. Closing the descriptor right
        // after releases it.
        if (::fstat(fd, &estado) == 0 && S_ISREG(estado.st_mode) && estado.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlink(ruta.c_str());
        }
        ::close(fd);
    }
}

} // namespace

// Disk names are UTF-8, and the project stores the same name as Latin-1 bytes.
std::string ArchivoProyecto::nombreEnProyecto(std::string_view nombreDisco) {
    return aLatin1(desdeUtf8(nombreDisco));
}

// Validation comes first, so a name read from a header can never produce a path with a separator
// or a blank.
std::string ArchivoProyecto::nombreEnDisco(std::string_view nombre) {
    if (!nombreValido(nombre)) {
        throw std::runtime_error(
            "El archivo de proyecto contiene un nombre de archivo no válido: \"" +
            mostrable(nombre) + "\".");
    }
    return aUtf8(desdeLatin1(nombre));
}

// Lists only regular files whose disk name is longer than ".dat" and ends with it.
std::vector<EntradaProyecto> ArchivoProyecto::listar(const std::string& carpeta) {
    namespace fs = std::filesystem;
    std::vector<EntradaProyecto> entradas;
    for (const auto& entrada : fs::directory_iterator(carpeta)) {
        const std::string disco = entrada.path().filename().string();
        if (!entrada.is_regular_file() || disco.size() <= 4 || !disco.ends_with(".dat")) {
            continue;
        }
        EntradaProyecto e;
        e.nombreDisco = disco;
        e.nombre = nombreEnProyecto(disco);
        // A foreign file whose name cannot stand in a project (a blank, a character beyond
        // ISO-8859-1) is left out rather than making the project unreadable.
        if (!nombreValido(e.nombre) || nombreEnDisco(e.nombre) != disco) {
            continue;
        }
        e.tamano = entrada.file_size();
        entradas.push_back(std::move(e));
    }
    // The limit is checked after filtering, so skipped foreign files do not count toward it.
    if (entradas.size() > static_cast<std::size_t>(kMaximoArchivos)) {
        throw std::runtime_error(
            "La carpeta de datos tiene demasiados archivos (" + std::to_string(entradas.size()) +
            ") para un archivo de proyecto; el máximo es " + std::to_string(kMaximoArchivos) + ".");
    }
    // Sorted by the project-form name. leerCabecera sorts the same way, so extraer consumes data
    // in the order empaquetar writes it.
    std::sort(entradas.begin(), entradas.end(),
              [](const auto& a, const auto& b) { return a.nombre < b.nombre; });
    return entradas;
}

std::uint64_t ArchivoProyecto::tamanoValido(const std::vector<EntradaProyecto>& entradas) {
    // "64 " is 3 bytes, then the count's digits and a blank, then per entry the name, a blank, the
    // size digits, a blank and the data. Example: one 10-byte "a.dat" gives 3 + 1 + 1 + (5 + 1 + 2
    // + 1 + 10) = 24, which matches "64 1 a.dat 10 " (14 bytes) plus 10 data bytes.
    std::uint64_t tamano = 3 + std::to_string(entradas.size()).size() + 1;
    for (const auto& e : entradas) {
        tamano += e.nombre.size() + 1 + std::to_string(e.tamano).size() + 1 + e.tamano;
    }
    return tamano;
}

void ArchivoProyecto::empaquetar(const std::string& carpeta,
                                 const std::vector<EntradaProyecto>& entradas,
                                 const std::string& imagen, const Interrupcion& interrupcion) {
    // The image is truncated on open: an old "temp.tav" left by an interrupted run is replaced.
    const int fd = ::open(imagen.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw std::runtime_error("Se ha producido un error al guardar el archivo de datos.\n"
                                 "Verifique que tiene los permisos necesarios.\n" +
                                 mensajeErrorArchivo("No se pudo crear", imagen, errno));
    }
    // Until conservar, any throw below closes and removes the image, so no partial image survives
    // a failure.
    Temporal salida(fd, imagen);
    GuardiaSenales::vigilar(GuardiaSenales::Ranura::imagen, imagen);
    const std::string errorEscritura = "Se ha producido un error al generar el archivo de datos.\n";

    // The last entry's trailing blank is the separator that leerCabecera consumes before the data
    // starts.
    std::string cabecera = "64 " + std::to_string(entradas.size()) + " ";
    for (const auto& e : entradas) {
        cabecera += e.nombre + " " + std::to_string(e.tamano) + " ";
    }
    const auto falloEscritura = [&](int error) {
        return std::runtime_error(errorEscritura +
                                  mensajeErrorArchivo("No se pudo escribir", imagen, error));
    };
    try {
        escribirTodo(fd, cabecera.data(), cabecera.size());
    } catch (const std::system_error& e) {
        throw falloEscritura(e.code().value());
    }

    std::vector<char> trozo(kTrozo);
    for (const auto& e : entradas) {
        // The path is built by plain concatenation, so carpeta must already end with a separator.
        const std::string rutaOrigen = carpeta + e.nombreDisco;
        // Error 0 stands for a read that came up short: the file holds fewer bytes than listar
        // recorded.
        const auto falloLectura = [&](int error) {
            return std::runtime_error(
                e.nombreDisco + " - Se ha producido un error al generar el archivo de datos.\n" +
                (error != 0 ? mensajeErrorArchivo("No se pudo leer", rutaOrigen, error)
                            : "El archivo \"" + rutaOrigen + "\" cambió de tamaño."));
        };
        const int origen = ::open(rutaOrigen.c_str(), O_RDONLY | O_CLOEXEC);
        if (origen < 0) {
            throw falloLectura(errno);
        }
        Temporal entradaArchivo(origen, {});
        // Exactly the listed size is copied. Bytes a file gained after listing are not read, which
        // keeps the header sizes and the data in step.
        std::uint64_t falta = e.tamano;
        while (falta > 0) {
            const auto pedir = static_cast<std::size_t>(std::min<std::uint64_t>(falta, kTrozo));
            std::size_t leidos = 0;
            try {
                leidos = leerTodo(origen, trozo.data(), pedir);
            } catch (const std::system_error& error) {
                throw falloLectura(error.code().value());
            }
            if (leidos != pedir) {
                throw falloLectura(0);
            }
            try {
                escribirTodo(fd, trozo.data(), leidos);
            } catch (const std::system_error& error) {
                throw falloEscritura(error.code().value());
            }
            falta -= leidos;
        }
        // Called once per file, after its bytes are written, with "bloque".
        if (interrupcion) {
            interrupcion("bloque");
        }
    }
    // Syncing before close and before the size check means the bytes that are checked and later
    // installed are on disk.
    if (::fsync(fd) != 0) {
        throw falloEscritura(errno);
    }
    try {
        salida.cerrar();
    } catch (const std::system_error& e) {
        throw falloEscritura(e.code().value());
    }
    struct stat estado {};
    // The image must measure exactly what the header promises. Otherwise the image is removed on
    // the way out.
    if (::stat(imagen.c_str(), &estado) != 0 ||
        static_cast<std::uint64_t>(estado.st_size) != tamanoValido(entradas)) {
        throw std::runtime_error(
            "Error al guardar el archivo de datos.\nVerifique que tiene los permisos necesarios.");
    }
    salida.conservar();
}

void ArchivoProyecto::instalar(const std::string& imagen, const std::string& destino,
                               const Interrupcion& interrupcion) {
    const std::string carpeta = carpetaDe(destino);
    const std::string nombre = nombreDe(destino);
    // Orphan cleanup runs before the new partial copy exists, so it can never remove the copy
    // being made here.
    limpiarParcialesHuerfanas(carpeta, nombre);
    // A new file gets the usual permissions (0666 less the umask); one that replaces a project
    // file takes that file's permissions below.
    const std::string prefijo =
        carpeta + "/" + prefijoParcial(nombre) + std::to_string(::getpid()) + "-";
    std::string plantilla;
    int fd = -1;
    std::random_device azar;
    // Up to 100 tries, each with a number below 10^6 that fits duenoDeParcial's 9-digit limit.
    // O_EXCL never reuses an existing file, and any error other than EEXIST stops the loop.
    for (int intento = 0; fd < 0 && intento < 100; ++intento) {
        plantilla = prefijo + std::to_string(azar() % 1000000);
        fd = ::open(plantilla.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    // errno still holds the last open's failure here.
    if (fd < 0) {
        errorDeSistema(destino);
    }
    Temporal copia(fd, plantilla);
    GuardiaSenales::vigilar(GuardiaSenales::Ranura::copia, plantilla);
    // Held until the copy is closed; the lock tells a later save that the writer is still at it.
    ::flock(fd, LOCK_EX | LOCK_NB);

    const int origen = ::open(imagen.c_str(), O_RDONLY | O_CLOEXEC);
    if (origen < 0) {
        errorDeSistema(imagen);
    }
    Temporal entrada(origen, {});
    struct stat estado {};
    if (::fstat(origen, &estado) != 0) {
        errorDeSistema(imagen);
    }
    const auto total = static_cast<std::uint64_t>(estado.st_size);
    // Example: for a 200 KiB image, mitad is 100 KiB, so the reads are 64 KiB and then 36 KiB. The
    // callback "copia" fires at exactly half, and 64 KiB chunks follow. An empty image never calls
    // it.
    const std::uint64_t mitad = total / 2;
    std::uint64_t copiados = 0;
    bool avisado = false;
    std::vector<char> trozo(kTrozo);
    while (true) {
        // The first chunk ends half way, so an interruption there leaves a half-written copy.
        const std::uint64_t limite = copiados < mitad ? mitad - copiados : kTrozo;
        const std::size_t leidos =
            leerTodo(origen, trozo.data(),
                     static_cast<std::size_t>(std::min<std::uint64_t>(limite, kTrozo)));
        if (leidos == 0) {
            break;
        }
        escribirTodo(fd, trozo.data(), leidos);
        copiados += leidos;
        if (!avisado && copiados >= mitad && interrupcion) {
            avisado = true;
            interrupcion("copia");
        }
    }

    struct stat anterior {};
    // When the target exists, its permission bits replace the new file's. When it does not, stat
    // fails and the mode stays 0666 less the umask.
    if (::stat(destino.c_str(), &anterior) == 0 && ::fchmod(fd, anterior.st_mode & 07777) != 0) {
        errorDeSistema(destino);
    }
    // The data reach disk before the rename, so the target is never replaced by a copy whose bytes
    // are still unwritten.
    if (::fsync(fd) != 0) {
        errorDeSistema(destino);
    }
    copia.cerrar();
    // The copy sits in the target's own folder, so rename replaces the target in one step: readers
    // see either the old project or the new one.
    if (::rename(plantilla.c_str(), destino.c_str()) != 0) {
        errorDeSistema(destino);
    }
    // After the rename the partial name no longer exists, so the destructor must not unlink it.
    copia.conservar();
    GuardiaSenales::vigilar(GuardiaSenales::Ranura::copia, {});
    // Syncing the folder records the rename itself. Failures here are ignored because the new file
    // is already in place.
    const int dir = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

CabeceraProyecto ArchivoProyecto::leerCabecera(std::istream& entrada, std::uint64_t tamanoArchivo) {
    CabeceraProyecto cabecera;
    bool largo = false;
    // A first token of 64 marks the current format with the count next. Any other value is itself
    // the count of an older format, shown by formatoActual being false.
    cabecera.primerToken = entero(leerToken(entrada, largo));
    int cantidad = cabecera.primerToken;
    cabecera.formatoActual = cabecera.primerToken == 64;
    if (cabecera.formatoActual) {
        cantidad = entero(leerToken(entrada, largo));
    }
    // Both the negative and the oversized counts are refused before the loop, so the count never
    // drives a large allocation.
    if (cantidad < 0) {
        throw std::runtime_error("El archivo de proyecto está dañado: el número de archivos (" +
                                 std::to_string(cantidad) + ") no es válido.");
    }
    if (cantidad > kMaximoArchivos) {
        throw std::runtime_error("El archivo de proyecto declara demasiados archivos (" +
                                 std::to_string(cantidad) + "); el máximo es " +
                                 std::to_string(kMaximoArchivos) + ".");
    }
    // Every entry takes at least 8 bytes ("x.dat 0 "): a count the file cannot hold is refused
    // before anything is read by it.
    if (static_cast<std::uint64_t>(cantidad) > tamanoArchivo / 8) {
        // Example: a 100-byte file can hold at most 100 / 8 = 12 entries.
        throw std::runtime_error("El archivo de proyecto está dañado: declara " +
                                 std::to_string(cantidad) +
                                 " archivos y no tiene lugar para tantos.");
    }
    std::set<std::string> vistos;
    for (int i = 0; i < cantidad; ++i) {
        EntradaProyecto e;
        e.nombre = leerToken(entrada, largo);
        // An empty token means the stream ended inside the header.
        if (e.nombre.empty()) {
            throw std::runtime_error("El archivo de proyecto está incompleto: faltan entradas de "
                                     "archivos en su encabezado.");
        }
        if (largo) {
            throw std::runtime_error(
                "El archivo de proyecto contiene un nombre de archivo demasiado largo.");
        }
        // nombreEnDisco throws for an invalid name, so every accepted entry already has a usable
        // disk name.
        e.nombreDisco = nombreEnDisco(e.nombre);
        // A repeated name is refused, because extracting it twice would overwrite the first copy.
        if (!vistos.insert(e.nombre).second) {
            throw std::runtime_error("El archivo de proyecto contiene dos veces el archivo \"" +
                                     mostrable(e.nombre) + "\".");
        }
        const std::string tamano = leerToken(entrada, largo);
        // Only plain digits are accepted, which rejects "+5" and "-1". The 18-digit cap keeps
        // stoull below 10^18, well within 64 bits.
        const bool digitos =
            !tamano.empty() && tamano.size() <= 18 && !largo &&
            std::all_of(tamano.begin(), tamano.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digitos) {
            throw std::runtime_error(
                "El archivo de proyecto está dañado: el tamaño del archivo \"" +
                mostrable(e.nombre) + "\" no es válido.");
        }
        e.tamano = std::stoull(tamano);
        cabecera.entradas.push_back(std::move(e));
    }
    // Consumes the single separator, so the stream now sits on the first data byte.
    entrada.rdbuf()->sbumpc(); // the blank after the last size
    const auto posicion = entrada.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in);
    // A stream that cannot report its position gets inicioDatos equal to the file size. Then no
    // room remains, and any nonempty entry is reported as incomplete.
    cabecera.inicioDatos =
        posicion == std::streampos(-1) ? tamanoArchivo : static_cast<std::uint64_t>(posicion);
    // Every size is checked against the bytes left before anything is extracted. Example: a
    // 40-byte file with data starting at 20 leaves 20 bytes, so entries of 15 and 10 fail on the
    // second.
    std::uint64_t resto = tamanoArchivo - std::min(cabecera.inicioDatos, tamanoArchivo);
    for (const auto& e : cabecera.entradas) {
        if (e.tamano > resto) {
            throw std::runtime_error(incompleto(mostrable(e.nombre)));
        }
        resto -= e.tamano;
    }
    // Sorting happens after validation. extraer reads the data in this sorted order, which is the
    // order empaquetar writes.
    std::sort(cabecera.entradas.begin(), cabecera.entradas.end(),
              [](const auto& a, const auto& b) { return a.nombre < b.nombre; });
    return cabecera;
}

// The stream must sit where leerCabecera left it, at the first data byte. The disk path is carpeta
// plus the name, so carpeta ends with a separator. "wb" truncates any existing working file.
void ArchivoProyecto::extraer(std::istream& entrada, const CabeceraProyecto& cabecera,
                              const std::string& carpeta) {
    std::vector<char> trozo(kTrozo);
    for (const auto& e : cabecera.entradas) {
        const std::string ruta = carpeta + e.nombreDisco;
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> salida(std::fopen(ruta.c_str(), "wb"),
                                                               &std::fclose);
        if (!salida) {
            throw std::runtime_error(
                mensajeErrorArchivo("No se pudo crear el archivo de trabajo", ruta, errno));
        }
        std::uint64_t falta = e.tamano;
        while (falta > 0) {
            const auto pedir = static_cast<std::size_t>(std::min<std::uint64_t>(falta, kTrozo));
            const auto leidos = static_cast<std::size_t>(
                entrada.rdbuf()->sgetn(trozo.data(), static_cast<std::streamsize>(pedir)));
            // A short read means the data ended early, even though the header check passed against
            // the declared size.
            if (leidos != pedir) {
                throw std::runtime_error(incompleto(mostrable(e.nombre)));
            }
            if (std::fwrite(trozo.data(), 1, leidos, salida.get()) != leidos) {
                throw std::runtime_error(
                    mensajeErrorArchivo("No se pudo escribir el archivo de trabajo", ruta, errno));
            }
            falta -= leidos;
        }
        // Releasing before fclose lets its result be checked, and the unique_ptr cannot close the
        // file a second time.
        if (std::fclose(salida.release()) != 0) {
            throw std::runtime_error(
                mensajeErrorArchivo("No se pudo escribir el archivo de trabajo", ruta, errno));
        }
    }
}

} // namespace tavisco
