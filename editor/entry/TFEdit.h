#pragma once

#include "editor/entry/MenuPrincipal.h"
#include "editor/ui/InterfazUsuario.h"

#include <QMainWindow>
#include <QStringList>
#include <memory>

class QFrame;
class QGroupBox;
class QSplitter;
class QTabWidget;
class QToolButton;

namespace tavisco {
class AlmacenProyecto;
class NodoIndice;
} // namespace tavisco

namespace tavisco::generation {
class ControlGeneracion;
} // namespace tavisco::generation

namespace tavisco::results {
class TFResumen;
} // namespace tavisco::results

namespace tavisco::entry {

class ArbolProyecto;
class PaginaAsignaturas;
class PaginaGrupos;
class PaginaProfesores;
class SelectorTurno;

// The main window: the tree of shifts, teachers and subjects on the left, the shift selector and
// the pages "Grupos", "Profesores", "Asignaturas" and "Horarios" on the right, the menu and the
// status bar with the hint of the control under the mouse. It owns the working state
// (AlmacenProyecto) and runs its file commands: "Nuevo", "&Abrir...", "Guardar",
// "Guardar como..." and the close question.
//
// Object names for the pages' controls: the pages of `PageControl1` are "TabSheet4" ("Grupos"),
// "TabSheet1" ("Profesores"), "TabSheet2" ("Asignaturas") and "TabSheet3" ("Horarios"); the tree is
// "TreeView1"; the tool buttons "SpeedButton3" (new teacher), "SpeedButton1" (new subject),
// "SpeedButton2" (delete).
class TFEdit final : public QMainWindow {
    Q_OBJECT

public:
    enum Pagina { paginaGrupos = 0, paginaProfesores, paginaAsignaturas, paginaHorarios };

    // Start-up: ensures the data folder, and with exactly one argument in `argumentos` (the
    // program's arguments without the program name) opens it as a project; loads the index and
    // selects the first shift. Errors leave the constructor: the program does not start.
    TFEdit(ui::InterfazUsuario& ui, const QStringList& argumentos, QWidget* padre = nullptr);
    ~TFEdit() override;

    AlmacenProyecto& almacen() { return *almacen_; }
    ui::InterfazUsuario& interfaz() { return ui_; }
    QWidget* pagina(Pagina pagina) const;
    const MenuPrincipal& menu() const { return menu_; }
    ArbolProyecto* arbol() const { return TreeView1_; }
    SelectorTurno* selectorTurno() const { return Panel4_; }
    // The page "Horarios": generation and the viewer.
    generation::ControlGeneracion& generacion() const { return *generacion_; }
    // The window of the data summary and of "Ver asignaturas", created on first use.
    results::TFResumen& resumen();

    // The data-entry pages, inside the frames "TabSheet4", "TabSheet1" and "TabSheet2".
    PaginaGrupos* paginaDeGrupos() const { return grupos_; }
    PaginaProfesores* paginaDeProfesores() const { return profesores_; }
    PaginaAsignaturas* paginaDeAsignaturas() const { return asignaturas_; }
    // Brings a page to the front.
    void mostrarPagina(Pagina pagina);
    // Shows the store's tree again after a page changed it (expanded nodes and the selection
    // kept where they still exist).
    void mostrarArbol();
    // Selects the node in the tree and handles the selection at once, as a user's selection is
    // handled after its short delay.
    void seleccionarNodo(const NodoIndice* nodo);
    // "Ver asignaturas" of the group page: the list window with the group's name as caption,
    // `tituloPanel` above and the lines in their order.
    void mostrarAsignaturasDeGrupo(const QString& titulo, const QString& tituloPanel,
                                   const QStringList& lineas);

    // The file commands, as the menu runs them.
    void Nuevo1Click();
    void Abrir1Click();
    void Guardar1Click();
    void Guardarcomo1Click();
    // "Resumen de datos": the summary of the current shift's in-memory lists.
    void Resumendedatosingresados1Click();

signals:
    // For the editing pages: a teacher or subject node was selected (after its shift became the
    // current one), "Nuevo profesor" or "Nueva asignatura" was asked for, or the fields must be
    // cleared.
    void profesorSeleccionado(const tavisco::NodoIndice* nodo);
    void asignaturaSeleccionada(const tavisco::NodoIndice* nodo);
    void nuevoProfesorPedido();
    void nuevaAsignaturaPedida();
    void camposLimpiados();
    void gruposCambiados();

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construir();
    QWidget* construirFranjaSuperior();
    QWidget* construirPaginas();
    void conectarMenu();
    void conectarPaginas();
    void centrar();

    void turnoElegido(int turno, bool conFoco);
    void seleccionCambiada(const NodoIndice* nodo);
    void cambiarTurno(int posicion);
    void seleccionarPrimerNodo();
    void mostrarPaginaYManana();
    void eliminarSeleccion();
    void alinearFranja();
    void actualizarTitulo();

    ui::InterfazUsuario& ui_;
    std::unique_ptr<AlmacenProyecto> almacen_;
    MenuPrincipal menu_;
    QGroupBox* GroupBox1_ = nullptr;
    QFrame* Panel2_ = nullptr;
    SelectorTurno* Panel4_ = nullptr;
    QFrame* Panel1_ = nullptr;
    ArbolProyecto* TreeView1_ = nullptr;
    QSplitter* Splitter1_ = nullptr;
    QTabWidget* PageControl1_ = nullptr;
    PaginaGrupos* grupos_ = nullptr;
    PaginaProfesores* profesores_ = nullptr;
    PaginaAsignaturas* asignaturas_ = nullptr;
    results::TFResumen* resumen_ = nullptr;
    bool arrancando_ = true;
    // Declared last: a run still going when the window goes is stopped and waited for while the
    // working state and the widgets still exist.
    std::unique_ptr<generation::ControlGeneracion> generacion_;
};

} // namespace tavisco::entry
