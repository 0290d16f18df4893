#pragma once

#include "editor/entry/MarcoPaginas.h"
#include "editor/store/ClaveNodo.h"

#include <QWidget>
#include <optional>

class QLineEdit;
class QPushButton;

namespace tavisco {
class DocumentoProyecto;
}

namespace tavisco::ui {
class InterfazUsuario;
}

namespace tavisco::entry {

// The page "Profesores" (`TabSheet1`): surname (`Edit6`) and first name (`Edit7`) of a teacher,
// "Añadir" (`BtnAplicarProfe`; Enter in either box adds too) and "Nuevo" (`BtnNuevoProfe`, the
// menu's "Nuevo profesor"). It follows the tree's selection: a teacher node shows the teacher
// (and the page), a subject node puts its teacher's names in the boxes, a shift node clears them.
class PaginaProfesores final : public QWidget {
    Q_OBJECT

public:
    PaginaProfesores(DocumentoProyecto& documento, ui::InterfazUsuario& ui, MarcoPaginas& marco,
                     QWidget* padre = nullptr);

    QString apellido() const;
    QString nombre() const;

    // Add teacher: trims the boxes, adds the teacher to the current shift through the document
    // and selects its new tree node, which makes it the current teacher. Refusals are notices
    // (empty names) or the document's messages (a duplicate); the boxes keep what was typed.
    void BtnAplicarProfeClick();

public slots:
    // New teacher: selects the shift's node (which clears both pages), shows the page and puts
    // the focus in the surname box.
    void nuevoProfesor();
    // The tree's selection changed (nothing: no visible selection).
    void seleccionCambiada(const std::optional<tavisco::ClaveNodo>& clave);

private:
    void fijarNombres(const QString& apellido, const QString& nombre);
    void mostrarProfesor(const ClaveNodo& clave);

    DocumentoProyecto& documento_;
    ui::InterfazUsuario& ui_;
    MarcoPaginas& marco_;
    std::optional<ClaveNodo> seleccion_;
    QLineEdit* apellido_;
    QLineEdit* nombre_;
    QPushButton* agregar_;
    QPushButton* nuevo_;
};

} // namespace tavisco::entry
