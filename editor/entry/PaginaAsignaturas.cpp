/*
 * Builds and drives the subject page. The constructor lays out the fields and the grid and wires
 * the buttons. seleccionCambiada turns each tree selection into one of three states: a cleared
 * page, an empty form for a teacher, or a loaded subject. documentoCambiado keeps the group combo
 * in step with the document. Button2Click runs the slot analysis on a copy of the subject list
 * with the edited subject blanked, then opens the grid with a reason for every refused slot;
 * BtnAplicarClick validates through validar, which repeats the analysis with the new record added,
 * and then stores it and selects the stored node. seleccion_, posicionMostrada_ and mascara_ carry
 * state between these calls.
 */
#include "editor/entry/PaginaAsignaturas.h"

#include "editor/entry/ComboContiguidad.h"
#include "editor/entry/EstiloPaginas.h"
#include "editor/entry/GrillaDisponibilidad.h"
#include "editor/entry/ValidadorCampo.h"
#include "editor/entry/analisis/FaltaHoras.h"
#include "editor/entry/analisis/GruposTurno.h"
#include "editor/entry/analisis/ValidacionAsignatura.h"
#include "editor/store/DocumentoProyecto.h"
#include "editor/ui/MostrarAvisos.h"
#include "model/ClaveGrupo.h"
#include "model/SemanaEscolar.h"
#include "model/TextoFijo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <new>

namespace tavisco::entry {

namespace {

// Longest subject name the name box accepts; it is passed to the box's validator.
constexpr int kLargoNombre = 29;
const QString kProfesor = QStringLiteral("Profesor: ");

// A text as a record's field keeps it: its first 29 units.
std::u16string comoEnRegistro(const QString& texto) {
    // Used wherever combo text is compared with a stored group, so a group name longer than the
    // record's field still matches its truncated stored form.
    return texto.left(kCapacidadTexto - 1).toStdU16String();
}

// Short converter from the document's UTF-16 strings to Qt text.
QString qs(const std::u16string& texto) {
    return QString::fromStdU16String(texto);
}

// "Aplicar" shows the hourglass until it is done, whichever way it ends.
struct RelojDeArena {
    // Built as the first local of BtnAplicarClick, so the destructor restores the cursor on every
    // early return from validation. Copying is deleted so the override is pushed and popped
    // exactly once.
    RelojDeArena() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojDeArena() { QGuiApplication::restoreOverrideCursor(); }
    RelojDeArena(const RelojDeArena&) = delete;
    RelojDeArena& operator=(const RelojDeArena&) = delete;
};

} // namespace

PaginaAsignaturas::PaginaAsignaturas(DocumentoProyecto& documento, ui::InterfazUsuario& ui,
                                     MarcoPaginas& marco, QWidget* padre)
    : QWidget(padre), documento_(documento), ui_(ui), marco_(marco) {
    setObjectName(QStringLiteral("PaginaAsignaturas"));
    fondoBlanco(this);

    etiquetaProfesor_ = titulo("Label25", kProfesor, this);
    nombre_ = caja("Edit1", this);
    ponerPista(nombre_, QStringLiteral("Nombre de la asignatura"));
    ValidadorCampo::instalar(nombre_, ValidadorCampo::Tipo::nombre, kLargoNombre, true);
    grupo_ = new QComboBox(this);
    grupo_->setObjectName(QStringLiteral("ComboGrupos"));
    grupo_->setEditable(false);
    grupo_->setMaxVisibleItems(20);
    horasSemanales_ = caja("Edit4", this);
    ponerPista(horasSemanales_, QStringLiteral("Número de horas semanales de esta asignatura"));
    ValidadorCampo::instalar(horasSemanales_, ValidadorCampo::Tipo::digitos, 2);
    maxDiaria_ = caja("Edit5", this);
    ponerPista(maxDiaria_, QStringLiteral("Cantidad máxima de clases en un mismo día"));
    ValidadorCampo::instalar(maxDiaria_, ValidadorCampo::Tipo::digitos, 1);
    contiguidad_ = new ComboContiguidad(this);
    ingresarHoras_ = boton("Button2", QStringLiteral("Ingresar horas disponibles"),
                           QStringLiteral("Habilita la grilla"), this);
    grilla_ = new GrillaDisponibilidad(this);
    aplicar_ = boton("BtnAplicar", QStringLiteral("Aplicar"),
                     QStringLiteral("Agregar esta asignatura a la lista"), this);
    nueva_ = boton("BitBtn2", QStringLiteral("Nueva"), QStringLiteral("Nueva asignatura"), this);

    for (QLineEdit* numero : {horasSemanales_, maxDiaria_}) {
        numero->setFixedWidth(48);
        numero->setAlignment(Qt::AlignRight);
    }
    ingresarHoras_->setMinimumWidth(200);
    nombre_->setMinimumWidth(170);
    grupo_->setMinimumWidth(170);
    contiguidad_->setMinimumWidth(120);

    auto* campos = new QGridLayout;
    campos->setHorizontalSpacing(8);
    campos->setVerticalSpacing(8);
    // Each row puts a label in column 0 with the control as its buddy and keeps the control
    // left-aligned in column 1.
    const auto fila = [&](int f, const char* nombre, const QString& texto, QWidget* control) {
        auto* label = etiqueta(nombre, texto, this);
        label->setBuddy(control);
        campos->addWidget(label, f, 0);
        campos->addWidget(control, f, 1, Qt::AlignLeft);
    };
    fila(0, "LabelAsignatura", QStringLiteral("Asignatura:"), nombre_);
    fila(1, "LabelGrupo", QStringLiteral("Grupo:"), grupo_);
    fila(2, "LabelHorasSemanales", QStringLiteral("Horas Semanales:"), horasSemanales_);
    fila(3, "LabelMaxDiaria", QStringLiteral("Máx.diaria"), maxDiaria_);
    fila(4, "LabelContiguidad", QStringLiteral("Contigüidad"), contiguidad_);
    campos->addItem(new QSpacerItem(0, 8), 5, 1);
    campos->addWidget(ingresarHoras_, 6, 0, 1, 2, Qt::AlignLeft);
    // The empty stretching row takes the spare height, which keeps the fields packed at the top.
    campos->setRowStretch(7, 1);

    auto* marcoGrilla = new QFrame(this);
    marcoGrilla->setObjectName(QStringLiteral("MarcoGrilla"));
    marcoGrilla->setFrameShape(QFrame::StyledPanel);
    auto* dentroGrilla = new QVBoxLayout(marcoGrilla);
    dentroGrilla->setContentsMargins(6, 6, 6, 6);
    dentroGrilla->addWidget(grilla_);

    auto* botones = new QHBoxLayout;
    botones->setSpacing(8);
    botones->addStretch(1);
    botones->addWidget(aplicar_);
    botones->addWidget(nueva_);

    // The grid with its two buttons under it; on a wide window the page keeps its shape and the
    // space goes to the right.
    auto* derecha = new QVBoxLayout;
    derecha->setSpacing(10);
    derecha->addWidget(marcoGrilla);
    derecha->addLayout(botones);
    derecha->addStretch(1);

    auto* cuerpo = new QHBoxLayout;
    cuerpo->setSpacing(18);
    cuerpo->addLayout(campos);
    cuerpo->addLayout(derecha);
    cuerpo->addStretch(1);

    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(14, 14, 14, 12);
    columna->setSpacing(10);
    columna->addWidget(etiquetaProfesor_);
    columna->addLayout(cuerpo, 1);

    // Tab order runs down the fields, through the grid's own slot order and on to the two buttons;
    // each pair links one widget to the next.
    QList<QWidget*> orden{nombre_,    grupo_,       horasSemanales_,
                          maxDiaria_, contiguidad_, ingresarHoras_};
    orden << grilla_->ordenTabulacion() << aplicar_ << nueva_;
    for (qsizetype i = 1; i < orden.size(); ++i) {
        setTabOrder(orden[i - 1], orden[i]);
    }

    // textEdited fires only on typing, not on the setText calls in mostrarAsignatura. Changing the
    // group or the contiguity never locks the grid.
    for (QLineEdit* e : {nombre_, horasSemanales_, maxDiaria_}) {
        connect(e, &QLineEdit::textEdited, this, &PaginaAsignaturas::bloquearGrilla);
    }
    connect(ingresarHoras_, &QPushButton::clicked, this, &PaginaAsignaturas::Button2Click);
    connect(aplicar_, &QPushButton::clicked, this, &PaginaAsignaturas::BtnAplicarClick);
    connect(nueva_, &QPushButton::clicked, this, &PaginaAsignaturas::nuevaAsignatura);
}

// Returns 0 when nothing is selected or the node leads to no teacher, the id when the document has
// that teacher's record, and -1 when it does not. Callers test "< 1" to reject both 0 and -1.
std::int32_t PaginaAsignaturas::profesorActual() const {
    if (!seleccion_) {
        return 0;
    }
    const std::int32_t id = seleccion_->profesorActual();
    if (id == 0) {
        return 0;
    }
    return documento_.profesor(id) != nullptr ? id : -1;
}

void PaginaAsignaturas::bloquearGrilla() {
    grilla_->bloquear();
}

// Leaves the contiguity and the grid's ticks as they are; callers lock or clear the grid
// themselves.
void PaginaAsignaturas::limpiarCampos() {
    nombre_->clear();
    grupo_->setCurrentIndex(-1);
    horasSemanales_->clear();
    maxDiaria_->clear();
}

// Used when nothing or only a top-level node is selected. textoProfesor_ ends empty, which is what
// makes nuevaAsignatura refuse until a teacher is chosen.
void PaginaAsignaturas::limpiarTodo() {
    limpiarCampos();
    textoProfesor_.clear();
    etiquetaProfesor_->setText(kProfesor);
    posicionMostrada_ = -1;
    grilla_->desmarcar();
    grilla_->bloquear();
}

void PaginaAsignaturas::documentoCambiado(const CambiosDocumento& cambios) {
    if (cambios.contiene(CambiosDocumento::grupos | CambiosDocumento::turno)) {
        // A list edited here keeps the chosen group; a list loaded anew starts with none.
        rellenarGrupos(!cambios.contiene(CambiosDocumento::turno | CambiosDocumento::proyecto));
    }
}

// The chosen name is remembered before clearing and looked up again afterwards. If it no longer
// exists, findText gives -1 and nothing stays chosen; for example, deleting the chosen "1° A"
// leaves the combo with no choice.
void PaginaAsignaturas::rellenarGrupos(bool conservarSeleccion) {
    const QString elegido =
        conservarSeleccion && grupo_->currentIndex() >= 0 ? grupo_->currentText() : QString();
    // Blocks the combo's signals while it is cleared and refilled, so listeners see no
    // intermediate index changes.
    const QSignalBlocker bloqueo(grupo_);
    grupo_->clear();
    for (const std::u16string& g : documento_.grupos()) {
        grupo_->addItem(qs(g));
    }
    grupo_->setCurrentIndex(elegido.isEmpty() ? -1 : grupo_->findText(elegido));
}

void PaginaAsignaturas::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    // Only a teacher selection refreshes the label here, from the tree node's text with the
    // "Profesor: " prefix; for a subject, mostrarAsignatura has already set the label.
    if (seleccion_ && seleccion_->nivel == 1) {
        if (const NodoIndice* nodo = documento_.arbol().buscar(*seleccion_)) {
            textoProfesor_ = kProfesor + qs(nodo->texto());
            etiquetaProfesor_->setText(textoProfesor_);
        }
    }
}

// Needs both a valid shift and a teacher text. textoProfesor_ is empty after limpiarTodo, so with
// no teacher or subject selected the notice appears instead.
void PaginaAsignaturas::nuevaAsignatura() {
    if (turnoValido(documento_.turno()) && !textoProfesor_.isEmpty()) {
        limpiarCampos();
        marco_.mostrarPagina(Pagina::asignaturas);
        bloquearGrilla();
        nombre_->setFocus();
        return;
    }
    ui_.noticia("Para crear una nueva asignatura es necesario indicar el turno y el profesor a la "
                "que pertenece.",
                "Turno y Nombre de la asignatura");
}

void PaginaAsignaturas::seleccionCambiada(const std::optional<ClaveNodo>& clave) {
    seleccion_ = clave;
    // A missing selection or a level-0 node has no teacher, so the whole page is reset; any level
    // above 1 is treated as a subject.
    if (!clave || clave->nivel == 0) {
        limpiarTodo();
        return;
    }
    if (clave->nivel == 1) {
        // A teacher: the subject fields wait for a new subject of that teacher.
        posicionMostrada_ = -1;
        limpiarCampos();
        bloquearGrilla();
        // Prefers the teacher record's name as formatted by ArbolIndice::textoProfesor and falls
        // back to the tree node's own text when no record is found. This branch stores the text
        // without the "Profesor: " prefix and does not touch the label; showEvent writes the label
        // when the page comes up.
        if (const Profesor* p = documento_.profesor(profesorActual())) {
            textoProfesor_ =
                qs(ArbolIndice::textoProfesor(textoDe(p->apellido), textoDe(p->nombre)));
        } else if (const NodoIndice* nodo = documento_.arbol().buscar(*clave)) {
            textoProfesor_ = qs(nodo->texto());
        }
        return;
    }
    mostrarAsignatura(*clave);
}

// Shows the page first, then clears posicionMostrada_ so that an early return on either error
// leaves no subject counted as shown. The teacher label is filled before the checks, from the
// record or else from the node's parent in the tree.
void PaginaAsignaturas::mostrarAsignatura(const ClaveNodo& clave) {
    marco_.mostrarPagina(Pagina::asignaturas);
    posicionMostrada_ = -1;
    const Profesor* profesor = documento_.profesor(profesorActual());
    if (profesor != nullptr) {
        textoProfesor_ = kProfesor + qs(ArbolIndice::textoProfesor(textoDe(profesor->apellido),
                                                                   textoDe(profesor->nombre)));
    } else if (const NodoIndice* nodo = documento_.arbol().buscar(clave);
               nodo != nullptr && nodo->padre() != nullptr) {
        textoProfesor_ = kProfesor + qs(nodo->padre()->texto());
    }
    etiquetaProfesor_->setText(textoProfesor_);
    if (profesor == nullptr) {
        ui_.mensaje("Error al determinar el profesor actual.", "Profesor", ui::Icono::error,
                    ui::Botones::aceptar);
        return;
    }
    // Position of the selected node's subject in the document's list; negative when it cannot be
    // found.
    const int posicion = documento_.posicionAsignatura(clave);
    if (posicion < 0) {
        ui_.mensaje("Error al determinar la materia actual.", "Asignatura", ui::Icono::error,
                    ui::Botones::aceptar);
        return;
    }
    const Asignatura& a = documento_.asignaturas()[static_cast<std::size_t>(posicion)];
    // Remembered so that asignaturaEditada can recognise this subject while the fields still match
    // it.
    posicionMostrada_ = posicion;
    bloquearGrilla();
    nombre_->setText(qs(textoDe(a.nombre)));
    const std::u16string grupoRegistro = textoDe(a.grupo);
    int indiceGrupo = -1;
    // Compares each combo entry, cut to the record's width, against the stored group with
    // mismoNombreGrupo. The first match wins, and no match leaves the combo with nothing chosen.
    for (int i = 0; i < grupo_->count(); ++i) {
        if (analisis::mismoNombreGrupo(comoEnRegistro(grupo_->itemText(i)), grupoRegistro)) {
            indiceGrupo = i;
            break;
        }
    }
    grupo_->setCurrentIndex(indiceGrupo);
    horasSemanales_->setText(QString::number(a.horasSemanales));
    maxDiaria_->setText(QString::number(a.maxDiaria));
    // A stored contiguity outside kIndiferente..kImperativa shows as no choice (-1) rather than as
    // a wrong entry.
    contiguidad_->setCurrentIndex(
        a.contiguidad >= kIndiferente && a.contiguidad <= kImperativa ? a.contiguidad : -1);
    // A slot is ticked exactly when the record marks it kLibre; any other character leaves it
    // unticked.
    for (int s = 0; s < kCasillas; ++s) {
        grilla_->casilla(s)->setChecked(a.disponible[s] == kLibre);
    }
}

// Without a chosen group no subject can match, so the result is -1. A match needs the same
// teacher, the exact untrimmed name and the group as the record stores it.
int PaginaAsignaturas::asignaturaEditada() const {
    if (grupo_->currentIndex() < 0) {
        return -1;
    }
    const auto& lista = documento_.asignaturas();
    const std::int32_t profesor = profesorActual();
    const std::u16string nombre = nombre_->text().toStdU16String();
    const std::u16string grupo = comoEnRegistro(grupo_->currentText());
    const auto coincide = [&](int i) {
        if (i < 0 || static_cast<std::size_t>(i) >= lista.size()) {
            return false;
        }
        const Asignatura& a = lista[static_cast<std::size_t>(i)];
        return a.profesor == profesor && textoDe(a.nombre) == nombre && textoDe(a.grupo) == grupo;
    };
    // Normally the fields still stand for the subject shown last; when they name another subject
    // of the teacher, that one is the subject under edit.
    if (coincide(posicionMostrada_)) {
        return posicionMostrada_;
    }
    // Scans in list order and returns the first match. For example, after loading subject 4 and
    // retyping the name of subject 7 of the same teacher and group, the result is 7.
    for (std::size_t i = 0; i < lista.size(); ++i) {
        if (coincide(static_cast<int>(i))) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Both checks run before the grid's buttons are enabled, so an incomplete form leaves the grid
// locked.
void PaginaAsignaturas::Button2Click() {
    const std::int32_t profesor = profesorActual();
    if (profesor < 1) {
        ui_.mensaje("Antes de ingresar los datos de una asignatura, debe indicar el profesor a "
                    "quién pertenece.",
                    "¿Profesor?", ui::Icono::pregunta, ui::Botones::aceptar);
        return;
    }
    if (nombre_->text().isEmpty() || grupo_->currentIndex() < 0 ||
        horasSemanales_->text().isEmpty() || maxDiaria_->text().isEmpty()) {
        ui_.mensaje("Antes de ingresar las horas disponibles para esta asignatura, debe completar "
                    "los datos anteriores (su nombre, grupo, horas semanales y bloque máximo de "
                    "horas contiguas).\n",
                    "Horas disponibles", ui::Icono::informacion, ui::Botones::aceptar);
        return;
    }
    grilla_->habilitarBotones();

    // The analysis runs on a copy of the list, in which the subject under edit has no hours and
    // no slots: its old version must not compete with the new one.
    std::vector<Asignatura> lista = documento_.asignaturas();
    const int editada = asignaturaEditada();
    std::array<bool, kCasillas> teniaLibre{};
    // For a new subject the group key comes from the combo's name; for an edited one the record's
    // stored key replaces it.
    std::uint64_t clave = claveGrupo(grupo_->currentText().toStdU16String());
    if (editada >= 0) {
        Asignatura& a = lista[static_cast<std::size_t>(editada)];
        clave = a.claveGrupo;
        // teniaLibre starts all false, so for a new subject no slot counts as its own.
        for (int s = 0; s < kCasillas; ++s) {
            teniaLibre[static_cast<std::size_t>(s)] = a.disponible[s] == kLibre;
            a.disponible[s] = u'\0';
        }
        a.horasSemanales = 0;
    }
    // mascara_ keeps this result for mascara() until the next analysis overwrites it.
    const auto motivos = analisis::AnalisisCasillas(lista, clave, profesor).motivos();
    mascara_ = analisis::mascaraDe(motivos);
    const Profesor* p = documento_.profesor(profesor);
    const QString delGrupo = QStringLiteral("del grupo ") + grupo_->currentText();
    const QString delProfesor =
        QStringLiteral("del profesor ") +
        (p != nullptr ? qs(ArbolIndice::textoProfesor(textoDe(p->apellido), textoDe(p->nombre)))
                      : QString());
    // Hours outside the shift's week are never available. A new subject starts with every
    // possible hour of the week ticked once the shift has a week of its own (without one it
    // starts with none, as it always has).
    SemanaEscolar::Lectura lectura = SemanaEscolar::Lectura::falta;
    // lectura starts as falta and is set by semana(). Only a read week, together with a new
    // subject, ticks the possible hours below.
    const SemanaEscolar semana = documento_.semana(&lectura);
    const bool marcarSemana = editada < 0 && lectura == SemanaEscolar::Lectura::leida;
    std::array<QString, kCasillas> porque;
    for (int s = 0; s < kCasillas; ++s) {
        const auto i = static_cast<std::size_t>(s);
        // Slots outside the week are unticked and get the week reason, whatever the analysis said.
        if (!semana.escolar(s)) {
            grilla_->casilla(s)->setChecked(false);
            porque[i] = QStringLiteral("Esta hora está fuera de la semana escolar del turno "
                                       "(página \"Horarios\", \"Semana escolar...\").");
            continue;
        }
        // The subject's own slots stay ticked and usable whatever the mask says.
        grilla_->casilla(s)->setChecked(teniaLibre[i]);
        // Slots the subject already had, or that the analysis finds possible, keep an empty
        // reason; for a new subject with a read week all of them end ticked. An impossible slot
        // reaches the reason below already unticked, since its teniaLibre is false.
        if (teniaLibre[i] || motivos[i] == analisis::MotivoCasilla::posible) {
            grilla_->casilla(s)->setChecked(teniaLibre[i] || marcarSemana);
            continue;
        }
        // The motive grupo names the group; any other motive that is not posible names the
        // teacher.
        porque[i] = QStringLiteral("Esta hora no es posible: con ella, las asignaturas %1 no "
                                   "podrían completar sus horas semanales.")
                        .arg(motivos[i] == analisis::MotivoCasilla::grupo ? delGrupo : delProfesor);
    }
    grilla_->habilitar(porque);
}

void PaginaAsignaturas::BtnAplicarClick() {
    const RelojDeArena reloj;
    // Starts from a blank record that validar overwrites only on success, so a failure leaves
    // nothing stored.
    Asignatura registro = asignaturaEnBlanco();
    if (!validar(registro)) {
        return;
    }
    // guardarAsignatura reports warnings and, when it yields a node, the tree key of the stored
    // subject.
    const auto guardado = documento_.guardarAsignatura(registro);
    ui::mostrarAvisos(ui_, guardado.resultado.avisos);
    bloquearGrilla();
    if (guardado.nodo) {
        // Selects the stored node expanded, which the frame hands to every page at once, and then
        // gives the tree the focus.
        marco_.seleccionarNodo(*guardado.nodo, true);
        marco_.enfocarArbol();
    }
}

// Returns true and copies the validated record into registro only when every step passes; each
// failure shows one notice and returns false.
bool PaginaAsignaturas::validar(Asignatura& registro) {
    const auto avisar = [this](analisis::PasoValidacion paso, const std::string& detalle = {}) {
        const auto& aviso = analisis::avisoValidacion(paso);
        ui_.noticia(std::string(aviso.texto) + detalle, std::string(aviso.titulo));
    };

    analisis::CamposAsignatura campos;
    campos.profesor = profesorActual();
    // The name is trimmed in the box only when a teacher with a record is current, so the user
    // sees the form that is validated.
    if (campos.profesor >= 1) {
        nombre_->setText(nombre_->text().trimmed());
    }
    campos.nombre = nombre_->text().toStdU16String();
    // With no chosen group the field stays empty.
    if (grupo_->currentIndex() >= 0) {
        campos.grupo = grupo_->currentText().toStdU16String();
    }
    campos.horasSemanales = horasSemanales_->text().toStdU16String();
    campos.maxDiaria = maxDiaria_->text().toStdU16String();
    campos.marcadas = grilla_->marcadas();
    campos.contiguidad = contiguidad_->currentIndex();

    const auto resultado = analisis::validarCampos(campos);
    using analisis::PasoValidacion;
    if (resultado.paso != PasoValidacion::correcto) {
        avisar(resultado.paso);
        // Focus goes to the failing box for the name, weekly-hours and daily-maximum steps; other
        // steps only show the notice.
        switch (resultado.paso) {
        case PasoValidacion::sinNombre:
            nombre_->setFocus();
            break;
        case PasoValidacion::sinHorasSemanales:
            horasSemanales_->setFocus();
            break;
        case PasoValidacion::sinMaxDiaria:
        case PasoValidacion::maxDiariaExcesiva:
            maxDiaria_->setFocus();
            break;
        default:
            break;
        }
        return false;
    }
    // Checked after the fields, so a form with no teacher node still gets the field notices first.
    if (!seleccion_ || seleccion_->nivel == 0) {
        avisar(PasoValidacion::sinNodoProfesor);
        return false;
    }

    std::vector<Asignatura> lista = documento_.asignaturas();
    const Asignatura& nueva = resultado.registro;
    // A subject counts as the same when teacher, name (compared by igualesPorNombre) and group key
    // agree. Only the first such copy is blanked, and only after the user confirms with "Sí".
    for (Asignatura& a : lista) {
        if (a.profesor == nueva.profesor && igualesPorNombre(a.nombre, nueva.nombre) &&
            a.claveGrupo == nueva.claveGrupo) {
            if (ui_.mensaje("Está modificando una asignatura existente.\nPara aceptar los "
                            "cambios, pulse sobre el botón \"Sí\".",
                            "Asignaturas", ui::Icono::pregunta,
                            ui::Botones::siNo) != ui::Respuesta::si) {
                bloquearGrilla();
                return false;
            }
            // The old version takes no part in the analysis of the new one.
            a = asignaturaEnBlanco();
            break;
        }
    }
    try {
        // The new record joins the copy with number 0; an allocation failure is reported and the
        // subject is refused.
        lista.push_back(nueva);
        lista.back().numero = 0;
    } catch (const std::bad_alloc&) {
        ui_.mostrar("Error durante la asignación de memoria.");
        return false;
    }
    // The group key here comes from the combo text, and the teacher from the validated record.
    const std::uint64_t clave = claveGrupo(grupo_->currentText().toStdU16String());
    const auto motivos = analisis::AnalisisCasillas(lista, clave, nueva.profesor).motivos();
    mascara_ = analisis::mascaraDe(motivos);
    // When no slot remains possible, the subject is refused with an explanation. The last argument
    // is true when at least half the slots are blamed on the group: with 40 slots, 20 group blames
    // pass the test and 19 do not.
    if (!analisis::hayCasillaPosible(mascara_)) {
        // Who runs out of hours, and by how many.
        const auto porGrupo =
            std::count(motivos.begin(), motivos.end(), analisis::MotivoCasilla::grupo);
        const Profesor* p = documento_.profesor(nueva.profesor);
        const std::u16string etiqueta =
            p != nullptr ? ArbolIndice::textoProfesor(textoDe(p->apellido), textoDe(p->nombre))
                         : std::u16string();
        avisar(PasoValidacion::analisisGlobal,
               "\n\n" +
                   analisis::explicarRechazo(lista, clave, grupo_->currentText().toStdU16String(),
                                             nueva.profesor, etiqueta, porGrupo * 2 >= kCasillas));
        return false;
    }
    // Only now is the caller's record overwritten.
    registro = nueva;
    return true;
}

} // namespace tavisco::entry
