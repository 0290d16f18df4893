#pragma once

#include "editor/results/TurnoConsultado.h"

#include <string>

namespace tavisco::cli {

// The printed pages of a loaded shift as one PDF file: every teacher of the list in its order,
// then every group row in key order, each page laid out as the editor prints it. Needs Qt Gui; a
// tool built without the editor has no PDF support and says so.
class EscritorPdf {
public:
    static bool disponible();
    // Returns 0, or 2 with the message on stderr.
    static int escribir(const results::TurnoConsultado& turno, const std::string& archivo,
                        const std::u16string& fechaHora);
};

} // namespace tavisco::cli
