#pragma once

#include <string>
#include <string_view>

namespace tavisco::hojas {

// A text folded for matching what a user typed against a fixed word: small letters, accents
// dropped (á -> a, ñ -> n, ü -> u), blanks (tab and no-break space included) trimmed and each run
// of them made one space. "  Máximo  POR día " -> "maximo por dia".
std::u16string plegar(std::u16string_view texto);

// The text without blanks at either end (space, tab, no-break space, line breaks).
std::u16string_view recortar(std::u16string_view texto);

// True for the blanks recortar removes.
bool esBlanco(char16_t c);

} // namespace tavisco::hojas
