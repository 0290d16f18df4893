#include "cli/ConvertirProyecto.h"

#include "cli/Argumentos.h"
#include "cli/CarpetaPrivada.h"
#include "cli/InterfazConsola.h"
#include "cli/Subcomando.h"
#include "editor/store/AlmacenProyecto.h"
#include "editor/store/Errores.h"

#include <iostream>
#include <string_view>

namespace tavisco::cli {

namespace {

int usoIncorrecto(const std::string& mensaje) {
    std::cerr << "tavisco-cli convertir: " << mensaje << "\n"
              << "Uso: tavisco-cli convertir ENTRADA.tav SALIDA.tav\n"
              << "Más información: tavisco-cli --help\n";
    return kSalidaUsoIncorrecto;
}

} // namespace

bool ConvertirProyecto::acepta(std::span<const std::string>) {
    return true;
}

int ConvertirProyecto::ejecutar(std::span<const std::string> argumentos) {
    std::string error;
    const auto leidos = Argumentos::leer(argumentos, {}, error);
    if (!leidos) {
        return usoIncorrecto(error);
    }
    if (leidos->palabras().size() != 2) {
        return usoIncorrecto("Se esperan dos archivos: el proyecto de entrada y el de salida.");
    }
    const std::string& entrada = leidos->palabras()[0];
    const std::string& salida = leidos->palabras()[1];
    const CarpetaPrivada carpeta;
    if (carpeta.datos().empty()) {
        std::cerr << "Error: No es posible crear una carpeta de datos temporal.\n";
        return kSalidaUsoIncorrecto;
    }
    InterfazConsola consola;
    try {
        AlmacenProyecto almacen(consola);
        almacen.desempaquetarProyecto(entrada);
        if (!almacen.escribirProyecto(salida)) {
            return kSalidaUsoIncorrecto;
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
