/*
 * Turns a spreadsheet, given as a file path or as bytes, into a TablaHoja by looking at its
 * content. A compound file goes to the XLSX reader. A zip goes to the ODS or XLSX reader,
 * depending on the parts it holds. Anything else goes to the CSV reader. leerArchivo reads the
 * file with POSIX calls under kMaximoBytesArchivo, hands the bytes and the bare file name to
 * leerBytes, and puts that name in front of any ErrorHoja's text.
 */
#include "hojas/LecturaHoja.h"

#include "hojas/ArchivoZip.h"
#include "hojas/LectorCsv.h"
#include "hojas/LectorOds.h"
#include "hojas/LectorXlsx.h"
#include "model/TextoErrorSistema.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavisco::hojas {

namespace {

// Lowercased text after the last dot of the final path component, or empty when there is no dot or
// the last dot is in a folder name: "Datos.XLSX" gives "xlsx", "v1.2/datos" and "datos." give "".
// Only ASCII A-Z are lowered.
std::string extension(std::string_view nombre) {
    const auto punto = nombre.rfind('.');
    const auto barra = nombre.rfind('/');
    if (punto == std::string_view::npos || (barra != std::string_view::npos && barra > punto)) {
        return {};
    }
    std::string ext(nombre.substr(punto + 1));
    for (char& c : ext) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return ext;
}

// Owns a descriptor and closes it on destruction when it is non-negative, so a failed open (-1) is
// never closed. Copying is deleted so that close runs once.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

TablaHoja LecturaHoja::leerBytes(std::string_view bytes, std::string_view nombre) {
    if (bytes.empty()) {
        throw ErrorHoja("El archivo está vacío.");
    }
    // Checked before the zip test because a compound file is not a zip. The header of
    // LectorXlsx::leer says it refuses encrypted and old workbooks with its own message.
    if (LectorXlsx::pareceCompuesto(bytes)) {
        return LectorXlsx::leer(bytes);
    }
    if (ArchivoZip::pareceZip(bytes)) {
        // An ODS file carries its type in "mimetype"; an XLSX workbook its "xl/workbook.xml".
        const ArchivoZip zip(bytes, extension(nombre) == "ods" ? "ODS" : "XLSX");
        // xl/workbook.xml makes the zip XLSX even when mimetype is present. Without it, mimetype
        // or content.xml makes it ODS. A zip with none of the three still goes to the XLSX reader.
        if (!zip.leer("xl/workbook.xml") && (zip.leer("mimetype") || zip.leer("content.xml"))) {
            return LectorOds::leer(bytes);
        }
        return LectorXlsx::leer(bytes);
    }
    // Neither compound nor zip: a .xlsx or .ods name is refused as damaged rather than parsed as
    // CSV. Every other name, with or without an extension, is read as CSV.
    const std::string ext = extension(nombre);
    if (ext == "xlsx" || ext == "ods") {
        throw ErrorHoja(std::string("El archivo está dañado o no es un archivo ") +
                        (ext == "ods" ? "ODS" : "XLSX") + ".");
    }
    return LectorCsv::leer(bytes).tabla;
}

TablaHoja LecturaHoja::leerArchivo(const std::string& ruta) {
    const auto noSePuede = [&](int error) {
        return ErrorHoja("No se puede leer el archivo \"" + ruta + "\": " + causaError(error) +
                         ".");
    };
    // O_CLOEXEC keeps the descriptor out of any child process started meanwhile.
    const Descriptor fd(::open(ruta.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        throw noSePuede(errno);
    }
    struct stat datos {};
    if (::fstat(fd.get(), &datos) != 0) {
        throw noSePuede(errno);
    }
    // A folder can be opened read-only, so it is caught through fstat and reported with EISDIR's
    // system text.
    if (S_ISDIR(datos.st_mode)) {
        throw noSePuede(EISDIR);
    }
    // kMaximoBytesArchivo >> 20 prints the bound in megabytes: 64u << 20 gives "64".
    if (datos.st_size > static_cast<off_t>(kMaximoBytesArchivo)) {
        throw ErrorHoja("El archivo \"" + ruta + "\" es demasiado grande (más de " +
                        std::to_string(kMaximoBytesArchivo >> 20) +
                        " MB) para ser los datos de "
                        "una escuela.");
    }
    // Read up to one byte past the bound, so a file that grows while read is refused as well.
    std::string bytes;
    char bloque[65536];
    while (true) {
        const ssize_t leidos = ::read(fd.get(), bloque, sizeof bloque);
        if (leidos < 0) {
            // A read interrupted by a signal is retried, not reported.
            if (errno == EINTR) {
                continue;
            }
            throw noSePuede(errno);
        }
        if (leidos == 0) {
            break;
        }
        bytes.append(bloque, static_cast<std::size_t>(leidos));
        if (bytes.size() > kMaximoBytesArchivo) {
            throw ErrorHoja("El archivo \"" + ruta + "\" es demasiado grande (más de " +
                            std::to_string(kMaximoBytesArchivo >> 20) +
                            " MB) para ser los datos de una escuela.");
        }
    }
    const auto barra = ruta.rfind('/');
    // The name used in messages is the text after the last '/', or the whole path when there is
    // none.
    const std::string nombre = barra == std::string::npos ? ruta : ruta.substr(barra + 1);
    try {
        return leerBytes(bytes, nombre);
    } catch (const ErrorHoja& e) {
        throw ErrorHoja("\"" + nombre + "\": " + e.what());
    }
}

} // namespace tavisco::hojas
