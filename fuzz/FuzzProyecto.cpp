// Feeds arbitrary bytes to the project-file reader (header check and extraction into a scratch
// data folder) and to the index reader. Any input must end in a clean error or a result, never a
// crash, a hang or an allocation by a declared size.
#include "editor/store/ArbolIndice.h"
#include "editor/store/ArchivoProyecto.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

const std::string& carpetaDePrueba();

const std::string& carpetaDePrueba() {
    static const std::string carpeta = [] {
        std::string plantilla = "/tmp/fuzz_proyecto.XXXXXX";
        if (::mkdtemp(plantilla.data()) == nullptr) {
            std::abort();
        }
        std::atexit([] { ::rmdir(carpetaDePrueba().c_str()); });
        return plantilla + "/";
    }();
    return carpeta;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    const std::string bytes(reinterpret_cast<const char*>(datos), tamano);
    {
        tavisco::ArbolIndice arbol;
        arbol.leer(bytes);
        (void)arbol.escribir(tavisco::CodificacionIndice::utf8ConMarca);
    }
    std::istringstream entrada(bytes);
    try {
        const auto cabecera = tavisco::ArchivoProyecto::leerCabecera(entrada, tamano);
        entrada.clear();
        entrada.seekg(static_cast<std::streamoff>(cabecera.inicioDatos));
        try {
            tavisco::ArchivoProyecto::extraer(entrada, cabecera, carpetaDePrueba());
        } catch (const std::exception&) {
        }
        for (const auto& e : cabecera.entradas) {
            ::unlink((carpetaDePrueba() + e.nombreDisco).c_str());
        }
    } catch (const std::exception&) {
    }
    return 0;
}
