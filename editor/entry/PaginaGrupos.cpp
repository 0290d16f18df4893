#include "editor/entry/PaginaGrupos.h"

#include "editor/entry/EstiloPaginas.h"
#include "editor/entry/PaginaAsignaturas.h"
#include "editor/entry/TFEdit.h"
#include "editor/entry/ValidadorCampo.h"
#include "editor/entry/analisis/GruposTurno.h"
#include "editor/store/AlmacenProyecto.h"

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

constexpr int kLargoNombre = 29;
constexpr int kAltoItem = 15;

// Draws a group that subjects use in bold; the answer is asked at every paint, so the list
// follows the subjects wherever they change.
class DelegadoGrupo final : public QStyledItemDelegate {
public:
    DelegadoGrupo(const PaginaGrupos& pagina, QObject* padre)
        : QStyledItemDelegate(padre), pagina_(pagina) {}

    QSize sizeHint(const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override {
        QSize tamano = QStyledItemDelegate::sizeHint(opcion, indice);
        tamano.setHeight(std::max(kAltoItem, opcion.fontMetrics.height() + 2));
        return tamano;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* opcion, const QModelIndex& indice) const override {
        QStyledItemDelegate::initStyleOption(opcion, indice);
        if (pagina_.enUso(indice.data(Qt::DisplayRole).toString())) {
            opcion->font.setBold(true);
        }
    }

private:
    const PaginaGrupos& pagina_;
};

bool antesQue(const std::u16string& a, const std::u16string& b) {
    return ArbolIndice::compararTextos(a, b) < 0;
}

} // namespace

PaginaGrupos::PaginaGrupos(TFEdit& ventana, QWidget* padre) : QWidget(padre), ventana_(ventana) {
    setObjectName(QStringLiteral("PaginaGrupos"));
    fondoBlanco(this);

    Label4_ = titulo(
        "Label4",
        QStringLiteral("Complete la lista de Grupos (o Secciones, Divisiones, Grados) del Turno "),
        this);
    Label9_ = etiqueta("Label9", QStringLiteral("Nombre del Grupo"), this);
    EdtNombreGrupo_ = caja("EdtNombreGrupo", this);
    EdtNombreGrupo_->setPlaceholderText(QStringLiteral("Ejemplo: 1° \"A\""));
    ValidadorCampo::instalar(EdtNombreGrupo_, ValidadorCampo::Tipo::nombre, kLargoNombre);
    BtnAddGrupo_ = boton("BtnAddGrupo", QStringLiteral("Añadir"),
                         QStringLiteral("Añade un nuevo grupo a la lista"), this);
    Label10_ = etiqueta("Label10", QStringLiteral("Lista de grupos:"), this);
    ListBox1_ = new QListWidget(this);
    ListBox1_->setObjectName(QStringLiteral("ListBox1"));
    ListBox1_->setItemDelegate(new DelegadoGrupo(*this, ListBox1_));
    ListBox1_->setUniformItemSizes(true);
    ListBox1_->setSelectionMode(QAbstractItemView::SingleSelection);
    BtnAsignaturasDeEsteGrupo_ =
        boton("BtnAsignaturasDeEsteGrupo", QStringLiteral("Ver asignaturas"),
              QStringLiteral("Muestra las asignaturas del grupo seleccionado"), this);
    BtnAsignaturasDeEsteGrupo_->setEnabled(false);
    BtnAsignaturasDeEsteGrupo_->setMinimumWidth(130);
    BtnDeleteGrupo_ = boton("BtnDeleteGrupo", QStringLiteral("Eliminar ..."),
                            QStringLiteral("Elimina el grupo seleccionado"), this);

    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(24, 18, 24, 18);
    columna->setSpacing(6);
    columna->addWidget(Label4_);
    columna->addSpacing(14);
    auto* campos = new QGridLayout;
    campos->setHorizontalSpacing(10);
    campos->setVerticalSpacing(6);
    campos->addWidget(Label9_, 0, 0);
    campos->addWidget(EdtNombreGrupo_, 1, 0);
    campos->addWidget(BtnAddGrupo_, 1, 1);
    campos->addItem(new QSpacerItem(0, 10), 2, 0);
    campos->addWidget(Label10_, 3, 0);
    campos->addWidget(ListBox1_, 4, 0, 3, 1);
    campos->addWidget(BtnAsignaturasDeEsteGrupo_, 4, 1);
    campos->addWidget(BtnDeleteGrupo_, 5, 1);
    campos->setRowStretch(6, 1);
    campos->setColumnMinimumWidth(0, 260);
    campos->setColumnStretch(2, 1);
    EdtNombreGrupo_->setMinimumWidth(260);
    EdtNombreGrupo_->setMaximumWidth(360);
    ListBox1_->setMaximumWidth(360);
    ListBox1_->setMinimumHeight(260);
    columna->addLayout(campos, 1);

    setTabOrder(EdtNombreGrupo_, BtnAddGrupo_);
    setTabOrder(BtnAddGrupo_, ListBox1_);
    setTabOrder(ListBox1_, BtnAsignaturasDeEsteGrupo_);
    setTabOrder(BtnAsignaturasDeEsteGrupo_, BtnDeleteGrupo_);

    connect(EdtNombreGrupo_, &QLineEdit::returnPressed, this, &PaginaGrupos::BtnAddGrupoClick);
    connect(BtnAddGrupo_, &QPushButton::clicked, this, &PaginaGrupos::BtnAddGrupoClick);
    connect(BtnDeleteGrupo_, &QPushButton::clicked, this, &PaginaGrupos::BtnDeleteGrupoClick);
    connect(BtnAsignaturasDeEsteGrupo_, &QPushButton::clicked, this,
            &PaginaGrupos::BtnAsignaturasDeEsteGrupoClick);
    connect(ListBox1_, &QListWidget::itemClicked, this, &PaginaGrupos::itemElegido);
    connect(ListBox1_, &QListWidget::currentRowChanged, this, &PaginaGrupos::itemElegido);
    auto* suprimir = new QShortcut(QKeySequence::Delete, ListBox1_);
    suprimir->setContext(Qt::WidgetShortcut);
    connect(suprimir, &QShortcut::activated, this, &PaginaGrupos::BtnDeleteGrupoClick);
}

bool PaginaGrupos::enUso(const QString& nombre) const {
    return analisis::grupoEnUso(ventana_.almacen().registros().asignaturas(),
                                nombre.toStdU16String());
}

void PaginaGrupos::mostrarGrupos() {
    rellenar({});
    ventana_.paginaDeAsignaturas()->rellenarGrupos(ventana_.almacen().grupos(), false);
    BtnAsignaturasDeEsteGrupo_->setEnabled(false);
}

void PaginaGrupos::rellenar(const QString& aSeleccionar) {
    const QSignalBlocker bloqueo(ListBox1_);
    ListBox1_->clear();
    for (const std::u16string& g : ventana_.almacen().grupos()) {
        ListBox1_->addItem(QString::fromStdU16String(g));
    }
    if (!aSeleccionar.isEmpty()) {
        const auto encontrados = ListBox1_->findItems(aSeleccionar, Qt::MatchExactly);
        if (!encontrados.isEmpty()) {
            ListBox1_->setCurrentItem(encontrados.front());
            ListBox1_->scrollToItem(encontrados.front());
        }
    }
    BtnAsignaturasDeEsteGrupo_->setEnabled(ListBox1_->currentItem() != nullptr &&
                                           enUso(ListBox1_->currentItem()->text()));
}

void PaginaGrupos::itemElegido() {
    const QListWidgetItem* item = ListBox1_->currentItem();
    BtnAsignaturasDeEsteGrupo_->setEnabled(item != nullptr && enUso(item->text()));
}

void PaginaGrupos::BtnAddGrupoClick() {
    const QString nombre = EdtNombreGrupo_->text().trimmed();
    if (nombre.isEmpty()) {
        return;
    }
    auto& grupos = ventana_.almacen().grupos();
    const std::u16string texto = nombre.toStdU16String();
    QString elegido = nombre;
    const auto existente = std::find_if(grupos.begin(), grupos.end(), [&](const auto& g) {
        return analisis::mismoNombreGrupo(g, texto);
    });
    if (existente == grupos.end()) {
        grupos.insert(std::upper_bound(grupos.begin(), grupos.end(), texto, antesQue), texto);
    } else {
        elegido = QString::fromStdU16String(*existente);
    }
    rellenar(elegido);
    ventana_.paginaDeAsignaturas()->rellenarGrupos(grupos);
    ventana_.almacen().marcarCambios();
    // The box is ready for the next group; the list shows where the name went.
    EdtNombreGrupo_->clear();
    EdtNombreGrupo_->setFocus();
}

void PaginaGrupos::BtnDeleteGrupoClick() {
    const int fila = ListBox1_->currentRow();
    auto& grupos = ventana_.almacen().grupos();
    if (fila < 0 || static_cast<std::size_t>(fila) >= grupos.size() ||
        !ListBox1_->item(fila)->isSelected()) {
        return;
    }
    const QString nombre = ListBox1_->item(fila)->text();
    if (!enUso(nombre)) {
        grupos.erase(grupos.begin() + fila);
        rellenar({});
        ventana_.paginaDeAsignaturas()->rellenarGrupos(grupos);
        ventana_.almacen().marcarCambios();
        return;
    }
    if (ventana_.interfaz().mensaje(
            "No se puede eliminar este Grupo de la lista porque contiene Asignaturas.\n\nDebería "
            "modificar esas Asignaturas antes de poder eliminarlo.\n\nPara ver la lista de "
            "Asignaturas cargadas en este Grupo pulse \"Sí\".",
            "Grupo en uso", ui::Icono::informacion, ui::Botones::siNo) == ui::Respuesta::si) {
        mostrarAsignaturas(nombre);
    }
}

void PaginaGrupos::BtnAsignaturasDeEsteGrupoClick() {
    if (const QListWidgetItem* item = ListBox1_->currentItem()) {
        mostrarAsignaturas(item->text());
    }
}

void PaginaGrupos::mostrarAsignaturas(const QString& grupo) {
    const auto& registros = ventana_.almacen().registros();
    const auto lista = analisis::asignaturasDelGrupo(
        registros.asignaturas(), registros.profesores(), grupo.toStdU16String(), registros.turno());
    QStringList lineas;
    for (const std::u16string& linea : lista.lineas) {
        lineas << QString::fromStdU16String(linea);
    }
    ventana_.mostrarAsignaturasDeGrupo(QString::fromStdU16String(lista.titulo),
                                       QString::fromStdU16String(lista.tituloPanel), lineas);
}

} // namespace tavisco::entry
