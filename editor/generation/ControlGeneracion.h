#pragma once

#include "editor/generation/MotorGeneracion.h"
#include "editor/ui/InterfazUsuario.h"
#include "model/Turno.h"

#include <QElapsedTimer>
#include <QObject>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>

class QTimer;

namespace tavisco {
class DocumentoProyecto;
}

namespace tavisco::results {
class TFConsulta;
}

namespace tavisco::generation {

class EntornoGeneracion;
class PaginaHorarios;

// Generation control: "Generar" runs the engine on the project document's current shift on one
// worker thread, "Consultar" opens the viewer on the current shift. Before each run the engine is
// told whether to improve the timetable it finds ("Mejorar el horario" on the page); the viewer's
// "Mejorar el horario" runs the improvement alone on a stored timetable.
//
// A run never blocks the user-interface thread: the worker tells the toolkit's event loop when
// `procesar` has returned, and a timer reads the progress text and how far the stage has got
// every 300 ms meanwhile, so the window repaints, moves and answers "Detener" from the first
// moment. The channel is cleared before the worker starts and the run ends when the worker has
// returned, so a "done" left by an earlier run never ends a new one. While a run goes on, the
// window is locked (EntornoGeneracion). The window closes during a run only after the user agreed
// to stop it and the engine has finished; destroying the control (the program ending) stops the
// engine and waits for it.
//
// The end of a run says what happened: the viewer on the new timetable; "Generación detenida"
// after the user stopped it; nothing more after the engine reported an error (its box said why);
// "Horario imposible" with the engine's reasons only when no timetable exists. A shift with
// nothing to timetable is not run at all: the user is told so.
class ControlGeneracion final : public QObject {
    Q_OBJECT

public:
    // Shows a viewer that is loaded and ready; by default modally (exec). Tests put a function
    // here that looks at the viewer and returns, so no modal window ever waits for a user.
    using MostrarConsulta = std::function<void(results::TFConsulta&)>;

    // Wires the page's "Generar", "Consultar" and "Detener" to the handlers below; the window
    // wires its menu items to them too.
    ControlGeneracion(PaginaHorarios& pagina, DocumentoProyecto& documento,
                      EntornoGeneracion& entorno, ui::InterfazUsuario& ui,
                      std::unique_ptr<MotorGeneracion> motor);
    ~ControlGeneracion() override;
    ControlGeneracion(const ControlGeneracion&) = delete;
    ControlGeneracion& operator=(const ControlGeneracion&) = delete;

    bool enMarcha() const { return tarea_.valid(); }
    void fijarMostrarConsulta(MostrarConsulta mostrar) { mostrarConsulta_ = std::move(mostrar); }
    // Puts another engine in place; only between runs (tests use a scripted one).
    void fijarMotor(std::unique_ptr<MotorGeneracion> motor);

    // Opens the viewer on `turno`. After a run (`trasGenerar`) a failure while it loads shows
    // the notice "Se ha producido un error al abrir la ficha de consulta..." instead. When the
    // user asks the viewer to improve its timetable ("Horario" > "Mejorar el horario") the
    // improvement runs on the shift shown (`mejorar`).
    void abrirConsulta(Turno turno, bool trasGenerar);

    // Improves the stored timetable of `turno` as a run does (worker thread, progress panel,
    // "Detener", the window locked): the viewer opens again on a better timetable; the user is
    // told when none was found, or why there was nothing to improve.
    void mejorar(Turno turno);

    // The window is asked to close: true when it may. During a run the user is asked whether to
    // stop it; on "Sí" the engine is stopped and the window closes once the run has ended.
    bool permitirCierre();

    // Stops a run and waits for the worker, still serving the event loop so that an error box
    // of the engine can be shown and closed. For the window's end; shows nothing afterwards.
    void terminar();

public slots:
    // The handlers, as the buttons and menu items run them.
    void BtnGenerarClick();
    void Generar1Click();
    void BtnDetenerClick();
    void ConsultarClick();

signals:
    // A run ended and its result was shown (viewer, "Generación detenida", "Horario imposible").
    void generacionTerminada(bool resultado);

private:
    void empezar(Turno turno, bool mejora);
    void leerProgreso();
    void tareaTerminada();
    void concluir();
    void pedirDetencion();
    void mostrarFinal(bool resultado, bool conError);
    void mostrarFinalMejora(bool resultado, bool conError);
    ui::Respuesta preguntar(const std::string& texto, const std::string& titulo);

    PaginaHorarios& pagina_;
    DocumentoProyecto& documento_;
    EntornoGeneracion& entorno_;
    ui::InterfazUsuario& ui_;
    std::unique_ptr<MotorGeneracion> motor_;
    QTimer* animacion_ = nullptr;
    QTimer* sondeo_ = nullptr;
    QElapsedTimer reloj_;
    MostrarConsulta mostrarConsulta_;

    std::future<bool> tarea_;
    Turno turnoGenerado_ = 1;
    std::uint64_t erroresAntes_ = 0;
    bool detencionPedida_ = false; // "Detener" answered "Sí": the stop is repeated until the end
    bool cierrePendiente_ = false; // close the window once the run has ended; show nothing
    bool preguntando_ = false;     // a question of ours is open
    bool finPendiente_ = false;    // the run ended while a question was open
    bool terminando_ = false;      // the window is going away: show nothing more
    bool mejorando_ = false;       // the run improves a stored timetable (not a generation)
};

} // namespace tavisco::generation
