/*
 * Turns an errno value into a Spanish cause for messages. Common codes have fixed phrases, and
 * others fall back to the number and the system's own text. textoErrorSistema capitalizes the
 * cause to stand alone, and mensajeErrorArchivo places it after an action and a quoted path.
 */
#include "model/TextoErrorSistema.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace tavisco {

namespace {

const char* causaConocida(int codigo) {
    // Codes with one meaning share a phrase; an unlisted code gives nullptr.
    switch (codigo) {
    case ENOENT:
        return "no existe el archivo o la carpeta";
    case EACCES:
        return "no tiene permiso de acceso";
    case EPERM:
        return "la operación no está permitida";
    case EISDIR:
        return "es una carpeta, no un archivo";
    case ENOTDIR:
        return "una parte de la ruta no es una carpeta";
    case ENOSPC:
        return "no queda espacio en el disco";
    case EDQUOT:
        return "se agotó la cuota de disco del usuario";
    case EROFS:
        return "el disco es de solo lectura";
    case EEXIST:
        return "ya existe";
    case ENAMETOOLONG:
        return "el nombre es demasiado largo";
    case ELOOP:
        return "la ruta tiene demasiados enlaces simbólicos";
    case EMFILE:
    case ENFILE:
        return "hay demasiados archivos abiertos";
    case EIO:
        return "error de lectura o escritura en el disco";
    case EBUSY:
    case ETXTBSY:
        return "está en uso";
    case EFBIG:
        return "el archivo es demasiado grande";
    case ENOMEM:
        return "no hay memoria suficiente";
    case ENOTEMPTY:
        return "la carpeta no está vacía";
    case EXDEV:
        return "no se puede mover a otro disco";
    case ENXIO:
    case ENODEV:
        return "el dispositivo no existe";
    case EAGAIN:
        return "el recurso no está disponible en este momento";
    case EINTR:
        return "la operación fue interrumpida";
    case EINVAL:
        return "no es un archivo que se pueda usar así";
    case ESPIPE:
        return "no es un archivo común";
    default:
        return nullptr;
    }
}

} // namespace

std::string causaError(int codigo) {
    if (const char* conocida = causaConocida(codigo)) {
        return conocida;
    }
    // Example: an unlisted code n reads "error del sistema n (", the system's message, then ")".
    return "error del sistema " + std::to_string(codigo) + " (" +
           std::system_category().message(codigo) + ")";
}

std::string textoErrorSistema(int codigo) {
    std::string texto = causaError(codigo);
    // Every cause starts with an ASCII letter.
    if (!texto.empty() && texto[0] >= 'a' && texto[0] <= 'z') {
        // Only the first byte changes, so "no existe..." becomes "No existe...".
        texto[0] = static_cast<char>(texto[0] - 'a' + 'A');
    }
    return texto;
}

// Example: accion "No se pudo leer", ruta "datos/semana1.dat" and ENOENT give: No se pudo leer
// "datos/semana1.dat": no existe el archivo o la carpeta.
std::string mensajeErrorArchivo(std::string_view accion, std::string_view ruta, int codigo) {
    std::string texto(accion);
    texto += " \"";
    texto += ruta;
    texto += "\": ";
    texto += causaError(codigo);
    texto += '.';
    return texto;
}

} // namespace tavisco
