/*
 * Implements the convertir subcommand: it takes exactly two file names and no options, and hands
 * them to trabajarEnProyecto with a step that leaves the data folder as it is.
 */
#include "cli/ConvertirProyecto.h"

#include "cli/Argumentos.h"
#include "cli/ProyectoPrivado.h"
#include "cli/Subcomando.h"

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
    // No options are allowed, so any argument beginning with "--" is reported as unknown.
    const auto leidos = Argumentos::leer(argumentos, {}, error);
    if (!leidos) {
        return usoIncorrecto(error);
    }
    if (leidos->palabras().size() != 2) {
        return usoIncorrecto("Se esperan dos archivos: el proyecto de entrada y el de salida.");
    }
    const std::string& entrada = leidos->palabras()[0];
    const std::string& salida = leidos->palabras()[1];
    // The step only reports success; reading ENTRADA and writing SALIDA are left to
    // trabajarEnProyecto.
    return trabajarEnProyecto(entrada, salida, [](const std::string&) { return kSalidaExito; });
}

} // namespace tavisco::cli
