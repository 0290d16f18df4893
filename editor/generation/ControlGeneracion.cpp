#include "editor/generation/ControlGeneracion.h"

#include "editor/entry/MenuPrincipal.h"
#include "editor/entry/SelectorTurno.h"
#include "editor/entry/TFEdit.h"
#include "editor/generation/PaginaHorarios.h"
#include "editor/results/qt/TFConsulta.h"
#include "editor/store/AlmacenProyecto.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <exception>
#include <utility>

namespace tavisco::generation {

namespace {

using namespace std::chrono_literals;

constexpr int kIntervaloAnimacion = 1000;
constexpr int kIntervaloSondeo = 300;

bool terminada(const std::future<bool>& tarea) {
    return tarea.wait_for(0s) == std::future_status::ready;
}

} // namespace

ControlGeneracion::ControlGeneracion(entry::TFEdit& ventana, std::unique_ptr<MotorGeneracion> motor)
    : QObject(nullptr), ventana_(ventana), ui_(ventana.interfaz()), motor_(std::move(motor)) {
    setObjectName(QStringLiteral("ControlGeneracion"));
    QWidget* hoja = ventana_.pagina(entry::TFEdit::paginaHorarios);
    auto* marco = new QVBoxLayout(hoja);
    marco->setContentsMargins(0, 0, 0, 0);
    pagina_ = new PaginaHorarios(hoja);
    marco->addWidget(pagina_);
    const QString pista = QStringLiteral("Inicia la ordenación\ndel turno seleccionado");
    pagina_->BtnGenerar()->setToolTip(pista);
    pagina_->BtnGenerar()->setStatusTip(pista);

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(kIntervaloAnimacion);
    sondeo_ = new QTimer(this);
    sondeo_->setObjectName(QStringLiteral("TimerProgreso"));
    sondeo_->setInterval(kIntervaloSondeo);
    conectar();
}

ControlGeneracion::~ControlGeneracion() {
    terminar();
}

void ControlGeneracion::fijarMotor(std::unique_ptr<MotorGeneracion> motor) {
    if (!enMarcha() && motor) {
        motor_ = std::move(motor);
    }
}

void ControlGeneracion::conectar() {
    const entry::MenuPrincipal& menu = ventana_.menu();
    connect(pagina_->BtnGenerar(), &QPushButton::clicked, this,
            &ControlGeneracion::BtnGenerarClick);
    connect(pagina_->BitBtn5(), &QPushButton::clicked, this, &ControlGeneracion::ConsultarClick);
    connect(pagina_->BtnDetener(), &QPushButton::clicked, this,
            &ControlGeneracion::BtnDetenerClick);
    connect(menu.Generar1, &QAction::triggered, this, &ControlGeneracion::Generar1Click);
    connect(menu.Horarios1, &QAction::triggered, this, &ControlGeneracion::ConsultarClick);
    connect(Timer1_, &QTimer::timeout, pagina_, &PaginaHorarios::avanzarAnimacion);
    connect(sondeo_, &QTimer::timeout, this, &ControlGeneracion::leerProgreso);
}

void ControlGeneracion::Generar1Click() {
    if (auto* paginas = ventana_.findChild<QTabWidget*>(QStringLiteral("PageControl1"))) {
        paginas->setCurrentIndex(entry::TFEdit::paginaHorarios);
    }
    BtnGenerarClick();
}

void ControlGeneracion::BtnGenerarClick() {
    if (enMarcha()) {
        return;
    }
    ventana_.almacen().marcarCambios();
    const entry::SelectorTurno* selector = ventana_.selectorTurno();
    turnoGenerado_ = selector->boton(1)->isChecked() ? 1 : selector->boton(2)->isChecked() ? 2 : 3;
    detencionPedida_ = false;
    cierrePendiente_ = false;
    finPendiente_ = false;

    // The channel still reads the "done" of the last run until the engine's first text; an empty
    // text in its place keeps that "done" from being taken for this run's.
    motor_->fijarProgreso(u"");
    MotorGeneracion* motor = motor_.get();
    const Turno turno = turnoGenerado_;
    tarea_ = std::async(std::launch::async, [this, motor, turno] {
        // Whichever way the build ends, the event loop hears of it at once.
        struct Aviso {
            ControlGeneracion* control;
            ~Aviso() {
                QMetaObject::invokeMethod(control, &ControlGeneracion::tareaTerminada,
                                          Qt::QueuedConnection);
            }
        } aviso{this};
        return motor->procesar(turno);
    });

    pagina_->Label1()->setText(QString::fromUtf8(PaginaHorarios::kTextoInicial));
    pagina_->POrdenar()->show();
    bloquear(true);
    Timer1_->start();
    sondeo_->start();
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
    if (!texto.empty() && texto != u"done") {
        pagina_->Label1()->setText(QString::fromStdU16String(texto));
    }
    if (terminada(tarea_)) {
        concluir();
    }
}

void ControlGeneracion::tareaTerminada() {
    if (enMarcha()) {
        concluir();
    }
}

void ControlGeneracion::concluir() {
    if (!enMarcha()) {
        return;
    }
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
        resultado = tarea_.get();
    } catch (...) {
        error = std::current_exception();
    }
    motor_->detener();
    pagina_->POrdenar()->hide();
    bloquear(false);
    Timer1_->stop();
    pagina_->ProgressBar1()->setValue(0);
    detencionPedida_ = false;
    const bool cerrar = std::exchange(cierrePendiente_, false);
    if (error) {
        std::rethrow_exception(error);
    }
    if (terminando_) {
        return;
    }
    if (cerrar) {
        QMetaObject::invokeMethod(&ventana_, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    if (resultado) {
        abrirConsulta(turnoGenerado_, true);
    } else {
        mostrarHorarioImposible();
    }
    emit generacionTerminada(resultado);
}

void ControlGeneracion::mostrarHorarioImposible() {
    // The engine's reasons, when it found them, go below the message as its details.
    ui_.mensajeConDetalles("No se encontró una solución para esta distribución de asignaturas."
                           "\nPruebe modificando alguna de ellas.",
                           "Horario imposible", ui::Icono::informacion, motor_->explicacion());
}

ui::Respuesta ControlGeneracion::preguntar(const std::string& texto, const std::string& titulo) {
    preguntando_ = true;
    const ui::Respuesta respuesta =
        ui_.mensaje(texto, titulo, ui::Icono::pregunta, ui::Botones::siNo);
    preguntando_ = false;
    return respuesta;
}

void ControlGeneracion::pedirDetencion() {
    detencionPedida_ = true;
    motor_->detener();
    pagina_->POrdenar()->hide();
}

void ControlGeneracion::BtnDetenerClick() {
    if (!enMarcha() || preguntando_) {
        return;
    }
    if (preguntar("¿Desea suspender el proceso?", "Ordenar") == ui::Respuesta::si) {
        pedirDetencion();
    }
    if (finPendiente_) {
        concluir();
    }
}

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
    terminando_ = true;
    preguntando_ = false;
    detencionPedida_ = true;
    motor_->detener();
    // An error box of the engine is shown through the event loop, and the build waits for it.
    while (enMarcha() && !terminada(tarea_)) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        if (enMarcha() && tarea_.wait_for(20ms) != std::future_status::ready) {
            motor_->detener();
        }
    }
    concluir();
    terminando_ = false;
}

void ControlGeneracion::ConsultarClick() {
    abrirConsulta(ventana_.almacen().turnoActual(), false);
}

void ControlGeneracion::abrirConsulta(Turno turno, bool trasGenerar) {
    std::unique_ptr<results::TFConsulta> consulta;
    try {
        consulta = std::make_unique<results::TFConsulta>(ui_, &ventana_);
    } catch (const std::exception&) {
        // The viewer has said why it cannot open (its data folder is missing).
        return;
    }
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
    if (mostrarConsulta_) {
        mostrarConsulta_(*consulta);
    } else {
        consulta->exec();
    }
}

void ControlGeneracion::bloquear(bool bloqueado) {
    const entry::MenuPrincipal& menu = ventana_.menu();
    const QList<QWidget*> controles = {ventana_.findChild<QWidget*>(QStringLiteral("Panel2")),
                                       ventana_.selectorTurno(),
                                       ventana_.pagina(entry::TFEdit::paginaProfesores),
                                       ventana_.pagina(entry::TFEdit::paginaAsignaturas),
                                       pagina_->BitBtn5(),
                                       pagina_->BtnGenerar()};
    for (QWidget* control : controles) {
        if (control != nullptr) {
            control->setEnabled(!bloqueado);
        }
    }
    for (QAction* accion :
         {menu.Nuevo1, menu.Abrir1, menu.Guardar1, menu.Guardarcomo1, menu.Nuevoprofesor1,
          menu.Nuevaasignatura1, menu.Borrar1, menu.Horarios1, menu.Generar1}) {
        accion->setEnabled(!bloqueado);
    }
}

} // namespace tavisco::generation
