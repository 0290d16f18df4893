/*
 * Reads and writes the file of fixed classes. The first line is "TAVISCO-FIJAS 1", then one line
 * per class with six tab-separated fields: slot name, group key as 16 hex digits, surname, first
 * name, subject and group. The four text fields are escaped so that tabs and line breaks cannot
 * split a record. Damaged lines and unreadable files become Spanish notices in the Lectura and are
 * skipped, while the good lines are kept. texto writes CRLF lines; escribir saves them through
 * escribirAtomico, or deletes the file when no classes remain.
 */
#include "model/ArchivoFijaciones.h"

#include "model/Codificacion.h"
#include "model/EscrituraAtomica.h"
#include "model/LecturaCasilla.h"
#include "model/TextoErrorSistema.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <span>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace tavisco {

namespace {

constexpr std::string_view kCabecera = "TAVISCO-FIJAS 1";
constexpr std::size_t kCampos = 6;
// Length of a quotation in UTF-16 units, before the ellipsis.
constexpr std::size_t kLargoCita = 60;

// High and low halves of a UTF-16 surrogate pair.
bool esAlta(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool esBaja(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

std::string hex4(unsigned valor) {
    static constexpr char kCifras[] = "0123456789ABCDEF";
    std::string s = "\\u";
    for (int desplazamiento = 12; desplazamiento >= 0; desplazamiento -= 4) {
        s.push_back(kCifras[(valor >> desplazamiento) & 0xF]);
    }
    return s;
}

std::optional<unsigned> cifraHex(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<unsigned>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<unsigned>(c - 'A' + 10);
    }
    return std::nullopt;
}

std::string escapar(std::u16string_view texto) {
    std::string s;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i];
        if (esAlta(c) && i + 1 < texto.size() && esBaja(texto[i + 1])) {
            s += aUtf8(texto.substr(i, 2));
            ++i;
        } else if (c == u'\\') {
            s += "\\\\";
        } else if (c == u'\t') {
            s += "\\t";
        } else if (c == u'\n') {
            s += "\\n";
        } else if (c == u'\r') {
            s += "\\r";
        } else if (c < 0x20 || esAlta(c) || esBaja(c)) {
            s += hex4(c);
        } else {
            s += aUtf8(texto.substr(i, 1));
        }
    }
    return s;
}

std::optional<std::u16string> desescapar(std::string_view campo) {
    std::u16string texto;
    std::size_t tramo = 0; // start of the bytes not yet converted
    for (std::size_t i = 0; i < campo.size(); ++i) {
        if (campo[i] != '\\') {
            continue;
        }
        texto += desdeUtf8(campo.substr(tramo, i - tramo));
        if (i + 1 >= campo.size()) {
            return std::nullopt;
        }
        const char siguiente = campo[i + 1];
        if (siguiente == '\\') {
            texto.push_back(u'\\');
        } else if (siguiente == 't') {
            texto.push_back(u'\t');
        } else if (siguiente == 'n') {
            texto.push_back(u'\n');
        } else if (siguiente == 'r') {
            texto.push_back(u'\r');
        } else if (siguiente == 'u' && i + 5 < campo.size()) {
            unsigned valor = 0;
            for (std::size_t k = i + 2; k < i + 6; ++k) {
                const auto cifra = cifraHex(campo[k]);
                if (!cifra) {
                    return std::nullopt;
                }
                valor = valor * 16 + *cifra;
            }
            texto.push_back(static_cast<char16_t>(valor));
            i += 4;
        } else {
            return std::nullopt;
        }
        ++i;
        tramo = i + 1;
    }
    texto += desdeUtf8(campo.substr(tramo));
    return texto;
}

std::optional<std::uint64_t> claveHex(std::string_view campo) {
    // Exactly 16 hex digits in either case; 16 digits fill 64 bits, so the value cannot overflow.
    if (campo.size() != 16) {
        return std::nullopt;
    }
    std::uint64_t clave = 0;
    for (const char c : campo) {
        const auto cifra = cifraHex(c);
        if (!cifra) {
            return std::nullopt;
        }
        clave = clave * 16 + *cifra;
    }
    return clave;
}

std::string claveTexto(std::uint64_t clave) {
    char texto[17];
    // Lower-case and zero-padded to 16 digits, the form claveHex reads back; the 17th byte holds
    // the terminator.
    std::snprintf(texto, sizeof texto, "%016llx", static_cast<unsigned long long>(clave));
    return texto;
}

// Empty pieces are kept and the result always has at least one: "" gives {""}, and "a<TAB><TAB>b"
// gives "a", "", "b". A trailing separator adds an empty last piece.
std::vector<std::string_view> partir(std::string_view linea, char separador) {
    std::vector<std::string_view> partes;
    std::size_t inicio = 0;
    while (true) {
        const std::size_t fin = linea.find(separador, inicio);
        partes.push_back(linea.substr(inicio, fin == std::string_view::npos ? fin : fin - inicio));
        if (fin == std::string_view::npos) {
            return partes;
        }
        inicio = fin + 1;
    }
}

// Closes unconditionally, so it is only built after open has succeeded.
struct Descriptor {
    explicit Descriptor(int f) : fd(f) {}
    int fd;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { ::close(fd); }
};

// A short, printable quotation of a damaged line for a notice.
std::string cita(std::string_view linea) {
    std::u16string texto = desdeUtf8(linea);
    for (char16_t& c : texto) {
        // Controls and DEL become spaces. At the 60-unit cut, a high surrogate left without its
        // partner is dropped before the ellipsis.
        if (c < 0x20 || c == 0x7F) {
            c = u' ';
        }
    }
    if (texto.size() > kLargoCita) {
        texto.resize(kLargoCita);
        if (esAlta(texto.back())) {
            texto.pop_back();
        }
        texto += u"…";
    }
    return "«" + aUtf8(texto) + "»";
}

} // namespace

ArchivoFijaciones::Lectura ArchivoFijaciones::leerTexto(std::string_view texto,
                                                        std::string_view nombre) {
    Lectura lectura;
    // "del archivo ...", "No se reconoce el archivo ..."
    const std::string archivo = "archivo de clases fijadas " + std::string(nombre);
    std::vector<std::string_view> lineas = partir(texto, '\n');
    for (std::string_view& l : lineas) {
        // Removes the CR of the CRLF endings texto writes; files with bare LF read the same.
        if (!l.empty() && l.back() == '\r') {
            l.remove_suffix(1);
        }
    }
    // A wrong first line discards the whole file. An empty text gives an empty reading without a
    // notice.
    if (lineas.empty() || lineas.front() != kCabecera) {
        if (!texto.empty()) {
            lectura.avisos.push_back("No se reconoce el " + archivo +
                                     ": está dañado. Se descartaron todas sus clases fijadas.");
        }
        return lectura;
    }
    for (std::size_t n = 1; n < lineas.size(); ++n) {
        const std::string_view linea = lineas[n];
        // Empty lines are skipped, including the empty piece after the final CRLF.
        if (linea.empty()) {
            continue;
        }
        const std::string donde = "la línea " + std::to_string(n + 1) + " del " + archivo;
        const std::vector<std::string_view> campos = partir(linea, '\t');
        if (campos.size() != kCampos) {
            lectura.avisos.push_back("Se descartó " + donde + ", que está dañada: " + cita(linea) +
                                     ".");
            continue;
        }
        const auto apellido = desescapar(campos[2]);
        const auto nombreProfesor = desescapar(campos[3]);
        const auto asignatura = desescapar(campos[4]);
        const auto grupo = desescapar(campos[5]);
        if (!apellido || !nombreProfesor || !asignatura || !grupo) {
            lectura.avisos.push_back("Se descartó " + donde + ", que está dañada: " + cita(linea) +
                                     ".");
            continue;
        }
        const std::string quien = aUtf8(*asignatura) + " (" + aUtf8(*grupo) + ", " +
                                  aUtf8(*apellido) + ", " + aUtf8(*nombreProfesor) + ")";
        const auto casilla = LecturaCasilla::casilla(campos[0]);
        if (!casilla) {
            lectura.avisos.push_back("Se descartó la clase fijada de " + quien + " en " + donde +
                                     ": " + cita(campos[0]) + " no es una hora de la semana.");
            continue;
        }
        const auto clave = claveHex(campos[1]);
        // A key that parses to zero is refused like a malformed one.
        if (!clave || *clave == 0) {
            lectura.avisos.push_back("Se descartó la clase fijada de " + quien + " en " + donde +
                                     ": la clave de su grupo está dañada.");
            continue;
        }
        EntradaFijacion f{*apellido, *nombreProfesor, *asignatura, *grupo, *clave, *casilla};
        // An exact duplicate of an earlier entry is dropped and the first one is kept; the search
        // is linear over the entries so far.
        if (std::find(lectura.fijaciones.begin(), lectura.fijaciones.end(), f) ==
            lectura.fijaciones.end()) {
            lectura.fijaciones.push_back(std::move(f));
        }
    }
    return lectura;
}

ArchivoFijaciones::Lectura ArchivoFijaciones::leer(const std::string& ruta) {
    Lectura lectura;
    // When there is no '/', rfind's npos plus one wraps to 0, so the whole path is the name.
    const std::string nombre = ruta.substr(ruta.rfind('/') + 1);
    // Adds a notice with the system's text for the error code and returns the reading, which holds
    // no classes.
    const auto noSeLee = [&](int codigo) {
        lectura.avisos.push_back("No se pudieron leer las clases fijadas (" + nombre +
                                 "): " + causaError(codigo) + ". Se descartaron.");
        return lectura;
    };
    // A pipe or a device in the file's place is refused without blocking.
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is the normal case of having no fixed classes: an empty reading and no
        // notice.
        return errno == ENOENT ? lectura : noSeLee(errno);
    }
    const Descriptor cierre(fd);
    struct stat estado {};
    if (::fstat(fd, &estado) != 0) {
        return noSeLee(errno);
    }
    if (!S_ISREG(estado.st_mode)) {
        // Anything but a regular file is refused: a folder with EISDIR's text, anything else with
        // EINVAL's.
        return noSeLee(S_ISDIR(estado.st_mode) ? EISDIR : EINVAL);
    }
    if (static_cast<std::uint64_t>(estado.st_size) > kTamanoMaximo) {
        lectura.avisos.push_back("El archivo de clases fijadas " + nombre +
                                 " es demasiado grande para ser uno de verdad: se descartaron "
                                 "todas sus clases fijadas.");
        return lectura;
    }
    std::string texto;
    char trozo[65536];
    while (true) {
        const ssize_t leidos = ::read(fd, trozo, sizeof trozo);
        if (leidos < 0) {
            if (errno == EINTR) {
                continue;
            }
            return noSeLee(errno);
        }
        if (leidos == 0) {
            break;
        }
        texto.append(trozo, static_cast<std::size_t>(leidos));
        // Checked again while reading, so a file that grows past the bound after fstat is refused
        // with EFBIG's text.
        if (texto.size() > kTamanoMaximo) {
            return noSeLee(EFBIG);
        }
    }
    return leerTexto(texto, nombre);
}

std::string ArchivoFijaciones::texto(std::span<const EntradaFijacion> fijaciones) {
    std::string texto(kCabecera);
    texto += "\r\n";
    for (const EntradaFijacion& f : fijaciones) {
        // Field order matches what leerTexto expects: the slot name and the key first, then the
        // four escaped texts.
        texto += LecturaCasilla::nombreUtf8(f.casilla) + '\t' + claveTexto(f.claveGrupo) + '\t' +
                 escapar(f.apellido) + '\t' + escapar(f.nombreProfesor) + '\t' +
                 escapar(f.asignatura) + '\t' + escapar(f.grupo) + "\r\n";
    }
    return texto;
}

void ArchivoFijaciones::escribir(const std::string& ruta,
                                 std::span<const EntradaFijacion> fijaciones) {
    // With nothing to keep the file is removed; a file already missing is not an error.
    if (fijaciones.empty()) {
        if (::unlink(ruta.c_str()) != 0 && errno != ENOENT) {
            throw std::runtime_error(mensajeErrorArchivo("No se pudo borrar", ruta, errno));
        }
        return;
    }
    const std::string bytes = texto(fijaciones);
    escribirAtomico(ruta, std::as_bytes(std::span(bytes.data(), bytes.size())));
}

} // namespace tavisco
