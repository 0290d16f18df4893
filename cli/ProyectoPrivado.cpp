#include "cli/ProyectoPrivado.h"

#include "cli/CarpetaPrivada.h"
#include "cli/InterfazConsola.h"
#include "cli/SenalTerminacion.h"
#include "cli/Subcomando.h"
#include "editor/store/AlmacenProyecto.h"
#include "editor/store/Errores.h"

#include <iostream>
#include <stdexcept>
#include <string_view>

namespace tavisco::cli {

int trabajarEnProyecto(const std::string& entrada, const std::string& salida,
                       const std::function<int(const std::string& datos)>& trabajo) {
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
        almacen.desempaquetarProyecto(entrada);
        const int resultado = trabajo(carpeta.datos());
        if (SenalTerminacion::recibida() != 0) {
            return SenalTerminacion::codigoSalida();
        }
        if (resultado != kSalidaExito) {
            return resultado;
        }
        if (!almacen.escribirProyecto(salida)) {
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
    std::cout << "Proyecto guardado en " << salida << "." << std::endl;
    return kSalidaExito;
}

} // namespace tavisco::cli
