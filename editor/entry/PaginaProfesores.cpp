/*
 * Builds the teacher page and keeps its two name boxes in step with the tree. Adding trims the
 * names, checks the shift and that neither name is empty, asks the document to add the teacher,
 * shows its warnings and, when a node comes back, selects it through MarcoPaginas. Tree changes
 * arrive in seleccionCambiada, which keeps the key and chooses by node level: no node or a shift
 * node clears the boxes, a teacher node shows its record, and a deeper node shows that subject's
 * teacher.
 */
#include "editor/entry/PaginaProfesores.h"

#include "editor/entry/EstiloPaginas.h"
#include "editor/entry/ValidadorCampo.h"
#include "editor/store/DocumentoProyecto.h"
#include "editor/ui/MostrarAvisos.h"
#include "model/TextoFijo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavisco::entry {

namespace {

// Length limit shared by both name boxes, handed to their validators.
constexpr int kLargoNombre = 29;

} // namespace

PaginaProfesores::PaginaProfesores(DocumentoProyecto& documento, ui::InterfazUsuario& ui,
                                   MarcoPaginas& marco, QWidget* padre)
    : QWidget(padre), documento_(documento), ui_(ui), marco_(marco) {
    setObjectName(QStringLiteral("PaginaProfesores"));
    fondoBlanco(this);

    auto* Label5 = titulo("Label5", QStringLiteral("Lista de Profesores del turno"), this);
    auto* Label15 = etiqueta("Label15", QStringLiteral("Apellido: "), this);
    apellido_ = caja("Edit6", this);
    auto* Label16 = etiqueta("Label16", QStringLiteral("Nombre:"), this);
    nombre_ = caja("Edit7", this);
    ValidadorCampo::instalar(apellido_, ValidadorCampo::Tipo::nombre, kLargoNombre);
    ValidadorCampo::instalar(nombre_, ValidadorCampo::Tipo::nombre, kLargoNombre);
    agregar_ = boton("BtnAplicarProfe", QStringLiteral("Añadir"),
                     QStringLiteral("Agrega este profesor a la lista"), this);
    nuevo_ =
        boton("BtnNuevoProfe", QStringLiteral("Nuevo"), QStringLiteral("Nuevo profesor"), this);

    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(24, 18, 24, 18);
    columna->setSpacing(6);
    columna->addWidget(Label5);
    columna->addSpacing(14);
    auto* campos = new QGridLayout;
    campos->setHorizontalSpacing(10);
    campos->setVerticalSpacing(8);
    campos->addWidget(Label15, 0, 0);
    campos->addWidget(apellido_, 0, 1);
    campos->addWidget(Label16, 1, 0);
    campos->addWidget(nombre_, 1, 1);
    auto* botones = new QHBoxLayout;
    botones->setSpacing(8);
    botones->addWidget(agregar_);
    botones->addWidget(nuevo_);
    botones->addStretch(1);
    campos->addItem(new QSpacerItem(0, 6), 2, 1);
    campos->addLayout(botones, 3, 1);
    campos->setColumnStretch(2, 1);
    apellido_->setMinimumWidth(280);
    nombre_->setMinimumWidth(280);
    apellido_->setMaximumWidth(380);
    nombre_->setMaximumWidth(380);
    columna->addLayout(campos);
    columna->addStretch(1);

    setTabOrder(apellido_, nombre_);
    setTabOrder(nombre_, agregar_);
    setTabOrder(agregar_, nuevo_);

    // Enter in either box and the button run the same handler, so every path gets the same
    // trimming and checks.
    connect(apellido_, &QLineEdit::returnPressed, this, &PaginaProfesores::BtnAplicarProfeClick);
    connect(nombre_, &QLineEdit::returnPressed, this, &PaginaProfesores::BtnAplicarProfeClick);
    connect(agregar_, &QPushButton::clicked, this, &PaginaProfesores::BtnAplicarProfeClick);
    connect(nuevo_, &QPushButton::clicked, this, &PaginaProfesores::nuevoProfesor);
}

QString PaginaProfesores::apellido() const {
    return apellido_->text();
}

QString PaginaProfesores::nombre() const {
    return nombre_->text();
}

void PaginaProfesores::fijarNombres(const QString& apellido, const QString& nombre) {
    apellido_->setText(apellido);
    nombre_->setText(nombre);
}

void PaginaProfesores::BtnAplicarProfeClick() {
    // The trimmed text is written back before any check, so even a refused attempt leaves the
    // boxes without surrounding spaces.
    const QString apellido = apellido_->text().trimmed();
    const QString nombre = nombre_->text().trimmed();
    fijarNombres(apellido, nombre);
    // The shift is checked first: with no valid shift the notice is about the shift, and the focus
    // is not moved.
    if (!turnoValido(documento_.turno())) {
        ui_.noticia("Seleccione uno de los Turnos");
        return;
    }
    if (apellido.isEmpty() || nombre.isEmpty()) {
        ui_.noticia("Los campos Nombre y Apellido no pueden estar quedar vacíos.");
        apellido_->setFocus();
        return;
    }
    const auto alta =
        documento_.agregarProfesor(apellido.toStdU16String(), nombre.toStdU16String());
    ui::mostrarAvisos(ui_, alta.resultado.avisos);
    // Without a node, the warnings shown above are the whole outcome; with one, the tree gets the
    // focus before the selection.
    if (alta.nodo) {
        // Selecting the new node shows the teacher here and readies the subject page for it.
        marco_.enfocarArbol();
        marco_.seleccionarNodo(*alta.nodo);
    }
}

void PaginaProfesores::nuevoProfesor() {
    // Refuses without a valid shift, with a notice captioned "Turno", and leaves the selection as
    // it was.
    if (!turnoValido(documento_.turno())) {
        ui_.noticia("Indique el turno donde desea añadir este nuevo profesor.", "Turno");
        return;
    }
    // The shift's node clears both pages and leaves no teacher current.
    marco_.seleccionarNodo(ClaveNodo::deTurno(documento_.turno()));
    // Cleared again after the selection, so the boxes are empty whatever the selection handling
    // put in them; then the page comes forward with the focus in the surname box.
    fijarNombres({}, {});
    marco_.mostrarPagina(Pagina::profesores);
    apellido_->setFocus();
}

void PaginaProfesores::seleccionCambiada(const std::optional<ClaveNodo>& clave) {
    // The key is stored first, so it is kept even for a cleared selection.
    seleccion_ = clave;
    // Both no selection and level 0, the shift nodes, empty the boxes.
    if (!clave || clave->nivel == 0) {
        fijarNombres({}, {});
        return;
    }
    if (clave->nivel == 1) {
        mostrarProfesor(*clave);
        return;
    }
    // A subject node: its teacher's names, as the subject page shows them.
    if (const Profesor* p = documento_.profesor(clave->profesorActual())) {
        fijarNombres(QString::fromStdU16String(textoDe(p->apellido)),
                     QString::fromStdU16String(textoDe(p->nombre)));
    } else {
        fijarNombres({}, {});
    }
}

void PaginaProfesores::mostrarProfesor(const ClaveNodo& clave) {
    // A record is looked up only for a teacher-type key; any other key goes straight to the node's
    // text.
    const Profesor* p =
        clave.tipo == ClaveNodo::Tipo::profesor ? documento_.profesor(clave.profesor) : nullptr;
    if (p != nullptr) {
        fijarNombres(QString::fromStdU16String(textoDe(p->apellido)),
                     QString::fromStdU16String(textoDe(p->nombre)));
    } else if (const NodoIndice* nodo = documento_.arbol().buscar(clave)) {
        // A node without record shows what its text says.
        const QString texto = QString::fromStdU16String(nodo->texto());
        // Split at the first ", ". For "Pérez, Ana" it is found at 5, so the surname is the first
        // 5 characters and the name starts at 7, giving "Ana". Text without it becomes the
        // surname, with an empty name.
        const qsizetype coma = texto.indexOf(QStringLiteral(", "));
        fijarNombres(coma < 0 ? texto : texto.left(coma),
                     coma < 0 ? QString() : texto.mid(coma + 2));
    }
    // The page comes forward before the error box, so the message appears over whatever names the
    // node text gave.
    marco_.mostrarPagina(Pagina::profesores);
    // The error is shown whenever no record was found, even when the node text filled the boxes.
    if (p == nullptr) {
        ui_.mensaje("Error al determinar el profesor actual.", "Profesor", ui::Icono::error,
                    ui::Botones::aceptar);
    }
}

} // namespace tavisco::entry
