#pragma once

#include "editor/store/ClaveNodo.h"

#include <QString>
#include <QStringList>

namespace tavisco::entry {

// The pages of the main window.
enum class Pagina { grupos = 0, profesores = 1, asignaturas = 2, horarios = 3 };

// What a data-entry page may ask of the window around it, and nothing more. The pages read and
// change the project document themselves and follow its notifications and the tree's selection,
// which the window hands to every page; they never reach another page.
class MarcoPaginas {
public:
    virtual ~MarcoPaginas() = default;

    // Brings a page to the front.
    virtual void mostrarPagina(Pagina pagina) = 0;
    // Selects the tree node of `clave` (expanded when asked) and hands the selection to every
    // page at once, also when it was selected already.
    virtual void seleccionarNodo(const ClaveNodo& clave, bool expandir = false) = 0;
    // Gives the tree the keyboard focus.
    virtual void enfocarArbol() = 0;
    // "Ver asignaturas": the list window with the group's name as caption, `tituloPanel` above
    // and the lines in their order.
    virtual void mostrarLista(const QString& titulo, const QString& tituloPanel,
                              const QStringList& lineas) = 0;
};

} // namespace tavisco::entry
