/*
 * Parses a measuring child's "clave=valor" output into a map and reads numbers or strings from it.
 * Also dispatches the command-line modes in which a benchmark program runs as its own child.
 */
#include "bench/medicion/ClavesSalida.h"

#include "bench/medicion/Mediciones.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string_view>

namespace tavisco::banco {

Claves leerClaves(const std::string& salida) {
    Claves claves;
    std::istringstream lineas(salida);
    std::string linea;
    // Each line is split at its first '=', so a value may itself contain '='. Lines without '='
    // are ignored, and a repeated key keeps its last value.
    while (std::getline(lineas, linea)) {
        const auto igual = linea.find('=');
        if (igual != std::string::npos) {
            claves[linea.substr(0, igual)] = linea.substr(igual + 1);
        }
    }
    return claves;
}

double numero(const Claves& c, const std::string& clave, double siFalta) {
    const auto it = c.find(clave);
    // std::atof returns 0 for a value that is not numeric, so only a missing or empty value gives
    // `siFalta`.
    return it == c.end() || it->second.empty() ? siFalta : std::atof(it->second.c_str());
}

std::string cadena(const Claves& c, const std::string& clave) {
    const auto it = c.find(clave);
    return it == c.end() ? std::string() : it->second;
}

int ejecutarModoHijo(int argc, char** argv) {
    // Every mode needs the folder in argv[2], hence argc > 2. Modes with a second argument also
    // require argc > 3.
    const std::string_view modo = argc > 2 ? argv[1] : "";
    if (modo == "--medir-procesar") {
        return medirProcesar(argv[2]);
    }
    if (modo == "--medir-parte" && argc > 3) {
        // Only the word "completa" selects the complete search; any other word selects the
        // heuristic.
        return medirParte(argv[2], std::string_view(argv[3]) == "completa");
    }
    if (modo == "--medir-completa") {
        return medirCompleta(argv[2]);
    }
    if (modo == "--medir-variante" && argc > 3) {
        return medirVariante(argv[2], static_cast<std::uint32_t>(std::atoi(argv[3])));
    }
    if (modo == "--medir-detencion" && argc > 3) {
        return medirDetencion(argv[2], std::atoi(argv[3]));
    }
    return -1;
}

} // namespace tavisco::banco
