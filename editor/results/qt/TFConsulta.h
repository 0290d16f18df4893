#pragma once

#include "editor/results/TurnoConsultado.h"
#include "editor/ui/InterfazUsuario.h"
#include "model/MedidorCalidad.h"
#include "model/Turno.h"

#include <QDialog>
#include <QStringList>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenuBar;
class QRadioButton;
class QStatusBar;
class QTabWidget;

namespace tavisco::results {

class RejillaSemana;

// The timetable viewer: the week of one teacher (page "Profesores", `ComboBox1`) or one group
// (page "Grupos", `ComboBox2`) of the shift chosen with the radio buttons `RadioButton1` "Mañana",
// `RadioButton2` "Tarde" and `RadioButton3` "Noche", in the painted grid `DrawGrid1`. It reads
// the shift's teacher, subject and result files and never writes them. Modal; the opener checks
// a radio button (`marcarTurno`), which loads the shift, and then shows it.
//
// For printing and the web pages: the loaded shift (`turnoConsultado`), the texts of the two lists
// and their items in their order, and the menu's actions, public and named after their items, to
// be connected by the commands that use them.
class TFConsulta final : public QDialog {
    Q_OBJECT

public:
    // The caption of `propietario` becomes the base title. When the data folder is missing the
    // message "No es posible acceder al directorio de trabajo:..." is shown and std::runtime_error
    // is raised: no viewer is made.
    TFConsulta(ui::InterfazUsuario& ui, QWidget* propietario);
    ~TFConsulta() override;

    // Checks the radio button of `turno` (`RadioButton1` for 1, `RadioButton2` for 2,
    // `RadioButton3` for any other value); checking a button loads its shift.
    void marcarTurno(Turno turno);

    const TurnoConsultado& turnoConsultado() const { return turno_; }
    // The texts shown by `ComboBox1` (teacher) and `ComboBox2` (group); empty when a list is.
    QString textoProfesor() const;
    QString textoGrupo() const;
    // The items of the two lists in their order.
    QStringList profesores() const;
    QStringList grupos() const;
    // What the grid shows in cell (dia, hora), and the text highlighted in sky blue.
    QString textoCelda(int dia, int hora) const;
    QString textoSeleccionado() const { return seleccionado_; }
    const QString& tituloBase() const { return tituloBase_; }
    // The warning that the timetable was made before the data's last change (empty: none).
    QString avisoDesactualizado() const;
    // The quality figures below the grid: the shift's totals (`LblCalidad`), and those of the
    // teacher or group shown (`LblCalidadSeleccion`).
    QString textoCalidad() const;
    QString textoCalidadSeleccion() const;
    const CalidadHorario& calidad() const { return calidad_; }
    // "Horario" > "Mejorar el horario" was chosen: the viewer closed so that the opener runs the
    // improvement on the shift shown.
    bool mejoraPedida() const { return mejoraPedida_; }

    // "Archivo" > "Guardar horario de...": this teacher, all teachers, this group, all groups.
    QAction* Esteprofesor1 = nullptr;
    QAction* Profesores2 = nullptr;
    QAction* Estegrupo1 = nullptr;
    QAction* Cursos2 = nullptr;
    // "Archivo" > "Imprimir": teachers, groups, blank sheet.
    QAction* Profesores1 = nullptr;
    QAction* Cursos1 = nullptr;
    QAction* Fichaenblanco1 = nullptr;
    // "Horario" > "Mejorar el horario".
    QAction* Mejorar1 = nullptr;
    // "Archivo" > "Cerrar"; "Ayuda" > "Ayuda de Tavisco" (F1), "Acerca de Tavisco".
    QAction* Cerrar1 = nullptr;
    QAction* Contenido1 = nullptr;
    QAction* Acercade1 = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construir();
    QMenuBar* construirMenu();
    QWidget* construirPaginas();
    QGroupBox* construirTurnos();

    void RadioButtonClick(QRadioButton* boton);
    void PageControl1Change();
    void DrawGrid1SelectCell(int columna, int fila);
    void FormResize();

    void cargar(Turno turno);
    void llenarListas();
    void vaciarListas();
    void construirSemana();
    bool hayTurnoMarcado() const;

    ui::InterfazUsuario& ui_;
    TurnoConsultado turno_;
    QString tituloBase_;
    QString seleccionado_;
    QTabWidget* paginas_ = nullptr;
    QComboBox* listaProfesores_ = nullptr;
    QComboBox* listaGrupos_ = nullptr;
    QGroupBox* marcoTurnos_ = nullptr;
    QRadioButton* turnoManana_ = nullptr;
    QRadioButton* turnoTarde_ = nullptr;
    QRadioButton* turnoNoche_ = nullptr;
    RejillaSemana* rejilla_ = nullptr;
    QStatusBar* barraEstado_ = nullptr;
    QLabel* etiquetaDesactualizado_ = nullptr; // the timetable predates the data's last change
    QLabel* etiquetaCalidad_ = nullptr;
    QLabel* etiquetaCalidadSeleccion_ = nullptr;
    CalidadHorario calidad_;
    bool mejoraPedida_ = false;
};

} // namespace tavisco::results
