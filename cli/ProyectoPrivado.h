#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tavisco {
class DocumentoProyecto;
}

namespace tavisco::cli {

// Opens the project `entrada` in a private temporary data folder as the editor does (an
// older-version project is converted without asking), runs `trabajo` on that folder and, when it
// returns success, saves the folder as the project `salida`. Prints the outcome; returns the
// tool's exit status (trabajo's own status when it fails).
int trabajarEnProyecto(const std::string& entrada, const std::string& salida,
                       const std::function<int(const std::string& datos)>& trabajo);

// Opens the project `entrada` in a private temporary data folder as `trabajarEnProyecto` does and
// runs `trabajo` on it; nothing is saved. Returns trabajo's status, or 2 when the project cannot
// be opened (with the message on stderr).
int consultarProyecto(const std::string& entrada,
                      const std::function<int(const std::string& datos)>& trabajo);

// What runs on an open project: the project document that opened it and its data folder.
using TrabajoDocumento = std::function<int(DocumentoProyecto& documento, const std::string& datos)>;

// Opens `entrada` as `trabajarEnProyecto` does, or, with `crearSiFalta` when no file of that name
// exists, starts a new project (the index of a new project, nothing else); runs `trabajo` with the
// document and, when `salida` is given and trabajo succeeds, saves the folder as that project
// (with the group lists the document loaded, as "Guardar" does).
int trabajarEnDocumento(const std::string& entrada, const std::optional<std::string>& salida,
                        bool crearSiFalta, const TrabajoDocumento& trabajo);

// What a job that changes a project asks for: its exit status, and whether the project is saved
// (a job that changed nothing, or failed, leaves the project file as it was).
struct FinTrabajo {
    int estado = 0;
    bool guardar = false;
};

// Opens the project `entrada` as `trabajarEnProyecto` does, runs `trabajo` on it and saves the
// folder as the project `salida` only when trabajo asks for it. Returns trabajo's status, or the
// save's failure.
int modificarProyecto(const std::string& entrada, const std::string& salida,
                      const std::function<FinTrabajo(const std::string& datos)>& trabajo);

} // namespace tavisco::cli
