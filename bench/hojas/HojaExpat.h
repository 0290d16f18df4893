#pragma once

#include "hojas/TablaHoja.h"

#include <string_view>

namespace tavisco::banco {

// The alternative to the pugixml DOM walk of hojas::LectorXlsx::leerHoja, measured against it:
// the same sheet and shared-strings parts read by expat as a stream of events, filling the same
// cell table (hojas::CeldasHoja). Enough of the format for the benchmark's sheets: rows, cells
// with a reference, shared, inline and number cells. Raises hojas::ErrorHoja as the reader does.
hojas::TablaHoja leerHojaExpat(std::string_view xmlHoja, std::string_view xmlCadenas);

} // namespace tavisco::banco
