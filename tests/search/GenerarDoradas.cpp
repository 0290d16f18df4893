// Records the golden grids: tavisco_search_doradas > tests/data/search/doradas.txt
#include "Doradas.h"

#include <iostream>

// Every case shares one data folder. The text is written to standard output in exactly the layout
// that leerDoradas parses.
int main() {
    std::vector<tavisco::prueba::Dorada> casos = tavisco::prueba::casosDorados();
    const std::string carpeta = tavisco::prueba::carpetaPrueba("doradas");
    for (tavisco::prueba::Dorada& caso : casos) {
        tavisco::prueba::ejecutarDorada(caso, carpeta);
    }
    std::cout << tavisco::prueba::escribirDoradas(casos);
    return 0;
}
