#pragma once

#include <string>

namespace tavisco {

// The data folder of the open project and its loose working files. Paths are UTF-8 and the
// folder paths end with "/".
//
// The folder is per user and created with mode 0700: a folder that others could write would let
// one user read or spoil another's project.
class CarpetaTrabajo {
public:
    // The data folder (model's carpetaDatos) and the maker folder, its parent.
    static std::string localizar();
    static std::string localizarFabricante();

    // Creates the maker folder and the data folder when missing (mode 0700) and returns the data
    // folder. Raises ErrorTexto "No es posible crear el directorio de datos\n" + maker folder +
    // "\nVerifique que tiene los permisos necesarios." when either cannot be created (an
    // existing non-directory of that name counts as a failure).
    static std::string asegurar();

    // Makes sure a file exists at `ruta`: an existing file is left untouched, a new one is empty
    // (mode 0600). Raises Excepcion "Se produjo un error al intentar abrir el archivo:\n" + ruta
    // + "\n" + the system's text for the error.
    static void crearArchivoSiFalta(const std::string& ruta);

    // The text shown for an operating-system error code (errno).
    static std::string textoErrorSistema(int codigo);

    // Whether `ruta` names an existing directory / regular file.
    static bool existeDirectorio(const std::string& ruta);
    static bool existeArchivo(const std::string& ruta);

    // True for the names of the working set: extension exactly ".dat" (case-sensitive).
    static bool esArchivoDeTrabajo(const std::string& nombre);
};

} // namespace tavisco
