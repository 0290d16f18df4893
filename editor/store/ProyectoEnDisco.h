#pragma once

#include "editor/store/ArchivoProyecto.h"
#include "editor/store/Aviso.h"

#include <exception>
#include <string>

namespace tavisco {

// The project file on disk as the project document uses it: the checks made before anything is
// touched, the atomic save, and the messages of both, which name the file and say why in Spanish.
class ProyectoEnDisco {
public:
    // Raises (with a message naming `ruta`) when `ruta` is missing, a folder, not a regular file
    // or cannot be read.
    static void comprobarArchivo(const std::string& ruta);
    // Checks the file and reads its whole header (ArchivoProyecto::leerCabecera); raises as
    // those do.
    static CabeceraProyecto leerCabecera(const std::string& ruta);
    // The message of a failed open of `ruta` for the error `error` raised while opening it:
    // "Error al intentar abrir el archivo de proyecto.\n\n" + what went wrong (caption "Error de
    // Archivo"), naming the file and the reason.
    static Aviso falloApertura(const std::string& ruta, std::exception_ptr error);
    // Packs every ".dat" file of `carpeta` into `imagen` ("temp.tav", always removed afterwards)
    // and installs it as `destino` atomically. The messages of a failed save say what failed and
    // why; the project file then keeps its old content.
    static Resultado empaquetar(const std::string& carpeta, const std::string& imagen,
                                const std::string& destino,
                                const ArchivoProyecto::Interrupcion& interrupcion);
};

} // namespace tavisco
