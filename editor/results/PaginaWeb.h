#pragma once

#include "editor/results/TurnoConsultado.h"

#include <string>
#include <string_view>

namespace tavisco::results {

// One web page of timetables: a head, one block per week and a foot, as fixed HTML 4.01 text.
// The page carries no line break; the templates keep their spaces and tabs as they are.
//
// Texts handed to the blocks are already HTML: names taken from the data go through `escapar`
// first, so a name such as `1° "A"` or `Física & Química` cannot break the markup.
class PaginaWeb {
public:
    // `fechaHora` is the text every block shows on its right (the user's short date and long
    // time); tests pass a fixed one.
    explicit PaginaWeb(std::u16string fechaHora);

    // Appends one week: heading `h1` in bold, `h2` below it, cell (dia, hora) of `celdas` in the
    // table's column of that day and row of that hour.
    void agregarBloque(std::u16string_view h1, std::u16string_view h2, const TextosSemana& celdas);
    bool vacia() const { return cuerpo_.empty(); }

    // The whole page with title `titulo`: head, the blocks in the order they were added, foot.
    std::u16string texto(std::u16string_view titulo) const;

    // `&`, `<`, `>` and `"` of a text taken from the data, as character entities.
    static std::u16string escapar(std::u16string_view texto);

    // The bytes of the page file: one ISO-8859-1 byte per character, the charset the head
    // declares. A character that ISO-8859-1 cannot hold is written as a numeric character
    // reference of its code point ("&#321;"; a surrogate pair gives one reference, a lone
    // surrogate the replacement character), so the page shows it as it is. No byte-order mark.
    static std::string bytes(std::u16string_view texto);

private:
    std::u16string fechaHora_;
    std::u16string cuerpo_;
};

} // namespace tavisco::results
