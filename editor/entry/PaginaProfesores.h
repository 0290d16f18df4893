#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavisco {
class NodoIndice;
}

namespace tavisco::entry {

class TFEdit;

// The page "Profesores" (`TabSheet1`): surname (`Edit6`) and first name (`Edit7`) of a teacher,
// "Añadir" (`BtnAplicarProfe`; Enter in either box adds too) and "Nuevo" (`BtnNuevoProfe`, the
// menu's "Nuevo profesor"). It shows the teacher selected in the tree and makes it the current
// teacher, for whom the subject page enters subjects.
class PaginaProfesores final : public QWidget {
    Q_OBJECT

public:
    explicit PaginaProfesores(TFEdit& ventana, QWidget* padre = nullptr);

    QString apellido() const;
    QString nombre() const;
    // Puts the two names into the boxes (the subject page does it when it shows a subject).
    void fijarNombres(const QString& apellido, const QString& nombre);
    // Empties both boxes.
    void limpiar();

    // Add teacher: trims the boxes, adds the teacher to the shift's file, adds and selects its
    // tree node (which makes it the current teacher), clears the subject fields, saves the index,
    // discards the shift's timetable and marks the working set as changed. Refusals are notices
    // (empty names) or the store's messages (a duplicate); the boxes keep what was typed.
    void BtnAplicarProfeClick();
    // New teacher: clears both pages and the current teacher, selects the shift's node and puts
    // the focus in the surname box.
    void nuevoProfesor();
    // Show teacher (a teacher node was selected): the node's names into the boxes, the subject
    // fields cleared, the page shown, the teacher looked up and made current ("Error al
    // determinar el profesor actual." when no record matches; the current id is then -1).
    void mostrarProfesor(const NodoIndice* nodo);
    // Looks the teacher of the boxes up and makes its id the current one, without a message when
    // none matches (a shift was selected while a teacher node was selected). Returns the id, or
    // -1 when none matched.
    int buscarProfesorActual();

private:
    TFEdit& ventana_;
    QLabel* Label5_;
    QLabel* Label15_;
    QLineEdit* Edit6_;
    QLabel* Label16_;
    QLineEdit* Edit7_;
    QPushButton* BtnAplicarProfe_;
    QPushButton* BtnNuevoProfe_;
};

} // namespace tavisco::entry
