/*
 * Implements the window's file commands over the project document and asks the user, through the
 * interface port, before anything that could lose unsaved changes. Opening goes through
 * abrirPorNombre, which examines the file first and asks before converting an older format. Saving
 * falls back to the save dialog when the project has no file yet. The warnings of each document
 * result are shown to the user, and each command returns whether its intended outcome was reached.
 */
#include "editor/ventana/comandos/ComandosArchivo.h"

#include "editor/ui/MostrarAvisos.h"

namespace tavisco::ventana {

namespace {

const std::string kPreguntaCambios =
    "Ha habido cambios en el conjunto actual;\n¿Desea conservarlos?\n(Pulse \"Sí\" para guardar)";
const std::string kPreguntaConvertir =
    "Este archivo de proyecto fue generado con una versión anterior de Tavisco;\n¿desea "
    "convertirlo al formato de esta versión?\n\nTenga en cuenta que esta conversión es "
    "irreversible.";

ui::DialogoArchivo dialogoProyecto(std::string titulo) {
    return {std::move(titulo), "Archivo de Tavisco|*.tav", "tav", {}};
}

} // namespace

ComandosArchivo::ComandosArchivo(DocumentoProyecto& documento, ui::InterfazUsuario& ui)
    : documento_(documento), ui_(ui) {}

void ComandosArchivo::arrancar(const std::vector<std::string>& argumentos) {
    // A successful open at start-up skips the document's own start. Any other number of arguments,
    // or a failed open, falls back to iniciar.
    if (argumentos.size() == 1 && abrirPorNombre(argumentos.front())) {
        return;
    }
    ui::mostrarAvisos(ui_, documento_.iniciar().avisos);
}

bool ComandosArchivo::preguntarGuardar() {
    if (ui_.mensaje(kPreguntaCambios, "Abrir", ui::Icono::pregunta, ui::Botones::siNo) ==
        ui::Respuesta::si) {
        // "No" goes on without saving; only a failed save after "Sí" stops the calling command.
        return guardar();
    }
    return true;
}

bool ComandosArchivo::nuevo() {
    if (documento_.modificado() && !preguntarGuardar()) {
        return false;
    }
    const Resultado r = documento_.nuevo();
    ui::mostrarAvisos(ui_, r.avisos);
    return r.hecho;
}

bool ComandosArchivo::abrirPorNombre(const std::string& ruta) {
    const auto examen = documento_.examinarProyecto(ruta);
    if (!examen.resultado) {
        ui::mostrarAvisos(ui_, examen.resultado.avisos);
        return false;
    }
    if (examen.anterior &&
        ui_.mensaje(kPreguntaConvertir, "Archivo de Proyecto", ui::Icono::pregunta,
                    ui::Botones::siNo) != ui::Respuesta::si) {
        // The declined file is left as it is and not bound: the window holds a new project.
        ui::mostrarAvisos(ui_, documento_.nuevo().avisos);
        return false;
    }
    // Reached when the file needs no conversion or the user agreed to convert it.
    const Resultado r = documento_.abrirProyecto(ruta, true);
    ui::mostrarAvisos(ui_, r.avisos);
    return r.hecho;
}

bool ComandosArchivo::abrir() {
    if (documento_.modificado() && !preguntarGuardar()) {
        return false;
    }
    const auto ruta = ui_.abrirArchivo(dialogoProyecto("Abrir un archivo de Tavisco"));
    if (!ruta || !abrirPorNombre(*ruta)) {
        return false;
    }
    // A newly opened project starts on the first shift. A cancelled dialog or a failed open ends
    // the command with false before this point.
    ui::mostrarAvisos(ui_, documento_.seleccionarTurno(kPrimerTurno).avisos);
    return true;
}

bool ComandosArchivo::guardar() {
    if (!documento_.modificado()) {
        return true;
    }
    if (documento_.archivo().empty()) {
        return guardarComo();
    }
    const Resultado r = documento_.guardar();
    ui::mostrarAvisos(ui_, r.avisos);
    // Success requires the document to report the save as done and to be unmodified afterwards, so
    // a save that leaves changes pending counts as a failure.
    return r.hecho && !documento_.modificado();
}

bool ComandosArchivo::guardarComo() {
    auto dialogo = dialogoProyecto({});
    dialogo.nombrePropuesto = documento_.archivo();
    const auto ruta = ui_.guardarArchivo(dialogo);
    if (!ruta) {
        // Cancelling the save dialog counts as success only when there was nothing to save.
        return !documento_.modificado();
    }
    const Resultado r = documento_.guardarComo(*ruta);
    ui::mostrarAvisos(ui_, r.avisos);
    return r.hecho && !documento_.modificado();
}

bool ComandosArchivo::cerrar() {
    if (documento_.modificado()) {
        const std::string nombre =
            documento_.archivo().empty() ? std::string("<Sin título>") : documento_.nombre();
        const auto respuesta =
            ui_.mensaje("¿Desea guardar los cambios hechos a " + nombre + "?", "Tavisco",
                        ui::Icono::pregunta, ui::Botones::siNoCancelar);
        if (respuesta == ui::Respuesta::cancelar) {
            return false;
        }
        // "No" closes without saving. "Sí" closes only if the save succeeds, which for an untitled
        // project goes through the save dialog.
        if (respuesta == ui::Respuesta::si && !guardar()) {
            return false;
        }
    }
    ui::mostrarAvisos(ui_, documento_.cerrar().avisos);
    return true;
}

} // namespace tavisco::ventana
