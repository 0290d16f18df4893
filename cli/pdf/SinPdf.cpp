// tavisco-cli built without the editor: no Qt, so no PDF.
#include "cli/EscritorPdf.h"

#include "cli/Subcomando.h"

#include <iostream>

namespace tavisco::cli {

bool EscritorPdf::disponible() {
    return false;
}

int EscritorPdf::escribir(const results::TurnoConsultado&, const std::string&,
                          const std::u16string&) {
    std::cerr << "Error: esta versión de tavisco-cli se compiló sin el editor y no puede escribir "
                 "archivos PDF (--pdf).\n";
    return kSalidaUsoIncorrecto;
}

} // namespace tavisco::cli
