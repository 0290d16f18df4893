#pragma once

#include "editor/results/TurnoConsultado.h"
#include "editor/ui/InterfazUsuario.h"
#include "model/MedidorCalidad.h"
#include "model/Turno.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenuBar;
class QRadioButton;
class QStatusBar;
class QTabWidget;

namespace tavisco {
class DocumentoProyecto;
}

namespace tavisco::results {

class AjusteConsulta;
class RejillaSemana;

// The timetable viewer: the week of one teacher (page "Profesores", `ComboBox1`) or one group
// (page "Grupos", `ComboBox2`) of the shift chosen with the radio buttons `RadioButton1` "Mañana",
// `RadioButton2` "Tarde" and `RadioButton3` "Noche", in the painted grid `DrawGrid1`. It reads
// the shift's teacher, subject and result files and never writes them. Modal; the opener checks
// a radio button (`marcarTurno`), which loads the shift, and then shows it.
//
// With the project document, the timetable can be adjusted by hand (AjusteConsulta): classes
// dragged or carried to other hours, locked and unlocked from the menu "Edición", every change
// undone and redone there (Ctrl+Z, Ctrl+Y). Each change reaches the working files through the
// document, which marks the project changed; the viewer then reads the shift again.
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
    // With `documento` the timetable can be adjusted; without it the viewer only reads.
    TFConsulta(ui::InterfazUsuario& ui, QWidget* propietario,
               DocumentoProyecto* documento = nullptr);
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
    // Where the group list of a shift comes from for "Guardar como hoja de cálculo..." (the
    // project's list, which holds groups without subjects too). Unset: the groups of the loaded
    // shift's subjects.
    void fijarGrupos(std::function<std::vector<std::u16string>(Turno)> gruposDe) {
        gruposDe_ = std::move(gruposDe);
    }
    // What the status bar says about adjusting by hand (empty: nothing).
    QString avisoAjuste() const;
    AjusteConsulta& ajuste() { return *ajuste_; }
    RejillaSemana& rejilla() { return *rejilla_; }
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
    // "Archivo" > "Guardar como hoja de cálculo...".
    QAction* Guardarcomohojadecalculo1 = nullptr;
    // "Archivo" > "Imprimir": teachers, groups, blank sheet.
    QAction* Profesores1 = nullptr;
    QAction* Cursos1 = nullptr;
    QAction* Fichaenblanco1 = nullptr;
    // "Horario" > "Mejorar el horario".
    QAction* Mejorar1 = nullptr;
    // "Archivo" > "Cerrar"; "Ayuda" > "Ayuda de Tavisco" (F1), "Acerca de Tavisco".
    QAction* Cerrar1 = nullptr;
    // "Edición": undo and redo the viewer's changes; lock and unlock the selected class, the
    // classes of its day in the week shown, or the whole week shown.
    QAction* Deshacer1 = nullptr;
    QAction* Rehacer1 = nullptr;
    QAction* FijarClase1 = nullptr;
    QAction* FijarDia1 = nullptr;
    QAction* FijarSemana1 = nullptr;
    QAction* SoltarClase1 = nullptr;
    QAction* SoltarDia1 = nullptr;
    QAction* SoltarSemana1 = nullptr;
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
    // Reads the shift again after a change, keeping the page, the list choices and the cell.
    void recargar(int casilla);
    void actualizarEdicion();
    void llenarListas();
    void vaciarListas();
    void construirSemana();
    bool hayTurnoMarcado() const;

    ui::InterfazUsuario& ui_;
    DocumentoProyecto* documento_;
    TurnoConsultado turno_;
    std::unique_ptr<AjusteConsulta> ajuste_;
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
    std::function<std::vector<std::u16string>(Turno)> gruposDe_;
    QLabel* etiquetaAjuste_ = nullptr; // what adjusting by hand has to say
    QLabel* etiquetaCalidad_ = nullptr;
    QLabel* etiquetaCalidadSeleccion_ = nullptr;
    CalidadHorario calidad_;
    bool mejoraPedida_ = false;
};

} // namespace tavisco::results
