/*
 * Hold the two refusals the readers share. Each throws ErrorHoja with a Spanish text quoting the
 * bound, and rechazarColumnas also names the row's line.
 */
#include "hojas/TablaHoja.h"

#include <string>

namespace tavisco::hojas {

void rechazarFilas() {
    throw ErrorHoja("La hoja tiene más de " + std::to_string(kMaximoFilas) +
                    " filas con datos. Tavisco lee hasta " + std::to_string(kMaximoFilas) +
                    " filas de una vez: divida los datos en varios archivos.");
}

void rechazarColumnas(std::size_t linea) {
    throw ErrorHoja("La fila " + std::to_string(linea) + " tiene datos más allá de la columna " +
                    std::to_string(kMaximoColumnas) + ". Tavisco no lee hojas tan anchas.");
}

} // namespace tavisco::hojas
