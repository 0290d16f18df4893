// Feeds arbitrary bytes to the CSV reader and the table it gives to the import's checks (on an
// empty shift). Any input must end in a clean refusal or a result, never a crash, a hang or an
// allocation past the readers' bounds.
#include "hojas/ImportacionHoja.h"
#include "hojas/LectorCsv.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    const std::string_view bytes(reinterpret_cast<const char*>(datos), tamano);
    try {
        const auto leido = tavisco::hojas::LectorCsv::leer(bytes);
        const std::vector<tavisco::Profesor> profesores;
        const std::vector<tavisco::Asignatura> asignaturas;
        const std::vector<std::u16string> grupos;
        (void)tavisco::hojas::importar(leido.tabla, {profesores, asignaturas, grupos},
                                       tavisco::hojas::ModoImportacion::agregar);
    } catch (const tavisco::hojas::ErrorHoja&) {
    }
    return 0;
}
