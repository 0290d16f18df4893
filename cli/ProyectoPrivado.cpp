#include "cli/ProyectoPrivado.h"

#include "cli/CarpetaPrivada.h"
#include "cli/DestinoArchivo.h"
#include "cli/InterfazConsola.h"
#include "cli/ProyectoLegible.h"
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

// A job on the open project, told whether the project is to be saved after it.
using TrabajoFin = std::function<FinTrabajo(AlmacenProyecto& almacen, const std::string& datos)>;

// Opens `entrada` in a private data folder (or, with `crearSiFalta` and no such file, starts a new
// project there) and runs `trabajo` there; with `salida`, a trabajo that asks for it is followed
// by saving the folder as that project.
int enCarpetaPrivada(const std::string& entrada, const std::optional<std::string>& salida,
                     bool crearSiFalta, const TrabajoFin& trabajo) {
    struct stat estado {};
    const bool nuevo = crearSiFalta && ::stat(entrada.c_str(), &estado) != 0 && errno == ENOENT;
    if (!nuevo) {
        if (const auto problema = ProyectoLegible::problema(entrada)) {
            std::cerr << "Error: " << *problema << "\n";
            return kSalidaUsoIncorrecto;
        }
    }
    if (salida) {
        if (const auto problema =
                DestinoArchivo::problema(*salida, "No se puede guardar el proyecto en")) {
            std::cerr << "Error: " << *problema << "\n";
            return kSalidaUsoIncorrecto;
        }
    }
    const CarpetaPrivada carpeta;
    if (carpeta.datos().empty()) {
        std::cerr << "Error: No es posible crear una carpeta de datos temporal.\n";
        return kSalidaUsoIncorrecto;
    }
    InterfazConsola consola;
    FinTrabajo fin;
    try {
        AlmacenProyecto almacen(consola);
        // A signal abandons the save at its next step; the target keeps its old content.
        almacen.fijarInterrupcion([](std::string_view) {
            if (SenalTerminacion::recibida() != 0) {
                throw std::runtime_error(
                    "Guardado interrumpido; el archivo de proyecto no cambió.");
            }
        });
        if (nuevo) {
            almacen.escribirIndiceInicial();
        } else {
            almacen.desempaquetarProyecto(entrada);
        }
        if (SenalTerminacion::recibida() != 0) {
            return SenalTerminacion::codigoSalida();
        }
        fin = trabajo(almacen, carpeta.datos());
        // A work that ended before the signal and has nothing left to save is done; a save is
        // not begun after a signal.
        if (SenalTerminacion::recibida() != 0 &&
            (fin.estado != kSalidaExito || (salida && fin.guardar))) {
            return SenalTerminacion::codigoSalida();
        }
        if (!fin.guardar || !salida) {
            return fin.estado;
        }
        consola.fijarContexto("Error: No se pudo guardar el proyecto \"" + *salida + "\"");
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
    return fin.estado;
}

// A job on the data folder alone; `guardarSiSale` saves the project after a successful one.
TrabajoFin enCarpeta(const std::function<int(const std::string& datos)>& trabajo,
                     bool guardarSiSale) {
    return [&trabajo, guardarSiSale](AlmacenProyecto&, const std::string& datos) {
        const int estado = trabajo(datos);
        return FinTrabajo{estado, guardarSiSale && estado == kSalidaExito};
    };
}

} // namespace

int trabajarEnProyecto(const std::string& entrada, const std::string& salida,
                       const std::function<int(const std::string& datos)>& trabajo) {
    return enCarpetaPrivada(entrada, salida, false, enCarpeta(trabajo, true));
}

int consultarProyecto(const std::string& entrada,
                      const std::function<int(const std::string& datos)>& trabajo) {
    return enCarpetaPrivada(entrada, std::nullopt, false, enCarpeta(trabajo, false));
}

int modificarProyecto(const std::string& entrada, const std::string& salida,
                      const std::function<FinTrabajo(const std::string& datos)>& trabajo) {
    return enCarpetaPrivada(
        entrada, salida, false,
        [&trabajo](AlmacenProyecto&, const std::string& datos) { return trabajo(datos); });
}

int trabajarEnAlmacen(const std::string& entrada, const std::optional<std::string>& salida,
                      bool crearSiFalta, const TrabajoAlmacen& trabajo) {
    return enCarpetaPrivada(entrada, salida, crearSiFalta,
                            [&trabajo](AlmacenProyecto& almacen, const std::string& datos) {
                                const int estado = trabajo(almacen, datos);
                                return FinTrabajo{estado, estado == kSalidaExito};
                            });
}

} // namespace tavisco::cli
