#include "cli/GenerarProyecto.h"

#include "cli/Argumentos.h"
#include "cli/GenerarDatos.h"
#include "cli/ProyectoPrivado.h"
#include "cli/Subcomando.h"

#include <array>
#include <iostream>
#include <string_view>
#include <vector>

namespace tavisco::cli {

namespace {

int usoIncorrecto(const std::string& mensaje) {
    std::cerr << "tavisco-cli generar: " << mensaje << "\n"
              << "Uso: tavisco-cli generar PROYECTO.tav --turno N [--salida OTRO.tav]\n"
              << "Más información: tavisco-cli --help\n";
    return kSalidaUsoIncorrecto;
}

} // namespace

bool GenerarProyecto::acepta(std::span<const std::string> argumentos) {
    return !Argumentos::contiene(argumentos, "--datos");
}

int GenerarProyecto::ejecutar(std::span<const std::string> argumentos) {
    static constexpr std::array<std::string_view, 2> kOpciones = {"--turno", "--salida"};
    std::string error;
    const auto leidos = Argumentos::leer(argumentos, kOpciones, error);
    if (!leidos) {
        return usoIncorrecto(error);
    }
    if (leidos->palabras().size() != 1) {
        return usoIncorrecto("Se espera un archivo de proyecto (PROYECTO.tav).");
    }
    const auto turno = leidos->opcion("--turno");
    if (!turno) {
        return usoIncorrecto("Falta el turno (--turno N).");
    }
    if (*turno != "1" && *turno != "2" && *turno != "3") {
        return usoIncorrecto("El turno debe ser 1 (Mañana), 2 (Tarde) o 3 (Noche).");
    }
    const std::string& proyecto = leidos->palabras().front();
    const std::string salida = leidos->opcion("--salida").value_or(proyecto);
    if (salida.empty()) {
        return usoIncorrecto("Falta el nombre del archivo de salida (--salida OTRO.tav).");
    }

    return trabajarEnProyecto(proyecto, salida, [&turno](const std::string& datos) {
        const std::vector<std::string> motor = {"--datos", datos, "--turno", *turno};
        return GenerarDatos::ejecutar(motor);
    });
}

} // namespace tavisco::cli
