/*
 * Computes a group key by hashing each UTF-16 unit as two bytes.
 */
#include "model/ClaveGrupo.h"

namespace tavisco {

std::uint64_t claveGrupo(std::u16string_view nombre) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    constexpr std::uint64_t primo = 0x100000001b3ULL;
    for (const char16_t unidad : nombre) {
        // The low byte goes first, so the key matches the little-endian bytes whatever the host
        // order.
        hash = (hash ^ (unidad & 0xFFu)) * primo;
        hash = (hash ^ (unidad >> 8)) * primo;
    }
    return hash;
}

} // namespace tavisco
