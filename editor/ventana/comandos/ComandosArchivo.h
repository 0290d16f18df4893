#pragma once

#include "editor/store/DocumentoProyecto.h"
#include "editor/ui/InterfazUsuario.h"

#include <string>
#include <vector>

namespace tavisco::ventana {

// The file commands of the main window with their questions: "Nuevo", "&Abrir...", "Guardar",
// "Guardar como...", the close question ("Salir", the close box) and start-up with a project named
// on the command line. They act on the project document and speak to the user only through the
// user-interface port, so they run the same under Qt and under a test's script. The window wires
// them to its menu and follows the document's notifications for everything it shows.
class ComandosArchivo {
public:
    ComandosArchivo(DocumentoProyecto& documento, ui::InterfazUsuario& ui);

    // Start-up. With exactly one argument it is opened as a project (an older one after asking
    // to convert it); a project that cannot be opened is reported ("Error de Archivo", naming the
    // file and the reason) and the program goes on with the working set of its data folder,
    // normally empty. Without a project, the working set is loaded as the folder holds it.
    void arrancar(const std::vector<std::string>& argumentos);
    // "Nuevo": asks about unsaved changes, then empties the working set. True when a new project
    // is open.
    bool nuevo();
    // "&Abrir...": asks about unsaved changes, shows the open dialog, opens the chosen project on
    // shift 1. True when a project was opened.
    bool abrir();
    // "Guardar": nothing to do when nothing changed; an untitled project goes to "Guardar
    // como...". True when the working set ends up saved.
    bool guardar();
    // "Guardar como...": the save dialog, then the save. True when the working set ends up saved.
    bool guardarComo();
    // The window is closing: asks about unsaved changes ("Cancelar" keeps the window). True when
    // it may close; the working files have then been removed.
    bool cerrar();

private:
    // "Ha habido cambios...": false when the user wanted to save and saving failed.
    bool preguntarGuardar();
    // Opens `ruta`, asking first to convert an older project ("No": an empty, untitled project).
    bool abrirPorNombre(const std::string& ruta);

    DocumentoProyecto& documento_;
    ui::InterfazUsuario& ui_;
};

} // namespace tavisco::ventana
