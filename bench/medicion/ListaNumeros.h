#pragma once

#include <string_view>
#include <vector>

namespace tavisco::banco {

// Reads a benchmark option's list of sizes, "40,80,120": whole numbers from 1 to 1000 separated by
// commas. False, with `lista` emptied, when any part is not one or the list is empty.
bool leerLista(std::string_view valor, std::vector<int>& lista);

} // namespace tavisco::banco
