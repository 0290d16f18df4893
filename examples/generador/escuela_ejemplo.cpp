// tavisco-escuela-ejemplo: writes the example school project (examples/escuela.tav). The same
// program on any machine writes the same bytes.
#include "examples/generador/ProyectoEjemplo.h"

#include <cstdio>
#include <exception>
#include <string_view>

int main(int argc, char** argv) {
    // Exactly one argument that does not start with a dash is taken as the output path. Anything
    // else prints the usage, to standard output when there is a single argument (such as "--help")
    // and to standard error otherwise.
    if (argc != 2 || std::string_view(argv[1]).starts_with("-")) {
        std::fputs(
            "Uso: tavisco-escuela-ejemplo SALIDA.tav\n"
            "Escribe el proyecto de la escuela de ejemplo (tres turnos, con sus horarios).\n",
            argc == 2 ? stdout : stderr);
        // The exit status is 0 for "--help" or "-h" and 2 for any other wrong call, such as no
        // argument or "-x".
        return argc == 2 &&
                       (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")
                   ? 0
                   : 2;
    }
    try {
        tavisco::ejemplo::escribirProyectoEjemplo(argv[1]);
    } catch (const std::exception& e) {
        // A failing step arrives as its exception's message; status 1 keeps it apart from a wrong
        // call (2).
        std::fprintf(stderr, "Error: %s\n", e.what());
        return 1;
    }
    std::printf("Proyecto de ejemplo escrito en %s.\n", argv[1]);
    return 0;
}
