#pragma once

#include "editor/results/TurnoConsultado.h"

#include <string>

namespace tavisco::cli {

// The printed pages of a loaded shift as one PDF file: every teacher of the list in its order,
// then every group row in key order, each page laid out as the editor prints it. Drawn with
// Qt Gui on the "offscreen" platform, so no display is needed. Only the helper program
// tavisco-cli-pdf links it, so that tavisco-cli itself never loads Qt.
class PdfTurno {
public:
    // Returns 0, or 2 with the message on stderr.
    static int escribir(const results::TurnoConsultado& turno, const std::string& archivo,
                        const std::u16string& fechaHora);
};

} // namespace tavisco::cli
