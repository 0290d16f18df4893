#pragma once

#include <string>
#include <string_view>

namespace tavisco {

// The letter case the editor ignores in group names: the capital of a-z, of the Latin-1 and
// Latin Extended-A small letters, and of the basic Greek and Cyrillic ones; every other unit is
// kept. Enough for the names of a school's groups ("1° a", "3ª división", "Ñandú").
// (Record names compare by a narrower rule: igualesPorNombre folds a-z only.)
char16_t mayuscula(char16_t c);

// The text with every unit replaced by its capital.
std::u16string mayusculas(std::u16string_view texto);

} // namespace tavisco
