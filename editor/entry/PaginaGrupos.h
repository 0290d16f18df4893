#pragma once

#include "editor/entry/MarcoPaginas.h"
#include "editor/store/CambiosDocumento.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tavisco {
class DocumentoProyecto;
}

namespace tavisco::ui {
class InterfazUsuario;
}

namespace tavisco::entry {

// The page "Grupos" (`TabSheet4`): the current shift's group list (`ListBox1`, sorted, each name
// once, case ignored; a group that subjects use is drawn bold), adding (`EdtNombreGrupo`,
// `BtnAddGrupo`; Enter in the box adds too), removing (`BtnDeleteGrupo`, refused for a group in
// use) and listing a group's subjects (`BtnAsignaturasDeEsteGrupo`). The list lives in the
// project document, which keeps each shift's list until the project is saved; the page shows it
// again whenever the document says the groups or the subjects changed.
class PaginaGrupos final : public QWidget {
    Q_OBJECT

public:
    PaginaGrupos(DocumentoProyecto& documento, ui::InterfazUsuario& ui, MarcoPaginas& marco,
                 QWidget* padre = nullptr);

    // The handlers of the page's buttons.
    void BtnAddGrupoClick();
    void BtnDeleteGrupoClick();
    void BtnAsignaturasDeEsteGrupoClick();

    // True when some subject of the current shift uses the group `nombre`.
    bool enUso(const QString& nombre) const;

public slots:
    // The document changed: a new group list refills the list box (and disables "Ver
    // asignaturas"); new subjects change which groups are in use.
    void documentoCambiado(const tavisco::CambiosDocumento& cambios);

private:
    void rellenar(const QString& aSeleccionar);
    void itemElegido();
    void mostrarAsignaturas(const QString& grupo);

    DocumentoProyecto& documento_;
    ui::InterfazUsuario& ui_;
    MarcoPaginas& marco_;
    QLineEdit* nombreNuevo_;
    QPushButton* agregar_;
    QListWidget* lista_;
    QPushButton* verAsignaturas_;
    QPushButton* eliminar_;
};

} // namespace tavisco::entry
