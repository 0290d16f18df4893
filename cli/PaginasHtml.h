#pragma once

#include "editor/results/TurnoConsultado.h"

#include <string>

namespace tavisco::cli {

// The web pages of a loaded shift, written into one folder (created when missing): "Horario de
// los Profesores.html" and "Horario de los Grupos.html" as the viewer saves them, then one page
// per teacher ("Profesor - Nombre Apellido.html") and one per group with classes ("Grupo -
// nombre.html"), with file names that are safe on every system and unique in the folder.
class PaginasHtml {
public:
    // Returns 0, or 2 when the folder cannot be created or a page cannot be written (message on
    // stderr). `fechaHora` is the text the pages show.
    static int escribir(const results::TurnoConsultado& turno, const std::string& carpeta,
                        const std::u16string& fechaHora);

    // Creates `carpeta` (and its parents) when missing; false with the message on stderr.
    static bool prepararCarpeta(const std::string& carpeta);
};

} // namespace tavisco::cli
