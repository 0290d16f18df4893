/*
 * Builds the main window: the menu, the tool strip, the shift selector, the tree and four pages
 * around one DocumentoProyecto that the window owns. Document changes reach the window and pages
 * through EnlaceDocumento. User actions go to the file commands, the document or the pages. The
 * tree's selection both switches the document's shift and drives the pages. The window also serves
 * as the pages' frame and as the generation's environment, locking the controls that change engine
 * data while a run is on. Order matters: the pages exist before the generation controllers, and
 * both exist before the signals are connected.
 */
#include "editor/ventana/TFEdit.h"

#include "editor/entry/PaginaAsignaturas.h"
#include "editor/entry/PaginaGrupos.h"
#include "editor/entry/PaginaProfesores.h"
#include "editor/generation/ControlGeneracion.h"
#include "editor/generation/ControlSemana.h"
#include "editor/generation/MotorBiblioteca.h"
#include "editor/generation/PaginaHorarios.h"
#include "editor/results/ResumenDatos.h"
#include "editor/results/qt/TFResumen.h"
#include "editor/shell/Ayuda.h"
#include "editor/shell/TAboutBox.h"
#include "editor/shell/Version.h"
#include "editor/store/DocumentoProyecto.h"
#include "editor/ui/MostrarAvisos.h"
#include "editor/ui/qt/Fuentes.h"
#include "editor/ui/qt/Iconos.h"
#include "editor/ventana/ArbolProyecto.h"
#include "editor/ventana/EnlaceDocumento.h"
#include "editor/ventana/SelectorTurno.h"
#include "editor/ventana/comandos/ComandoEliminar.h"
#include "editor/ventana/comandos/ComandoImportarHoja.h"
#include "editor/ventana/comandos/ComandosArchivo.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavisco::ventana {

namespace {

// Client area in pixels, without the menu bar; the tree's first width, and the minimum width of
// both sides of the splitter.
constexpr int kAnchoCliente = 928;
constexpr int kAltoCliente = 592;
constexpr int kAnchoArbol = 246;
constexpr int kAnchoMinimoArbol = 150;

// Makes a flat 30×30 button with a 20-pixel icon; its hint also goes to the status bar.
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

// The program's arguments as the document's commands take them.
std::vector<std::string> comoArgumentos(const QStringList& argumentos) {
    std::vector<std::string> salida;
    for (const QString& a : argumentos) {
        salida.push_back(a.toStdString());
    }
    return salida;
}

} // namespace

TFEdit::TFEdit(ui::InterfazUsuario& ui, const QStringList& argumentos, QWidget* padre)
    : QMainWindow(padre), ui_(ui), documento_(std::make_unique<DocumentoProyecto>()),
      comandos_(std::make_unique<ComandosArchivo>(*documento_, ui_)) {
    // Registers the signal argument types so they can go through queued connections and QVariant.
    qRegisterMetaType<std::optional<ClaveNodo>>();
    qRegisterMetaType<CambiosDocumento>();
    // construir makes horarios_ and the pages. The controllers made next need horarios_, and
    // conectarMenu and conectarDocumento need generacion_ and semana_.
    construir();
    generation::EntornoGeneracion& entorno = *this;
    generacion_ = std::make_unique<generation::ControlGeneracion>(
        *horarios_, *documento_, entorno, ui_, std::make_unique<generation::MotorBiblioteca>());
    semana_ = std::make_unique<generation::ControlSemana>(*horarios_, *documento_, ui_, this);
    conectarDocumento();
    conectarMenu();
    conectarPaginas();

    paginas_->setCurrentIndex(static_cast<int>(entry::Pagina::grupos));
    setWindowTitle(shell::tituloPrincipal());
    // Only a lone argument names a project; the toolkit has already taken its own options.
    comandos_->arrancar(comoArgumentos(argumentos));
    // Runs whatever arrancar did, so start-up always shows page "Grupos" and selects the first
    // root node when there is one.
    trasCambiarProyecto(true);
}

// The members, the document among them, are destroyed before QObject deletes the child widgets.
// The link is therefore deleted here, while the document still exists for it to stop observing;
// the run is ended first.
TFEdit::~TFEdit() {
    if (generacion_) {
        generacion_->terminar();
    }
    // The widgets that follow the document stop hearing it before it goes.
    delete enlace_;
    enlace_ = nullptr;
}

// ---- building ----

void TFEdit::construir() {
    setObjectName(QStringLiteral("FEdit"));
    setFont(ui::fuenteInterfaz());
    setWindowIcon(ui::iconoPrograma());

    // The actions belong to the window.
    menu_ = MenuPrincipal::crear(menuBar(), this);

    auto* cliente = new QWidget(this);
    cliente->setObjectName(QStringLiteral("Cliente"));
    QPalette blanco = cliente->palette();
    blanco.setColor(QPalette::Window, Qt::white);
    cliente->setPalette(blanco);
    cliente->setAutoFillBackground(true);
    auto* columna = new QVBoxLayout(cliente);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    columna->addWidget(construirFranjaSuperior());

    // The frame, splitter and strip are made without a parent; the layouts and the splitter adopt
    // them.
    marcoArbol_ = new QFrame;
    marcoArbol_->setObjectName(QStringLiteral("Panel1"));
    marcoArbol_->setMinimumWidth(kAnchoMinimoArbol);
    auto* dentroArbol = new QVBoxLayout(marcoArbol_);
    dentroArbol->setContentsMargins(4, 4, 0, 4);
    arbol_ = new ArbolProyecto(marcoArbol_);
    dentroArbol->addWidget(arbol_);

    divisor_ = new QSplitter(Qt::Horizontal);
    divisor_->setObjectName(QStringLiteral("Splitter1"));
    divisor_->setChildrenCollapsible(false);
    divisor_->setHandleWidth(5);
    divisor_->addWidget(marcoArbol_);
    divisor_->addWidget(construirPaginas());
    paginas_->setMinimumWidth(kAnchoMinimoArbol);
    divisor_->setStretchFactor(0, 0);
    divisor_->setStretchFactor(1, 1);
    // Starts at 246 and 928 − 246 = 682 pixels; the stretch factors give any extra width to the
    // pages only.
    divisor_->setSizes({kAnchoArbol, kAnchoCliente - kAnchoArbol});
    columna->addWidget(divisor_, 1);
    setCentralWidget(cliente);

    auto* barra = new QStatusBar(this);
    barra->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(barra);

    // When the splitter moves, the tool buttons stay above the tree and the shift selector above
    // the pages.
    connect(divisor_, &QSplitter::splitterMoved, this, [this] { alinearFranja(); });
    // Besides splitter moves, every resize of the tree frame realigns the strip (see eventFilter).
    marcoArbol_->installEventFilter(this);

    const int altoMenu = menuBar()->sizeHint().height();
    // The menu height is added so that the area below the menu bar is 928×592; the minimum is 4
    // pixels less each way.
    resize(kAnchoCliente, kAltoCliente + altoMenu);
    setMinimumSize(kAnchoCliente - 4, kAltoCliente + altoMenu - 4);
    alinearFranja();
    // Centring comes last, once the size is final.
    centrar();
}

QWidget* TFEdit::construirFranjaSuperior() {
    auto* franja = new QGroupBox;
    franja->setObjectName(QStringLiteral("GroupBox1"));
    franja->setToolTip(QStringLiteral("Selecciona el turno"));
    franja->setStatusTip(franja->toolTip());
    franja->setFlat(true);
    franja->setStyleSheet(QStringLiteral(
        "QGroupBox#GroupBox1 { border: none; border-bottom: 1px solid #d0d7e2; margin: 0; }"));
    auto* fila = new QHBoxLayout(franja);
    fila->setContentsMargins(0, 2, 0, 2);
    fila->setSpacing(0);

    herramientas_ = new QFrame;
    herramientas_->setObjectName(QStringLiteral("Panel2"));
    auto* botones = new QHBoxLayout(herramientas_);
    botones->setContentsMargins(6, 0, 6, 0);
    botones->setSpacing(2);
    auto* nuevoProfesor = botonHerramienta(herramientas_, "SpeedButton3", ui::iconoNuevoProfesor(),
                                           QStringLiteral("Nuevo profesor"));
    auto* nuevaAsignatura =
        botonHerramienta(herramientas_, "SpeedButton1", ui::iconoNuevaAsignatura(),
                         QStringLiteral("Nueva asignatura"));
    auto* eliminar = botonHerramienta(herramientas_, "SpeedButton2", ui::iconoEliminar(),
                                      QStringLiteral("Elimina el item seleccionado"));
    botones->addWidget(nuevoProfesor);
    botones->addWidget(nuevaAsignatura);
    botones->addWidget(eliminar);
    botones->addStretch(1);
    // The tool buttons trigger the menu actions, so a button and its menu item reach the page
    // through one connection.
    connect(nuevoProfesor, &QToolButton::clicked, this,
            [this] { menu_.Nuevoprofesor1->trigger(); });
    connect(nuevaAsignatura, &QToolButton::clicked, this,
            [this] { menu_.Nuevaasignatura1->trigger(); });
    connect(eliminar, &QToolButton::clicked, this, &TFEdit::eliminarSeleccion);

    selector_ = new SelectorTurno;
    fila->addWidget(herramientas_);
    fila->addWidget(selector_, 1);
    return franja;
}

QWidget* TFEdit::construirPaginas() {
    paginas_ = new QTabWidget;
    paginas_->setObjectName(QStringLiteral("PageControl1"));
    paginas_->setDocumentMode(false);
    // Every tab is a fixed 120×24.
    paginas_->setStyleSheet(QStringLiteral("QTabBar::tab { width: 120px; height: 24px; }"));
    paginas_->tabBar()->setAttribute(Qt::WA_Hover);
    grupos_ = new entry::PaginaGrupos(*documento_, ui_, *this);
    profesores_ = new entry::PaginaProfesores(*documento_, ui_, *this);
    asignaturas_ = new entry::PaginaAsignaturas(*documento_, ui_, *this);
    horarios_ = new generation::PaginaHorarios;
    const struct {
        const char* nombre;
        const char* titulo;
        QWidget* contenido;
    } hojas[] = {{"TabSheet4", "Grupos", grupos_},
                 {"TabSheet1", "Profesores", profesores_},
                 {"TabSheet2", "Asignaturas", asignaturas_},
                 {"TabSheet3", "Horarios", horarios_}};
    for (const auto& h : hojas) {
        auto* hoja = new QFrame;
        hoja->setObjectName(QString::fromLatin1(h.nombre));
        hoja->setAutoFillBackground(true);
        QPalette blanco = hoja->palette();
        blanco.setColor(QPalette::Window, Qt::white);
        hoja->setPalette(blanco);
        auto* marco = new QVBoxLayout(hoja);
        marco->setContentsMargins(0, 0, 0, 0);
        marco->addWidget(h.contenido);
        paginas_->addTab(hoja, QString::fromUtf8(h.titulo));
    }
    return paginas_;
}

// ---- wiring ----

void TFEdit::conectarDocumento() {
    enlace_ = new EnlaceDocumento(*documento_, this);
    // The window's slot is connected first, so for these direct connections the tree, the selector
    // and the caption update before the other receivers.
    connect(enlace_, &EnlaceDocumento::cambiado, this, &TFEdit::documentoCambiado);
    connect(enlace_, &EnlaceDocumento::cambiado, grupos_, &entry::PaginaGrupos::documentoCambiado);
    connect(enlace_, &EnlaceDocumento::cambiado, asignaturas_,
            &entry::PaginaAsignaturas::documentoCambiado);
    connect(enlace_, &EnlaceDocumento::cambiado, semana_.get(),
            &generation::ControlSemana::documentoCambiado);
}

void TFEdit::conectarMenu() {
    // Nuevo and Abrir tell whether the project changed; only then does the window return to
    // "Grupos" and the first node.
    connect(menu_.Nuevo1, &QAction::triggered, this,
            [this] { trasCambiarProyecto(comandos_->nuevo()); });
    connect(menu_.Abrir1, &QAction::triggered, this,
            [this] { trasCambiarProyecto(comandos_->abrir()); });
    connect(menu_.Guardar1, &QAction::triggered, this, [this] { comandos_->guardar(); });
    connect(menu_.Guardarcomo1, &QAction::triggered, this, [this] { comandos_->guardarComo(); });
    connect(menu_.Importarhojadecalculo1, &QAction::triggered, this, &TFEdit::importarHoja);
    // Salir goes through close(), so closeEvent's checks apply as they do for the window's own
    // close button.
    connect(menu_.Salir1, &QAction::triggered, this, &QWidget::close);
    connect(menu_.Deshacer1, &QAction::triggered, this, [this] { deshacer(true); });
    connect(menu_.Rehacer1, &QAction::triggered, this, [this] { deshacer(false); });
    connect(menu_.Borrar1, &QAction::triggered, this, &TFEdit::eliminarSeleccion);
    connect(menu_.Nuevoprofesor1, &QAction::triggered, profesores_,
            &entry::PaginaProfesores::nuevoProfesor);
    connect(menu_.Nuevaasignatura1, &QAction::triggered, asignaturas_,
            &entry::PaginaAsignaturas::nuevaAsignatura);
    connect(menu_.Resumendedatosingresados1, &QAction::triggered, this, &TFEdit::resumenDeDatos);
    connect(menu_.Horarios1, &QAction::triggered, generacion_.get(),
            &generation::ControlGeneracion::ConsultarClick);
    connect(menu_.Generar1, &QAction::triggered, generacion_.get(),
            &generation::ControlGeneracion::Generar1Click);
    connect(menu_.Contenido1, &QAction::triggered, this,
            [this] { shell::Ayuda::abrirDocumento(ui_); });
    connect(menu_.SitioWeb1, &QAction::triggered, this, [] { shell::Ayuda::abrirSitioWeb(); });
    // The about box is modal and lives only while exec runs.
    connect(menu_.Acercade1, &QAction::triggered, this, [this] {
        shell::TAboutBox caja(this);
        caja.exec();
    });
}

void TFEdit::conectarPaginas() {
    connect(selector_, &SelectorTurno::turnoElegido, this, &TFEdit::turnoElegido);
    connect(arbol_, &ArbolProyecto::seleccionCambiada, this, &TFEdit::seleccionCambiada);
    connect(arbol_, &ArbolProyecto::eliminarPedido, this, &TFEdit::eliminarSeleccion);
}

// ---- what the document says ----

void TFEdit::documentoCambiado(const CambiosDocumento& cambios) {
    // Each part of the change set updates only what depends on it: the tree, the selector (on a
    // shift or project change), the caption, and the undo and redo items.
    if (cambios.contiene(CambiosDocumento::arbol)) {
        arbol_->mostrar(documento_->arbol());
    }
    if (cambios.contiene(CambiosDocumento::turno | CambiosDocumento::proyecto)) {
        // The selector's mostrar emits nothing, so showing the document's shift does not loop back
        // into seleccionarTurno.
        selector_->mostrar(static_cast<int>(documento_->turno()));
    }
    if (cambios.contiene(CambiosDocumento::proyecto)) {
        setWindowTitle(QString::fromStdString(documento_->titulo()));
    }
    if (cambios.contiene(CambiosDocumento::historial)) {
        const auto deshacer = documento_->textoDeshacer();
        const auto rehacer = documento_->textoRehacer();
        // Gives "Deshacer: " followed by the step's name when there is a step, and plain
        // "Deshacer" when there is none.
        menu_.Deshacer1->setText(deshacer ? QStringLiteral("Deshacer: ") +
                                                QString::fromStdString(*deshacer)
                                          : QStringLiteral("Deshacer"));
        menu_.Rehacer1->setText(rehacer
                                    ? QStringLiteral("Rehacer: ") + QString::fromStdString(*rehacer)
                                    : QStringLiteral("Rehacer"));
        // While a run is on, both items stay disabled even when the history changes, as
        // bloquearVentana leaves them; with no controller, only the history decides.
        const bool libre = !generacion_ || !generacion_->enMarcha();
        menu_.Deshacer1->setEnabled(libre && deshacer.has_value());
        menu_.Rehacer1->setEnabled(libre && rehacer.has_value());
    }
}

// After "Nuevo", "&Abrir..." and start-up: page 0 and the first shift's node, on "Mañana".
void TFEdit::trasCambiarProyecto(bool cambiado) {
    // When the command reports no change, the page and selection stay as they are.
    if (!cambiado) {
        return;
    }
    paginas_->setCurrentIndex(static_cast<int>(entry::Pagina::grupos));
    const auto& raices = documento_->arbol().raices();
    if (!raices.empty()) {
        // Reported at once, so the shift and the pages follow the new node right away.
        arbol_->seleccionarAhora(raices.front()->clave());
    }
}

// ---- what the user does ----

void TFEdit::turnoElegido(int turno) {
    // The warnings from the shift change are shown. The node selected belongs to the document's
    // shift after the call, not to `turno`, so the tree follows what the document now holds.
    ui::mostrarAvisos(ui_, documento_->seleccionarTurno(static_cast<Turno>(turno)).avisos);
    // The user chose the shift: its node is selected, which clears the pages.
    arbol_->seleccionarAhora(ClaveNodo::deTurno(documento_->turno()));
    arbol_->setFocus();
}

void TFEdit::seleccionCambiada(const std::optional<ClaveNodo>& clave) {
    // A node of another shift first switches the document to that shift. For example, a teacher
    // under "Tarde" while "Mañana" is current selects shift 2. No key, or a key with an invalid
    // shift, leaves the shift as it is.
    if (clave && turnoValido(clave->turno) && clave->turno != documento_->turno()) {
        ui::mostrarAvisos(ui_, documento_->seleccionarTurno(clave->turno).avisos);
    }
    profesores_->seleccionCambiada(clave);
    asignaturas_->seleccionCambiada(clave);
}

void TFEdit::eliminarSeleccion() {
    // The Delete key of the tree stays live during a run; the engine's files must not change.
    if (generacion_->enMarcha()) {
        return;
    }
    // The key is nullopt when nothing is selected; eliminarNodo gets it as it is.
    eliminarNodo(*documento_, ui_, arbol_->claveSeleccionada());
    arbol_->setFocus();
}

void TFEdit::deshacer(bool haciaAtras) {
    if (generacion_->enMarcha()) {
        return;
    }
    const Resultado r = haciaAtras ? documento_->deshacer() : documento_->rehacer();
    ui::mostrarAvisos(ui_, r.avisos);
    // The pages show the selected node again from the records as they are now.
    if (const auto seleccion = arbol_->claveSeleccionada()) {
        // seleccionarAhora reports even an unchanged key, which the timer path would not; with
        // nothing selected, the pages get nullopt directly.
        arbol_->seleccionarAhora(*seleccion);
    } else {
        seleccionCambiada(std::nullopt);
    }
}

void TFEdit::importarHoja() {
    if (generacion_->enMarcha()) {
        return;
    }
    // Only when the import returns true is the shift's node opened and selected.
    if (ventana::importarHoja(*documento_, ui_)) {
        // The shift's node, opened, shows what came in; the pages start from it.
        seleccionarNodo(ClaveNodo::deTurno(documento_->turno()), true);
        arbol_->setFocus();
    }
}

results::TFResumen& TFEdit::resumen() {
    // The summary window is made on first use, owned by the main window, and reused after that for
    // summaries and lists.
    if (resumen_ == nullptr) {
        resumen_ = new results::TFResumen(ui_, this);
    }
    return *resumen_;
}

void TFEdit::resumenDeDatos() {
    const std::u16string texto =
        results::ResumenDatos::texto(documento_->profesores(), documento_->asignaturas());
    const std::u16string titulo =
        results::ResumenDatos::titulo(documento_->archivo(), documento_->turno());
    resumen().mostrarResumen(QString::fromStdU16String(titulo), QString::fromStdU16String(texto));
}

void TFEdit::closeEvent(QCloseEvent* evento) {
    // During a run the window closes once the user has agreed and the engine has finished.
    if (!generacion_->permitirCierre()) {
        evento->ignore();
        return;
    }
    // After the generation check, the file commands have the last word; false keeps the window
    // open.
    if (comandos_->cerrar()) {
        evento->accept();
    } else {
        evento->ignore();
    }
}

// ---- entry::MarcoPaginas ----

void TFEdit::mostrarPagina(entry::Pagina pagina) {
    // The page value is the tab index, as in construirPaginas.
    paginas_->setCurrentIndex(static_cast<int>(pagina));
}

void TFEdit::seleccionarNodo(const ClaveNodo& clave, bool expandir) {
    // The item is expanded only when it is shown and `expandir` is set; the key is selected and
    // reported either way.
    if (QTreeWidgetItem* item = arbol_->item(clave); item != nullptr && expandir) {
        item->setExpanded(true);
    }
    arbol_->seleccionarAhora(clave);
}

void TFEdit::enfocarArbol() {
    arbol_->setFocus();
}

void TFEdit::mostrarLista(const QString& titulo, const QString& tituloPanel,
                          const QStringList& lineas) {
    resumen().mostrarLista(titulo, tituloPanel, lineas);
}

// ---- generation::EntornoGeneracion ----

void TFEdit::bloquearVentana(bool bloqueada) {
    // The run lock list: everything that changes the data the engine reads, or starts another
    // run. The tree, the page "Grupos", "Salir" and the help stay usable.
    const QList<QWidget*> controles = {
        herramientas_,
        selector_,
        paginas_->widget(static_cast<int>(entry::Pagina::profesores)),
        paginas_->widget(static_cast<int>(entry::Pagina::asignaturas)),
        horarios_->botonConsultar(),
        horarios_->botonGenerar(),
        horarios_->botonSemana(),
        horarios_->casillaMejorar()};
    // Profesores and Asignaturas are locked through their page frames, which disables every child
    // on those pages.
    for (QWidget* control : controles) {
        control->setEnabled(!bloqueada);
    }
    for (QAction* accion :
         {menu_.Nuevo1, menu_.Abrir1, menu_.Guardar1, menu_.Guardarcomo1,
          menu_.Importarhojadecalculo1, menu_.Nuevoprofesor1, menu_.Nuevaasignatura1, menu_.Borrar1,
          menu_.Horarios1, menu_.Generar1}) {
        accion->setEnabled(!bloqueada);
    }
    // When unlocked, undo and redo again follow the history, as in documentoCambiado.
    menu_.Deshacer1->setEnabled(!bloqueada && documento_->textoDeshacer().has_value());
    menu_.Rehacer1->setEnabled(!bloqueada && documento_->textoRehacer().has_value());
}

void TFEdit::mostrarPaginaHorarios() {
    mostrarPagina(entry::Pagina::horarios);
}

void TFEdit::cerrarVentana() {
    // Queued, so the window closes from the event loop after the caller has returned; closeEvent
    // still runs its checks.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

QWidget* TFEdit::propietario() {
    return this;
}

// ---- layout ----

void TFEdit::centrar() {
    // Centres the window in the usable area of the screen it is on; with no screen, it stays where
    // it is.
    if (const QScreen* pantalla = screen(); pantalla != nullptr) {
        const QRect area = pantalla->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

bool TFEdit::eventFilter(QObject* objeto, QEvent* evento) {
    // Only resizes of the tree frame realign the strip; every event is still passed on to the base
    // filter.
    if (objeto == marcoArbol_ && evento->type() == QEvent::Resize) {
        alinearFranja();
    }
    return QMainWindow::eventFilter(objeto, evento);
}

void TFEdit::alinearFranja() {
    // Strip width is the tree frame plus the splitter handle, for example 246 + 5 = 251, so the
    // selector starts right above the pages.
    herramientas_->setFixedWidth(marcoArbol_->width() + divisor_->handleWidth());
}

} // namespace tavisco::ventana
