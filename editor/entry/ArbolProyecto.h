#pragma once

#include <QHash>
#include <QTimer>
#include <QTreeWidget>

namespace tavisco {
class ArbolIndice;
class NodoIndice;
} // namespace tavisco

namespace tavisco::entry {

// The tree of shifts, teachers and subjects (`TreeView1`). It shows the store's ArbolIndice as it
// is (the store keeps it sorted; the view never re-sorts), with the images by level, keeps the
// selection visible when unfocused, and reports a changed selection 50 ms after the last change.
class ArbolProyecto final : public QTreeWidget {
    Q_OBJECT

public:
    explicit ArbolProyecto(QWidget* padre = nullptr);

    // Rebuilds the items from `arbol`, keeping the expanded nodes and the selection (by their
    // texts) where they still exist. Emits no selection change.
    void mostrar(const ArbolIndice& arbol);

    // The store's node of an item, and the item of a node (nullptr when not shown).
    const NodoIndice* nodo(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* item(const NodoIndice* nodo) const;
    const NodoIndice* nodoSeleccionado() const;
    // Selects the item of `nodo` (nullptr: none); the change is reported like a user's.
    void seleccionar(const NodoIndice* nodo);
    // Selects the item of `nodo` and reports the change at once, without the delay (a page that
    // adds a node shows it before it goes on).
    void seleccionarAhora(const NodoIndice* nodo);

signals:
    // The selection changed and stayed so for 50 ms (nullptr: nothing selected).
    void seleccionCambiada(const tavisco::NodoIndice* nodo);
    // The Delete key was pressed on the tree.
    void eliminarPedido();

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QTimer demora_;
    QHash<const NodoIndice*, QTreeWidgetItem*> items_;
};

} // namespace tavisco::entry
