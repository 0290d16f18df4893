/*
 * Shows the store's index tree as a Qt tree widget. mostrar rebuilds every item on each call and
 * links items and nodes both ways: the item holds the node's pointer under kRolNodo, and items_
 * maps each node to its item. Expanded items and the selection survive a rebuild because they are
 * saved as tab-joined text paths before clearing and matched again afterwards. Selection changes
 * go through a 50 ms single-shot timer that each change restarts, so a quick run of moves reports
 * only the last one; seleccionarAhora skips the wait.
 */
#include "editor/entry/ArbolProyecto.h"

#include "editor/store/ArbolIndice.h"
#include "editor/ui/qt/Iconos.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSet>

namespace tavisco::entry {

namespace {

constexpr int kRolNodo = Qt::UserRole + 1;

// Image numbers 11 and 3 pick the shift and teacher icons. Any other number shows the subject
// icon.
QIcon iconoDeImagen(int imagen) {
    switch (imagen) {
    case 11:
        return ui::iconoTurno();
    case 3:
        return ui::iconoProfesor();
    default:
        return ui::iconoAsignatura();
    }
}

// A node's path of texts from its root, joined by a tab (no node text holds one).
QString ruta(const QTreeWidgetItem* item) {
    QStringList partes;
    // The walk goes up to the root and prepends each text, so the root comes first: a node two
    // levels down gives "A\tB\tC".
    for (; item != nullptr; item = item->parent()) {
        partes.prepend(item->text(0));
    }
    return partes.join(QLatin1Char('\t'));
}

} // namespace

ArbolProyecto::ArbolProyecto(QWidget* padre) : QTreeWidget(padre) {
    setObjectName(QStringLiteral("TreeView1"));
    setHeaderHidden(true);
    setColumnCount(1);
    setIndentation(19);
    setSortingEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(16, 16));
    setUniformRowHeights(true);
    setAnimated(false);
    header()->setStretchLastSection(true);
    // The selection stays visible when the tree loses the focus.
    QPalette paleta = palette();
    // The inactive colours are copied from the active ones.
    for (auto rol : {QPalette::Highlight, QPalette::HighlightedText}) {
        paleta.setColor(QPalette::Inactive, rol, paleta.color(QPalette::Active, rol));
    }
    setPalette(paleta);

    demora_.setSingleShot(true);
    demora_.setInterval(50);
    connect(&demora_, &QTimer::timeout, this,
            [this] { emit seleccionCambiada(nodoSeleccionado()); });
    // Every change restarts the timer, so the report fires 50 ms after the last change.
    connect(this, &QTreeWidget::currentItemChanged, this, [this] { demora_.start(); });
}

void ArbolProyecto::mostrar(const ArbolIndice& arbol) {
    QSet<QString> abiertos;
    // The paths are collected before clear(), because clear() destroys the items.
    for (QTreeWidgetItemIterator it(this); *it != nullptr; ++it) {
        if ((*it)->isExpanded()) {
            abiertos.insert(ruta(*it));
        }
    }
    const QString seleccionada = currentItem() != nullptr ? ruta(currentItem()) : QString();

    // The blocker suppresses currentItemChanged during the rebuild, including from the
    // setCurrentItem below, so no delayed report starts.
    const QSignalBlocker bloqueo(this);
    clear();
    items_.clear();
    QTreeWidgetItem* aSeleccionar = nullptr;
    // This relies on each parent coming before its children, because item(n->padre()) looks up the
    // parent in items_ as this loop fills it.
    for (const NodoIndice* n : arbol.enOrden()) {
        QTreeWidgetItem* nuevo = n->padre() == nullptr ? new QTreeWidgetItem(this)
                                                       : new QTreeWidgetItem(item(n->padre()));
        nuevo->setText(0, QString::fromStdU16String(n->texto()));
        nuevo->setIcon(0, iconoDeImagen(n->imagen()));
        // The node's address is stored as an integer and read back by nodo(). It points at the
        // store's node only while the store keeps that node.
        nuevo->setData(0, kRolNodo, QVariant::fromValue(reinterpret_cast<quintptr>(n)));
        items_.insert(n, nuevo);
        const QString camino = ruta(nuevo);
        if (abiertos.contains(camino)) {
            nuevo->setExpanded(true);
        }
    }
    // A selected node that is gone leaves its nearest remaining ancestor selected.
    for (QString camino = seleccionada; aSeleccionar == nullptr && !camino.isEmpty();
         camino.truncate(std::max<qsizetype>(0, camino.lastIndexOf(QLatin1Char('\t'))))) {
        // A linear search per candidate path; the first item whose path is equal wins.
        for (QTreeWidgetItemIterator it(this); *it != nullptr; ++it) {
            if (ruta(*it) == camino) {
                aSeleccionar = *it;
                break;
            }
        }
    }
    // If no path matches, the tree stays with no current item after clear().
    if (aSeleccionar != nullptr) {
        setCurrentItem(aSeleccionar);
    }
}

const NodoIndice* ArbolProyecto::nodo(const QTreeWidgetItem* item) const {
    if (item == nullptr) {
        return nullptr;
    }
    // Reverses the cast made in mostrar.
    return reinterpret_cast<const NodoIndice*>(item->data(0, kRolNodo).value<quintptr>());
}

QTreeWidgetItem* ArbolProyecto::item(const NodoIndice* buscado) const {
    // Gives nullptr for nodes that were not part of the last rebuild.
    return items_.value(buscado, nullptr);
}

const NodoIndice* ArbolProyecto::nodoSeleccionado() const {
    return nodo(currentItem());
}

void ArbolProyecto::seleccionar(const NodoIndice* buscado) {
    QTreeWidgetItem* elegido = item(buscado);
    // setCurrentItem emits currentItemChanged, which restarts the timer, so the report comes 50 ms
    // later.
    setCurrentItem(elegido);
    if (elegido != nullptr) {
        scrollToItem(elegido);
    }
}

void ArbolProyecto::seleccionarAhora(const NodoIndice* buscado) {
    seleccionar(buscado);
    // Stops the timer the selection just started, so the same node is not reported a second time.
    demora_.stop();
    emit seleccionCambiada(nodoSeleccionado());
}

void ArbolProyecto::keyPressEvent(QKeyEvent* evento) {
    // Only a plain Delete is taken here. With modifiers, or for any other key, the tree's default
    // handling runs.
    if (evento->key() == Qt::Key_Delete && evento->modifiers() == Qt::NoModifier) {
        emit eliminarPedido();
        return;
    }
    QTreeWidget::keyPressEvent(evento);
}

} // namespace tavisco::entry
