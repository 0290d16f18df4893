#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tavisco::banco {

// Names for generated schools: Spanish subject names, teachers' first names and surnames.
std::span<const std::u16string_view> nombresMaterias();
std::span<const std::u16string_view> nombresPila();
std::span<const std::u16string_view> apellidos();

// "1º A", "2º A", … "6º A", "1º B", …: the name of the n-th group (0-based).
std::u16string nombreGrupo(int n);

} // namespace tavisco::banco
