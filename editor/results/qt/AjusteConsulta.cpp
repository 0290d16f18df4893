/*
 * Connects the week grid's selection and drag-and-drop to hand adjustment of a loaded timetable.
 * `cargar` builds the HorarioAjustable and its locks for a shift, and `mostrar` records which week
 * is shown. Every later call turns a grid cell into a group row through `filaDe` before it reads
 * the timetable. `elegir` paints each slot's verdict for the selected class. `soltar`, reached
 * through the grid's `claseSoltada` signal, applies a legal move or offers a forced placement run
 * by `forzador_` off the interface thread. Every change is one project-document step, counted in
 * `propios_` and `deshechos_` so undo and redo reach only this viewer's steps.
 */
#include "editor/results/qt/AjusteConsulta.h"

#include "editor/results/qt/RejillaSemana.h"
#include "editor/store/DocumentoProyecto.h"
#include "editor/ui/MostrarAvisos.h"
#include "engine/complete/ReubicacionForzada.h"
#include "model/Codificacion.h"
#include "model/GrillaResultado.h"
#include "model/LecturaCasilla.h"
#include "model/NombresClase.h"
#include "model/Semana.h"

#include <QApplication>
#include <QEventLoop>
#include <atomic>
#include <chrono>
#include <future>

namespace tavisco::results {

namespace {

QString qs(const std::string& texto) {
    return QString::fromStdString(texto);
}

std::string lineas(const std::vector<std::string>& lista) {
    std::string texto;
    for (const std::string& l : lista) {
        texto += (texto.empty() ? "" : "\n") + l;
    }
    return texto;
}

} // namespace

AjusteConsulta::AjusteConsulta(RejillaSemana& rejilla, ui::InterfazUsuario& ui,
                               DocumentoProyecto* documento)
    : rejilla_(rejilla), ui_(ui), documento_(documento), forzador_(&forzarConLaBusquedaCompleta) {
    // Every drop on the grid reaches `soltar`, which itself ignores drops when nothing is
    // adjustable.
    connect(&rejilla_, &RejillaSemana::claseSoltada, this, &AjusteConsulta::soltar);
}

AjusteConsulta::~AjusteConsulta() = default;

bool AjusteConsulta::ajustable() const {
    // Needs a document to write to, a loaded timetable, and that timetable passing its own whole
    // check.
    return documento_ != nullptr && horario_ && horario_->ajustable();
}

void AjusteConsulta::avisar(const QString& texto) {
    estado_ = texto;
    emit estadoCambiado();
}

void AjusteConsulta::cargar(const TurnoConsultado& turno) {
    // The previous timetable is dropped first, so a shift without one leaves `horario_` empty
    // while `carpeta_` and `turno_` still name the new shift.
    horario_.reset();
    carpeta_ = turno.carpeta();
    turno_ = turno.turno();
    rejilla_.limpiarDestinos();
    if (!turno.hayHorario()) {
        rejilla_.permitirMover(false);
        avisar({});
        return;
    }
    std::vector<std::string> avisos;
    // Locks that no longer fit the teachers and subjects are left out of `fijaciones` and named in
    // `avisos`.
    FijacionesTurno fijaciones =
        FijacionesTurno::cargar(carpeta_, turno_, turno.profesores(), turno.asignaturas(), avisos);
    horario_.emplace(turno.profesores(), turno.asignaturas(), turno.resultado(), fijaciones);
    if (!avisos.empty()) {
        ui_.noticia("Algunas clases fijadas ya no corresponden a los datos del turno y se "
                    "descartaron:\n\n" +
                        lineas(avisos),
                    "Clases fijadas");
        // The file keeps only what still holds, as one step the user can undo.
        if (documento_ != nullptr && horario_->ajustable()) {
            guardarFijaciones(fijaciones, "Descartar clases fijadas");
        }
    }
    // No status text when adjusting is possible, or when there is no document and nothing could be
    // changed anyway. Otherwise the text names the timetable's defect.
    avisar(horario_->ajustable() || documento_ == nullptr
               ? QString()
               : qs("Este horario no se puede ajustar a mano: " + horario_->defecto() +
                    " Genérelo de nuevo."));
}

void AjusteConsulta::mostrar(const Vista& vista) {
    vista_ = vista;
    rejilla_.limpiarDestinos();
    // Moving is allowed only while a group's row or a teacher's week is shown.
    rejilla_.permitirMover(ajustable() && (vista.fila || vista.profesor));
    marcarFijadas();
}

std::optional<std::size_t> AjusteConsulta::filaDe(int casilla) const {
    // A timetable that does not fit the data is shown but never read for adjusting.
    if (!horario_ || !horario_->ajustable() || casilla < 0 || casilla >= kCasillas) {
        return std::nullopt;
    }
    if (vista_.fila) {
        // In a group view an empty cell has no row. In a teacher view the row is whichever group
        // the teacher teaches at that slot, as found by filaDeProfesor.
        return horario_->clase(*vista_.fila, casilla) != kCeldaVacia ? vista_.fila : std::nullopt;
    }
    if (vista_.profesor) {
        return horario_->filaDeProfesor(*vista_.profesor, casilla);
    }
    return std::nullopt;
}

void AjusteConsulta::marcarFijadas() {
    // All slots start unmarked, so cells without a class in this view stay unmarked.
    std::array<bool, kCasillas> fijadas{};
    for (int c = 0; c < kCasillas; ++c) {
        const auto fila = filaDe(c);
        fijadas[static_cast<std::size_t>(c)] = fila && horario_->fijada(*fila, c);
    }
    rejilla_.fijarFijadas(fijadas);
}

int AjusteConsulta::casillaElegida() const {
    // The `dia` branch of cambiarFijacion shows the first argument is the day and the second the
    // hour. Both selected indices are lowered by one before they are combined into a slot.
    return casilla(rejilla_.columnaSeleccionada() - 1, rejilla_.filaSeleccionada() - 1);
}

bool AjusteConsulta::hayClaseElegida() const {
    return ajustable() && filaDe(casillaElegida()).has_value();
}

void AjusteConsulta::elegir(int c) {
    rejilla_.limpiarDestinos();
    const auto fila = filaDe(c);
    if (!ajustable() || !fila) {
        // The status is cleared only for a checked timetable, so the defect message set by
        // `cargar` stays visible.
        if (horario_ && horario_->ajustable()) {
            avisar({});
        }
        return;
    }
    // One verdict per slot, indexed by slot. Each verdict's text becomes that cell's hover
    // explanation below.
    const auto veredictos = horario_->horasLegales(*fila, c);
    std::array<RejillaSemana::Destino, kCasillas> destinos{};
    std::array<QString, kCasillas> motivos;
    int legales = 0;
    for (int t = 0; t < kCasillas; ++t) {
        const ajuste::Veredicto& v = veredictos[static_cast<std::size_t>(t)];
        auto& destino = destinos[static_cast<std::size_t>(t)];
        switch (v.tipo) {
        case ajuste::Veredicto::Tipo::origen:
            destino = RejillaSemana::Destino::origen;
            break;
        case ajuste::Veredicto::Tipo::legal:
            destino = RejillaSemana::Destino::legal;
            // A legal slot's hover text lists every class the move would shift, one per line.
            motivos[static_cast<std::size_t>(t)] = qs(
                lineas(v.movimiento.descripcion(horario_->profesores(), horario_->asignaturas())));
            ++legales;
            break;
        case ajuste::Veredicto::Tipo::ilegal:
            destino = RejillaSemana::Destino::ilegal;
            motivos[static_cast<std::size_t>(t)] = qs(v.motivo);
            break;
        }
    }
    rejilla_.fijarDestinos(destinos, motivos);
    const Asignatura& a =
        horario_->asignaturas()[static_cast<std::size_t>(horario_->clase(*fila, c))];
    if (horario_->fijada(*fila, c)) {
        avisar(qs(NombresClase::asignatura(a) + " está fijada en esta hora."));
    } else {
        // One legal slot reads "1 hora posible (en verde)"; none reads "ninguna hora directa
        // posible".
        avisar(qs(NombresClase::asignatura(a) + ": " +
                  (legales == 0
                       ? std::string("ninguna hora directa posible")
                       : std::to_string(legales) +
                             (legales == 1 ? " hora posible" : " horas posibles") + " (en verde)") +
                  ". Arrástrela, o tómela con Espacio y llévela con las flechas."));
    }
}

void AjusteConsulta::soltar(int desde, int hasta) {
    if (!ajustable()) {
        return;
    }
    const auto fila = filaDe(desde);
    if (!fila) {
        return;
    }
    const Asignatura& a =
        horario_->asignaturas()[static_cast<std::size_t>(horario_->clase(*fila, desde))];
    // The verdict for the dropped slot decides the path: the origin slot does nothing, a legal
    // slot moves at once, an illegal one may offer a forced placement.
    const ajuste::Veredicto v = horario_->evaluar(*fila, desde, hasta);
    if (v.tipo == ajuste::Veredicto::Tipo::origen) {
        return;
    }
    if (v.legal()) {
        // The move is applied to a copy that goes to the document. `horario_` itself is rebuilt
        // only when the viewer reloads after horarioCambiado.
        std::vector<std::int32_t> grilla = horario_->grilla();
        v.movimiento.aplicarA(grilla);
        if (aplicar(grilla, "Mover " + NombresClase::asignatura(a) + " al " +
                                LecturaCasilla::nombreUtf8(hasta))) {
            emit horarioCambiado(hasta);
        }
        return;
    }
    // A locked class is never forced elsewhere: its reason is only shown.
    if (horario_->fijada(*fila, desde)) {
        ui_.mensaje(v.motivo, "Mover clase", ui::Icono::informacion, ui::Botones::aceptar);
        return;
    }
    const ui::Respuesta respuesta = ui_.mensaje(
        v.motivo +
            "\n\n¿Ponerla aquí de todos modos? Se buscará el horario que la deja en esa hora "
            "cambiando de hora la menor cantidad posible de otras clases, sin mover las fijadas.",
        "Ponerla aquí de todos modos", ui::Icono::pregunta, ui::Botones::siNo, true);
    if (respuesta == ui::Respuesta::si) {
        // Only an explicit "yes" starts the forced search.
        forzar(*fila, desde, hasta);
    }
}

void AjusteConsulta::forzar(std::size_t fila, int desde, int hasta) {
    // The subject is read before the search, so the lines and messages name the class that was
    // dropped.
    const std::int32_t s = horario_->clase(fila, desde);
    const std::string clase =
        NombresClase::asignatura(horario_->asignaturas()[static_cast<std::size_t>(s)]);
    avisar(qs("Buscando el horario con " + clase + " el " + LecturaCasilla::nombreUtf8(hasta) +
              "..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The search runs beside the interface, which keeps painting (no input meanwhile).
    auto busqueda =
        std::async(std::launch::async, [&] { return forzador_(*horario_, fila, desde, hasta); });
    while (busqueda.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
        // Waits in 20 ms steps, letting the interface repaint between them.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    }
    const Forzado forzado = busqueda.get();
    QApplication::restoreOverrideCursor();
    avisar({});
    if (!forzado.hallado) {
        ui_.mensaje("No se puede poner " + clase + " el " + LecturaCasilla::nombreUtf8(hasta) +
                        ". " + forzado.motivo,
                    "Ponerla aquí de todos modos", ui::Icono::informacion, ui::Botones::aceptar);
        return;
    }
    std::string motivo;
    // Turns the found grid into per-row movements against the held timetable, or gives none with
    // `motivo` filled.
    const auto cambios = horario_->cambiosHacia(forzado.grilla, motivo);
    if (!cambios) {
        ui_.mensaje("El horario hallado no se puede usar: " + motivo, "Ponerla aquí de todos modos",
                    ui::Icono::error, ui::Botones::aceptar);
        return;
    }
    // The lines of the dropped class come first, then those of the classes moved for it.
    const std::vector<std::string> descripcion = ajuste::Movimiento::descripcion(
        *cambios, s, horario_->profesores(), horario_->asignaturas());
    // For example, 3 changes read "cambian de hora 3 clases más", and 1 reads "cambia de hora 1
    // clase más".
    const std::string cuantas =
        forzado.cambios == 0 ? "no cambia de hora ninguna otra clase"
        : forzado.cambios == 1
            ? "cambia de hora 1 clase más"
            : "cambian de hora " + std::to_string(forzado.cambios) + " clases más";
    const std::string cuales =
        forzado.cambios == 0
            ? ""
            : (forzado.minimo ? " (las menos posibles)" : " (las menos que se hallaron a tiempo)");
    const ui::Respuesta respuesta = ui_.mensaje(
        "Para dejar " + clase + " el " + LecturaCasilla::nombreUtf8(hasta) + " " + cuantas +
            cuales + ":\n\n" + lineas(descripcion) + "\n\n¿Desea conservar este horario?",
        "Ponerla aquí de todos modos", ui::Icono::pregunta, ui::Botones::siNo);
    // The short-circuit means `aplicar`, and so the history step, runs only after "yes".
    if (respuesta == ui::Respuesta::si &&
        aplicar(forzado.grilla, "Poner " + clase + " el " + LecturaCasilla::nombreUtf8(hasta))) {
        emit horarioCambiado(hasta);
    }
}

AjusteConsulta::Forzado
AjusteConsulta::forzarConLaBusquedaCompleta(const ajuste::HorarioAjustable& horario,
                                            std::size_t fila, int desde, int hasta) {
    const std::vector<FijacionClase> fijas(horario.fijaciones().clases().begin(),
                                           horario.fijaciones().clases().end());
    // `detener` is never set here, so the search runs until it ends on its own.
    const std::atomic<bool> detener{false};
    motor::ReubicacionForzada reubicacion(horario.asignaturas(), horario.grilla(),
                                          {horario.clase(fila, desde), hasta}, desde, fijas,
                                          detener, {});
    Forzado forzado;
    // Only a `reubicada` result counts as found. The grid, count, minimality and reason are copied
    // whatever the result.
    forzado.hallado = reubicacion.ejecutar() == motor::ReubicacionForzada::Resultado::reubicada;
    forzado.grilla = reubicacion.grilla();
    forzado.cambios = reubicacion.cambios();
    forzado.minimo = reubicacion.minima();
    forzado.motivo = reubicacion.motivo();
    return forzado;
}

bool AjusteConsulta::aplicar(const std::vector<std::int32_t>& grilla, const std::string& texto) {
    // Reached only through paths that checked `ajustable()`, which requires a non-null document.
    const Resultado r = documento_->aplicarHorario(turno_, grilla, texto);
    ui::mostrarAvisos(ui_, r.avisos);
    if (r) {
        // Only a successful step counts as this viewer's own.
        pasoPropio();
    }
    return static_cast<bool>(r);
}

bool AjusteConsulta::guardarFijaciones(const FijacionesTurno& fijaciones,
                                       const std::string& texto) {
    const std::vector<Profesor> profesores = horario_->profesores();
    const std::vector<Asignatura> asignaturas = horario_->asignaturas();
    // The lock file is written inside the document's edit, so the change becomes one undoable step
    // named `texto`.
    const Resultado r = documento_->editar(texto, [&](ConjuntoTrabajo&) {
        fijaciones.guardar(carpeta_, turno_, profesores, asignaturas);
        return Resultado::exito();
    });
    ui::mostrarAvisos(ui_, r.avisos);
    if (r) {
        // The held locks are replaced only once the document has accepted the edit.
        horario_->fijaciones() = fijaciones;
        pasoPropio();
    }
    return static_cast<bool>(r);
}

void AjusteConsulta::pasoPropio() {
    // A new step leaves earlier undone steps out of redo's reach here, so the redo count drops to
    // zero.
    ++propios_;
    deshechos_ = 0;
}

void AjusteConsulta::cambiarFijacion(Alcance alcance, bool fijar) {
    if (!ajustable()) {
        return;
    }
    const int elegida = casillaElegida();
    std::vector<int> casillas;
    std::string que;
    const std::string quien = vista_.fila ? "del grupo" : "del profesor";
    switch (alcance) {
    case Alcance::clase:
        // A single class needs no `que`: its step text uses `unaClase` instead.
        casillas = {elegida};
        break;
    case Alcance::dia:
        for (int h = 0; h < kHoras; ++h) {
            // Every hour of the selected slot's day, from casilla(day, 0) up.
            casillas.push_back(casilla(elegida / kHoras, h));
        }
        que = "el " + aUtf8(kNombresDias[static_cast<std::size_t>(elegida / kHoras)]) + " " + quien;
        break;
    case Alcance::semana:
        for (int c = 0; c < kCasillas; ++c) {
            casillas.push_back(c);
        }
        que = "la semana " + quien;
        break;
    }
    FijacionesTurno nuevas = horario_->fijaciones();
    int cambiadas = 0;
    std::string unaClase;
    for (const int c : casillas) {
        const auto fila = filaDe(c);
        // Slots with no class in the shown view are skipped.
        if (!fila) {
            continue;
        }
        const std::int32_t s = horario_->clase(*fila, c);
        // Each call returns whether anything changed, so classes already in the wanted state are
        // not counted. `unaClase` keeps the last class changed, which is enough for the
        // single-slot scope.
        const bool cambio = fijar ? nuevas.fijar(s, c) : nuevas.soltar(s, c);
        if (cambio) {
            ++cambiadas;
            unaClase =
                NombresClase::asignatura(horario_->asignaturas()[static_cast<std::size_t>(s)]) +
                " el " + LecturaCasilla::nombreUtf8(c);
        }
    }
    // Nothing changed: only the status bar says so, and no history step is made.
    if (cambiadas == 0) {
        avisar(fijar ? QStringLiteral("No hay clases sin fijar allí.")
                     : QStringLiteral("No hay clases fijadas allí."));
        return;
    }
    if (fijar) {
        // Conflicts are checked only when locking; unlocking cannot create one.
        const std::vector<std::string> conflictos =
            nuevas.conflictos(horario_->profesores(), horario_->asignaturas());
        if (!conflictos.empty()) {
            ui_.mensaje("No se puede fijar: chocaría con clases ya fijadas.\n\n" +
                            lineas(conflictos),
                        "Fijar", ui::Icono::informacion, ui::Botones::aceptar);
            return;
        }
    }
    const std::string texto =
        std::string(fijar ? "Fijar " : "Soltar ") + (alcance == Alcance::clase ? unaClase : que);
    if (guardarFijaciones(nuevas, texto)) {
        // -1 keeps the same cell selected after the reload.
        emit horarioCambiado(-1);
    }
}

std::optional<QString> AjusteConsulta::textoDeshacer() const {
    // With no own steps left, undo is not offered even when the document has older steps.
    if (documento_ == nullptr || propios_ == 0) {
        return std::nullopt;
    }
    const auto texto = documento_->textoDeshacer();
    return texto ? std::optional(qs(*texto)) : std::nullopt;
}

std::optional<QString> AjusteConsulta::textoRehacer() const {
    if (documento_ == nullptr || deshechos_ == 0) {
        return std::nullopt;
    }
    const auto texto = documento_->textoRehacer();
    return texto ? std::optional(qs(*texto)) : std::nullopt;
}

void AjusteConsulta::deshacer() {
    if (!textoDeshacer()) {
        return;
    }
    const Resultado r = documento_->deshacer();
    ui::mostrarAvisos(ui_, r.avisos);
    if (r) {
        --propios_;
        ++deshechos_;
    } else {
        // On failure both counters go to zero, so neither undo nor redo is offered until the
        // viewer makes a new step.
        propios_ = deshechos_ = 0;
    }
    // Emitted even on failure, so the viewer reloads whatever the working files now hold.
    emit horarioCambiado(-1);
}

void AjusteConsulta::rehacer() {
    if (!textoRehacer()) {
        return;
    }
    const Resultado r = documento_->rehacer();
    ui::mostrarAvisos(ui_, r.avisos);
    if (r) {
        ++propios_;
        --deshechos_;
    } else {
        propios_ = deshechos_ = 0;
    }
    emit horarioCambiado(-1);
}

} // namespace tavisco::results
