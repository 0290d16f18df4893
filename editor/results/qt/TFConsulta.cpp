/*
 * A modal viewer of a generated timetable. The user checks a shift (morning, afternoon or night)
 * and picks a teacher or a group on one of two tabs, and the dialog shows that week in a
 * RejillaSemana grid, with quality figures below it and status notes at the bottom. Checking a
 * shift runs cargar, which loads it into turno_, hands it to the AjusteConsulta adjuster and
 * refills both lists. Changing a list entry rebuilds the grid through construirSemana, and so does
 * changing the tab once a shift is checked. Selecting a cell highlights every cell with the same
 * text and tells the adjuster which slot is picked. When the adjuster changes the timetable,
 * recargar reloads the shift and restores the page, the entries and the cell.
 */
#include "editor/results/qt/TFConsulta.h"

#include "editor/results/TextosCalidad.h"
#include "editor/results/qt/AjusteConsulta.h"
#include "editor/results/qt/MenuResultados.h"
#include "editor/results/qt/RejillaSemana.h"
#include "editor/shell/Ayuda.h"
#include "editor/shell/TAboutBox.h"
#include "editor/store/CarpetaTrabajo.h"
#include "editor/ui/qt/Fuentes.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <stdexcept>

namespace tavisco::results {

namespace {

// Initial width only. The user can later widen the dialog or narrow it down to kAnchoMinimo, while
// the height stays kAlto.
constexpr int kAnchoCliente = 924;
// The specified 505 pixels, and a row for the quality figures below the grid.
constexpr int kAlto = 505 + 44;
constexpr int kAnchoMinimo = 800;
// Index of the groups tab, the second tab added in construirPaginas. construirSemana compares the
// current tab with it to choose between the group branch and the teacher branch.
constexpr int kPaginaGrupos = 1;

// Copies the view into a std::u16string so that QString can take it.
QString qs(std::u16string_view texto) {
    return QString::fromStdU16String(std::u16string(texto));
}

std::u16string u16(const QString& texto) {
    return texto.toStdU16String();
}

// Reserves once for the whole vector and keeps its order, so list entries line up with the shift's
// own order.
QStringList comoLista(const std::vector<std::u16string>& textos) {
    QStringList lista;
    lista.reserve(static_cast<qsizetype>(textos.size()));
    for (const auto& t : textos) {
        lista << qs(t);
    }
    return lista;
}

// Reads every entry of the combo box in order and gives an empty list for an empty combo.
// profesores and grupos hand the lists out through this.
QStringList items(const QComboBox* combo) {
    QStringList lista;
    for (int i = 0; i < combo->count(); ++i) {
        lista << combo->itemText(i);
    }
    return lista;
}

// Adds a menu item and gives it the object name `nombre`, so each action can be found by name. The
// caller keeps the returned pointer in the matching member.
QAction* accion(QMenu* menu, const char* nombre, const QString& texto) {
    auto* a = menu->addAction(texto);
    a->setObjectName(QString::fromLatin1(nombre));
    return a;
}

} // namespace

// turno_ is built from the located working folder before the body runs. If that folder does not
// exist, the user is told and the constructor throws, so construir never runs and no viewer is
// shown. The later setWindowTitle gives the dialog the opener's caption, which cargar extends with
// the shift name.
TFConsulta::TFConsulta(ui::InterfazUsuario& ui, QWidget* propietario, DocumentoProyecto* documento)
    : QDialog(propietario), ui_(ui), documento_(documento), turno_(CarpetaTrabajo::localizar()) {
    // The base title is the caption of the window that opened the viewer.
    tituloBase_ = propietario != nullptr ? propietario->window()->windowTitle() : QString();
    if (!CarpetaTrabajo::existeDirectorio(turno_.carpeta())) {
        ui_.mensaje("No es posible acceder al directorio de trabajo:\n" + turno_.carpeta() +
                        "Verifique que tiene los permisos necesarios.",
                    "Error", ui::Icono::advertencia, ui::Botones::aceptar);
        throw std::runtime_error("No es posible acceder al directorio de trabajo: " +
                                 turno_.carpeta());
    }
    construir();
    setWindowTitle(tituloBase_);
}

TFConsulta::~TFConsulta() = default;

// Empty unless the last load was a complete one of a timetable older than its data, because cargar
// clears the text as well as hiding the label.
QString TFConsulta::avisoDesactualizado() const {
    return etiquetaDesactualizado_->text();
}

QString TFConsulta::avisoAjuste() const {
    return etiquetaAjuste_->text();
}

// Empty after any load that was not complete. Otherwise it holds the totals for the whole shift.
QString TFConsulta::textoCalidad() const {
    return etiquetaCalidad_->text();
}

QString TFConsulta::textoCalidadSeleccion() const {
    return etiquetaCalidadSeleccion_->text();
}

// Builds the whole window once: the menu bar, then the tabs and shift box above the grid, the
// quality labels below it and the status bar last. The menu's handlers reach ajuste_ only when
// triggered, which is why the menu can be built before the adjuster exists. The grid, however,
// must exist before AjusteConsulta is created around it.
void TFConsulta::construir() {
    setObjectName(QStringLiteral("FConsulta"));
    setFont(ui::fuenteInterfaz());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    columna->setMenuBar(construirMenu());

    auto* cliente = new QWidget;
    auto* contenido = new QVBoxLayout(cliente);
    contenido->setContentsMargins(8, 8, 8, 8);
    contenido->setSpacing(8);
    auto* arriba = new QHBoxLayout;
    arriba->setSpacing(8);
    arriba->addWidget(construirPaginas(), 1);
    arriba->addWidget(construirTurnos());
    contenido->addLayout(arriba);
    rejilla_ = new RejillaSemana;
    // The dialog watches the grid's resize events (see eventFilter) to share out the column
    // widths.
    rejilla_->installEventFilter(this);
    contenido->addWidget(rejilla_, 1);
    etiquetaCalidadSeleccion_ = new QLabel;
    etiquetaCalidadSeleccion_->setObjectName(QStringLiteral("LblCalidadSeleccion"));
    etiquetaCalidadSeleccion_->setTextFormat(Qt::PlainText);
    etiquetaCalidad_ = new QLabel;
    etiquetaCalidad_->setObjectName(QStringLiteral("LblCalidad"));
    etiquetaCalidad_->setTextFormat(Qt::PlainText);
    etiquetaCalidad_->setStyleSheet(QStringLiteral("QLabel { color: #505a66; }"));
    contenido->addWidget(etiquetaCalidadSeleccion_);
    contenido->addWidget(etiquetaCalidad_);
    columna->addWidget(cliente, 1);

    barraEstado_ = new QStatusBar;
    barraEstado_->setObjectName(QStringLiteral("StatusBar1"));
    etiquetaDesactualizado_ = new QLabel(barraEstado_);
    etiquetaDesactualizado_->setObjectName(QStringLiteral("LblDesactualizado"));
    etiquetaDesactualizado_->setStyleSheet(QStringLiteral(
        "QLabel { background: #fff3c4; color: #5c4400; padding: 2px 8px; border-radius: 3px; }"));
    // Stays hidden until cargar finds a timetable older than its data.
    etiquetaDesactualizado_->hide();
    barraEstado_->addWidget(etiquetaDesactualizado_, 1);
    etiquetaAjuste_ = new QLabel(barraEstado_);
    etiquetaAjuste_->setObjectName(QStringLiteral("LblAjuste"));
    etiquetaAjuste_->setContentsMargins(6, 0, 6, 0);
    barraEstado_->addWidget(etiquetaAjuste_, 1);
    columna->addWidget(barraEstado_);

    // Selection on the grid runs DrawGrid1SelectCell. A timetable change from the adjuster reloads
    // the whole shift through recargar, with the slot to select. Every state change puts the
    // adjuster's text in the status bar and refreshes the edit items.
    connect(rejilla_, &RejillaSemana::celdaSeleccionada, this, &TFConsulta::DrawGrid1SelectCell);
    ajuste_ = std::make_unique<AjusteConsulta>(*rejilla_, ui_, documento_);
    connect(ajuste_.get(), &AjusteConsulta::horarioCambiado, this, &TFConsulta::recargar);
    connect(ajuste_.get(), &AjusteConsulta::estadoCambiado, this, [this] {
        etiquetaAjuste_->setText(ajuste_->estado());
        actualizarEdicion();
    });
    // Before any shift is loaded, the adjuster's initial state decides which edit items start
    // enabled.
    actualizarEdicion();

    // Height fixed, width from 800 up; the grid follows the window's width.
    setMinimumSize(kAnchoMinimo, kAlto);
    // Minimum and maximum height are both kAlto (549), so only the width can change.
    setMaximumHeight(kAlto);
    resize(kAnchoCliente, kAlto);
}

// Builds the four menus, names every item and wires each one to the adjuster, the dialog or
// MenuResultados. For saving and printing, the group list comes from gruposDe_ applied to the
// current shift when gruposDe_ is set, and otherwise from the shift's own group names.
QMenuBar* TFConsulta::construirMenu() {
    auto* barra = new QMenuBar(this);
    barra->setObjectName(QStringLiteral("MainMenu1"));

    QMenu* archivo = barra->addMenu(QStringLiteral("Archivo"));
    archivo->setObjectName(QStringLiteral("Archivo1"));
    QMenu* guardar = archivo->addMenu(QStringLiteral("Guardar horario de..."));
    guardar->setObjectName(QStringLiteral("Guardarhorariode1"));
    Esteprofesor1 = accion(guardar, "Esteprofesor1", QStringLiteral("Este profesor"));
    Profesores2 = accion(guardar, "Profesores2", QStringLiteral("Todos los profesores"));
    Estegrupo1 = accion(guardar, "Estegrupo1", QStringLiteral("Este grupo"));
    Cursos2 = accion(guardar, "Cursos2", QStringLiteral("Todos los grupos"));
    Guardarcomohojadecalculo1 = accion(archivo, "Guardarcomohojadecalculo1",
                                       QStringLiteral("Guardar como hoja de cálculo..."));
    QMenu* imprimir = archivo->addMenu(QStringLiteral("Imprimir"));
    imprimir->setObjectName(QStringLiteral("Imprimir1"));
    Profesores1 = accion(imprimir, "Profesores1", QStringLiteral("Profesores"));
    Cursos1 = accion(imprimir, "Cursos1", QStringLiteral("Grupos"));
    Fichaenblanco1 = accion(imprimir, "Fichaenblanco1", QStringLiteral("Ficha en blanco"));
    archivo->addSeparator();
    Cerrar1 = accion(archivo, "Cerrar1", QStringLiteral("Cerrar"));

    QMenu* edicion = barra->addMenu(QStringLiteral("Edición"));
    edicion->setObjectName(QStringLiteral("Edicion1"));
    Deshacer1 = accion(edicion, "Deshacer1", QStringLiteral("Deshacer"));
    Deshacer1->setShortcut(QKeySequence::Undo);
    Rehacer1 = accion(edicion, "Rehacer1", QStringLiteral("Rehacer"));
    Rehacer1->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edicion->addSeparator();
    FijarClase1 = accion(edicion, "FijarClase1", QStringLiteral("Fijar esta clase"));
    FijarDia1 = accion(edicion, "FijarDia1", QStringLiteral("Fijar las clases de este día"));
    FijarSemana1 = accion(edicion, "FijarSemana1", QStringLiteral("Fijar toda la semana"));
    edicion->addSeparator();
    SoltarClase1 = accion(edicion, "SoltarClase1", QStringLiteral("Soltar esta clase"));
    SoltarDia1 = accion(edicion, "SoltarDia1", QStringLiteral("Soltar las clases de este día"));
    SoltarSemana1 = accion(edicion, "SoltarSemana1", QStringLiteral("Soltar toda la semana"));
    // Undo, redo and F1 are also added to the dialog with window scope, so their shortcuts work
    // wherever the focus is inside the dialog.
    for (QAction* a : {Deshacer1, Rehacer1}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    connect(Deshacer1, &QAction::triggered, this, [this] { ajuste_->deshacer(); });
    connect(Rehacer1, &QAction::triggered, this, [this] { ajuste_->rehacer(); });
    // Each of the six pin items passes a scope and whether to pin (true) or release (false). The
    // lambda captures both by value, so each connection keeps its own pair.
    const auto fijacion = [this](QAction* a, AjusteConsulta::Alcance alcance, bool fijar) {
        connect(a, &QAction::triggered, this,
                [this, alcance, fijar] { ajuste_->cambiarFijacion(alcance, fijar); });
    };
    fijacion(FijarClase1, AjusteConsulta::Alcance::clase, true);
    fijacion(FijarDia1, AjusteConsulta::Alcance::dia, true);
    fijacion(FijarSemana1, AjusteConsulta::Alcance::semana, true);
    fijacion(SoltarClase1, AjusteConsulta::Alcance::clase, false);
    fijacion(SoltarDia1, AjusteConsulta::Alcance::dia, false);
    fijacion(SoltarSemana1, AjusteConsulta::Alcance::semana, false);
    QMenu* horario = barra->addMenu(QStringLiteral("Horario"));
    horario->setObjectName(QStringLiteral("Horario1"));
    Mejorar1 = accion(horario, "Mejorar1", QStringLiteral("Mejorar el horario"));
    Mejorar1->setStatusTip(
        QStringLiteral("Busca un horario mejor a partir de este: sin horas libres "
                       "de los grupos, días parejos, pocos huecos."));
    // Mejorar1 starts enabled before any load, so this check is what stops it before a shift is
    // checked and loaded. accept() then ends the dialog as accepted, with mejoraPedida_ set.
    connect(Mejorar1, &QAction::triggered, this, [this] {
        // The opener runs the improvement, with its progress and "Detener", and shows the viewer
        // again afterwards.
        if (hayTurnoMarcado() && turno_.hayHorario()) {
            mejoraPedida_ = true;
            accept();
        }
    });

    QMenu* ayuda = barra->addMenu(QStringLiteral("Ayuda"));
    ayuda->setObjectName(QStringLiteral("Ayuda1"));
    Contenido1 = accion(ayuda, "Contenido1", QStringLiteral("Ayuda de Tavisco"));
    Contenido1->setShortcut(QKeySequence(Qt::Key_F1));
    Contenido1->setShortcutContext(Qt::WindowShortcut);
    addAction(Contenido1);
    Acercade1 = accion(ayuda, "Acercade1", QStringLiteral("Acerca de Tavisco"));

    // Cerrar closes the dialog as rejected.
    connect(Cerrar1, &QAction::triggered, this, &QDialog::reject);
    connect(Contenido1, &QAction::triggered, this, [this] { shell::Ayuda::abrirDocumento(ui_); });
    connect(Acercade1, &QAction::triggered, this, [this] {
        shell::TAboutBox caja(this);
        caja.exec();
    });
    // Saving and printing read the shift and the lists as they are when an item is chosen.
    MenuResultados::conectar(
        this, ui_,
        {Esteprofesor1, Profesores2, Estegrupo1, Cursos2, Profesores1, Cursos1, Fichaenblanco1,
         Guardarcomohojadecalculo1},
        {&turno_, [this] { return textoProfesor(); }, [this] { return textoGrupo(); },
         [this] { return profesores(); },
         [this] { return gruposDe_ ? gruposDe_(turno_.turno()) : turno_.nombresGrupos(); }});
    return barra;
}

// Builds two tabs of the same shape: teachers first (index 0), then groups (kPaginaGrupos). Each
// tab holds a label and a read-only combo. A change of entry rebuilds the grid at once, without
// the shift check that a change of tab makes.
QWidget* TFConsulta::construirPaginas() {
    paginas_ = new QTabWidget;
    paginas_->setObjectName(QStringLiteral("PageControl1"));
    paginas_->setStyleSheet(QStringLiteral("QTabBar::tab { width: 100px; height: 24px; }"));
    // The combo pointer is taken by reference so the new box lands in listaProfesores_ or
    // listaGrupos_.
    const auto pagina = [this](const char* nombre, const QString& titulo, const QString& rotulo,
                               QComboBox*& combo, const char* nombreCombo) {
        auto* hoja = new QWidget;
        hoja->setObjectName(QString::fromLatin1(nombre));
        auto* fila = new QHBoxLayout(hoja);
        fila->setContentsMargins(10, 8, 8, 8);
        fila->setSpacing(8);
        auto* etiqueta = new QLabel(rotulo, hoja);
        fila->addWidget(etiqueta);
        combo = new QComboBox(hoja);
        etiqueta->setBuddy(combo);
        combo->setObjectName(QString::fromLatin1(nombreCombo));
        combo->setEditable(false);
        combo->setMinimumWidth(320);
        combo->setMaxVisibleItems(20);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        fila->addWidget(combo);
        fila->addStretch(1);
        paginas_->addTab(hoja, titulo);
        connect(combo, &QComboBox::currentIndexChanged, this, &TFConsulta::construirSemana);
    };
    pagina("TabSheet1", QStringLiteral("Profesores"), QStringLiteral("Profesor:"), listaProfesores_,
           "ComboBox1");
    pagina("TabSheet2", QStringLiteral("Grupos"), QStringLiteral("Grupo:"), listaGrupos_,
           "ComboBox2");
    // currentChanged is connected after this line, so setting up the tabs never runs
    // PageControl1Change.
    paginas_->setCurrentIndex(0);
    connect(paginas_, &QTabWidget::currentChanged, this, &TFConsulta::PageControl1Change);
    return paginas_;
}

QGroupBox* TFConsulta::construirTurnos() {
    marcoTurnos_ = new QGroupBox(QStringLiteral("Turno"));
    marcoTurnos_->setObjectName(QStringLiteral("GroupBox1"));
    auto* fila = new QHBoxLayout(marcoTurnos_);
    fila->setContentsMargins(10, 6, 10, 6);
    fila->setSpacing(14);
    const struct {
        const char* nombre;
        const char* texto;
        QRadioButton** boton;
    } botones[] = {{"RadioButton1", "Mañana", &turnoManana_},
                   {"RadioButton2", "Tarde", &turnoTarde_},
                   {"RadioButton3", "Noche", &turnoNoche_}};
    // The tags 1, 2 and 3 follow the array order and are the Turno values that cargar receives.
    // The same mapping appears in marcarTurno and in cargar's titles.
    int tag = 1;
    for (const auto& b : botones) {
        auto* boton = new QRadioButton(QString::fromUtf8(b.texto), marcoTurnos_);
        boton->setObjectName(QString::fromLatin1(b.nombre));
        boton->setProperty("tag", tag++);
        fila->addWidget(boton);
        *b.boton = boton;
        // All three share one handler; checking a button, by hand or from the opener, loads.
        connect(boton, &QRadioButton::toggled, this, [this, boton](bool marcado) {
            // toggled also fires for the button that gets unchecked, so only the newly checked
            // button loads, and switching shifts loads once.
            if (marcado) {
                RadioButtonClick(boton);
            }
        });
    }
    return marcoTurnos_;
}

// Any value other than 1 or 2 checks Noche. Checking a button that is already checked emits no
// toggled, so marking the current shift again does not reload it.
void TFConsulta::marcarTurno(Turno turno) {
    QRadioButton* boton = turno == 2 ? turnoTarde_ : turno == 1 ? turnoManana_ : turnoNoche_;
    boton->setChecked(true);
}

bool TFConsulta::hayTurnoMarcado() const {
    return turnoManana_->isChecked() || turnoTarde_->isChecked() || turnoNoche_->isChecked();
}

// Ignores any button other than the three shift buttons, then loads the shift stored in the
// button's tag property.
void TFConsulta::RadioButtonClick(QRadioButton* boton) {
    if (boton != turnoManana_ && boton != turnoTarde_ && boton != turnoNoche_) {
        return;
    }
    cargar(static_cast<Turno>(boton->property("tag").toInt()));
}

// Every outcome first updates the outdated note, the adjuster, the quality figures and the Mejorar
// item. The switch then decides what happens to the lists, the grid and the title. For example, a
// complete load of tag 2 fills both lists, shows the first entry of the current tab and adds " -
// Turno tarde" to the title.
void TFConsulta::cargar(Turno turno) {
    const TurnoConsultado::Carga carga = turno_.cargar(turno);
    // Any message from the load is shown before the screen changes, whatever the outcome.
    if (!turno_.mensaje().empty()) {
        ui_.mostrar(turno_.mensaje());
    }
    // Only a timetable known to predate the data is marked; an unknown one says nothing.
    const bool anterior = carga == TurnoConsultado::Carga::completa &&
                          turno_.vigencia() == HuellaHorario::Estado::anterior;
    etiquetaDesactualizado_->setText(
        anterior ? QStringLiteral("⚠ Este horario se generó antes del último cambio de los datos "
                                  "del turno; genérelo de nuevo para que los tenga en cuenta.")
                 : QString());
    etiquetaDesactualizado_->setVisible(anterior);
    ajuste_->cargar(turno_);
    // Quality is measured only on a complete load. Otherwise calidad_ is reset to a default
    // CalidadHorario and the totals label is cleared.
    calidad_ = carga == TurnoConsultado::Carga::completa
                   ? MedidorCalidad(turno_.asignaturas()).medir(turno_.resultado())
                   : CalidadHorario{};
    etiquetaCalidad_->setText(carga == TurnoConsultado::Carga::completa
                                  ? QString::fromStdU16String(TextosCalidad::totales(calidad_))
                                  : QString());
    Mejorar1->setEnabled(carga == TurnoConsultado::Carga::completa);
    switch (carga) {
    case TurnoConsultado::Carga::completa:
        llenarListas();
        construirSemana();
        setWindowTitle(tituloBase_ + (turno == 1   ? QStringLiteral(" - Turno mañana")
                                      : turno == 2 ? QStringLiteral(" - Turno tarde")
                                                   : QStringLiteral(" - Turno noche")));
        break;
    case TurnoConsultado::Carga::sinHorario:
        vaciarListas();
        rejilla_->vaciar();
        etiquetaCalidadSeleccion_->clear();
        break;
    // The note, adjuster, quality figures and Mejorar item above were still updated. Only the
    // lists, the grid and the title keep their old state.
    case TurnoConsultado::Carga::fallida:
        // The message was shown; what was on screen stays.
        break;
    case TurnoConsultado::Carga::cancelada:
        vaciarListas();
        rejilla_->vaciar();
        // A viewer already on screen closes; one being opened still opens, empty.
        if (isVisible()) {
            reject();
        }
        break;
    }
}

// Signal blockers stop clear, addItems and setCurrentIndex from running construirSemana on a
// half-filled list; the caller rebuilds the grid once afterwards. Each list starts on its first
// entry, or on none (-1) when empty.
void TFConsulta::llenarListas() {
    const QSignalBlocker bloqueo1(listaProfesores_);
    const QSignalBlocker bloqueo2(listaGrupos_);
    listaProfesores_->clear();
    listaProfesores_->addItems(comoLista(turno_.etiquetasProfesores()));
    listaProfesores_->setCurrentIndex(listaProfesores_->count() > 0 ? 0 : -1);
    listaGrupos_->clear();
    listaGrupos_->addItems(comoLista(turno_.nombresGrupos()));
    listaGrupos_->setCurrentIndex(listaGrupos_->count() > 0 ? 0 : -1);
}

void TFConsulta::vaciarListas() {
    const QSignalBlocker bloqueo1(listaProfesores_);
    const QSignalBlocker bloqueo2(listaGrupos_);
    listaProfesores_->clear();
    listaGrupos_->clear();
}

// The tab decides the source: the group's row on the groups tab, otherwise the teacher found by
// its label. If nothing is found (empty list or unknown text), the week, view and figures stay
// default-constructed. The adjuster then gets an empty Vista and the grid gets the default texts.
void TFConsulta::construirSemana() {
    TextosSemana semana;
    AjusteConsulta::Vista vista;
    std::u16string figuras;
    if (paginas_->currentIndex() == kPaginaGrupos) {
        // The row comes from the group's key, not from its place in the sorted list.
        if (const auto fila = turno_.filaDeGrupo(u16(listaGrupos_->currentText()))) {
            semana = turno_.semanaGrupo(*fila);
            vista.fila = fila;
            figuras = TextosCalidad::grupo(calidad_, *fila);
        }
    } else if (const Profesor* p =
                   turno_.profesorPorEtiqueta(u16(listaProfesores_->currentText()))) {
        semana = turno_.semanaProfesor(p->id, u" ", true);
        vista.profesor = p->id;
        figuras = TextosCalidad::profesor(calidad_, p->id);
    }
    etiquetaCalidadSeleccion_->setText(QString::fromStdU16String(figuras));
    // The adjuster learns which teacher or group is shown, and the edit items then follow its new
    // state.
    ajuste_->mostrar(vista);
    actualizarEdicion();
    // Copies the kCasillas slot texts into QStrings, in the same slot order the grid uses.
    std::array<QString, kCasillas> textos;
    for (std::size_t i = 0; i < textos.size(); ++i) {
        textos[i] = QString::fromStdU16String(semana[i]);
    }
    rejilla_->fijarTextos(textos);
}

// Without a checked shift, the user is reminded and the grid keeps showing the previous page's
// week.
void TFConsulta::PageControl1Change() {
    if (!hayTurnoMarcado()) {
        ui_.mensaje("Recuerde señalar alguno de los turnos.", "Indicar el Turno",
                    ui::Icono::informacion, ui::Botones::aceptar);
        return;
    }
    construirSemana();
}

// The grid counts the fixed header column and row, so one is taken off each to get the day and
// hour. For example, column 3, row 2 reads day 2, hour 1. The cell's text becomes the highlight,
// so cells with equal non-empty text turn sky blue, and the adjuster picks that slot.
void TFConsulta::DrawGrid1SelectCell(int columna, int fila) {
    seleccionado_ = rejilla_->texto(columna - 1, fila - 1);
    rejilla_->fijarResaltado(seleccionado_);
    ajuste_->elegir(casilla(columna - 1, fila - 1));
    actualizarEdicion();
}

// With c = 20 and kHoras 9, the target is column 20 / 9 + 1 = 3 and row 20 % 9 + 1 = 3, which is
// day 2, hour 2. A negative c keeps the grid's current selection.
void TFConsulta::recargar(int c) {
    const int pagina = paginas_->currentIndex();
    const QString profesor = listaProfesores_->currentText();
    const QString grupo = listaGrupos_->currentText();
    const int columna = c >= 0 ? c / kHoras + 1 : rejilla_->columnaSeleccionada();
    const int fila = c >= 0 ? c % kHoras + 1 : rejilla_->filaSeleccionada();
    // Reloading puts both lists back on their first entries, so the page and the names are saved
    // beforehand and restored afterwards. A name that is gone leaves its list on the first entry.
    cargar(turno_.turno());
    {
        // Blocked so that restoring the entries does not rebuild the grid; the single rebuild
        // follows below.
        const QSignalBlocker bloqueo1(listaProfesores_);
        const QSignalBlocker bloqueo2(listaGrupos_);
        if (const int i = listaProfesores_->findText(profesor); i >= 0) {
            listaProfesores_->setCurrentIndex(i);
        }
        if (const int i = listaGrupos_->findText(grupo); i >= 0) {
            listaGrupos_->setCurrentIndex(i);
        }
    }
    // If the page is unchanged no signal fires, so the week is rebuilt here. Otherwise, setting
    // the page fires currentChanged, and its handler does the rebuild.
    if (paginas_->currentIndex() == pagina) {
        construirSemana();
    } else {
        paginas_->setCurrentIndex(pagina);
    }
    // seleccionar emits celdaSeleccionada, which runs DrawGrid1SelectCell and so restores the
    // highlight and the adjuster's picked class.
    rejilla_->seleccionar(columna, fila);
}

// Undo and redo show the adjuster's description when there is one and are disabled when there is
// none. The class and day pin items need a picked class. The week items only need an adjustable
// timetable.
void TFConsulta::actualizarEdicion() {
    const auto deshacer = ajuste_->textoDeshacer();
    const auto rehacer = ajuste_->textoRehacer();
    Deshacer1->setText(deshacer ? QStringLiteral("Deshacer: ") + *deshacer
                                : QStringLiteral("Deshacer"));
    Rehacer1->setText(rehacer ? QStringLiteral("Rehacer: ") + *rehacer : QStringLiteral("Rehacer"));
    Deshacer1->setEnabled(deshacer.has_value());
    Rehacer1->setEnabled(rehacer.has_value());
    const bool clase = ajuste_->hayClaseElegida();
    const bool ajustable = ajuste_->ajustable();
    for (QAction* a : {FijarClase1, SoltarClase1, FijarDia1, SoltarDia1}) {
        a->setEnabled(clase);
    }
    FijarSemana1->setEnabled(ajustable);
    SoltarSemana1->setEnabled(ajustable);
}

// For example, a grid 600 pixels wide gives (600 - 44) / 6 - 2 = 90 per day column. The default
// width also sets the first column, so that column is put back to 44 afterwards.
void TFConsulta::FormResize() {
    // Every day column takes its share of the grid's width; the hour column stays narrow.
    rejilla_->fijarAnchoPredeterminado((rejilla_->width() - RejillaSemana::kAnchoPrimera) / 6 - 2);
    rejilla_->fijarAnchoColumna(0, RejillaSemana::kAnchoPrimera);
}

// Only the grid's resize events are acted on. Every event is still passed to the base filter,
// which decides whether it is consumed.
bool TFConsulta::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == rejilla_ && evento->type() == QEvent::Resize) {
        FormResize();
    }
    return QDialog::eventFilter(objeto, evento);
}

QString TFConsulta::textoProfesor() const {
    return listaProfesores_->currentText();
}

QString TFConsulta::textoGrupo() const {
    return listaGrupos_->currentText();
}

// Every entry of the teachers list, in its order, as saving and printing read it.
QStringList TFConsulta::profesores() const {
    return items(listaProfesores_);
}

QStringList TFConsulta::grupos() const {
    return items(listaGrupos_);
}

// dia runs 0..5 and hora runs 0..8, read straight from the grid's texts.
QString TFConsulta::textoCelda(int dia, int hora) const {
    return rejilla_->texto(dia, hora);
}

} // namespace tavisco::results
