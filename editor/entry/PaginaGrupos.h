#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tavisco::entry {

class TFEdit;

// The page "Grupos" (`TabSheet4`): the shift's group list (`ListBox1`, sorted, each name once,
// case ignored; a group that subjects use is drawn bold), adding (`EdtNombreGrupo`,
// `BtnAddGrupo`; Enter in the box adds too), removing (`BtnDeleteGrupo`, refused for a group in
// use) and listing a group's subjects (`BtnAsignaturasDeEsteGrupo`). The list itself lives in the
// store (AlmacenProyecto::grupos) and reaches the group file only when the project is saved;
// every change is copied to `ComboGrupos` of the subject page.
class PaginaGrupos final : public QWidget {
    Q_OBJECT

public:
    explicit PaginaGrupos(TFEdit& ventana, QWidget* padre = nullptr);

    // Refills the list box and `ComboGrupos` from the store and disables "Ver asignaturas" (the
    // group list was loaded or cleared).
    void mostrarGrupos();

    // The handlers of the page's buttons.
    void BtnAddGrupoClick();
    void BtnDeleteGrupoClick();
    void BtnAsignaturasDeEsteGrupoClick();

    // True when some subject of the current shift uses the group `nombre`.
    bool enUso(const QString& nombre) const;

private:
    void rellenar(const QString& aSeleccionar);
    void itemElegido();
    void mostrarAsignaturas(const QString& grupo);

    TFEdit& ventana_;
    QLabel* Label4_;
    QLabel* Label9_;
    QLineEdit* EdtNombreGrupo_;
    QPushButton* BtnAddGrupo_;
    QLabel* Label10_;
    QListWidget* ListBox1_;
    QPushButton* BtnAsignaturasDeEsteGrupo_;
    QPushButton* BtnDeleteGrupo_;
};

} // namespace tavisco::entry
