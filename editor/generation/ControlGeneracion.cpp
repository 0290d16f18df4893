/*
 * Runs the timetable engine on a worker thread while the user-interface thread stays live: empezar
 * launches a std::async task, one timer animates the page and another polls progress, and concluir
 * ends the run once the future is ready, whichever of the poll or the worker's queued callback
 * notices first. Whether a run is going on is the future's validity, set in empezar and cleared by
 * the get() in concluir, which is why the handlers test enMarcha first. Questions asked during a
 * run defer its end through finPendiente_; a close or destruction goes through pedirDetencion or
 * terminar and still ends in concluir. A finished run opens the viewer, whose improvement request
 * starts another run through mejorar.
 */
#include "editor/generation/ControlGeneracion.h"

#include "editor/generation/EntornoGeneracion.h"
#include "editor/generation/PaginaHorarios.h"
#include "editor/results/qt/TFConsulta.h"
#include "editor/store/DocumentoProyecto.h"
#include "editor/ui/MostrarAvisos.h"
#include "model/Codificacion.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <exception>
#include <utility>

namespace tavisco::generation {

namespace {

using namespace std::chrono_literals;

// Milliseconds between animation steps; the same tick refreshes the elapsed time in whole seconds.
constexpr int kIntervaloAnimacion = 1000;
// Milliseconds between reads of the engine's progress text and stage position.
constexpr int kIntervaloSondeo = 300;

// Waits zero seconds, so the check never blocks the event loop.
bool terminada(const std::future<bool>& tarea) {
    return tarea.wait_for(0s) == std::future_status::ready;
}

// A shift has something to timetable when it holds a teacher and a subject with hours, a group
// and a teacher: what the engine places.
bool hayQueOrdenar(const DocumentoProyecto& documento) {
    // Any teacher with a nonzero id anywhere in the list is enough; the subject found below need
    // not belong to that teacher.
    bool profesor = false;
    for (const Profesor& p : documento.profesores()) {
        profesor = profesor || p.id != 0;
    }
    for (const Asignatura& a : documento.asignaturas()) {
        if (profesor && a.numero != 0 && a.claveGrupo != 0 && a.horasSemanales > 0) {
            return true;
        }
    }
    return false;
}

} // namespace

ControlGeneracion::ControlGeneracion(PaginaHorarios& pagina, DocumentoProyecto& documento,
                                     EntornoGeneracion& entorno, ui::InterfazUsuario& ui,
                                     std::unique_ptr<MotorGeneracion> motor)
    : QObject(nullptr), pagina_(pagina), documento_(documento), entorno_(entorno), ui_(ui),
      motor_(std::move(motor)) {
    setObjectName(QStringLiteral("ControlGeneracion"));
    const QString pista = QStringLiteral("Inicia la ordenación\ndel turno seleccionado");
    pagina_.botonGenerar()->setToolTip(pista);
    pagina_.botonGenerar()->setStatusTip(pista);

    // Both timers are children of this object, so they are deleted with it.
    animacion_ = new QTimer(this);
    animacion_->setObjectName(QStringLiteral("Timer1"));
    animacion_->setInterval(kIntervaloAnimacion);
    sondeo_ = new QTimer(this);
    sondeo_->setObjectName(QStringLiteral("TimerProgreso"));
    sondeo_->setInterval(kIntervaloSondeo);

    connect(pagina_.botonGenerar(), &QPushButton::clicked, this,
            &ControlGeneracion::BtnGenerarClick);
    connect(pagina_.botonConsultar(), &QPushButton::clicked, this,
            &ControlGeneracion::ConsultarClick);
    connect(pagina_.botonDetener(), &QPushButton::clicked, this,
            &ControlGeneracion::BtnDetenerClick);
    // Elapsed milliseconds are divided down to whole seconds: 2500 ms shows as 2.
    connect(animacion_, &QTimer::timeout, this, [this] {
        pagina_.avanzarAnimacion();
        pagina_.mostrarTiempo(reloj_.elapsed() / 1000);
    });
    connect(sondeo_, &QTimer::timeout, this, &ControlGeneracion::leerProgreso);
}

// Stops the engine and waits, because the worker holds this object's address and a raw pointer to
// the engine.
ControlGeneracion::~ControlGeneracion() {
    terminar();
}

void ControlGeneracion::fijarMotor(std::unique_ptr<MotorGeneracion> motor) {
    // Ignored during a run, since the worker calls the engine through a raw pointer taken at
    // start, and ignored for an empty pointer, so motor_ is never null here.
    if (!enMarcha() && motor) {
        motor_ = std::move(motor);
    }
}

void ControlGeneracion::Generar1Click() {
    entorno_.mostrarPaginaHorarios();
    BtnGenerarClick();
}

void ControlGeneracion::BtnGenerarClick() {
    if (enMarcha()) {
        return;
    }
    const Turno turno = documento_.turno();
    if (!hayQueOrdenar(documento_)) {
        ui_.mensaje("El turno " + aUtf8(nombreTurno(turno)) +
                        " no tiene asignaturas cargadas: no hay nada que ordenar.\nIngrese sus "
                        "profesores y asignaturas antes de generar el horario.",
                    "Generar", ui::Icono::informacion, ui::Botones::aceptar);
        return;
    }
    // The improvement choice is read from the page's box again before each generation.
    motor_->fijarMejora(pagina_.casillaMejorar()->isChecked());
    empezar(turno, false);
}

void ControlGeneracion::mejorar(Turno turno) {
    if (enMarcha() || !turnoValido(turno)) {
        return;
    }
    entorno_.mostrarPaginaHorarios();
    empezar(turno, true);
}

// Starts a build (or the improvement of a stored timetable) of `turno` on the worker thread.
void ControlGeneracion::empezar(Turno turno, bool mejora) {
    documento_.empezarGeneracion(turno);
    turnoGenerado_ = turno;
    mejorando_ = mejora;
    detencionPedida_ = false;
    cierrePendiente_ = false;
    finPendiente_ = false;
    // Snapshot of the engine's error count; concluir compares against it to learn whether this run
    // reported an error.
    erroresAntes_ = motor_->erroresInformados();

    // The channel still reads the "done" of the last run until the engine's first text; an empty
    // text in its place keeps that "done" from being taken for this run's.
    motor_->fijarProgreso(u"");
    // The worker uses this raw pointer rather than motor_, which only the user-interface thread
    // touches.
    MotorGeneracion* motor = motor_.get();
    tarea_ = std::async(std::launch::async, [this, motor, turno, mejora] {
        // Whichever way the build ends, the event loop hears of it at once.
        struct Aviso {
            ControlGeneracion* control;
            // The destructor runs when procesar or mejorar returns or throws, and the queued call
            // makes tareaTerminada run on this object's thread, not the worker's.
            ~Aviso() {
                QMetaObject::invokeMethod(control, &ControlGeneracion::tareaTerminada,
                                          Qt::QueuedConnection);
            }
        } aviso{this};
        return mejora ? motor->mejorar(turno) : motor->procesar(turno);
    });

    reloj_.start();
    pagina_.textoProgreso()->setText(QString::fromUtf8(PaginaHorarios::kTextoInicial));
    pagina_.mostrarAvance(-1);
    pagina_.mostrarTiempo(0);
    pagina_.panelProgreso()->show();
    entorno_.bloquearVentana(true);
    animacion_->start();
    sondeo_->start();
    // Read once at once so the panel does not wait for the first 300 ms tick.
    leerProgreso();
}

void ControlGeneracion::leerProgreso() {
    if (!enMarcha()) {
        return;
    }
    // The engine forgets a stop that comes while it loads the files: ask again until it ends.
    if (detencionPedida_) {
        motor_->detener();
    }
    const std::u16string texto = motor_->progreso();
    // An empty text is the placeholder set in empezar, and the engine's "done" is never shown; the
    // label keeps its last text instead.
    if (!texto.empty() && texto != u"done") {
        pagina_.textoProgreso()->setText(QString::fromStdU16String(texto));
    }
    pagina_.mostrarAvance(motor_->avance());
    if (terminada(tarea_)) {
        concluir();
    }
}

// The queued call can arrive after the poll has already ended the run; the check makes it do
// nothing then.
void ControlGeneracion::tareaTerminada() {
    if (enMarcha()) {
        concluir();
    }
}

void ControlGeneracion::concluir() {
    if (!enMarcha()) {
        return;
    }
    // While a modal question runs its own event loop, ending the run here would show results under
    // the open question.
    if (preguntando_) {
        // A question of ours is open: the run ends when it is answered.
        finPendiente_ = true;
        return;
    }
    finPendiente_ = false;
    sondeo_->stop();
    bool resultado = false;
    std::exception_ptr error;
    try {
        // get() rethrows a worker exception and leaves the future invalid, so enMarcha turns false
        // from here. The exception is held so the panel, lock and document are put back before it
        // is rethrown below.
        resultado = tarea_.get();
    } catch (...) {
        error = std::current_exception();
    }
    motor_->detener();
    pagina_.panelProgreso()->hide();
    entorno_.bloquearVentana(false);
    animacion_->stop();
    pagina_.reposar();
    // exchange reads each flag and clears it in one step, so the next run starts with them reset
    // whatever path this one takes.
    const bool detenida = std::exchange(detencionPedida_, false);
    const bool conError = motor_->erroresInformados() != erroresAntes_;
    const bool cerrar = std::exchange(cierrePendiente_, false);
    const bool mejora = std::exchange(mejorando_, false);
    // The document is told the run succeeded only when the task returned true without an
    // exception; its notices are shown even when the window is closing.
    ui::mostrarAvisos(ui_, documento_
                               .terminarGeneracion(resultado && !error,
                                                   mejora ? "Mejorar horario" : "Generar horario")
                               .avisos);
    if (error) {
        std::rethrow_exception(error);
    }
    // During terminar, or when the window is to close, nothing more is shown and
    // generacionTerminada is not emitted.
    if (terminando_) {
        return;
    }
    if (cerrar) {
        entorno_.cerrarVentana();
        return;
    }
    if (mejora) {
        mostrarFinalMejora(resultado, conError);
    } else if (detenida && !resultado) {
        ui_.mensaje("Generación detenida.\nEl turno conserva el horario que tenía antes, si lo "
                    "había.",
                    "Generar", ui::Icono::informacion, ui::Botones::aceptar);
    } else {
        mostrarFinal(resultado, conError);
    }
    emit generacionTerminada(resultado);
}

void ControlGeneracion::mostrarFinal(bool resultado, bool conError) {
    if (resultado) {
        abrirConsulta(turnoGenerado_, true);
        return;
    }
    if (conError) {
        // The engine's error box has said why the build ended.
        return;
    }
    // The engine's reasons, when it found them, go below the message as its details.
    ui_.mensajeConDetalles("No se encontró una solución para esta distribución de asignaturas."
                           "\nPruebe modificando alguna de ellas.",
                           "Horario imposible", ui::Icono::informacion, motor_->explicacion());
}

// The end of an improvement: the viewer again on a better timetable; otherwise why there is
// none, and the viewer again on the timetable as it was.
void ControlGeneracion::mostrarFinalMejora(bool resultado, bool conError) {
    // An error the engine reported ends the improvement silently, without reopening the viewer.
    if (conError) {
        return;
    }
    if (!resultado) {
        const std::string porque = motor_->explicacion();
        if (!porque.empty()) {
            // The stored timetable does not fit the shift's data any more.
            ui_.mensajeConDetalles("No se pudo mejorar el horario de este turno.", "Mejorar",
                                   ui::Icono::informacion, porque);
            return;
        }
        // After this notice, control falls through and reopens the viewer on the unchanged
        // timetable.
        ui_.mensaje("No se halló un horario mejor que el actual.", "Mejorar",
                    ui::Icono::informacion, ui::Botones::aceptar);
    }
    abrirConsulta(turnoGenerado_, true);
}

ui::Respuesta ControlGeneracion::preguntar(const std::string& texto, const std::string& titulo) {
    // The flag covers the whole modal message, during which timer ticks and the worker's queued
    // call still arrive and would otherwise reach concluir.
    preguntando_ = true;
    const ui::Respuesta respuesta =
        ui_.mensaje(texto, titulo, ui::Icono::pregunta, ui::Botones::siNo);
    preguntando_ = false;
    return respuesta;
}

void ControlGeneracion::pedirDetencion() {
    // Setting the flag makes leerProgreso repeat the stop on every poll; the panel is hidden at
    // once, before the engine has actually stopped.
    detencionPedida_ = true;
    motor_->detener();
    pagina_.panelProgreso()->hide();
}

void ControlGeneracion::BtnDetenerClick() {
    if (!enMarcha() || preguntando_) {
        return;
    }
    if (preguntar("¿Desea suspender el proceso?", "Ordenar") == ui::Respuesta::si) {
        pedirDetencion();
    }
    // The run may have ended while the question was open; it is ended now, whatever the answer
    // was.
    if (finPendiente_) {
        concluir();
    }
}

// Always false during a run: on "Sí" the window is closed later by concluir through cerrarVentana,
// once the worker has returned.
bool ControlGeneracion::permitirCierre() {
    if (!enMarcha()) {
        return true;
    }
    if (cierrePendiente_ || preguntando_) {
        return false;
    }
    if (preguntar("Se está generando un horario.\n¿Desea detener el proceso y cerrar Tavisco?",
                  "Tavisco") == ui::Respuesta::si) {
        cierrePendiente_ = true;
        pedirDetencion();
    }
    if (finPendiente_) {
        concluir();
    }
    return false;
}

void ControlGeneracion::terminar() {
    if (!enMarcha()) {
        return;
    }
    // terminando_ makes concluir show nothing after the document's notices; preguntando_ is
    // cleared so concluir does not defer.
    terminando_ = true;
    preguntando_ = false;
    detencionPedida_ = true;
    motor_->detener();
    // An error box of the engine is shown through the event loop, and the build waits for it.
    while (enMarcha() && !terminada(tarea_)) {
        // Serves events for up to 20 ms and then waits up to 20 ms on the task, repeating the stop
        // each round. The queued tareaTerminada may run inside processEvents and end the run,
        // which also ends the loop.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        if (enMarcha() && tarea_.wait_for(20ms) != std::future_status::ready) {
            motor_->detener();
        }
    }
    // Returns at once if the run already ended inside the loop above.
    concluir();
    terminando_ = false;
}

void ControlGeneracion::ConsultarClick() {
    // Opened with trasGenerar false, so a load failure in marcarTurno is not caught here.
    abrirConsulta(documento_.turno(), false);
}

void ControlGeneracion::abrirConsulta(Turno turno, bool trasGenerar) {
    std::unique_ptr<results::TFConsulta> consulta;
    try {
        consulta = std::make_unique<results::TFConsulta>(ui_, entorno_.propietario(), &documento_);
    } catch (const std::exception&) {
        // The viewer has said why it cannot open (its data folder is missing).
        return;
    }
    // The viewer asks the document for a shift's groups each time it needs them.
    consulta->fijarGrupos([this](Turno t) { return documento_.gruposDe(t); });
    if (trasGenerar) {
        try {
            consulta->marcarTurno(turno);
        } catch (...) {
            ui_.mensaje("Se ha producido un error al abrir la ficha de consulta. Intente abrirla "
                        "desde la pantalla principal.",
                        "Aviso", ui::Icono::informacion, ui::Botones::aceptar);
            return;
        }
    } else {
        consulta->marcarTurno(turno);
    }
    // The test function replaces the modal exec.
    if (mostrarConsulta_) {
        mostrarConsulta_(*consulta);
    } else {
        consulta->exec();
    }
    // The shift is read before the viewer is destroyed; the improvement's end opens a new viewer,
    // so only one exists at a time.
    if (consulta->mejoraPedida()) {
        const Turno mostrado = consulta->turnoConsultado().turno();
        consulta.reset();
        mejorar(mostrado);
    }
}

} // namespace tavisco::generation
