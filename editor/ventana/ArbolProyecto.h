#pragma once

#include "editor/store/ClaveNodo.h"

#include <QTimer>
#include <QTreeWidget>
#include <optional>
#include <vector>

namespace tavisco {
class ArbolIndice;
} // namespace tavisco

namespace tavisco::ventana {

// The tree of shifts, teachers and subjects (`TreeView1`). It shows the project document's tree
// as it is (the document keeps it sorted; the view never re-sorts), with the images by level,
// keeps the selection visible when unfocused, and reports a changed selection 50 ms after the
// last change. Each item is known by the key of what it stands for (ClaveNodo), never by a
// pointer into the document or by its text, so a rebuilt tree finds its items again.
class ArbolProyecto final : public QTreeWidget {
    Q_OBJECT

public:
    explicit ArbolProyecto(QWidget* padre = nullptr);

    // Rebuilds the items from `arbol`, keeping the expanded nodes and the selection (by their
    // keys) where they still exist. A selected node that is gone leaves its nearest remaining
    // ancestor selected, and that change is reported like a user's.
    void mostrar(const ArbolIndice& arbol);

    // The key of the selected item, only while the selection is visible (an item is current and
    // highlighted); commands that act on "the selected item" use this one.
    std::optional<ClaveNodo> claveSeleccionada() const;
    // The item of a key (nullptr when it is not shown) and the key of an item.
    QTreeWidgetItem* item(const ClaveNodo& clave) const;
    std::optional<ClaveNodo> clave(const QTreeWidgetItem* item) const;
    // Selects the item of `clave`; the change is reported like a user's.
    void seleccionar(const ClaveNodo& clave);
    // Selects the item of `clave` and reports it at once, also when it was selected already (a
    // page that adds a node or asks for a fresh start shows it before it goes on).
    void seleccionarAhora(const ClaveNodo& clave);

signals:
    // The selection changed and stayed so for 50 ms (nothing: no visible selection).
    void seleccionCambiada(std::optional<tavisco::ClaveNodo> clave);
    // The Delete key was pressed on the tree.
    void eliminarPedido();

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QTimer demora_;
    std::vector<std::pair<QTreeWidgetItem*, ClaveNodo>> claves_;
};

} // namespace tavisco::ventana
