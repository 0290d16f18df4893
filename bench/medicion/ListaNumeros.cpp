/*
 * Parses a comma-separated list of sizes, stopping at the first bad part.
 */
#include "bench/medicion/ListaNumeros.h"

#include <charconv>

namespace tavisco::banco {

bool leerLista(std::string_view valor, std::vector<int>& lista) {
    lista.clear();
    for (;;) {
        const std::size_t coma = valor.find(',');
        const std::string_view parte = valor.substr(0, coma);
        int n = 0;
        const auto r = std::from_chars(parte.data(), parte.data() + parte.size(), n);
        // The number must consume the whole part. So "4x", "+4", an empty part as in "40,,80" or
        // "40,", and an empty string all fail.
        if (r.ec != std::errc() || r.ptr != parte.data() + parte.size() || n < 1 || n > 1000) {
            lista.clear();
            return false;
        }
        lista.push_back(n);
        if (coma == std::string_view::npos) {
            return true;
        }
        valor.remove_prefix(coma + 1);
    }
}

} // namespace tavisco::banco
