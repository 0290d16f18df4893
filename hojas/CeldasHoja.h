#pragma once

#include "hojas/TablaHoja.h"

#include <cstddef>
#include <map>
#include <vector>

namespace tavisco::hojas {

// The cells of a sheet as the XLSX and ODS readers find them, by row and column (0-based), and
// the merged ranges. A merged range shows one value over several cells; a table gives that value
// to every cell of the range (a teacher's name merged over the rows of his subjects belongs to
// each of them). Ranges are clipped to the rows and columns that hold data, so a range that spans
// the whole sheet costs nothing.
class CeldasHoja {
public:
    // Sets a cell. Empty cells are not kept. Raises ErrorHoja past the bounds of TablaHoja.h.
    void poner(std::size_t fila, std::size_t columna, Celda celda);
    // A merged range whose top-left cell is (fila, columna).
    void combinar(std::size_t fila, std::size_t columna, std::size_t filas, std::size_t columnas);

    // The rows with content, in order, each with its 1-based line number.
    TablaHoja tabla() const;

private:
    struct Combinacion {
        std::size_t fila, columna, filas, columnas;
    };
    std::map<std::size_t, std::map<std::size_t, Celda>> filas_;
    std::vector<Combinacion> combinaciones_;
    std::size_t ultimaColumna_ = 0;
};

} // namespace tavisco::hojas
