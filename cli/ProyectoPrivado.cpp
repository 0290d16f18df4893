#include "cli/ProyectoPrivado.h"

#include "cli/CarpetaPrivada.h"
#include "cli/SenalTerminacion.h"
#include "cli/Subcomando.h"
#include "editor/store/DocumentoProyecto.h"

#include <iostream>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace tavisco::cli {

namespace {

// Opens `entrada` in a private data folder and runs `trabajo` there; with `salida`, a successful
// trabajo is followed by saving the folder as that project.
int enCarpetaPrivada(const std::string& entrada, const std::optional<std::string>& salida,
                     const std::function<int(const std::string& datos)>& trabajo) {
    const CarpetaPrivada carpeta;
    if (carpeta.datos().empty()) {
        std::cerr << "Error: No es posible crear una carpeta de datos temporal.\n";
        return kSalidaUsoIncorrecto;
    }
    // The document's messages (each naming the file and the reason) go to stderr.
    const auto informar = [](const Avisos& avisos) {
        for (const Aviso& a : avisos) {
            std::cerr << a.texto << "\n";
        }
    };
    try {
        DocumentoProyecto documento;
        // A signal abandons the save at its next step; the target keeps its old content.
        documento.fijarInterrupcion([](std::string_view) {
            if (SenalTerminacion::recibida() != 0) {
                throw std::runtime_error(
                    "Guardado interrumpido; el archivo de proyecto no cambió.");
            }
        });
        const Resultado abierto = documento.desempaquetarProyecto(entrada);
        informar(abierto.avisos);
        if (!abierto) {
            return kSalidaUsoIncorrecto;
        }
        const int resultado =
            SenalTerminacion::recibida() != 0 ? kSalidaExito : trabajo(carpeta.datos());
        if (SenalTerminacion::recibida() != 0) {
            return SenalTerminacion::codigoSalida();
        }
        if (resultado != kSalidaExito || !salida) {
            return resultado;
        }
        const Resultado guardado = documento.empaquetarProyecto(*salida);
        informar(guardado.avisos);
        if (!guardado) {
            return SenalTerminacion::recibida() != 0 ? SenalTerminacion::codigoSalida()
                                                     : kSalidaUsoIncorrecto;
        }
    } catch (const std::exception& e) {
        std::cerr << "Error: " << e.what() << "\n";
        return kSalidaUsoIncorrecto;
    }
    std::cout << "Proyecto guardado en " << *salida << "." << std::endl;
    return kSalidaExito;
}

} // namespace

int trabajarEnProyecto(const std::string& entrada, const std::string& salida,
                       const std::function<int(const std::string& datos)>& trabajo) {
    return enCarpetaPrivada(entrada, salida, trabajo);
}

int consultarProyecto(const std::string& entrada,
                      const std::function<int(const std::string& datos)>& trabajo) {
    return enCarpetaPrivada(entrada, std::nullopt, trabajo);
}

} // namespace tavisco::cli
