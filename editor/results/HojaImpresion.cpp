/*
 * Builds the printed table for one week. Column 0 gets a blank top cell and the hour names. Each
 * day column gets its day name and then its cells in hour order, with every empty cell replaced by
 * one space. The blank sheet is the same table built from an empty week with both headings set to
 * a space.
 */
#include "editor/results/HojaImpresion.h"

#include "model/Semana.h"

namespace tavisco::results {

HojaImpresion HojaImpresion::deSemana(std::u16string_view encabezado1,
                                      std::u16string_view encabezado2, const TextosSemana& celdas) {
    HojaImpresion hoja;
    hoja.encabezado1 = encabezado1;
    hoja.encabezado2 = encabezado2;
    hoja.columnas[0][0] = u" ";
    for (int h = 0; h < kHoras; ++h) {
        hoja.columnas[0][static_cast<std::size_t>(h + 1)] =
            kNombresHoras[static_cast<std::size_t>(h)];
    }
    for (int d = 0; d < kDias; ++d) {
        auto& columna = hoja.columnas[static_cast<std::size_t>(d + 1)];
        columna[0] = kNombresDias[static_cast<std::size_t>(d)];
        for (int h = 0; h < kHoras; ++h) {
            // `celdas` is indexed through `casilla(d, h)`. Only the mapped slot's text is read,
            // and the rows follow hour order.
            const std::u16string& texto = celdas[static_cast<std::size_t>(casilla(d, h))];
            columna[static_cast<std::size_t>(h + 1)] = texto.empty() ? u" " : texto;
        }
    }
    return hoja;
}

HojaImpresion HojaImpresion::enBlanco() {
    // A default `TextosSemana` holds only empty texts, so every cell becomes " ".
    return deSemana(u" ", u" ", TextosSemana{});
}

} // namespace tavisco::results
