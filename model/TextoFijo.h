#pragma once

#include <string>
#include <string_view>

namespace tavisco {

// Capacity of every text field of the records, terminator included.
inline constexpr int kCapacidadTexto = 30;

// Copies `texto` into a record's text field: at most 29 units (the text stops at its first zero
// unit), the rest of the field zero, unit 29 always zero.
void copiarTexto(char16_t (&campo)[kCapacidadTexto], std::u16string_view texto);

// The text of a record's field, up to its first zero unit (at most 30 units).
std::u16string textoDe(const char16_t (&campo)[kCapacidadTexto]);

// Names compare equal when their first 30 units up to the terminator are equal, with a-z taken as
// equal to A-Z and every other unit (accented letters included) equal only to itself.
bool igualesPorNombre(std::u16string_view a, std::u16string_view b);
bool igualesPorNombre(const char16_t (&a)[kCapacidadTexto], const char16_t (&b)[kCapacidadTexto]);

} // namespace tavisco
