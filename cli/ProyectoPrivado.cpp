#include "cli/ProyectoPrivado.h"

#include "cli/CarpetaPrivada.h"
#include "cli/InterfazConsola.h"
#include "cli/SenalTerminacion.h"
#include "cli/Subcomando.h"
#include "editor/store/AlmacenProyecto.h"
#include "editor/store/Errores.h"

#include <cerrno>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <sys/stat.h>

namespace tavisco::cli {

namespace {

// Opens `entrada` in a private data folder (or, with `crearSiFalta` and no such file, starts a new
// project there) and runs `trabajo` there; with `salida`, a successful trabajo is followed by
// saving the folder as that project.
int enCarpetaPrivada(const std::string& entrada, const std::optional<std::string>& salida,
                     bool crearSiFalta, const TrabajoAlmacen& trabajo) {
    const CarpetaPrivada carpeta;
    if (carpeta.datos().empty()) {
        std::cerr << "Error: No es posible crear una carpeta de datos temporal.\n";
        return kSalidaUsoIncorrecto;
    }
    InterfazConsola consola;
    try {
        AlmacenProyecto almacen(consola);
        // A signal abandons the save at its next step; the target keeps its old content.
        almacen.fijarInterrupcion([](std::string_view) {
            if (SenalTerminacion::recibida() != 0) {
                throw std::runtime_error(
                    "Guardado interrumpido; el archivo de proyecto no cambió.");
            }
        });
        struct stat datos {};
        if (crearSiFalta && ::stat(entrada.c_str(), &datos) != 0 && errno == ENOENT) {
            almacen.escribirIndiceInicial();
        } else {
            almacen.desempaquetarProyecto(entrada);
        }
        const int resultado =
            SenalTerminacion::recibida() != 0 ? kSalidaExito : trabajo(almacen, carpeta.datos());
        if (SenalTerminacion::recibida() != 0) {
            return SenalTerminacion::codigoSalida();
        }
        if (resultado != kSalidaExito || !salida) {
            return resultado;
        }
        if (!almacen.escribirProyecto(*salida)) {
            return SenalTerminacion::recibida() != 0 ? SenalTerminacion::codigoSalida()
                                                     : kSalidaUsoIncorrecto;
        }
    } catch (const Excepcion& e) {
        std::cerr << "Error al intentar abrir el archivo de proyecto.\n\n" << e.mensaje() << "\n";
        return kSalidaUsoIncorrecto;
    } catch (const std::exception& e) {
        std::cerr << "Error: " << e.what() << "\n";
        return kSalidaUsoIncorrecto;
    }
    std::cout << "Proyecto guardado en " << *salida << "." << std::endl;
    return kSalidaExito;
}

TrabajoAlmacen enCarpeta(const std::function<int(const std::string& datos)>& trabajo) {
    return [&trabajo](AlmacenProyecto&, const std::string& datos) { return trabajo(datos); };
}

} // namespace

int trabajarEnProyecto(const std::string& entrada, const std::string& salida,
                       const std::function<int(const std::string& datos)>& trabajo) {
    return enCarpetaPrivada(entrada, salida, false, enCarpeta(trabajo));
}

int consultarProyecto(const std::string& entrada,
                      const std::function<int(const std::string& datos)>& trabajo) {
    return enCarpetaPrivada(entrada, std::nullopt, false, enCarpeta(trabajo));
}

int trabajarEnAlmacen(const std::string& entrada, const std::optional<std::string>& salida,
                      bool crearSiFalta, const TrabajoAlmacen& trabajo) {
    return enCarpetaPrivada(entrada, salida, crearSiFalta, trabajo);
}

} // namespace tavisco::cli
