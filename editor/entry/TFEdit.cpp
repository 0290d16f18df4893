/*
 * Builds and runs the main window. The constructor lays out the menu, tool strip, shift selector,
 * tree and pages. It then creates the store, with callbacks that reach back into the window, and
 * the generation control, starts the store with the program's arguments and selects the first tree
 * node. Tree selections reach seleccionCambiada, which tells the store, switches the shift through
 * the selector when the node lies under another shift, then signals the pages. Selector clicks
 * reach turnoElegido, which moves the store and the tree. Menu commands go to the store and
 * refresh the caption, and closing must pass the generation control and then the store.
 */
#include "editor/entry/TFEdit.h"

#include "editor/entry/ArbolProyecto.h"
#include "editor/entry/PaginaAsignaturas.h"
#include "editor/entry/PaginaGrupos.h"
#include "editor/entry/PaginaProfesores.h"
#include "editor/entry/SelectorTurno.h"
#include "editor/generation/ControlGeneracion.h"
#include "editor/generation/MotorBiblioteca.h"
#include "editor/results/ResumenDatos.h"
#include "editor/results/qt/TFResumen.h"
#include "editor/shell/Version.h"
#include "editor/store/AlmacenProyecto.h"
#include "editor/store/CarpetaTrabajo.h"
#include "editor/ui/qt/Fuentes.h"
#include "editor/ui/qt/Iconos.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavisco::entry {

namespace {

// The client area is 928 by 592 pixels, and the menu height is added to it. The tree starts 246
// wide, and neither the tree nor the pages go below 150.
constexpr int kAnchoCliente = 928;
constexpr int kAltoCliente = 592;
constexpr int kAnchoArbol = 246;
constexpr int kAnchoMinimoArbol = 150;

// A flat 30 by 30 tool button with a 20-pixel icon; the hint is both the tooltip and the status
// tip, so the status bar shows it on hover.
QToolButton* botonHerramienta(QWidget* padre, const char* nombre, const QIcon& icono,
                              const QString& pista) {
    auto* boton = new QToolButton(padre);
    boton->setObjectName(QString::fromLatin1(nombre));
    boton->setIcon(icono);
    boton->setIconSize(QSize(20, 20));
    boton->setFixedSize(30, 30);
    boton->setAutoRaise(true);
    boton->setToolTip(pista);
    boton->setStatusTip(pista);
    return boton;
}

// Climbs to the top-level node, the shift's node in the tree; a null node gives null.
const NodoIndice* raiz(const NodoIndice* nodo) {
    while (nodo != nullptr && nodo->padre() != nullptr) {
        nodo = nodo->padre();
    }
    return nodo;
}

} // namespace

TFEdit::TFEdit(ui::InterfazUsuario& ui, const QStringList& argumentos, QWidget* padre)
    : QMainWindow(padre), ui_(ui) {
    // Widgets are built first, because the store's callbacks below use the tree and the subject
    // page, and the pages' connections must be in place before the store runs.
    construir();

    EventosVentana eventos;
    eventos.cerrarVentana = [this] {
        // Queued, so the close happens after the store's current call has returned rather than
        // inside it.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    };
    eventos.limpiarCampos = [this] { emit camposLimpiados(); };
    eventos.arbolCambiado = [this] { mostrarArbol(); };
    eventos.gruposCambiados = [this] { emit gruposCambiados(); };
    eventos.deshabilitarDisponibilidad = [this] { asignaturas_->bloquearGrilla(); };
    eventos.titulo = [this](const std::string& titulo) {
        setWindowTitle(QString::fromStdString(titulo));
    };
    // The store keeps these callbacks; from here on its changes reach the window's tree, caption
    // and pages.
    almacen_ = std::make_unique<AlmacenProyecto>(ui_, std::move(eventos));
    generacion_ = std::make_unique<generation::ControlGeneracion>(
        *this, std::make_unique<generation::MotorBiblioteca>());

    PageControl1_->setCurrentIndex(paginaGrupos);
    setWindowTitle(shell::tituloPrincipal());

    // Only a lone argument names a project; the toolkit has already taken its own options.
    std::vector<std::string> argumentosProyecto;
    for (const QString& a : argumentos) {
        argumentosProyecto.push_back(a.toStdString());
    }
    // The store loads first; then the tree is drawn from it and its first root is selected.
    almacen_->arrancar(argumentosProyecto);
    mostrarArbol();
    seleccionarPrimerNodo();
    arrancando_ = false;
}

TFEdit::~TFEdit() {
    if (generacion_) {
        // Stopped explicitly, before the tree and selector are disconnected and before any member
        // goes.
        generacion_->terminar();
    }
    // The tree's items point into the working state, which goes first.
    TreeView1_->disconnect(this);
    // The selector is disconnected as well, so no turnoElegido reaches a window being torn down.
    Panel4_->disconnect(this);
}

void TFEdit::construir() {
    setObjectName(QStringLiteral("FEdit"));
    setFont(ui::fuenteInterfaz());
    setWindowIcon(ui::iconoPrograma());

    // The menu comes first because the tool buttons built next trigger its actions.
    menu_ = MenuPrincipal::crear(menuBar(), this);
    conectarMenu();

    auto* cliente = new QWidget(this);
    cliente->setObjectName(QStringLiteral("Cliente"));
    // A white background through the palette; autofill is needed for a plain widget to paint it.
    QPalette blanco = cliente->palette();
    blanco.setColor(QPalette::Window, Qt::white);
    cliente->setPalette(blanco);
    cliente->setAutoFillBackground(true);
    auto* columna = new QVBoxLayout(cliente);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    columna->addWidget(construirFranjaSuperior());

    Panel1_ = new QFrame;
    Panel1_->setObjectName(QStringLiteral("Panel1"));
    Panel1_->setMinimumWidth(kAnchoMinimoArbol);
    auto* marcoArbol = new QVBoxLayout(Panel1_);
    // No right margin, so the tree meets the splitter handle.
    marcoArbol->setContentsMargins(4, 4, 0, 4);
    TreeView1_ = new ArbolProyecto(Panel1_);
    marcoArbol->addWidget(TreeView1_);

    Splitter1_ = new QSplitter(Qt::Horizontal);
    Splitter1_->setObjectName(QStringLiteral("Splitter1"));
    // Children can't collapse, and with the two minimum widths neither the tree nor the pages can
    // be dragged to nothing.
    Splitter1_->setChildrenCollapsible(false);
    Splitter1_->setHandleWidth(5);
    Splitter1_->addWidget(Panel1_);
    Splitter1_->addWidget(construirPaginas());
    PageControl1_->setMinimumWidth(kAnchoMinimoArbol);
    // Extra width on resize goes only to the pages. The starting split is 246 for the tree and 928
    // − 246 = 682 for the pages.
    Splitter1_->setStretchFactor(0, 0);
    Splitter1_->setStretchFactor(1, 1);
    Splitter1_->setSizes({kAnchoArbol, kAnchoCliente - kAnchoArbol});
    columna->addWidget(Splitter1_, 1);
    setCentralWidget(cliente);

    auto* barra = new QStatusBar(this);
    barra->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(barra);

    // When the splitter moves, the tool buttons stay above the tree and the shift selector above
    // the pages.
    connect(Splitter1_, &QSplitter::splitterMoved, this, [this] { alinearFranja(); });
    // The filter also catches tree panel resizes that no drag caused, and realigns the strip for
    // them.
    Panel1_->installEventFilter(this);

    connect(Panel4_, &SelectorTurno::turnoElegido, this, &TFEdit::turnoElegido);
    connect(TreeView1_, &ArbolProyecto::seleccionCambiada, this, &TFEdit::seleccionCambiada);
    connect(TreeView1_, &ArbolProyecto::eliminarPedido, this, &TFEdit::eliminarSeleccion);
    conectarPaginas();

    // The menu height is added so the client keeps its size: with a 22-pixel menu the window is
    // 928 by 614 and may shrink to 924 by 610.
    const int altoMenu = menuBar()->sizeHint().height();
    resize(kAnchoCliente, kAltoCliente + altoMenu);
    setMinimumSize(kAnchoCliente - 4, kAltoCliente + altoMenu - 4);
    // Aligned and centred last, once the final size is known.
    alinearFranja();
    centrar();
}

QWidget* TFEdit::construirFranjaSuperior() {
    GroupBox1_ = new QGroupBox;
    GroupBox1_->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1_->setToolTip(QStringLiteral("Selecciona el turno"));
    GroupBox1_->setStatusTip(GroupBox1_->toolTip());
    GroupBox1_->setFlat(true);
    // Only a bottom line separates the strip from the tree and pages.
    GroupBox1_->setStyleSheet(QStringLiteral(
        "QGroupBox#GroupBox1 { border: none; border-bottom: 1px solid #d0d7e2; margin: 0; }"));
    auto* fila = new QHBoxLayout(GroupBox1_);
    fila->setContentsMargins(0, 2, 0, 2);
    fila->setSpacing(0);

    Panel2_ = new QFrame;
    Panel2_->setObjectName(QStringLiteral("Panel2"));
    auto* herramientas = new QHBoxLayout(Panel2_);
    herramientas->setContentsMargins(6, 0, 6, 0);
    herramientas->setSpacing(2);
    auto* nuevoProfesor = botonHerramienta(Panel2_, "SpeedButton3", ui::iconoNuevoProfesor(),
                                           QStringLiteral("Nuevo profesor"));
    auto* nuevaAsignatura = botonHerramienta(Panel2_, "SpeedButton1", ui::iconoNuevaAsignatura(),
                                             QStringLiteral("Nueva asignatura"));
    auto* eliminar = botonHerramienta(Panel2_, "SpeedButton2", ui::iconoEliminar(),
                                      QStringLiteral("Elimina el item seleccionado"));
    herramientas->addWidget(nuevoProfesor);
    herramientas->addWidget(nuevaAsignatura);
    herramientas->addWidget(eliminar);
    herramientas->addStretch(1);
    // The new-item buttons trigger the menu actions, so both paths share one handler; delete calls
    // eliminarSeleccion directly.
    connect(nuevoProfesor, &QToolButton::clicked, menu_.Nuevoprofesor1, &QAction::trigger);
    connect(nuevaAsignatura, &QToolButton::clicked, menu_.Nuevaasignatura1, &QAction::trigger);
    connect(eliminar, &QToolButton::clicked, this, &TFEdit::eliminarSeleccion);

    Panel4_ = new SelectorTurno;
    fila->addWidget(Panel2_);
    // The selector takes the rest of the row; the tool panel's width is set by alinearFranja.
    fila->addWidget(Panel4_, 1);
    return GroupBox1_;
}

QWidget* TFEdit::construirPaginas() {
    PageControl1_ = new QTabWidget;
    PageControl1_->setObjectName(QStringLiteral("PageControl1"));
    PageControl1_->setDocumentMode(false);
    // Every tab is fixed at 120 by 24 pixels.
    PageControl1_->setStyleSheet(QStringLiteral("QTabBar::tab { width: 120px; height: 24px; }"));
    PageControl1_->tabBar()->setAttribute(Qt::WA_Hover);
    // Added in this order so each tab index equals its Pagina value, from Grupos at 0 to Horarios
    // at 3.
    const struct {
        const char* nombre;
        const char* titulo;
    } paginas[] = {{"TabSheet4", "Grupos"},
                   {"TabSheet1", "Profesores"},
                   {"TabSheet2", "Asignaturas"},
                   {"TabSheet3", "Horarios"}};
    for (const auto& p : paginas) {
        auto* hoja = new QFrame;
        hoja->setObjectName(QString::fromLatin1(p.nombre));
        hoja->setAutoFillBackground(true);
        QPalette blanco = hoja->palette();
        blanco.setColor(QPalette::Window, Qt::white);
        hoja->setPalette(blanco);
        PageControl1_->addTab(hoja, QString::fromUtf8(p.titulo));
    }
    grupos_ = new PaginaGrupos(*this);
    profesores_ = new PaginaProfesores(*this);
    asignaturas_ = new PaginaAsignaturas(*this);
    // Only the first three frames get a page here; each page fills its frame through a zero-margin
    // layout.
    const std::pair<Pagina, QWidget*> contenidos[] = {{paginaGrupos, grupos_},
                                                      {paginaProfesores, profesores_},
                                                      {paginaAsignaturas, asignaturas_}};
    for (const auto& [indice, contenido] : contenidos) {
        auto* marco = new QVBoxLayout(PageControl1_->widget(indice));
        marco->setContentsMargins(0, 0, 0, 0);
        marco->addWidget(contenido);
    }
    return PageControl1_;
}

void TFEdit::conectarPaginas() {
    connect(this, &TFEdit::profesorSeleccionado, profesores_, &PaginaProfesores::mostrarProfesor);
    connect(this, &TFEdit::asignaturaSeleccionada, asignaturas_,
            &PaginaAsignaturas::mostrarAsignatura);
    connect(this, &TFEdit::nuevoProfesorPedido, profesores_, &PaginaProfesores::nuevoProfesor);
    connect(this, &TFEdit::nuevaAsignaturaPedida, asignaturas_,
            &PaginaAsignaturas::nuevaAsignatura);
    connect(this, &TFEdit::gruposCambiados, grupos_, &PaginaGrupos::mostrarGrupos);
    // Clearing empties both pages and sets current teacher 0 in the store's records. The store is
    // checked because this connection is made before the constructor creates it.
    connect(this, &TFEdit::camposLimpiados, this, [this] {
        profesores_->limpiar();
        asignaturas_->limpiarTodo();
        if (almacen_) {
            almacen_->registros().fijarProfesorActual(0);
        }
    });
}

void TFEdit::mostrarPagina(Pagina pagina) {
    // The Pagina value is the tab index, as set up in construirPaginas.
    PageControl1_->setCurrentIndex(pagina);
}

void TFEdit::seleccionarNodo(const NodoIndice* nodo) {
    TreeView1_->seleccionarAhora(nodo);
}

void TFEdit::mostrarAsignaturasDeGrupo(const QString& titulo, const QString& tituloPanel,
                                       const QStringList& lineas) {
    resumen().mostrarLista(titulo, tituloPanel, lineas);
}

void TFEdit::conectarMenu() {
    connect(menu_.Nuevo1, &QAction::triggered, this, &TFEdit::Nuevo1Click);
    connect(menu_.Abrir1, &QAction::triggered, this, &TFEdit::Abrir1Click);
    connect(menu_.Guardar1, &QAction::triggered, this, &TFEdit::Guardar1Click);
    connect(menu_.Guardarcomo1, &QAction::triggered, this, &TFEdit::Guardarcomo1Click);
    // Salir goes through close, so it meets the same checks as the window's close button.
    connect(menu_.Salir1, &QAction::triggered, this, &QWidget::close);
    connect(menu_.Borrar1, &QAction::triggered, this, &TFEdit::eliminarSeleccion);
    // The pages show themselves unless they refuse (no shift, no teacher).
    connect(menu_.Nuevoprofesor1, &QAction::triggered, this, &TFEdit::nuevoProfesorPedido);
    connect(menu_.Nuevaasignatura1, &QAction::triggered, this, &TFEdit::nuevaAsignaturaPedida);
    connect(menu_.Resumendedatosingresados1, &QAction::triggered, this,
            &TFEdit::Resumendedatosingresados1Click);
    // "Consultar" and "Generar" belong to the page "Horarios" (ControlGeneracion).
}

void TFEdit::centrar() {
    // Centres on the screen's available area; with no screen the window stays where it is. For a
    // centre at (960, 520) and a 928 by 614 window, the corner goes to (496, 213).
    if (const QScreen* pantalla = screen(); pantalla != nullptr) {
        const QRect area = pantalla->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

bool TFEdit::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == Panel1_ && evento->type() == QEvent::Resize) {
        alinearFranja();
    }
    // Events are never consumed here; the resize is only watched.
    return QMainWindow::eventFilter(objeto, evento);
}

void TFEdit::alinearFranja() {
    // The tool panel spans the tree plus the handle, 246 + 5 = 251 at start, so the selector
    // begins exactly above the pages.
    Panel2_->setFixedWidth(Panel1_->width() + Splitter1_->handleWidth());
}

QWidget* TFEdit::pagina(Pagina pagina) const {
    // Returns the tab's frame, not the page placed inside it.
    return PageControl1_->widget(pagina);
}

void TFEdit::mostrarArbol() {
    TreeView1_->mostrar(almacen_->arbol());
    // The store is given the tree's selection after redrawing, so both agree on the current node.
    almacen_->seleccionar(TreeView1_->nodoSeleccionado());
}

void TFEdit::seleccionarPrimerNodo() {
    const auto& raices = almacen_->arbol().raices();
    // The first root, or nothing when the tree is empty.
    TreeView1_->seleccionar(raices.empty() ? nullptr : raices.front().get());
}

void TFEdit::turnoElegido(int turno, bool conFoco) {
    // The store switches first; what the tree does next depends on whether the index file exists
    // in the working folder.
    almacen_->seleccionarTurno(static_cast<Turno>(turno));
    const std::string indice = almacen_->carpeta() + std::string(kArchivoIndice);
    if (CarpetaTrabajo::existeArchivo(indice)) {
        // Only a user's click moves the tree to the shift node; when the switch came from the
        // tree, its selection is already right.
        if (conFoco) {
            TreeView1_->seleccionar(almacen_->arbol().nodoTurno(turno));
        }
        TreeView1_->setFocus();
        const NodoIndice* elegido = TreeView1_->nodoSeleccionado();
        // A shift node clears the fields; a teacher node makes the teacher page look up its
        // current teacher.
        if (elegido != nullptr && elegido->nivel() == 0) {
            emit camposLimpiados();
        } else if (elegido != nullptr && elegido->nivel() == 1) {
            profesores_->buscarProfesorActual();
        }
    } else {
        const auto& raices = almacen_->arbol().raices();
        // Without the index, tag N selects root N − 1 if it exists: tag 3 with two roots selects
        // nothing.
        if (static_cast<std::size_t>(turno - 1) < raices.size()) {
            TreeView1_->seleccionar(raices[static_cast<std::size_t>(turno - 1)].get());
        }
        TreeView1_->setFocus();
    }
}

void TFEdit::cambiarTurno(int posicion) {
    // Positions count from 0, tags from 1.
    const int turno = posicion + 1;
    // An unchecked button is checked through marcar, whose turnoElegido then switches the store;
    // for a checked one, only the store needs to be brought in line.
    if (!Panel4_->boton(turno)->isChecked()) {
        Panel4_->marcar(turno);
    } else if (almacen_->turnoActual() != static_cast<Turno>(turno)) {
        almacen_->seleccionarTurno(static_cast<Turno>(turno));
    }
}

void TFEdit::seleccionCambiada(const NodoIndice* nodo) {
    // The store learns the selection before anything else, including the null case.
    almacen_->seleccionar(nodo);
    if (nodo == nullptr) {
        return;
    }
    // Root position 1 means tag 2, so if the current shift is 1, the shift is switched first.
    const int posicionTurno = raiz(nodo)->posicion();
    if (nodo->nivel() == 0) {
        // A shift node clears the fields before any shift change.
        emit camposLimpiados();
    }
    if (posicionTurno + 1 != static_cast<int>(almacen_->turnoActual())) {
        cambiarTurno(posicionTurno);
        // Selecting a shift may reload the tree, which renews its nodes.
        nodo = TreeView1_->nodoSeleccionado();
        almacen_->seleccionar(nodo);
        if (nodo == nullptr) {
            return;
        }
    }
    // Level 1 goes to the teacher page, and every deeper level goes to the subject page.
    if (nodo->nivel() == 1) {
        emit profesorSeleccionado(nodo);
    } else if (nodo->nivel() >= 2) {
        emit asignaturaSeleccionada(nodo);
    }
}

void TFEdit::eliminarSeleccion() {
    // The Delete key of the tree stays live during a run; the engine's files must not change.
    if (generacion_->enMarcha()) {
        return;
    }
    // The store is handed the tree's current node first, so the delete acts on what the tree
    // shows.
    almacen_->seleccionar(TreeView1_->nodoSeleccionado());
    almacen_->eliminarSeleccion();
}

void TFEdit::mostrarPaginaYManana() {
    PageControl1_->setCurrentIndex(paginaGrupos);
    seleccionarPrimerNodo();
    // Checked only when it isn't already, so turnoElegido fires only on an actual change.
    if (!Panel4_->boton(1)->isChecked()) {
        Panel4_->marcar(1);
    }
}

void TFEdit::Nuevo1Click() {
    almacen_->nuevoProyecto();
    // The page and shift reset only when guardado reports true; the caption is checked in every
    // case.
    if (almacen_->guardado()) {
        mostrarPaginaYManana();
    }
    actualizarTitulo();
}

void TFEdit::Abrir1Click() {
    // Reset only after a successful open.
    if (almacen_->abrirProyecto()) {
        mostrarPaginaYManana();
    }
    actualizarTitulo();
}

void TFEdit::Guardar1Click() {
    almacen_->guardar();
    actualizarTitulo();
}

void TFEdit::Guardarcomo1Click() {
    almacen_->guardarComo();
    actualizarTitulo();
}

results::TFResumen& TFEdit::resumen() {
    if (resumen_ == nullptr) {
        // Created on first use with the window as parent, and reused afterwards.
        resumen_ = new results::TFResumen(ui_, this);
    }
    return *resumen_;
}

void TFEdit::Resumendedatosingresados1Click() {
    // The text comes from the records' teachers and subjects, and the caption from the project
    // file name and the current shift.
    const RegistrosTurno& registros = almacen_->registros();
    const std::u16string texto =
        results::ResumenDatos::texto(registros.profesores(), registros.asignaturas());
    const std::u16string titulo =
        results::ResumenDatos::titulo(almacen_->archivoProyecto(), almacen_->turnoActual());
    resumen().mostrarResumen(QString::fromStdU16String(titulo), QString::fromStdU16String(texto));
}

void TFEdit::actualizarTitulo() {
    // An emptied, untitled working set must not keep the name of the project it came from in the
    // caption: the close question would then speak of "<Sin título>" under that name.
    if (almacen_->archivoProyecto().empty()) {
        setWindowTitle(shell::tituloPrincipal());
    }
}

void TFEdit::closeEvent(QCloseEvent* evento) {
    // During a run the window closes once the user has agreed and the engine has finished.
    if (!generacion_->permitirCierre()) {
        evento->ignore();
        return;
    }
    // The store's close handling then decides; a refusal keeps the window open.
    if (almacen_->cerrar()) {
        evento->accept();
    } else {
        evento->ignore();
    }
}

} // namespace tavisco::entry
