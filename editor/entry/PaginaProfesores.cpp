#include "editor/entry/PaginaProfesores.h"

#include "editor/entry/AccionPagina.h"
#include "editor/entry/ArbolProyecto.h"
#include "editor/entry/EstiloPaginas.h"
#include "editor/entry/PaginaAsignaturas.h"
#include "editor/entry/TFEdit.h"
#include "editor/entry/ValidadorCampo.h"
#include "editor/store/AlmacenProyecto.h"
#include "model/TextoFijo.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavisco::entry {

namespace {

constexpr int kLargoNombre = 29;

const NodoIndice* raiz(const NodoIndice* nodo) {
    while (nodo != nullptr && nodo->padre() != nullptr) {
        nodo = nodo->padre();
    }
    return nodo;
}

} // namespace

PaginaProfesores::PaginaProfesores(TFEdit& ventana, QWidget* padre)
    : QWidget(padre), ventana_(ventana) {
    setObjectName(QStringLiteral("PaginaProfesores"));
    fondoBlanco(this);

    Label5_ = titulo("Label5", QStringLiteral("Lista de Profesores del turno"), this);
    Label15_ = etiqueta("Label15", QStringLiteral("Apellido: "), this);
    Edit6_ = caja("Edit6", this);
    Label16_ = etiqueta("Label16", QStringLiteral("Nombre:"), this);
    Edit7_ = caja("Edit7", this);
    ValidadorCampo::instalar(Edit6_, ValidadorCampo::Tipo::nombre, kLargoNombre);
    ValidadorCampo::instalar(Edit7_, ValidadorCampo::Tipo::nombre, kLargoNombre);
    BtnAplicarProfe_ = boton("BtnAplicarProfe", QStringLiteral("Añadir"),
                             QStringLiteral("Agrega este profesor a la lista"), this);
    BtnNuevoProfe_ =
        boton("BtnNuevoProfe", QStringLiteral("Nuevo"), QStringLiteral("Nuevo profesor"), this);

    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(24, 18, 24, 18);
    columna->setSpacing(6);
    columna->addWidget(Label5_);
    columna->addSpacing(14);
    auto* campos = new QGridLayout;
    campos->setHorizontalSpacing(10);
    campos->setVerticalSpacing(8);
    campos->addWidget(Label15_, 0, 0);
    campos->addWidget(Edit6_, 0, 1);
    campos->addWidget(Label16_, 1, 0);
    campos->addWidget(Edit7_, 1, 1);
    auto* botones = new QHBoxLayout;
    botones->setSpacing(8);
    botones->addWidget(BtnAplicarProfe_);
    botones->addWidget(BtnNuevoProfe_);
    botones->addStretch(1);
    campos->addItem(new QSpacerItem(0, 6), 2, 1);
    campos->addLayout(botones, 3, 1);
    campos->setColumnStretch(2, 1);
    Edit6_->setMinimumWidth(280);
    Edit7_->setMinimumWidth(280);
    Edit6_->setMaximumWidth(380);
    Edit7_->setMaximumWidth(380);
    columna->addLayout(campos);
    columna->addStretch(1);

    setTabOrder(Edit6_, Edit7_);
    setTabOrder(Edit7_, BtnAplicarProfe_);
    setTabOrder(BtnAplicarProfe_, BtnNuevoProfe_);

    connect(Edit6_, &QLineEdit::returnPressed, this, &PaginaProfesores::BtnAplicarProfeClick);
    connect(Edit7_, &QLineEdit::returnPressed, this, &PaginaProfesores::BtnAplicarProfeClick);
    connect(BtnAplicarProfe_, &QPushButton::clicked, this, &PaginaProfesores::BtnAplicarProfeClick);
    connect(BtnNuevoProfe_, &QPushButton::clicked, this,
            [this] { ventana_.menu().Nuevoprofesor1->trigger(); });
}

QString PaginaProfesores::apellido() const {
    return Edit6_->text();
}

QString PaginaProfesores::nombre() const {
    return Edit7_->text();
}

void PaginaProfesores::fijarNombres(const QString& apellido, const QString& nombre) {
    Edit6_->setText(apellido);
    Edit7_->setText(nombre);
}

void PaginaProfesores::limpiar() {
    Edit6_->clear();
    Edit7_->clear();
}

void PaginaProfesores::BtnAplicarProfeClick() {
    const QString apellido = Edit6_->text().trimmed();
    const QString nombre = Edit7_->text().trimmed();
    fijarNombres(apellido, nombre);
    AlmacenProyecto& almacen = ventana_.almacen();
    ui::InterfazUsuario& ui = ventana_.interfaz();
    if (!turnoValido(almacen.turnoActual())) {
        ui.noticia("Seleccione uno de los Turnos");
        return;
    }
    if (apellido.isEmpty() || nombre.isEmpty()) {
        ui.noticia("Los campos Nombre y Apellido no pueden estar quedar vacíos.");
        Edit6_->setFocus();
        return;
    }
    ejecutarAccion(ui, [&] {
        RegistrosTurno& registros = almacen.registros();
        if (!registros.agregarProfesor(apellido.toStdU16String(), nombre.toStdU16String())) {
            almacen.guardarIndice();
            return;
        }
        registros.cargarProfesores();
        registros.cargarAsignaturas();

        // The shift's node is the root whose text starts with the shift's digit.
        const char16_t digito = static_cast<char16_t>(u'0' + almacen.turnoActual());
        NodoIndice* nodoTurno = nullptr;
        for (const auto& r : almacen.arbol().raices()) {
            if (!r->texto().empty() && r->texto().front() == digito) {
                nodoTurno = r.get();
                break;
            }
        }
        if (nodoTurno == nullptr) {
            ui.noticia("Indique el turno donde desea añadir este profesor.", "Nuevo Profesor");
        } else {
            const NodoIndice* nuevo = almacen.arbol().agregar(
                nodoTurno,
                ArbolIndice::textoProfesor(apellido.toStdU16String(), nombre.toStdU16String()));
            ventana_.mostrarArbol();
            ventana_.arbol()->setFocus();
            ventana_.seleccionarNodo(nuevo);
        }
        PaginaAsignaturas* asignaturas = ventana_.paginaDeAsignaturas();
        asignaturas->limpiarCampos();
        asignaturas->bloquearGrilla();
        almacen.guardarIndice();
        registros.descartarResultado();
        almacen.marcarCambios();
    });
}

void PaginaProfesores::nuevoProfesor() {
    AlmacenProyecto& almacen = ventana_.almacen();
    if (!turnoValido(almacen.turnoActual())) {
        ventana_.interfaz().noticia("Indique el turno donde desea añadir este nuevo profesor.",
                                    "Turno");
        return;
    }
    limpiar();
    ventana_.paginaDeAsignaturas()->limpiarTodo();
    almacen.registros().fijarProfesorActual(0);
    ventana_.mostrarPagina(TFEdit::paginaProfesores);
    const NodoIndice* elegido = ventana_.arbol()->nodoSeleccionado();
    if (elegido != nullptr && elegido->nivel() > 0) {
        ventana_.seleccionarNodo(raiz(elegido));
    }
    Edit6_->setFocus();
}

void PaginaProfesores::mostrarProfesor(const NodoIndice* nodo) {
    if (nodo == nullptr) {
        return;
    }
    const QString texto = QString::fromStdU16String(nodo->texto());
    const qsizetype coma = texto.indexOf(QStringLiteral(", "));
    if (coma < 0) {
        fijarNombres(texto, {});
    } else {
        fijarNombres(texto.left(coma), texto.mid(coma + 2));
    }
    PaginaAsignaturas* asignaturas = ventana_.paginaDeAsignaturas();
    asignaturas->limpiarCampos();
    asignaturas->bloquearGrilla();
    ventana_.mostrarPagina(TFEdit::paginaProfesores);
    if (buscarProfesorActual() == -1) {
        ventana_.interfaz().mensaje("Error al determinar el profesor actual.", "Profesor",
                                    ui::Icono::error, ui::Botones::aceptar);
    }
}

int PaginaProfesores::buscarProfesorActual() {
    RegistrosTurno& registros = ventana_.almacen().registros();
    registros.fijarProfesorActual(-1);
    const std::u16string apellido = Edit6_->text().toStdU16String();
    const std::u16string nombre = Edit7_->text().toStdU16String();
    for (const Profesor& p : registros.profesores()) {
        const std::u16string_view deRegistro(p.apellido, kCapacidadTexto);
        if (igualesPorNombre(deRegistro, apellido) &&
            igualesPorNombre(std::u16string_view(p.nombre, kCapacidadTexto), nombre)) {
            registros.fijarProfesorActual(p.id);
            ventana_.paginaDeAsignaturas()->fijarTextoProfesor(QString::fromStdU16String(
                ArbolIndice::textoProfesor(textoDe(p.apellido), textoDe(p.nombre))));
            break;
        }
    }
    return registros.profesorActual();
}

} // namespace tavisco::entry
