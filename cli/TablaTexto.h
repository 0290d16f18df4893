#pragma once

#include "editor/results/TurnoConsultado.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavisco::cli {

// A week as a text grid for a terminal: the hours down the left, the days across, drawn with
// box-drawing characters in UTF-8. Columns are measured in terminal cells (an accented letter is
// one, a wide CJK character two, a combining mark none), and cell texts are wrapped at blanks so
// the grid fits `anchoMaximo` columns when it can.
class TablaTexto {
public:
    static std::string semana(const results::TextosSemana& celdas, int anchoMaximo);

    // Terminal cells taken by `texto`.
    static int ancho(std::u16string_view texto);
    // `texto` cut into lines of at most `anchoLinea` cells, at blanks where possible.
    static std::vector<std::u16string> partir(std::u16string_view texto, int anchoLinea);
};

} // namespace tavisco::cli
