#pragma once

#include "editor/store/ArbolIndice.h"
#include "editor/store/ArchivoProyecto.h"
#include "editor/store/EventosVentana.h"
#include "editor/store/RegistrosTurno.h"
#include "editor/ui/InterfazUsuario.h"
#include "model/Turno.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavisco {

// The working state of the main window without Qt: data folder, current shift with its open files
// and lists (RegistrosTurno), the tree (ArbolIndice) and its selection, the group list, the
// project file name and the saved flag; and the window's file commands (Nuevo, Abrir, Guardar,
// Guardar como, Close) with the data-folder, index, group-file and project-file operations they
// run. Messages, questions and notices go through the user-interface port; the window's own
// reactions through EventosVentana.
//
// Everything runs on the user-interface thread. Paths and messages are UTF-8.
class AlmacenProyecto {
public:
    // Ensures the data folder (raises ErrorTexto "No es posible crear el directorio de datos\n"...
    // when it cannot be created). Initial state: shift 1, untitled, saved, lists unloaded, layout
    // flags true, index not loaded.
    AlmacenProyecto(ui::InterfazUsuario& ui, EventosVentana eventos = {});
    ~AlmacenProyecto();
    AlmacenProyecto(const AlmacenProyecto&) = delete;
    AlmacenProyecto& operator=(const AlmacenProyecto&) = delete;

    // ---- state ----
    const std::string& carpeta() const { return carpeta_; }
    RegistrosTurno& registros() { return *registros_; }
    const RegistrosTurno& registros() const { return *registros_; }
    Turno turnoActual() const { return registros_->turno(); }
    ArbolIndice& arbol() { return arbol_; }
    const ArbolIndice& arbol() const { return arbol_; }
    const NodoIndice* seleccion() const { return seleccion_; }
    void seleccionar(const NodoIndice* nodo) { seleccion_ = nodo; }
    bool indiceCargado() const { return indiceCargado_; }
    // The group list box's lines of the current shift, in its sorted order.
    std::vector<std::u16string>& grupos() { return grupos_; }
    const std::vector<std::u16string>& grupos() const { return grupos_; }
    // The project file name (empty: untitled) and the saved flag.
    const std::string& archivoProyecto() const { return archivoProyecto_; }
    bool guardado() const { return guardado_; }
    // Marks the working set as changed (saved = false).
    void marcarCambios() { guardado_ = false; }
    // "Tavisco <major>.<minor>", with " - <project name>" once a project was opened by name.
    const std::string& titulo() const { return titulo_; }
    // True once something asked the window to close (an unreadable file).
    bool cierrePedido() const { return cierrePedido_; }

    // ---- data folder and index ----
    // Empties the data folder of its ".dat" files and puts the window into the new, untitled,
    // saved state (lists freed, streams closed, tree = the three shift nodes, fields cleared).
    // Raises std::runtime_error "No se encontró el directorio de trabajo.\n..." when the folder is
    // missing; a file that cannot be removed is reported with ShowMessage and the reset goes on.
    void reiniciarConjunto();
    // Writes the 52-byte index of a new project to "indice.dat".
    void escribirIndiceInicial();
    // Loads the tree from "indice.dat" (a 0-byte file is first written from the current tree, a
    // missing one created from it), sets the images and marks the index loaded.
    void cargarIndice();
    // Writes the tree to "indice.dat" in UTF-8 with byte-order mark.
    void guardarIndice();

    // ---- tree and groups ----
    // Deletes the selected tree item (teacher with its subjects, subject, or all of a shift) after
    // its question; then saves the index, marks changes, discards the result and reloads. The
    // records deleted are those of the current teacher id and current subject index, which the
    // pages set when they show the selected node.
    void eliminarSeleccion();
    // Loads / saves the current shift's group file (loaded lines are sorted as the tree sorts).
    // Raise Excepcion "guardaGrupos() falló al determinar el Turno." for a shift outside 1..3.
    void cargarGrupos();
    void guardarGrupos();

    // ---- project file ----
    // Packs every ".dat" file of the data folder into `ruta` atomically. True on success (then
    // `ruta` becomes the project file name); false after showing why.
    bool escribirProyecto(const std::string& ruta);
    // Opens a project: checks the whole header first (a bad file changes nothing), empties the data
    // folder, unpacks, binds the name, loads the shift, index and groups, sets the caption. An
    // older project asks to convert ("No": New project); `convertirSinPreguntar` answers Yes.
    // Raises Excepcion with the message the caller shows.
    void abrirProyectoPorNombre(const std::string& ruta, bool convertirSinPreguntar = false);
    // Unpacks a project into the data folder as the open does (an older project converted without
    // asking) but loads nothing and binds no name, so packing the folder again gives back the
    // same project. For tavisco-cli. Raises Excepcion as abrirProyectoPorNombre does.
    void desempaquetarProyecto(const std::string& ruta);

    // ---- the window's commands ----
    // Start-up after the window's creation: with exactly one argument, opens it as a project;
    // loads the index. A std::runtime_error is shown ("Acceso a archivos") and raised again.
    void arrancar(const std::vector<std::string>& argumentos);
    // Select shift: opens and loads the shift's teachers and subjects, loads the index when not
    // yet loaded, loads the groups. The Qt window selects the shift's node itself.
    void seleccionarTurno(Turno turno);
    // "Nuevo": asks about unsaved changes, resets, opens shift 1, writes and loads the new index.
    void nuevoProyecto();
    // "&Abrir...": asks about unsaved changes, shows the open dialog, opens the chosen project;
    // errors are shown ("Error de Archivo"). True when a project was opened.
    bool abrirProyecto();
    // "Guardar" and "Guardar como...": true when the working set ends up saved.
    bool guardar();
    bool guardarComo();
    // The window is closing: asks about unsaved changes; true when it may close (the working files
    // have then been removed).
    bool cerrar();

    // Called at fixed points of every save; throwing abandons it (see
    // ArchivoProyecto::Interrupcion).
    void fijarInterrupcion(ArchivoProyecto::Interrupcion interrupcion) {
        interrupcion_ = std::move(interrupcion);
    }

private:
    std::string rutaIndice() const;
    std::string rutaTemporal() const;
    std::string rutaGrupos() const;
    void escribirArchivoIndice(const std::string& bytes);
    // Steps shared by the open: copy to "temp.tav", check the header, reset, extract, convert.
    // False when the user declined converting an older project (a new project is then open).
    bool desempaquetar(const std::string& ruta, bool convertirSinPreguntar);
    template <typename Accion>
    void comoAbrir(Accion accion);
    void abrirYCargarTurno();
    bool preguntarGuardar();
    void avisarArbol();
    void avisarGrupos();

    ui::InterfazUsuario& ui_;
    EventosVentana eventos_;
    std::string carpeta_;
    std::unique_ptr<RegistrosTurno> registros_;
    ArbolIndice arbol_;
    const NodoIndice* seleccion_ = nullptr;
    bool indiceCargado_ = false;
    std::vector<std::u16string> grupos_;
    std::string archivoProyecto_;
    bool guardado_ = true;
    std::string titulo_;
    bool cierrePedido_ = false;
    ArchivoProyecto::Interrupcion interrupcion_;
};

} // namespace tavisco
