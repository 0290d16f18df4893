#pragma once

#include "editor/entry/MarcoPaginas.h"
#include "editor/entry/analisis/AnalisisCasillas.h"
#include "editor/store/CambiosDocumento.h"
#include "editor/store/ClaveNodo.h"

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavisco {
class DocumentoProyecto;
}

namespace tavisco::ui {
class InterfazUsuario;
}

namespace tavisco::entry {

class ComboContiguidad;
class GrillaDisponibilidad;

// The page "Asignaturas" (`TabSheet2`): one subject of the current teacher, shown under
// `Label25` ("Profesor: " + the teacher): name (`Edit1`), group (`ComboGrupos`, the shift's group
// list), weekly hours (`Edit4`, two digits), largest daily block (`Edit5`, one digit), contiguity
// (`ComboBox1`), the availability grid, "Ingresar horas disponibles" (`Button2`), "Aplicar"
// (`BtnAplicar`) and "Nueva" (`BitBtn2`, the menu's "Nueva asignatura").
//
// The current teacher is the one the tree's selection leads to (a teacher node, or a subject
// node's teacher). The grid stays locked until "Ingresar horas disponibles" enables the slots the
// slot mask leaves possible (a disabled slot says why when hovered); typing into the name, weekly
// hours or largest daily block locks it again, and so do showing a subject, "Nueva asignatura" and
// storing. "Aplicar" validates the fields step by step (each failure is a notice), asks before it
// overwrites a subject of the same teacher, name and group, refuses a subject the global analysis
// finds impossible (naming the group or teacher that runs out of hours) and stores it through the
// project document.
class PaginaAsignaturas final : public QWidget {
    Q_OBJECT

public:
    PaginaAsignaturas(DocumentoProyecto& documento, ui::InterfazUsuario& ui, MarcoPaginas& marco,
                      QWidget* padre = nullptr);

    // The current teacher's id: 0 none, -1 when the selected node's teacher has no record.
    std::int32_t profesorActual() const;
    // The current teacher's display text ("Apellido, Nombre" or "Profesor: Apellido, Nombre");
    // empty when there is none.
    QString textoProfesor() const { return textoProfesor_; }

    // "Ingresar horas disponibles" and "Aplicar".
    void Button2Click();
    void BtnAplicarClick();

    // The slot mask of the last analysis (1 = impossible).
    const analisis::MascaraCasillas& mascara() const { return mascara_; }

public slots:
    // New subject ("Nueva asignatura", "Nueva").
    void nuevaAsignatura();
    // The tree's selection changed (nothing: no visible selection).
    void seleccionCambiada(const std::optional<tavisco::ClaveNodo>& clave);
    // The document changed: a new group list refills `ComboGrupos`.
    void documentoCambiado(const tavisco::CambiosDocumento& cambios);

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void mostrarAsignatura(const ClaveNodo& clave);
    void limpiarCampos();
    void limpiarTodo();
    void bloquearGrilla();
    void rellenarGrupos(bool conservarSeleccion);
    bool validar(Asignatura& registro);
    // Position in the subject list of the subject the fields stand for, or -1.
    int asignaturaEditada() const;

    DocumentoProyecto& documento_;
    ui::InterfazUsuario& ui_;
    MarcoPaginas& marco_;
    std::optional<ClaveNodo> seleccion_;
    QString textoProfesor_;
    int posicionMostrada_ = -1; // list position of the subject shown last, -1 none
    analisis::MascaraCasillas mascara_{};
    QLabel* etiquetaProfesor_;
    QLineEdit* nombre_;
    QComboBox* grupo_;
    QLineEdit* horasSemanales_;
    QLineEdit* maxDiaria_;
    ComboContiguidad* contiguidad_;
    QPushButton* ingresarHoras_;
    GrillaDisponibilidad* grilla_;
    QPushButton* aplicar_;
    QPushButton* nueva_;
};

} // namespace tavisco::entry
