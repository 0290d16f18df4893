#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace tavisco::hojas::xml {

// Small helpers over pugixml for the parts of XLSX and ODS files. Element and attribute names are
// matched by their local name (what follows the prefix), since writers choose prefixes freely.

std::string_view local(const char* nombre);
bool es(const pugi::xml_node& nodo, std::string_view nombreLocal);
// The first child element / attribute with that local name (empty when none).
pugi::xml_node hijo(const pugi::xml_node& nodo, std::string_view nombreLocal);
pugi::xml_attribute atributo(const pugi::xml_node& nodo, std::string_view nombreLocal);

// Parses `bytes` into `documento`; raises ErrorHoja naming `parte` of a `formato` file when the
// XML is not well formed.
void parsear(pugi::xml_document& documento, std::string_view bytes, std::string_view formato,
             std::string_view parte);

// A non-negative decimal attribute, or `siFalta` when absent or not a number; never above `tope`.
std::size_t numero(const pugi::xml_attribute& atributo, std::size_t siFalta, std::size_t tope);

} // namespace tavisco::hojas::xml
