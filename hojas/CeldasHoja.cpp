/*
 * Collects a sheet's cells sparsely in nested ordered maps keyed by 0-based row and column,
 * together with a list of merged ranges, and flattens them into a TablaHoja. poner and combinar
 * can be called in any order, because merges are applied only inside tabla. tabla works on a copy
 * of the cells, so the stored cells stay unmerged. Row, column and copy limits are checked at each
 * step.
 */
#include "hojas/CeldasHoja.h"

#include <algorithm>

namespace tavisco::hojas {

namespace {

// More copies than a sheet of the largest size could need mean overlapping ranges: refused.
constexpr std::size_t kMaximoCopias = (kMaximoFilas + 1) * kMaximoColumnas;

} // namespace

void CeldasHoja::poner(std::size_t fila, std::size_t columna, Celda celda) {
    if (celda.vacia()) {
        return;
    }
    // The column limit is checked before the row is created; rechazarColumnas gets the 1-based
    // line number.
    if (columna >= kMaximoColumnas) {
        rechazarColumnas(fila + 1);
    }
    // operator[] inserts a missing row, so the size check just after already counts it; up to
    // kMaximoFilas + 1 rows pass.
    auto& delaFila = filas_[fila];
    if (filas_.size() > kMaximoFilas + 1) {
        rechazarFilas();
    }
    delaFila[columna] = std::move(celda);
    // The widest column of any cell stored so far; tabla clips merged ranges to it.
    ultimaColumna_ = std::max(ultimaColumna_, columna);
}

void CeldasHoja::combinar(std::size_t fila, std::size_t columna, std::size_t filas,
                          std::size_t columnas) {
    // A 1×1 range, or one with a zero side, would copy nothing and is not stored.
    if ((filas > 1 || columnas > 1) && filas > 0 && columnas > 0) {
        if (combinaciones_.size() >= kMaximoCopias) {
            throw ErrorHoja("La hoja tiene más rangos de celdas combinadas de los que puede "
                            "tener; el archivo parece dañado.");
        }
        combinaciones_.push_back({fila, columna, filas, columnas});
    }
}

TablaHoja CeldasHoja::tabla() const {
    auto filas = filas_;
    if (!filas.empty()) {
        // The map is ordered, so its last key is the highest row that holds data.
        const std::size_t ultimaFila = filas.rbegin()->first;
        std::size_t copias = 0;
        for (const Combinacion& c : combinaciones_) {
            // The origin is looked up in the unmerged filas_, so a range whose top-left cell is
            // empty is skipped, even if another range copied a value there.
            const auto origenFila = filas_.find(c.fila);
            if (origenFila == filas_.end()) {
                continue;
            }
            const auto origen = origenFila->second.find(c.columna);
            if (origen == origenFila->second.end()) {
                continue;
            }
            // Example: a range at row 2 declared 500 rows tall, with data only up to row 9, copies
            // rows 2 to 9. The origin holds data, so c.fila and c.columna never pass these limits,
            // and filas - 1 cannot wrap because filas > 0.
            const std::size_t hastaFila = std::min(ultimaFila, c.fila + (c.filas - 1));
            const std::size_t hastaColumna = std::min(ultimaColumna_, c.columna + (c.columnas - 1));
            for (std::size_t f = c.fila; f <= hastaFila; ++f) {
                for (std::size_t k = c.columna; k <= hastaColumna; ++k) {
                    // copias counts every cell visited across all ranges, top-left cells included.
                    if (++copias > kMaximoCopias) {
                        throw ErrorHoja("La hoja tiene rangos de celdas combinadas que se "
                                        "superponen; el archivo parece dañado.");
                    }
                    if (f != c.fila || k != c.columna) {
                        // Copying can fill rows that had no data between the origin and the last
                        // row, so the row count is checked again.
                        filas[f][k] = origen->second;
                        if (filas.size() > kMaximoFilas + 1) {
                            rechazarFilas();
                        }
                    }
                }
            }
        }
    }
    TablaHoja tabla;
    tabla.filas.reserve(filas.size());
    for (auto& [numero, celdas] : filas) {
        FilaHoja fila;
        // Row keys are 0-based; the line number shown to users is 1-based.
        fila.linea = numero + 1;
        // The row is sized to its highest column plus one; columns without a cell keep a default
        // Celda.
        fila.celdas.resize(celdas.rbegin()->first + 1);
        for (auto& [columna, celda] : celdas) {
            fila.celdas[columna] = std::move(celda);
        }
        tabla.filas.push_back(std::move(fila));
    }
    return tabla;
}

} // namespace tavisco::hojas
