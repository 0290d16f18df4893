#pragma once

#include "editor/entry/analisis/AnalisisCasillas.h"

#include <QWidget>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavisco {
class NodoIndice;
}

namespace tavisco::entry {

class ComboContiguidad;
class GrillaDisponibilidad;
class TFEdit;

// The page "Asignaturas" (`TabSheet2`): one subject of the current teacher, shown under
// `Label25` ("Profesor: " + the teacher): name (`Edit1`), group (`ComboGrupos`, the shift's group
// list), weekly hours (`Edit4`, two digits), largest daily block (`Edit5`, one digit), contiguity
// (`ComboBox1`), the availability grid, "Ingresar horas disponibles" (`Button2`), "Aplicar"
// (`BtnAplicar`) and "Nueva" (`BitBtn2`, the menu's "Nueva asignatura").
//
// The grid stays locked until "Ingresar horas disponibles" enables the slots the slot mask leaves
// possible; typing into the name, weekly hours or largest daily block locks it again, and so do
// showing a subject, "Nueva asignatura" and storing. "Aplicar" validates the fields step by step
// (each failure is a notice), asks before it overwrites a subject of the same teacher, name and
// group, refuses a subject the global analysis finds impossible, stores it and adds its tree node.
class PaginaAsignaturas final : public QWidget {
    Q_OBJECT

public:
    explicit PaginaAsignaturas(TFEdit& ventana, QWidget* padre = nullptr);

    // Show subject (a subject node was selected).
    void mostrarAsignatura(const NodoIndice* nodo);
    // New subject ("Nueva asignatura", "Nueva").
    void nuevaAsignatura();
    // Empties name, group, weekly hours and largest daily block.
    void limpiarCampos();
    // Clear all of this page: the fields above, `Label25` back to "Profesor: ", no current
    // teacher text, every box unticked, the grid locked.
    void limpiarTodo();
    // Lock grid: the fifteen day and hour buttons and the 54 boxes disabled, ticks kept.
    void bloquearGrilla();
    // The current teacher's display text ("Apellido, Nombre" or "Profesor: Apellido, Nombre");
    // empty when there is none.
    QString textoProfesor() const { return textoProfesor_; }
    void fijarTextoProfesor(const QString& texto) { textoProfesor_ = texto; }

    // Rebuilds `ComboGrupos` from the group list; with `conservarSeleccion` the chosen group
    // stays chosen when it is still in the list.
    void rellenarGrupos(const std::vector<std::u16string>& grupos, bool conservarSeleccion = true);

    // "Ingresar horas disponibles" and "Aplicar".
    void Button2Click();
    void BtnAplicarClick();

    // The slot mask of the last analysis (1 = impossible).
    const analisis::MascaraCasillas& mascara() const { return mascara_; }
    GrillaDisponibilidad* grilla() const { return grilla_; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    bool validar(Asignatura& registro);
    void agregarNodo(const Asignatura& registro);
    void mostrarEtiquetaProfesor(const QString& texto);
    // Position in the subject list of the subject the fields stand for, or -1.
    int asignaturaEditada() const;

    TFEdit& ventana_;
    QString textoProfesor_;
    analisis::MascaraCasillas mascara_{};
    QLabel* Label25_;
    QLineEdit* Edit1_;
    QComboBox* ComboGrupos_;
    QLineEdit* Edit4_;
    QLineEdit* Edit5_;
    ComboContiguidad* ComboBox1_;
    QPushButton* Button2_;
    GrillaDisponibilidad* grilla_;
    QPushButton* BtnAplicar_;
    QPushButton* BitBtn2_;
};

} // namespace tavisco::entry
