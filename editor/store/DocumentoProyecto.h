#pragma once

#include "editor/store/ArbolIndice.h"
#include "editor/store/ArchivoProyecto.h"
#include "editor/store/Aviso.h"
#include "editor/store/CambioConjunto.h"
#include "editor/store/CambiosDocumento.h"
#include "editor/store/ClaveNodo.h"
#include "editor/store/ConjuntoTrabajo.h"
#include "editor/store/HuellaHorario.h"
#include "editor/store/PilaComandos.h"
#include "editor/store/RegistrosTurno.h"
#include "model/Asignatura.h"
#include "model/Profesor.h"
#include "model/SemanaEscolar.h"
#include "model/Turno.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavisco {

// The open project: the data folder and its working files, the current shift with its teachers
// and subjects, the tree of shifts, teachers and subjects, the group lists of the three shifts,
// the project file's name and whether anything changed since the last save. Qt-free and free of
// user-interface calls: the editor's window, its pages and tavisco-cli all work through it.
//
// Every change goes through an operation here, and every operation that changes the working set
// is one step of the undo history (PilaComandos): "changed since saved" is the history standing
// elsewhere than where the last save left it, or a change outside the history (a generation
// started, as the editor has always counted it). Observers hear once per operation what changed
// (CambiosDocumento). Refusals and errors come back as Avisos in the Resultado, in Spanish,
// naming the file and the reason; nothing is shown from here, and nothing raises past the public
// operations except the constructor.
//
// The group lists live in memory, one per shift, each loaded from its group file the first time
// its shift is selected; they reach their files when the project is saved, so an edit of one
// shift's groups survives a switch to another shift and counts as a change until saved.
//
// Everything runs on one thread (the editor's user-interface thread); the engine may read the
// current shift's files meanwhile.
class DocumentoProyecto {
public:
    using Observador = std::function<void(const CambiosDocumento&)>;

    // Ensures the data folder. Raises ErrorTexto "No es posible crear el directorio de datos\n"...
    // when it cannot be made: nothing can work without it. Nothing is loaded yet (see iniciar).
    // Initial state: shift 1, untitled, unchanged, empty lists, the tree of the three shifts.
    DocumentoProyecto();
    ~DocumentoProyecto();
    DocumentoProyecto(const DocumentoProyecto&) = delete;
    DocumentoProyecto& operator=(const DocumentoProyecto&) = delete;

    // ---- observers ----
    // `observador` is called after every operation that changed something; returns a number for
    // dejarDeObservar.
    int observar(Observador observador);
    void dejarDeObservar(int numero);

    // ---- state ----
    const std::string& carpeta() const { return conjunto_.carpeta(); }
    Turno turno() const { return conjunto_.registros().turno(); }
    const std::vector<Profesor>& profesores() const { return conjunto_.registros().profesores(); }
    const std::vector<Asignatura>& asignaturas() const {
        return conjunto_.registros().asignaturas();
    }
    const ArbolIndice& arbol() const { return conjunto_.arbol(); }
    // The current shift's group list, sorted as the editor's lists sort.
    const std::vector<std::u16string>& grupos() const;
    // The group list of any shift as the project holds it now: the list in memory once its shift
    // was selected (edits included), else its file's. Empty for an invalid shift or a file that
    // cannot be read.
    std::vector<std::u16string> gruposDe(Turno turno) const;
    // The project file (UTF-8 path; empty: untitled) and its name without folder and extension.
    const std::string& archivo() const { return archivo_; }
    std::string nombre() const;
    // "Tavisco <major>.<minor>", with " - <name>" when the project has a file.
    std::string titulo() const;
    bool modificado() const { return cambiosSueltos_ || !pila_.limpio(); }

    // The teacher of the current shift with this id (nullptr: none).
    const Profesor* profesor(std::int32_t id) const;
    // The list position of the subject a key stands for (current shift), or -1.
    int posicionAsignatura(const ClaveNodo& clave) const;
    // What the stored fingerprint says about the timetable of `turno` (HuellaHorario).
    HuellaHorario::Estado estadoHorario(Turno turno) const;

    // ---- the working set ----
    // Start-up: loads shift 1, the tree and the groups from whatever the data folder holds (a
    // working set left by a program that ended abnormally is taken up again).
    Resultado iniciar();
    // "Nuevo": empties the data folder and starts an empty, untitled project on shift 1.
    Resultado nuevo();
    // What a project file is, before opening it: false `resultado` when it cannot be opened at
    // all (the message says why, naming the file); `anterior` for a project of an older version,
    // which opening converts for good.
    struct Examen {
        Resultado resultado;
        bool anterior = false;
    };
    Examen examinarProyecto(const std::string& ruta) const;
    // Opens a project: checks the whole file first (a bad file changes nothing), empties the data
    // folder, unpacks, converts an older project (only with `convertir`; without it an older
    // project is not opened and nothing changes), binds the name, loads the current shift, the
    // tree and its groups. The history starts empty and the project counts as saved. Failure
    // messages start with "Error al intentar abrir el archivo de proyecto.\n\n" (caption "Error
    // de Archivo") and name the file and the reason.
    Resultado abrirProyecto(const std::string& ruta, bool convertir);
    // "Guardar" to the bound project file (which must be known): writes the loaded group lists
    // and packs the data folder atomically. On success the project counts as saved.
    Resultado guardar();
    // "Guardar como...": binds `ruta` (also when writing fails) and saves to it.
    Resultado guardarComo(const std::string& ruta);
    // The window closes: the data folder loses its working files.
    Resultado cerrar();

    // For tavisco-cli: unpacks a project into the data folder as opening does (an older project
    // converted), but loads and binds nothing, so packing the folder again (empaquetarProyecto)
    // gives back the same bytes.
    Resultado desempaquetarProyecto(const std::string& ruta);
    Resultado empaquetarProyecto(const std::string& ruta);
    // Called at fixed points of every save; throwing abandons it (ArchivoProyecto::Interrupcion).
    void fijarInterrupcion(ArchivoProyecto::Interrupcion interrupcion) {
        interrupcion_ = std::move(interrupcion);
    }

    // ---- shift ----
    // Opens and loads the shift's teachers and subjects, the tree when not loaded yet, and the
    // shift's group list when not loaded yet (a list edited earlier keeps its edits).
    Resultado seleccionarTurno(Turno turno);

    // ---- edits: each one step of the history, each a change ----
    struct AltaProfesor {
        Resultado resultado;
        std::optional<ClaveNodo> nodo; // the new teacher's node
    };
    // Adds a teacher to the current shift (texts trimmed, not empty) with its tree node, and
    // discards the shift's timetable.
    AltaProfesor agregarProfesor(std::u16string_view apellido, std::u16string_view nombre);
    struct GuardadoAsignatura {
        Resultado resultado;
        bool nueva = false;            // a new record (else the stored one was updated in place)
        std::optional<ClaveNodo> nodo; // the subject's node when one was added
    };
    // Stores a validated subject of the current shift (its teacher id set): a new one gets a tree
    // node under its teacher and discards the timetable; one of the same identity is updated in
    // place and the timetable stays (which then predates the data, see estadoHorario).
    GuardadoAsignatura guardarAsignatura(const Asignatura& asignatura);
    // Deletes what a node stands for (the caller has asked the user): a shift's teachers and
    // subjects, a teacher with its subjects, or a subject; then discards the timetable.
    Resultado eliminar(const ClaveNodo& nodo);
    // Adds a group to the current shift's list unless it holds the name already (case ignored);
    // `listado` is the name as the list holds it. Counts as a change either way.
    struct AltaGrupo {
        Resultado resultado;
        std::u16string listado;
    };
    AltaGrupo agregarGrupo(std::u16string_view nombre);
    // Removes a group no subject of the current shift uses; refused (no message) when one does.
    Resultado eliminarGrupo(std::u16string_view nombre);

    // Generation: a run starting on `turno` counts as a change; when it ends with a timetable
    // stored, the fingerprint is written and the new timetable is one step of the history named
    // `texto` ("Generar horario", "Mejorar horario").
    void empezarGeneracion(Turno turno);
    Resultado terminarGeneracion(bool conHorario, std::string texto = "Generar horario");

    // ---- the shift's week (model/SemanaEscolar.h) ----
    // The current shift's week as its file holds it (the whole week when the file is missing or
    // damaged; `lectura` says which).
    SemanaEscolar semana(SemanaEscolar::Lectura* lectura = nullptr) const;
    // Positions of the current shift's live subjects that have available hours outside `semana`.
    std::vector<std::size_t> asignaturasFueraDe(const SemanaEscolar& semana) const;
    // Sets the current shift's week as one step of the history ("Cambiar la semana escolar"):
    // writes the week file and takes every subject's available hours outside it away. Refused,
    // changing nothing, when the week has no hour or when some subject would no longer fit its
    // weekly hours: the message names each one (subject, group, teacher, weekly hours and the
    // hours the week leaves it).
    Resultado cambiarSemana(const SemanaEscolar& semana);
    // Replaces the result grid of `turno` (entries as the engine writes them) as one step of the
    // history named `texto`; the fingerprint keeps the data the timetable was made from.
    Resultado aplicarHorario(Turno turno, const std::vector<std::int32_t>& grilla,
                             std::string texto);

    // Runs `edicion` on the working set (records, tree, group lists, files of the data folder) as
    // one step of the history named `texto`, for edits the operations above do not cover (an
    // import, a hand move). The whole working set is compared before and after, so anything it
    // touches can be undone; afterwards the lists are read again, the tree's nodes get their keys
    // and the observers hear that the data changed. An exception from `edicion` ends it as a
    // failure with its text; what it changed before stays, as a step of its own.
    Resultado editar(std::string texto, const std::function<Resultado(ConjuntoTrabajo&)>& edicion);

    // ---- history ----
    // What undo / redo would do, for a menu ("Añadir profesor"); nothing when there is none.
    std::optional<std::string> textoDeshacer() const;
    std::optional<std::string> textoRehacer() const;
    Resultado deshacer();
    Resultado rehacer();

private:
    class Lote;

    void avisar(std::uint32_t cambios);
    void notificar();
    Resultado editarConjunto(std::string texto, const std::function<Resultado()>& edicion);

    // Steps of the working set with the notifications they make; these raise, the public
    // operations catch.
    void reiniciarConjunto(Avisos& avisos);
    void olvidarProyecto();
    void abrirYCargarTurno(Avisos& avisos);
    void cargarIndice();
    void cargarGrupos();
    void descartarResultado(Turno turno);
    Resultado escribirProyecto(const std::string& ruta);
    std::vector<std::u16string>& gruposActuales();
    Resultado aplicarCambio(bool haciaAtras);

    ConjuntoTrabajo conjunto_;
    std::string archivo_;
    PilaComandos pila_;
    bool cambiosSueltos_ = false;
    ArchivoProyecto::Interrupcion interrupcion_;

    std::map<int, Observador> observadores_;
    int siguienteObservador_ = 1;
    std::uint32_t pendientes_ = 0;
    int profundidadLote_ = 0;

    std::optional<InstantaneaConjunto> antesDeGenerar_;
    Turno turnoGenerado_ = 0;
};

} // namespace tavisco
