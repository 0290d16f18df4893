/*
 * Serves the project document's dealings with the project file on disk. comprobarArchivo checks
 * the path with stat and a trial open before anything reads it, and leerCabecera then hands a
 * binary stream and the file size to ArchivoProyecto's header reader. Failures found here raise
 * FalloNombrado, whose text is already complete, so falloApertura passes it through unchanged
 * while it rewrites every other exception from an open into one Spanish message box. empaquetar
 * packs the data folder into a temporary image and installs it, turning each kind of failure into
 * a Resultado and unlinking the image on every exit.
 */
#include "editor/store/ProyectoEnDisco.h"

#include "editor/store/Errores.h"
#include "editor/store/GuardiaSenales.h"
#include "model/TextoErrorSistema.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tavisco {

namespace {

const std::string kAbrirProyecto = "Error al intentar abrir el archivo de proyecto.\n\n";
const std::string kAbrirGenerico = "Ha ocurrido un error al intentar abrir el archivo de datos.\n";
const std::string kNoSeAbre = "No se pudo abrir el proyecto";

// An error whose message already names the file and the reason.
class FalloNombrado : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The reader of project files speaks of "El archivo de proyecto"; the user learns which one.
std::string conRuta(const std::string& ruta, const std::string& motivo) {
    const std::string principio = "El archivo de proyecto ";
    // rfind at position 0 tests for the prefix only: "El archivo de proyecto X" becomes "El
    // archivo de proyecto "<ruta>" X"; any other text passes unchanged.
    if (motivo.rfind(principio, 0) == 0) {
        return principio + "\"" + ruta + "\" " + motivo.substr(principio.size());
    }
    return motivo;
}

} // namespace

void ProyectoEnDisco::comprobarArchivo(const std::string& ruta) {
    struct stat estado {};
    // stat comes first so that a folder or a non-regular file gets its own reason (EISDIR, EINVAL)
    // instead of whatever open would report for it.
    if (::stat(ruta.c_str(), &estado) != 0) {
        throw FalloNombrado(mensajeErrorArchivo(kNoSeAbre, ruta, errno));
    }
    if (S_ISDIR(estado.st_mode)) {
        throw FalloNombrado(mensajeErrorArchivo(kNoSeAbre, ruta, EISDIR));
    }
    if (!S_ISREG(estado.st_mode)) {
        throw FalloNombrado(mensajeErrorArchivo(kNoSeAbre, ruta, EINVAL));
    }
    // The trial open proves the file can be read; the descriptor is closed at once, and O_CLOEXEC
    // keeps it out of any child process started meanwhile.
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw FalloNombrado(mensajeErrorArchivo(kNoSeAbre, ruta, errno));
    }
    ::close(fd);
}

CabeceraProyecto ProyectoEnDisco::leerCabecera(const std::string& ruta) {
    comprobarArchivo(ruta);
    std::ifstream entrada(ruta, std::ios::binary);
    if (!entrada) {
        // errno can be 0 when the stream fails without a system error; EIO then keeps the message
        // from naming no cause.
        throw FalloNombrado(mensajeErrorArchivo(kNoSeAbre, ruta, errno != 0 ? errno : EIO));
    }
    // The file size goes along so the reader can refuse declared sizes that need more bytes than
    // follow the header.
    return ArchivoProyecto::leerCabecera(entrada, std::filesystem::file_size(ruta));
}

Aviso ProyectoEnDisco::falloApertura(const std::string& ruta, std::exception_ptr error) {
    std::string mensaje;
    try {
        // The handlers run from most to least specific: FalloNombrado and filesystem_error both
        // derive from std::runtime_error and must come before it, and logic_error must come before
        // the general std::exception.
        std::rethrow_exception(error);
    } catch (const FalloNombrado& e) {
        mensaje = e.what();
    } catch (const std::filesystem::filesystem_error& e) {
        // The project itself was checked before: a failed copy is the data folder's.
        mensaje = e.path2().empty()
                      ? mensajeErrorArchivo(kNoSeAbre, e.path1().string(), e.code().value())
                      : mensajeErrorArchivo("No se pudo copiar el proyecto a la carpeta de datos",
                                            e.path2().string(), e.code().value());
    } catch (const std::logic_error& e) {
        // "invalid stoi argument", "stoi argument out of range": the first words are no number.
        mensaje = kAbrirGenerico + "El archivo \"" + ruta +
                  "\" no es un proyecto de Tavisco: su encabezado no empieza con un número "
                  "válido (" +
                  e.what() + ").";
    } catch (const std::runtime_error& e) {
        // conRuta adds the path only when the text opens with the reader's own lead words.
        mensaje = conRuta(ruta, e.what());
    } catch (const ErrorTexto& e) {
        mensaje = "Se produjo un error al intentar abrir el archivo.\n" + e.texto();
    } catch (const Excepcion& e) {
        mensaje = kAbrirGenerico + e.mensaje();
    } catch (const std::exception& e) {
        mensaje = kAbrirGenerico + e.what();
    } catch (...) {
        // An exception of no known type carries no text, so the last errno is the only cause left
        // to report.
        mensaje = kAbrirGenerico + textoErrorSistema(errno);
    }
    return Aviso::caja(kAbrirProyecto + mensaje, "Error de Archivo", Aviso::Icono::error);
}

Resultado ProyectoEnDisco::empaquetar(const std::string& carpeta, const std::string& imagen,
                                      const std::string& destino,
                                      const ArchivoProyecto::Interrupcion& interrupcion) {
    // "temp.tav" never outlives the save, whatever happens to it; nor do the partial files when a
    // terminating signal ends the process half way.
    const GuardiaSenales guardia;
    // Holds a reference to imagen, which lives through the whole call; its destructor unlinks the
    // image on every exit, including each return from a catch.
    struct BorrarImagen {
        const std::string& ruta;
        ~BorrarImagen() { ::unlink(ruta.c_str()); }
    } borrarImagen{imagen};
    try {
        // The listing feeds the packing, and the packed image is what instalar moves to destino,
        // so the three steps must run in this order.
        const auto entradas = ArchivoProyecto::listar(carpeta);
        ArchivoProyecto::empaquetar(carpeta, entradas, imagen, interrupcion);
        ArchivoProyecto::instalar(imagen, destino, interrupcion);
        return Resultado::exito();
    } catch (const std::filesystem::filesystem_error& e) {
        // A filesystem_error names its first path as the file that could not be read.
        return Resultado::fallo(Aviso::simple(
            "Ha ocurrido un error al intentar guardar los datos.\n" +
            mensajeErrorArchivo("No se pudo leer", e.path1().string(), e.code().value())));
    } catch (const std::system_error& e) {
        // Only the move into place raises these: the project file keeps its old content.
        return Resultado::fallo(Aviso::simple(
            mensajeErrorArchivo("No se pudo guardar el proyecto", destino, e.code().value())));
    } catch (const std::runtime_error& e) {
        // Any other runtime error already carries its full text and is shown as it is.
        return Resultado::fallo(Aviso::simple(e.what()));
    } catch (...) {
        return Resultado::fallo(
            Aviso::simple(mensajeErrorArchivo("No se pudo guardar el proyecto", destino, errno)));
    }
}

} // namespace tavisco
