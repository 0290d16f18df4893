#pragma once

#include <string>
#include <string_view>

namespace tavisco {

// Operating-system errors told in Spanish, whatever the machine's locale: the program speaks
// Spanish, and a user cannot act on "No such file or directory".

// The cause of an error number as a clause that follows a colon, without a final period:
// "no existe el archivo o la carpeta". The usual file and disk errors have their own text; any
// other number gives "error del sistema N (<the system's own text>)".
std::string causaError(int codigo);

// The same as a text of its own, capitalised: "No existe el archivo o la carpeta".
std::string textoErrorSistema(int codigo);

// A message that names the file and the reason: `accion` "<ruta>": <cause>.
// mensajeErrorArchivo("No se pudo abrir el proyecto", "/a/b.tav", ENOENT) gives
//   No se pudo abrir el proyecto "/a/b.tav": no existe el archivo o la carpeta.
std::string mensajeErrorArchivo(std::string_view accion, std::string_view ruta, int codigo);

} // namespace tavisco
