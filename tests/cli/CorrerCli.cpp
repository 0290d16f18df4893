#include "tests/cli/CorrerCli.h"

#include <cstdio>
#include <sys/wait.h>

namespace tavisco::pruebas {

std::string entreComillas(const std::string& argumento) {
    std::string citado = "'";
    for (const char c : argumento) {
        citado += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return citado + "'";
}

SalidaCli correrCli(const std::vector<std::string>& argumentos, const std::string& entorno) {
    std::string orden = entorno.empty() ? std::string() : entorno + " ";
    orden += entreComillas(TAVISCO_BINARY_DIR "/bin/tavisco-cli");
    for (const std::string& a : argumentos) {
        orden += " " + entreComillas(a);
    }
    orden += " 2>&1";
    SalidaCli salida;
    std::FILE* tubo = popen(orden.c_str(), "r");
    if (tubo == nullptr) {
        return salida;
    }
    char trozo[512];
    while (std::fgets(trozo, sizeof trozo, tubo) != nullptr) {
        salida.texto += trozo;
    }
    const int estado = pclose(tubo);
    salida.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    return salida;
}

} // namespace tavisco::pruebas
