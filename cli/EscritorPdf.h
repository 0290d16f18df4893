#pragma once

#include "editor/results/TurnoConsultado.h"

#include <string>

namespace tavisco::cli {

// The printed pages of a loaded shift as one PDF file, written by the helper program
// tavisco-cli-pdf (Qt Gui), which is looked for beside the running program and in
// ../libexec/tavisco/ from it (where `cmake --install` puts it). The tool itself never loads Qt:
// only a call with --pdf starts the helper. A build without the editor has no helper and says so.
class EscritorPdf {
public:
    // Whether the helper is there to be run.
    static bool disponible();
    // Runs the helper on the shift's data folder and waits for it; its messages go to this
    // program's stdout and stderr. Returns its exit status (0 written; 2 with the message on
    // stderr when it failed, was not found or ended by a signal).
    static int escribir(const results::TurnoConsultado& turno, const std::string& archivo,
                        const std::u16string& fechaHora);
};

} // namespace tavisco::cli
