#include "editor/entry/PaginaAsignaturas.h"

#include "editor/entry/AccionPagina.h"
#include "editor/entry/ArbolProyecto.h"
#include "editor/entry/ComboContiguidad.h"
#include "editor/entry/EstiloPaginas.h"
#include "editor/entry/GrillaDisponibilidad.h"
#include "editor/entry/PaginaProfesores.h"
#include "editor/entry/TFEdit.h"
#include "editor/entry/ValidadorCampo.h"
#include "editor/entry/analisis/GruposTurno.h"
#include "editor/entry/analisis/ValidacionAsignatura.h"
#include "editor/store/AlmacenProyecto.h"
#include "model/ClaveGrupo.h"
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

constexpr int kLargoNombre = 29;
const QString kProfesor = QStringLiteral("Profesor: ");

// A text as a record's field keeps it: its first 29 units.
std::u16string comoEnRegistro(const QString& texto) {
    return texto.left(kCapacidadTexto - 1).toStdU16String();
}

// The pointer pages may change, for a node of the store's tree (the view hands out const ones).
NodoIndice* editable(ArbolIndice& arbol, const NodoIndice* buscado) {
    for (const NodoIndice* n : arbol.enOrden()) {
        if (n == buscado) {
            return const_cast<NodoIndice*>(n);
        }
    }
    return nullptr;
}

// "Aplicar" shows the hourglass until it is done, whichever way it ends.
struct RelojDeArena {
    RelojDeArena() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojDeArena() { QGuiApplication::restoreOverrideCursor(); }
    RelojDeArena(const RelojDeArena&) = delete;
    RelojDeArena& operator=(const RelojDeArena&) = delete;
};

} // namespace

PaginaAsignaturas::PaginaAsignaturas(TFEdit& ventana, QWidget* padre)
    : QWidget(padre), ventana_(ventana) {
    setObjectName(QStringLiteral("PaginaAsignaturas"));
    fondoBlanco(this);

    Label25_ = titulo("Label25", kProfesor, this);
    Edit1_ = caja("Edit1", this);
    ponerPista(Edit1_, QStringLiteral("Nombre de la asignatura"));
    ValidadorCampo::instalar(Edit1_, ValidadorCampo::Tipo::nombre, kLargoNombre, true);
    ComboGrupos_ = new QComboBox(this);
    ComboGrupos_->setObjectName(QStringLiteral("ComboGrupos"));
    ComboGrupos_->setEditable(false);
    ComboGrupos_->setMaxVisibleItems(20);
    Edit4_ = caja("Edit4", this);
    ponerPista(Edit4_, QStringLiteral("Número de horas semanales de esta asignatura"));
    ValidadorCampo::instalar(Edit4_, ValidadorCampo::Tipo::digitos, 2);
    Edit5_ = caja("Edit5", this);
    ponerPista(Edit5_, QStringLiteral("Cantidad máxima de clases en un mismo día"));
    ValidadorCampo::instalar(Edit5_, ValidadorCampo::Tipo::digitos, 1);
    ComboBox1_ = new ComboContiguidad(this);
    Button2_ = boton("Button2", QStringLiteral("Ingresar horas disponibles"),
                     QStringLiteral("Habilita la grilla"), this);
    grilla_ = new GrillaDisponibilidad(this);
    BtnAplicar_ = boton("BtnAplicar", QStringLiteral("Aplicar"),
                        QStringLiteral("Agregar esta asignatura a la lista"), this);
    BitBtn2_ = boton("BitBtn2", QStringLiteral("Nueva"), QStringLiteral("Nueva asignatura"), this);

    for (QLineEdit* numero : {Edit4_, Edit5_}) {
        numero->setFixedWidth(48);
        numero->setAlignment(Qt::AlignRight);
    }
    Button2_->setMinimumWidth(200);
    Edit1_->setMinimumWidth(170);
    ComboGrupos_->setMinimumWidth(170);
    ComboBox1_->setMinimumWidth(120);

    auto* campos = new QGridLayout;
    campos->setHorizontalSpacing(8);
    campos->setVerticalSpacing(8);
    const auto fila = [&](int f, const char* nombre, const QString& texto, QWidget* control) {
        auto* label = etiqueta(nombre, texto, this);
        label->setBuddy(control);
        campos->addWidget(label, f, 0);
        campos->addWidget(control, f, 1, Qt::AlignLeft);
    };
    fila(0, "LabelAsignatura", QStringLiteral("Asignatura:"), Edit1_);
    fila(1, "LabelGrupo", QStringLiteral("Grupo:"), ComboGrupos_);
    fila(2, "LabelHorasSemanales", QStringLiteral("Horas Semanales:"), Edit4_);
    fila(3, "LabelMaxDiaria", QStringLiteral("Máx.diaria"), Edit5_);
    fila(4, "LabelContiguidad", QStringLiteral("Contigüidad"), ComboBox1_);
    campos->addItem(new QSpacerItem(0, 8), 5, 1);
    campos->addWidget(Button2_, 6, 0, 1, 2, Qt::AlignLeft);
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
    botones->addWidget(BtnAplicar_);
    botones->addWidget(BitBtn2_);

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
    columna->addWidget(Label25_);
    columna->addLayout(cuerpo, 1);

    QList<QWidget*> orden{Edit1_, ComboGrupos_, Edit4_, Edit5_, ComboBox1_, Button2_};
    orden << grilla_->ordenTabulacion() << BtnAplicar_ << BitBtn2_;
    for (qsizetype i = 1; i < orden.size(); ++i) {
        setTabOrder(orden[i - 1], orden[i]);
    }

    for (QLineEdit* e : {Edit1_, Edit4_, Edit5_}) {
        connect(e, &QLineEdit::textEdited, this, &PaginaAsignaturas::bloquearGrilla);
    }
    connect(Button2_, &QPushButton::clicked, this, &PaginaAsignaturas::Button2Click);
    connect(BtnAplicar_, &QPushButton::clicked, this, &PaginaAsignaturas::BtnAplicarClick);
    connect(BitBtn2_, &QPushButton::clicked, this,
            [this] { ventana_.menu().Nuevaasignatura1->trigger(); });
}

void PaginaAsignaturas::mostrarEtiquetaProfesor(const QString& texto) {
    Label25_->setText(texto);
}

void PaginaAsignaturas::bloquearGrilla() {
    grilla_->bloquear();
}

void PaginaAsignaturas::limpiarCampos() {
    Edit1_->clear();
    ComboGrupos_->setCurrentIndex(-1);
    Edit4_->clear();
    Edit5_->clear();
}

void PaginaAsignaturas::limpiarTodo() {
    limpiarCampos();
    textoProfesor_.clear();
    mostrarEtiquetaProfesor(kProfesor);
    grilla_->desmarcar();
    grilla_->bloquear();
}

void PaginaAsignaturas::rellenarGrupos(const std::vector<std::u16string>& grupos,
                                       bool conservarSeleccion) {
    const QString elegido = conservarSeleccion && ComboGrupos_->currentIndex() >= 0
                                ? ComboGrupos_->currentText()
                                : QString();
    const QSignalBlocker bloqueo(ComboGrupos_);
    ComboGrupos_->clear();
    for (const std::u16string& g : grupos) {
        ComboGrupos_->addItem(QString::fromStdU16String(g));
    }
    ComboGrupos_->setCurrentIndex(elegido.isEmpty() ? -1 : ComboGrupos_->findText(elegido));
}

void PaginaAsignaturas::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    const NodoIndice* elegido = ventana_.arbol()->nodoSeleccionado();
    if (elegido != nullptr && elegido->nivel() == 1) {
        textoProfesor_ = kProfesor + QString::fromStdU16String(elegido->texto());
        mostrarEtiquetaProfesor(textoProfesor_);
    }
}

void PaginaAsignaturas::nuevaAsignatura() {
    if (turnoValido(ventana_.almacen().turnoActual()) && !textoProfesor_.isEmpty()) {
        limpiarCampos();
        ventana_.mostrarPagina(TFEdit::paginaAsignaturas);
        bloquearGrilla();
        Edit1_->setFocus();
        return;
    }
    ventana_.interfaz().noticia("Para crear una nueva asignatura es necesario indicar el turno y "
                                "el profesor a la que pertenece.",
                                "Turno y Nombre de la asignatura");
}

void PaginaAsignaturas::mostrarAsignatura(const NodoIndice* nodo) {
    if (nodo == nullptr || nodo->padre() == nullptr) {
        return;
    }
    RegistrosTurno& registros = ventana_.almacen().registros();
    ui::InterfazUsuario& ui = ventana_.interfaz();
    PaginaProfesores* profesores = ventana_.paginaDeProfesores();

    const QString textoPadre = QString::fromStdU16String(nodo->padre()->texto());
    const qsizetype coma = textoPadre.indexOf(QStringLiteral(", "));
    const QString apellido = coma < 0 ? textoPadre : textoPadre.left(coma);
    const QString nombre = coma < 0 ? QString() : textoPadre.mid(coma + 2).left(kCapacidadTexto);
    profesores->fijarNombres(apellido, nombre);
    ventana_.mostrarPagina(TFEdit::paginaAsignaturas);

    // A node whose records cannot be found leaves no teacher and no subject current, so nothing
    // typed afterwards can reach another teacher's or subject's record.
    registros.fijarAsignaturaActual(-1);
    const int profesor = profesores->buscarProfesorActual();
    textoProfesor_ = kProfesor + apellido + QStringLiteral(", ") + nombre;
    mostrarEtiquetaProfesor(textoProfesor_);
    if (profesor == -1) {
        ui.mensaje("Error al determinar el profesor actual.", "Profesor", ui::Icono::error,
                   ui::Botones::aceptar);
        return;
    }

    const QString texto = QString::fromStdU16String(nodo->texto());
    const qsizetype punto = texto.indexOf(QChar(0x00B7));
    const QString nombreAsignatura = (punto < 0 ? texto : texto.left(punto)).trimmed();
    const QString grupo = punto < 0 ? QString() : texto.mid(punto + 1).trimmed();
    const std::u16string buscadoNombre = nombreAsignatura.toStdU16String();
    const std::u16string buscadoGrupo = comoEnRegistro(grupo);
    const auto& lista = registros.asignaturas();
    int posicion = -1;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        if (lista[i].profesor == profesor && textoDe(lista[i].nombre) == buscadoNombre &&
            textoDe(lista[i].grupo) == buscadoGrupo) {
            posicion = static_cast<int>(i);
            break;
        }
    }
    if (posicion < 0) {
        ui.mensaje("Error al determinar la materia actual.", "Asignatura", ui::Icono::error,
                   ui::Botones::aceptar);
        return;
    }
    const Asignatura& a = lista[static_cast<std::size_t>(posicion)];
    registros.fijarAsignaturaActual(posicion);
    bloquearGrilla();
    Edit1_->setText(QString::fromStdU16String(textoDe(a.nombre)));
    const std::u16string grupoRegistro = textoDe(a.grupo);
    int indiceGrupo = -1;
    for (int i = 0; i < ComboGrupos_->count(); ++i) {
        if (analisis::mismoNombreGrupo(comoEnRegistro(ComboGrupos_->itemText(i)), grupoRegistro)) {
            indiceGrupo = i;
            break;
        }
    }
    ComboGrupos_->setCurrentIndex(indiceGrupo);
    Edit4_->setText(QString::number(a.horasSemanales));
    Edit5_->setText(QString::number(a.maxDiaria));
    ComboBox1_->setCurrentIndex(
        a.contiguidad >= kIndiferente && a.contiguidad <= kImperativa ? a.contiguidad : -1);
    for (int s = 0; s < kCasillas; ++s) {
        grilla_->casilla(s)->setChecked(a.disponible[s] == kLibre);
    }
}

int PaginaAsignaturas::asignaturaEditada() const {
    if (ComboGrupos_->currentIndex() < 0) {
        return -1;
    }
    const RegistrosTurno& registros = ventana_.almacen().registros();
    const auto& lista = registros.asignaturas();
    const std::u16string nombre = Edit1_->text().toStdU16String();
    const std::u16string grupo = comoEnRegistro(ComboGrupos_->currentText());
    const auto coincide = [&](int i) {
        if (i < 0 || static_cast<std::size_t>(i) >= lista.size()) {
            return false;
        }
        const Asignatura& a = lista[static_cast<std::size_t>(i)];
        return a.profesor == registros.profesorActual() && textoDe(a.nombre) == nombre &&
               textoDe(a.grupo) == grupo;
    };
    // Normally the fields still stand for the subject shown last; when they name another subject
    // of the teacher, that one is the subject under edit.
    if (coincide(registros.asignaturaActual())) {
        return registros.asignaturaActual();
    }
    for (std::size_t i = 0; i < lista.size(); ++i) {
        if (coincide(static_cast<int>(i))) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void PaginaAsignaturas::Button2Click() {
    const RegistrosTurno& registros = ventana_.almacen().registros();
    ui::InterfazUsuario& ui = ventana_.interfaz();
    const std::int32_t profesor = registros.profesorActual();
    if (profesor < 1) {
        ui.mensaje("Antes de ingresar los datos de una asignatura, debe indicar el profesor a "
                   "quién pertenece.",
                   "¿Profesor?", ui::Icono::pregunta, ui::Botones::aceptar);
        return;
    }
    if (Edit1_->text().isEmpty() || ComboGrupos_->currentIndex() < 0 || Edit4_->text().isEmpty() ||
        Edit5_->text().isEmpty()) {
        ui.mensaje("Antes de ingresar las horas disponibles para esta asignatura, debe completar "
                   "los datos anteriores (su nombre, grupo, horas semanales y bloque máximo de "
                   "horas contiguas).\n",
                   "Horas disponibles", ui::Icono::informacion, ui::Botones::aceptar);
        return;
    }
    grilla_->habilitarBotones();

    // The analysis runs on a copy of the list, in which the subject under edit has no hours and
    // no slots: its old version must not compete with the new one.
    std::vector<Asignatura> lista = registros.asignaturas();
    const int editada = asignaturaEditada();
    std::array<bool, kCasillas> teniaLibre{};
    std::uint64_t clave = claveGrupo(ComboGrupos_->currentText().toStdU16String());
    if (editada >= 0) {
        Asignatura& a = lista[static_cast<std::size_t>(editada)];
        clave = a.claveGrupo;
        for (int s = 0; s < kCasillas; ++s) {
            teniaLibre[static_cast<std::size_t>(s)] = a.disponible[s] == kLibre;
            a.disponible[s] = u'\0';
        }
        a.horasSemanales = 0;
    }
    mascara_ = analisis::calcularMascara(lista, clave, profesor);
    for (int s = 0; s < kCasillas; ++s) {
        QCheckBox* caja = grilla_->casilla(s);
        // The subject's own slots stay ticked and usable whatever the mask says.
        const bool propia = teniaLibre[static_cast<std::size_t>(s)];
        caja->setChecked(propia);
        caja->setEnabled(propia || mascara_[static_cast<std::size_t>(s)] == 0);
    }
}

void PaginaAsignaturas::BtnAplicarClick() {
    const RelojDeArena reloj;
    Asignatura registro = asignaturaEnBlanco();
    if (!validar(registro)) {
        return;
    }
    ejecutarAccion(ventana_.interfaz(), [&] {
        RegistrosTurno& registros = ventana_.almacen().registros();
        const bool nueva = registros.guardarAsignatura(registro);
        registros.cargarProfesores();
        registros.cargarAsignaturas();
        if (nueva) {
            agregarNodo(registro);
        }
    });
}

bool PaginaAsignaturas::validar(Asignatura& registro) {
    const RegistrosTurno& registros = ventana_.almacen().registros();
    ui::InterfazUsuario& ui = ventana_.interfaz();
    const auto avisar = [&ui](analisis::PasoValidacion paso) {
        const auto& aviso = analisis::avisoValidacion(paso);
        ui.noticia(std::string(aviso.texto), std::string(aviso.titulo));
    };

    analisis::CamposAsignatura campos;
    campos.profesor = registros.profesorActual();
    if (campos.profesor >= 1) {
        Edit1_->setText(Edit1_->text().trimmed());
    }
    campos.nombre = Edit1_->text().toStdU16String();
    if (ComboGrupos_->currentIndex() >= 0) {
        campos.grupo = ComboGrupos_->currentText().toStdU16String();
    }
    campos.horasSemanales = Edit4_->text().toStdU16String();
    campos.maxDiaria = Edit5_->text().toStdU16String();
    campos.marcadas = grilla_->marcadas();
    campos.contiguidad = ComboBox1_->currentIndex();

    const auto resultado = analisis::validarCampos(campos);
    using analisis::PasoValidacion;
    if (resultado.paso != PasoValidacion::correcto) {
        avisar(resultado.paso);
        switch (resultado.paso) {
        case PasoValidacion::sinNombre:
            Edit1_->setFocus();
            break;
        case PasoValidacion::sinHorasSemanales:
            Edit4_->setFocus();
            break;
        case PasoValidacion::sinMaxDiaria:
        case PasoValidacion::maxDiariaExcesiva:
            Edit5_->setFocus();
            break;
        default:
            break;
        }
        return false;
    }
    const NodoIndice* elegido = ventana_.arbol()->nodoSeleccionado();
    if (elegido == nullptr || elegido->nivel() == 0) {
        avisar(PasoValidacion::sinNodoProfesor);
        return false;
    }

    std::vector<Asignatura> lista = registros.asignaturas();
    const Asignatura& nueva = resultado.registro;
    for (Asignatura& a : lista) {
        if (a.profesor == nueva.profesor && igualesPorNombre(a.nombre, nueva.nombre) &&
            a.claveGrupo == nueva.claveGrupo) {
            if (ui.mensaje("Está modificando una asignatura existente.\nPara aceptar los cambios, "
                           "pulse sobre el botón \"Sí\".",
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
        lista.push_back(nueva);
        lista.back().numero = 0;
    } catch (const std::bad_alloc&) {
        ui.mostrar("Error durante la asignación de memoria.");
        return false;
    }
    mascara_ = analisis::calcularMascara(
        lista, claveGrupo(ComboGrupos_->currentText().toStdU16String()), nueva.profesor);
    if (!analisis::hayCasillaPosible(mascara_)) {
        avisar(PasoValidacion::analisisGlobal);
        return false;
    }
    registro = nueva;
    return true;
}

void PaginaAsignaturas::agregarNodo(const Asignatura& registro) {
    AlmacenProyecto& almacen = ventana_.almacen();
    const NodoIndice* elegido = ventana_.arbol()->nodoSeleccionado();
    while (elegido != nullptr && elegido->nivel() > 1) {
        elegido = elegido->padre();
    }
    NodoIndice* nodoProfesor = editable(almacen.arbol(), elegido);
    if (nodoProfesor == nullptr || nodoProfesor->nivel() != 1) {
        bloquearGrilla();
        return;
    }
    const std::u16string texto = ArbolIndice::textoAsignatura(
        textoDe(registro.nombre), ComboGrupos_->currentText().toStdU16String());
    if (almacen.arbol().buscar(nodoProfesor, texto) != nullptr) {
        bloquearGrilla();
        return;
    }
    const NodoIndice* nuevo = almacen.arbol().agregar(nodoProfesor, texto);
    ventana_.mostrarArbol();
    if (QTreeWidgetItem* item = ventana_.arbol()->item(nodoProfesor)) {
        item->setExpanded(true);
    }
    ventana_.seleccionarNodo(nuevo);
    ventana_.arbol()->setFocus();
    almacen.guardarIndice();
    bloquearGrilla();
    almacen.registros().descartarResultado();
    almacen.marcarCambios();
}

} // namespace tavisco::entry
