#pragma once

#include "editor/results/TurnoConsultado.h"

#include <array>
#include <string>
#include <string_view>

namespace tavisco::results {

// One printed page as a table of 7 columns of 10 texts: column 0 holds " " and the hour names
// "1ª".."9ª", column d = 1..6 the day name and the 9 cell texts of that day, hour 1 first. A free
// slot is one space, so every rectangle has a text. Heading 1 is a name, heading 2 the shift.
struct HojaImpresion {
    static constexpr int kColumnas = 7;
    static constexpr int kFilas = 10;

    std::array<std::array<std::u16string, kFilas>, kColumnas> columnas;
    std::u16string encabezado1;
    std::u16string encabezado2;

    // Every page but the blank sheet shows the date and time beside heading 1.
    bool conFecha() const { return encabezado1 != u" "; }

    // A page for the week `celdas` (an empty text is a free slot).
    static HojaImpresion deSemana(std::u16string_view encabezado1, std::u16string_view encabezado2,
                                  const TextosSemana& celdas);
    // "Ficha en blanco": all cells and both headings " ".
    static HojaImpresion enBlanco();
};

} // namespace tavisco::results
