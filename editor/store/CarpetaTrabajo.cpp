/*
 * Locates and creates the per-user data folder and its parent, creates empty working files when
 * asked, and answers simple questions about paths through stat. asegurar builds the maker folder
 * before the data folder. Both go through a recursive helper that builds each missing parent
 * before the folder itself. Failures come out as exceptions carrying the texts the user is shown.
 */
#include "editor/store/CarpetaTrabajo.h"

#include "editor/store/Errores.h"
#include "model/CarpetaDatos.h"
#include "model/TextoErrorSistema.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tavisco {

namespace {

// Creates `ruta` and any missing folder above it, each with mode 0700. False when the last one
// does not exist as a directory afterwards.
bool crearDirectorio(std::string ruta) {
    // Trailing slashes are stripped so that "a/b/" and "a/b" find the same last separator; a lone
    // "/" is kept because the size must stay above 1.
    while (ruta.size() > 1 && ruta.back() == '/') {
        ruta.pop_back();
    }
    // An empty path fails, and an existing directory succeeds without being touched.
    if (ruta.empty() || CarpetaTrabajo::existeDirectorio(ruta)) {
        return !ruta.empty();
    }
    const auto barra = ruta.find_last_of('/');
    if (barra != std::string::npos && barra > 0) {
        // The parent is built first; its result is not checked, because the mkdir below and the
        // final check decide the outcome.
        crearDirectorio(ruta.substr(0, barra));
    }
    // EEXIST is tolerated because something else may have created the path in between; the final
    // stat then decides whether it really is a directory.
    if (::mkdir(ruta.c_str(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    return CarpetaTrabajo::existeDirectorio(ruta);
}

} // namespace

std::string CarpetaTrabajo::localizar() {
    return carpetaDatos();
}

std::string CarpetaTrabajo::localizarFabricante() {
    return carpetaFabricante();
}

std::string CarpetaTrabajo::asegurar() {
    const std::string fabricante = carpetaFabricante();
    const std::string mensaje = "No es posible crear el directorio de datos\n" + fabricante +
                                "\nVerifique que tiene los permisos necesarios.";
    // The maker folder is the data folder's parent, so it has to exist before the data folder can
    // be made under it.
    if (!existeDirectorio(fabricante) && !crearDirectorio(fabricante)) {
        throw ErrorTexto(mensaje);
    }
    const std::string datos = carpetaDatos();
    if (!existeDirectorio(datos) && !crearDirectorio(datos)) {
        throw ErrorTexto(mensaje);
    }
    return datos;
}

void CarpetaTrabajo::crearArchivoSiFalta(const std::string& ruta) {
    // O_CREAT without O_TRUNC leaves an existing file's bytes as they are; the descriptor is
    // opened only to create the file and is closed at once.
    const int fd = ::open(ruta.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        // errno is saved first because building the message allocates strings, which may change
        // it.
        const int error = errno;
        throw Excepcion("Se produjo un error al intentar abrir el archivo:\n" + ruta + "\n" +
                        textoErrorSistema(error));
    }
    ::close(fd);
}

std::string CarpetaTrabajo::textoErrorSistema(int codigo) {
    return tavisco::textoErrorSistema(codigo);
}

bool CarpetaTrabajo::existeDirectorio(const std::string& ruta) {
    struct stat estado {};
    return ::stat(ruta.c_str(), &estado) == 0 && S_ISDIR(estado.st_mode);
}

bool CarpetaTrabajo::existeArchivo(const std::string& ruta) {
    struct stat estado {};
    return ::stat(ruta.c_str(), &estado) == 0 && !S_ISDIR(estado.st_mode);
}

bool CarpetaTrabajo::esArchivoDeTrabajo(const std::string& nombre) {
    // The name must be longer than the extension, so ".dat" alone is not a working file while
    // "x.dat" is.
    constexpr std::string_view kExtension = ".dat";
    return nombre.size() > kExtension.size() &&
           std::string_view(nombre).substr(nombre.size() - kExtension.size()) == kExtension;
}

} // namespace tavisco
