/*
 * Runs the group page. The shift's groups come from the document into a list; a name typed in the
 * box is added through the document; the selected group is deleted, or its subjects are listed
 * through the page frame. Groups used by any subject are drawn in bold by a delegate that asks
 * enUso at every paint. The same test decides whether "Ver asignaturas" is enabled and whether
 * deleting must show the subjects first. documentoCambiado either refills the list or only
 * repaints it, depending on what changed.
 */
#include "editor/entry/PaginaGrupos.h"

#include "editor/entry/EstiloPaginas.h"
#include "editor/entry/ValidadorCampo.h"
#include "editor/entry/analisis/GruposTurno.h"
#include "editor/store/DocumentoProyecto.h"
#include "editor/ui/MostrarAvisos.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

namespace tavisco::entry {

namespace {

// Longest group name the box accepts; it is passed to the box's validator.
constexpr int kLargoNombre = 29;
// Smallest row height, in pixels, for the list.
constexpr int kAltoItem = 15;

// Draws a group that subjects use in bold; the answer is asked at every paint, so the list
// follows the subjects wherever they change.
class DelegadoGrupo final : public QStyledItemDelegate {
public:
    DelegadoGrupo(const PaginaGrupos& pagina, QObject* padre)
        : QStyledItemDelegate(padre), pagina_(pagina) {}

    // Rows are at least kAltoItem high, or the font height plus 2 when that is taller: a 13-pixel
    // font gives 15 and a 16-pixel font gives 18.
    QSize sizeHint(const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override {
        QSize tamano = QStyledItemDelegate::sizeHint(opcion, indice);
        tamano.setHeight(std::max(kAltoItem, opcion.fontMetrics.height() + 2));
        return tamano;
    }

protected:
    // Each painted row runs enUso, a search of the document's subjects, on its display text.
    void initStyleOption(QStyleOptionViewItem* opcion, const QModelIndex& indice) const override {
        QStyledItemDelegate::initStyleOption(opcion, indice);
        if (pagina_.enUso(indice.data(Qt::DisplayRole).toString())) {
            opcion->font.setBold(true);
        }
    }

private:
    const PaginaGrupos& pagina_;
};

} // namespace

PaginaGrupos::PaginaGrupos(DocumentoProyecto& documento, ui::InterfazUsuario& ui,
                           MarcoPaginas& marco, QWidget* padre)
    : QWidget(padre), documento_(documento), ui_(ui), marco_(marco) {
    setObjectName(QStringLiteral("PaginaGrupos"));
    fondoBlanco(this);

    auto* Label4 = titulo(
        "Label4",
        QStringLiteral("Complete la lista de Grupos (o Secciones, Divisiones, Grados) del Turno "),
        this);
    auto* Label9 = etiqueta("Label9", QStringLiteral("Nombre del Grupo"), this);
    nombreNuevo_ = caja("EdtNombreGrupo", this);
    nombreNuevo_->setPlaceholderText(QStringLiteral("Ejemplo: 1° \"A\""));
    ValidadorCampo::instalar(nombreNuevo_, ValidadorCampo::Tipo::nombre, kLargoNombre);
    agregar_ = boton("BtnAddGrupo", QStringLiteral("Añadir"),
                     QStringLiteral("Añade un nuevo grupo a la lista"), this);
    auto* Label10 = etiqueta("Label10", QStringLiteral("Lista de grupos:"), this);
    lista_ = new QListWidget(this);
    lista_->setObjectName(QStringLiteral("ListBox1"));
    // The delegate is parented to the list and keeps a reference to this page.
    lista_->setItemDelegate(new DelegadoGrupo(*this, lista_));
    // Uniform sizes let the view reuse one row's size for all rows, which matches the delegate
    // giving every row the same height.
    lista_->setUniformItemSizes(true);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    verAsignaturas_ = boton("BtnAsignaturasDeEsteGrupo", QStringLiteral("Ver asignaturas"),
                            QStringLiteral("Muestra las asignaturas del grupo seleccionado"), this);
    verAsignaturas_->setEnabled(false);
    verAsignaturas_->setMinimumWidth(130);
    eliminar_ = boton("BtnDeleteGrupo", QStringLiteral("Eliminar ..."),
                      QStringLiteral("Elimina el grupo seleccionado"), this);

    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(24, 18, 24, 18);
    columna->setSpacing(6);
    columna->addWidget(Label4);
    columna->addSpacing(14);
    auto* campos = new QGridLayout;
    campos->setHorizontalSpacing(10);
    campos->setVerticalSpacing(6);
    campos->addWidget(Label9, 0, 0);
    campos->addWidget(nombreNuevo_, 1, 0);
    campos->addWidget(agregar_, 1, 1);
    campos->addItem(new QSpacerItem(0, 10), 2, 0);
    campos->addWidget(Label10, 3, 0);
    campos->addWidget(lista_, 4, 0, 3, 1);
    campos->addWidget(verAsignaturas_, 4, 1);
    campos->addWidget(eliminar_, 5, 1);
    campos->setRowStretch(6, 1);
    campos->setColumnMinimumWidth(0, 260);
    campos->setColumnStretch(2, 1);
    nombreNuevo_->setMinimumWidth(260);
    nombreNuevo_->setMaximumWidth(360);
    lista_->setMaximumWidth(360);
    lista_->setMinimumHeight(260);
    columna->addLayout(campos, 1);

    setTabOrder(nombreNuevo_, agregar_);
    setTabOrder(agregar_, lista_);
    setTabOrder(lista_, verAsignaturas_);
    setTabOrder(verAsignaturas_, eliminar_);

    connect(nombreNuevo_, &QLineEdit::returnPressed, this, &PaginaGrupos::BtnAddGrupoClick);
    connect(agregar_, &QPushButton::clicked, this, &PaginaGrupos::BtnAddGrupoClick);
    connect(eliminar_, &QPushButton::clicked, this, &PaginaGrupos::BtnDeleteGrupoClick);
    connect(verAsignaturas_, &QPushButton::clicked, this,
            &PaginaGrupos::BtnAsignaturasDeEsteGrupoClick);
    // Both a click and a keyboard move to another row refresh the button; itemElegido ignores the
    // signals' arguments and reads the current item.
    connect(lista_, &QListWidget::itemClicked, this, &PaginaGrupos::itemElegido);
    connect(lista_, &QListWidget::currentRowChanged, this, &PaginaGrupos::itemElegido);
    // Delete removes the selected group only while the list itself has focus.
    auto* suprimir = new QShortcut(QKeySequence::Delete, lista_);
    suprimir->setContext(Qt::WidgetShortcut);
    connect(suprimir, &QShortcut::activated, this, &PaginaGrupos::BtnDeleteGrupoClick);
}

bool PaginaGrupos::enUso(const QString& nombre) const {
    return analisis::grupoEnUso(documento_.asignaturas(), nombre.toStdU16String());
}

// A new group list or shift refills the list with nothing selected; a subject change only repaints
// the rows and rechecks the button.
void PaginaGrupos::documentoCambiado(const CambiosDocumento& cambios) {
    if (cambios.contiene(CambiosDocumento::grupos | CambiosDocumento::turno)) {
        rellenar({});
        verAsignaturas_->setEnabled(false);
    } else if (cambios.contiene(CambiosDocumento::asignaturas)) {
        // Which groups are in use may have changed: bold names and "Ver asignaturas".
        lista_->viewport()->update();
        itemElegido();
    }
}

// Signals are blocked while the list is rebuilt, so itemElegido does not run, and the button state
// is set at the end instead. An empty name, or one not in the list, leaves no row current.
void PaginaGrupos::rellenar(const QString& aSeleccionar) {
    const QSignalBlocker bloqueo(lista_);
    lista_->clear();
    for (const std::u16string& g : documento_.grupos()) {
        lista_->addItem(QString::fromStdU16String(g));
    }
    if (!aSeleccionar.isEmpty()) {
        const auto encontrados = lista_->findItems(aSeleccionar, Qt::MatchExactly);
        if (!encontrados.isEmpty()) {
            lista_->setCurrentItem(encontrados.front());
            lista_->scrollToItem(encontrados.front());
        }
    }
    verAsignaturas_->setEnabled(lista_->currentItem() != nullptr &&
                                enUso(lista_->currentItem()->text()));
}

void PaginaGrupos::itemElegido() {
    const QListWidgetItem* item = lista_->currentItem();
    verAsignaturas_->setEnabled(item != nullptr && enUso(item->text()));
}

// A blank or whitespace-only name is ignored. Otherwise the document's warnings are shown and the
// list is refilled with alta.listado selected; that is the name as the document lists it, which
// may differ from what was typed.
void PaginaGrupos::BtnAddGrupoClick() {
    const QString nombre = nombreNuevo_->text().trimmed();
    if (nombre.isEmpty()) {
        return;
    }
    const auto alta = documento_.agregarGrupo(nombre.toStdU16String());
    ui::mostrarAvisos(ui_, alta.resultado.avisos);
    // The list shows where the name went; the box is ready for the next group.
    rellenar(QString::fromStdU16String(alta.listado));
    nombreNuevo_->clear();
    nombreNuevo_->setFocus();
}

void PaginaGrupos::BtnDeleteGrupoClick() {
    const QListWidgetItem* item = lista_->currentItem();
    // A current row that is not selected does not count, so nothing is deleted.
    if (item == nullptr || !item->isSelected()) {
        return;
    }
    const QString nombre = item->text();
    // An unused group is removed at once with no question. A used one is kept, and the user is
    // offered its subjects instead.
    if (!enUso(nombre)) {
        ui::mostrarAvisos(ui_, documento_.eliminarGrupo(nombre.toStdU16String()).avisos);
        return;
    }
    if (ui_.mensaje("No se puede eliminar este Grupo de la lista porque contiene Asignaturas.\n\n"
                    "Debería modificar esas Asignaturas antes de poder eliminarlo.\n\nPara ver "
                    "la lista de Asignaturas cargadas en este Grupo pulse \"Sí\".",
                    "Grupo en uso", ui::Icono::informacion,
                    ui::Botones::siNo) == ui::Respuesta::si) {
        mostrarAsignaturas(nombre);
    }
}

void PaginaGrupos::BtnAsignaturasDeEsteGrupoClick() {
    if (const QListWidgetItem* item = lista_->currentItem()) {
        mostrarAsignaturas(item->text());
    }
}

// The title, panel title and lines come from asignaturasDelGrupo over the document's subjects,
// teachers and shift. They are passed to the frame unchanged apart from conversion to Qt text.
void PaginaGrupos::mostrarAsignaturas(const QString& grupo) {
    const auto lista =
        analisis::asignaturasDelGrupo(documento_.asignaturas(), documento_.profesores(),
                                      grupo.toStdU16String(), documento_.turno());
    QStringList lineas;
    for (const std::u16string& linea : lista.lineas) {
        lineas << QString::fromStdU16String(linea);
    }
    marco_.mostrarLista(QString::fromStdU16String(lista.titulo),
                        QString::fromStdU16String(lista.tituloPanel), lineas);
}

} // namespace tavisco::entry
