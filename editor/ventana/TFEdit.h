#pragma once

#include "editor/entry/MarcoPaginas.h"
#include "editor/generation/EntornoGeneracion.h"
#include "editor/store/ClaveNodo.h"
#include "editor/ventana/MenuPrincipal.h"

#include <QMainWindow>
#include <QStringList>
#include <memory>
#include <optional>

class QFrame;
class QSplitter;
class QTabWidget;

namespace tavisco {
class DocumentoProyecto;
struct CambiosDocumento;
} // namespace tavisco

namespace tavisco::ui {
class InterfazUsuario;
}

namespace tavisco::entry {
class PaginaAsignaturas;
class PaginaGrupos;
class PaginaProfesores;
} // namespace tavisco::entry

namespace tavisco::generation {
class ControlGeneracion;
class ControlSemana;
class PaginaHorarios;
} // namespace tavisco::generation

namespace tavisco::results {
class TFResumen;
}

namespace tavisco::ventana {

class ArbolProyecto;
class ComandosArchivo;
class EnlaceDocumento;
class SelectorTurno;

// The main window: the tree of shifts, teachers and subjects on the left, the shift selector and
// the pages "Grupos", "Profesores", "Asignaturas" and "Horarios" on the right, the menu and the
// status bar with the hint of the control under the mouse.
//
// It owns the project document and is the one place where everything is wired: the document's
// notifications go to the tree, the selector, the pages, the caption and the menu; the tree's
// selection goes to every page; the menu goes to the file commands (ComandosArchivo), the pages,
// generation control and the help. Pages and generation control see the window only through
// their narrow interfaces (entry::MarcoPaginas, generation::EntornoGeneracion).
//
// Object names: the pages of `PageControl1` are "TabSheet4" ("Grupos"), "TabSheet1"
// ("Profesores"), "TabSheet2" ("Asignaturas") and "TabSheet3" ("Horarios"); the tree is
// "TreeView1"; the tool buttons "SpeedButton3" (new teacher), "SpeedButton1" (new subject),
// "SpeedButton2" (delete).
class TFEdit final : public QMainWindow,
                     private entry::MarcoPaginas,
                     private generation::EntornoGeneracion {
    Q_OBJECT

public:
    // Start-up: ensures the data folder (a failure leaves the constructor: the program does not
    // start) and, with exactly one argument in `argumentos` (the program's arguments without its
    // name), opens it as a project; a project that cannot be opened is reported and the window
    // opens all the same. Selects the first shift.
    TFEdit(ui::InterfazUsuario& ui, const QStringList& argumentos, QWidget* padre = nullptr);
    ~TFEdit() override;

    DocumentoProyecto& documento() { return *documento_; }
    const MenuPrincipal& menu() const { return menu_; }
    generation::ControlGeneracion& generacion() const { return *generacion_; }
    generation::ControlSemana& semana() const { return *semana_; }
    // The window of the data summary and of "Ver asignaturas", created on first use.
    results::TFResumen& resumen();

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // entry::MarcoPaginas
    void mostrarPagina(entry::Pagina pagina) override;
    void seleccionarNodo(const ClaveNodo& clave, bool expandir) override;
    void enfocarArbol() override;
    void mostrarLista(const QString& titulo, const QString& tituloPanel,
                      const QStringList& lineas) override;
    // generation::EntornoGeneracion
    void bloquearVentana(bool bloqueada) override;
    void mostrarPaginaHorarios() override;
    void cerrarVentana() override;
    QWidget* propietario() override;

    void construir();
    QWidget* construirFranjaSuperior();
    QWidget* construirPaginas();
    void conectarDocumento();
    void conectarMenu();
    void conectarPaginas();
    void centrar();
    void alinearFranja();

    void documentoCambiado(const CambiosDocumento& cambios);
    void turnoElegido(int turno);
    void seleccionCambiada(const std::optional<ClaveNodo>& clave);
    void eliminarSeleccion();
    void deshacer(bool haciaAtras);
    void importarHoja();
    void resumenDeDatos();
    void trasCambiarProyecto(bool cambiado);

    ui::InterfazUsuario& ui_;
    // Declared first, destroyed last: everything below refers to it.
    std::unique_ptr<DocumentoProyecto> documento_;
    std::unique_ptr<ComandosArchivo> comandos_;
    EnlaceDocumento* enlace_ = nullptr;
    MenuPrincipal menu_;
    QFrame* herramientas_ = nullptr;
    SelectorTurno* selector_ = nullptr;
    QFrame* marcoArbol_ = nullptr;
    ArbolProyecto* arbol_ = nullptr;
    QSplitter* divisor_ = nullptr;
    QTabWidget* paginas_ = nullptr;
    entry::PaginaGrupos* grupos_ = nullptr;
    entry::PaginaProfesores* profesores_ = nullptr;
    entry::PaginaAsignaturas* asignaturas_ = nullptr;
    generation::PaginaHorarios* horarios_ = nullptr;
    results::TFResumen* resumen_ = nullptr;
    std::unique_ptr<generation::ControlSemana> semana_;
    // Declared last: a run still going when the window goes is stopped and waited for while the
    // document and the widgets still exist.
    std::unique_ptr<generation::ControlGeneracion> generacion_;
};

} // namespace tavisco::ventana
