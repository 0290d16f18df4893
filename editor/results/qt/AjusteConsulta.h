#pragma once

#include "editor/results/TurnoConsultado.h"
#include "editor/results/ajuste/HorarioAjustable.h"
#include "editor/ui/InterfazUsuario.h"
#include "model/Turno.h"

#include <QObject>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavisco {
class DocumentoProyecto;
}

namespace tavisco::results {

class RejillaSemana;

// Adjusting the viewer's timetable by hand. When a class is picked (its cell selected) the grid
// shows where it can go (light green; every other hour says why not when the pointer rests on it),
// and a class dragged or carried onto another hour moves there, swaps with the class there or
// moves with its "Imperativa" block. A drop on an hour no direct move reaches offers "Ponerla aquí
// de todos modos": the timetable solved again with the class there, the locks kept and as few
// other classes changed as possible; what would change is shown before it is kept. Classes are
// locked one at a time, a day or a whole week at once; locked classes carry a mark on screen.
//
// Every change is one step of the project document's history (undone and redone from the
// viewer's menu, Ctrl+Z and Ctrl+Y) and marks the project changed; the result and locks files of
// the working set hold it at once, so "Guardar" keeps it. The viewer only undoes the steps it made
// itself. The timetable held here is checked whole when loaded and every change keeps every hard
// rule: a timetable that does not fit the data is shown but not adjusted.
//
// Without a document (a viewer opened on files alone) nothing can be changed.
class AjusteConsulta final : public QObject {
    Q_OBJECT

public:
    // The week the viewer shows: a group's row, or the classes of a teacher (by id).
    struct Vista {
        std::optional<std::size_t> fila;
        std::optional<std::int32_t> profesor;
    };

    // What a forced placement found: a whole new timetable, how many other class hours it moved,
    // whether that is the fewest; or why there is none.
    struct Forzado {
        bool hallado = false;
        std::vector<std::int32_t> grilla;
        int cambios = 0;
        bool minimo = false;
        std::string motivo;
    };
    using Forzador = std::function<Forzado(const ajuste::HorarioAjustable& horario,
                                           std::size_t fila, int desde, int hasta)>;

    enum class Alcance { clase, dia, semana };

    AjusteConsulta(RejillaSemana& rejilla, ui::InterfazUsuario& ui, DocumentoProyecto* documento);
    ~AjusteConsulta() override;

    // After every load of a shift: the timetable and its locks as the working files hold them.
    // Locks that no longer fit the data are dropped with a notice naming them.
    void cargar(const TurnoConsultado& turno);
    // After every change of the week shown: the marks of its locked classes.
    void mostrar(const Vista& vista);
    // A cell was selected: with a class there, its legal hours are shown.
    void elegir(int casilla);

    bool ajustable() const;
    // What the status bar says about adjusting (empty: nothing).
    const QString& estado() const { return estado_; }

    // Locks (`fijar`) or unlocks the selected class, the classes of its day, or the week shown.
    void cambiarFijacion(Alcance alcance, bool fijar);
    // Whether the selected cell holds a locked class / an unlocked one.
    bool hayClaseElegida() const;

    // The viewer's own steps of the history.
    std::optional<QString> textoDeshacer() const;
    std::optional<QString> textoRehacer() const;
    void deshacer();
    void rehacer();

    // Replaces the forced placement's search (tests).
    void fijarForzador(Forzador forzador) { forzador_ = std::move(forzador); }

signals:
    // The working files changed (a move, a lock, an undo): the viewer loads the shift again and
    // selects the cell of `casilla` (-1: the cell selected before).
    void horarioCambiado(int casilla);
    void estadoCambiado();

private:
    void soltar(int desde, int hasta);
    void forzar(std::size_t fila, int desde, int hasta);
    bool aplicar(const std::vector<std::int32_t>& grilla, const std::string& texto);
    bool guardarFijaciones(const FijacionesTurno& fijaciones, const std::string& texto);
    void pasoPropio();
    std::optional<std::size_t> filaDe(int casilla) const;
    int casillaElegida() const;
    void marcarFijadas();
    void avisar(const QString& texto);
    static Forzado forzarConLaBusquedaCompleta(const ajuste::HorarioAjustable& horario,
                                               std::size_t fila, int desde, int hasta);

    RejillaSemana& rejilla_;
    ui::InterfazUsuario& ui_;
    DocumentoProyecto* documento_;
    Forzador forzador_;
    std::string carpeta_;
    Turno turno_ = 0;
    std::optional<ajuste::HorarioAjustable> horario_;
    Vista vista_;
    QString estado_;
    int propios_ = 0;   // steps this viewer made that undo would take back
    int deshechos_ = 0; // steps of this viewer that redo would make again
};

} // namespace tavisco::results
