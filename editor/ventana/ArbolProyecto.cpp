/*
 * Builds and keeps the project tree widget in step with an ArbolIndice. `mostrar` rebuilds every
 * item and puts back the expanded nodes and the selection by key. A single-shot 50 ms timer turns
 * bursts of selection and current-item changes into one `seleccionCambiada`. The `claves_` list
 * pairs each item with its ClaveNodo and is the only link between the two; `item` and `clave`
 * search it linearly, and it is cleared together with the widget so it never keeps a deleted item.
 * `seleccionar` reports through the timer, while `seleccionarAhora` stops the timer and reports at
 * once.
 */
#include "editor/ventana/ArbolProyecto.h"

#include "editor/store/ArbolIndice.h"
#include "editor/ui/qt/Iconos.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

namespace tavisco::ventana {

namespace {

// Picks the icon from the node's image number: 11 gives the shift icon, 3 the teacher icon, and
// any other value, unknown ones included, the subject icon.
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
    // Copies the active highlight colours into the inactive group, so an unfocused tree draws its
    // selection exactly as a focused one does.
    for (auto rol : {QPalette::Highlight, QPalette::HighlightedText}) {
        paleta.setColor(QPalette::Inactive, rol, paleta.color(QPalette::Active, rol));
    }
    setPalette(paleta);

    // Both selection signals restart the same timer, so a click that changes the current item and
    // the selection yields one report 50 ms after the last change, carrying the key selected at
    // that moment.
    demora_.setSingleShot(true);
    demora_.setInterval(50);
    connect(&demora_, &QTimer::timeout, this,
            [this] { emit seleccionCambiada(claveSeleccionada()); });
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { demora_.start(); });
    connect(this, &QTreeWidget::currentItemChanged, this, [this] { demora_.start(); });
}

void ArbolProyecto::mostrar(const ArbolIndice& arbol) {
    // The expanded state is kept by key because every item is deleted below; each new node is
    // compared with these keys by equality.
    std::vector<ClaveNodo> abiertos;
    for (const auto& [item, clave] : claves_) {
        if (item->isExpanded()) {
            abiertos.push_back(clave);
        }
    }
    // The selected node and its ancestors, nearest first: where the selection goes back to.
    std::vector<ClaveNodo> camino;
    // Only a current item that is also highlighted counts, as in claveSeleccionada; the path holds
    // the selected key first, then each ancestor's key.
    if (currentItem() != nullptr && currentItem()->isSelected()) {
        for (QTreeWidgetItem* i = currentItem(); i != nullptr; i = i->parent()) {
            if (const auto c = clave(i)) {
                camino.push_back(*c);
            }
        }
    }

    {
        // Signals are blocked during the rebuild, so clearing and re-selecting do not start the
        // timer; only the ancestor fallback below starts it explicitly.
        const QSignalBlocker bloqueo(this);
        clear();
        claves_.clear();
        // Nodes already made, with their items. The parent is searched from the most recent one
        // backwards; a node with no parent, or one whose parent is not made yet, becomes a
        // top-level item.
        std::vector<std::pair<const NodoIndice*, QTreeWidgetItem*>> hechos;
        for (const NodoIndice* n : arbol.enOrden()) {
            QTreeWidgetItem* padre = nullptr;
            for (auto it = hechos.rbegin(); it != hechos.rend() && n->padre() != nullptr; ++it) {
                if (it->first == n->padre()) {
                    padre = it->second;
                    break;
                }
            }
            auto* nuevo = padre == nullptr ? new QTreeWidgetItem(this) : new QTreeWidgetItem(padre);
            nuevo->setText(0, QString::fromStdU16String(n->texto()));
            nuevo->setIcon(0, iconoDeImagen(n->imagen()));
            hechos.emplace_back(n, nuevo);
            claves_.emplace_back(nuevo, n->clave());
            if (std::find(abiertos.begin(), abiertos.end(), n->clave()) != abiertos.end()) {
                nuevo->setExpanded(true);
            }
        }
        // Tries the selected key, then each ancestor nearest first. With path [subject, teacher,
        // shift] and the subject gone, i is 1 and the teacher is selected and reported. At i of 0
        // nothing changed, so nothing is reported; when no key is found, nothing is selected.
        for (std::size_t i = 0; i < camino.size(); ++i) {
            if (QTreeWidgetItem* elegido = item(camino[i])) {
                setCurrentItem(elegido);
                elegido->setSelected(true);
                if (i > 0) {
                    // The selected node went: its ancestor is the selection now, for all to know.
                    demora_.start();
                }
                break;
            }
        }
    }
}

// A current item that is not highlighted gives no key.
std::optional<ClaveNodo> ArbolProyecto::claveSeleccionada() const {
    const QTreeWidgetItem* actual = currentItem();
    if (actual == nullptr || !actual->isSelected()) {
        return std::nullopt;
    }
    return clave(actual);
}

// Returns the first item with that key, or nullptr when the key is not shown.
QTreeWidgetItem* ArbolProyecto::item(const ClaveNodo& buscada) const {
    for (const auto& [item, clave] : claves_) {
        if (clave == buscada) {
            return item;
        }
    }
    return nullptr;
}

std::optional<ClaveNodo> ArbolProyecto::clave(const QTreeWidgetItem* buscado) const {
    for (const auto& [item, clave] : claves_) {
        if (item == buscado) {
            return clave;
        }
    }
    return std::nullopt;
}

// A key that is not shown sets no current item; either way, the report comes later from the timer
// that the selection signals start.
void ArbolProyecto::seleccionar(const ClaveNodo& buscada) {
    QTreeWidgetItem* elegido = item(buscada);
    setCurrentItem(elegido);
    if (elegido != nullptr) {
        elegido->setSelected(true);
        scrollToItem(elegido);
    }
}

// Stopping the timer drops the pending report from seleccionar, so the key is reported exactly
// once, now, even when nothing changed.
void ArbolProyecto::seleccionarAhora(const ClaveNodo& buscada) {
    seleccionar(buscada);
    demora_.stop();
    emit seleccionCambiada(claveSeleccionada());
}

// Only Delete with no modifiers is taken and kept from QTreeWidget; every other key gets the base
// handling.
void ArbolProyecto::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Delete && evento->modifiers() == Qt::NoModifier) {
        emit eliminarPedido();
        return;
    }
    QTreeWidget::keyPressEvent(evento);
}

} // namespace tavisco::ventana
