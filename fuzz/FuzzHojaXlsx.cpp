// Feeds arbitrary bytes to the XLSX reader, whole (a zip from memory) and as the XML of a sheet
// and of its shared strings, so that mutations reach the XML walk as well as the zip layer. Any
// input must end in a clean refusal or a table.
#include "hojas/LectorXlsx.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    const std::string_view bytes(reinterpret_cast<const char*>(datos), tamano);
    try {
        (void)tavisco::hojas::LectorXlsx::leer(bytes);
    } catch (const tavisco::hojas::ErrorHoja&) {
    }
    try {
        (void)tavisco::hojas::LectorXlsx::leerHoja(bytes, bytes);
    } catch (const tavisco::hojas::ErrorHoja&) {
    }
    return 0;
}
