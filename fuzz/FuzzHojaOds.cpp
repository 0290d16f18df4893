// Feeds arbitrary bytes to the ODS reader, whole (a zip from memory) and as the XML of its
// content part, so that mutations reach the XML walk as well as the zip layer. Any input must end
// in a clean refusal or a table.
#include "hojas/LectorOds.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    const std::string_view bytes(reinterpret_cast<const char*>(datos), tamano);
    try {
        (void)tavisco::hojas::LectorOds::leer(bytes);
    } catch (const tavisco::hojas::ErrorHoja&) {
    }
    try {
        (void)tavisco::hojas::LectorOds::leerContenido(bytes);
    } catch (const tavisco::hojas::ErrorHoja&) {
    }
    return 0;
}
