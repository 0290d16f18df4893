#pragma once

#include <cstdint>
#include <string_view>

namespace tavisco {

// The identity of a group: FNV-1a 64 over the UTF-16LE bytes of the full name as entered (low
// byte of each unit first, no terminator), not over the 29 units kept in a record.
std::uint64_t claveGrupo(std::u16string_view nombre);

} // namespace tavisco
