/*
 * Runs the `mover` subcommand. It checks the options and the two hours, then, inside
 * modificarProyecto, loads the shift into an AjusteTurno, finds the selected group's or teacher's
 * class at --desde and asks evaluar whether it can go to --hasta. A legal move is applied,
 * described and saved; an illegal one is refused, or with --forzar is handed to forzar, which runs
 * ReubicacionForzada on another thread and applies the grid it finds. Each path returns a
 * FinTrabajo whose second field tells modificarProyecto whether to pack the data folder into the
 * output project.
 */
#include "cli/MoverClase.h"

#include "cli/AjusteTurno.h"
#include "cli/Argumentos.h"
#include "cli/LecturaTurno.h"
#include "cli/ProyectoPrivado.h"
#include "cli/SenalTerminacion.h"
#include "cli/Subcomando.h"
#include "engine/complete/ReubicacionForzada.h"
#include "model/LecturaCasilla.h"
#include "model/NombresClase.h"

#include <array>
#include <atomic>
#include <chrono>
#include <future>
#include <iostream>
#include <string_view>

namespace tavisco::cli {

namespace {

constexpr std::string_view kUso =
    "Uso: tavisco-cli mover PROYECTO.tav --turno N (--grupo G | --profesor \"Apellido, "
    "Nombre\") --desde \"Lunes 1ª\" --hasta \"Martes 3ª\" [--forzar] [--salida OTRO.tav]";

// Prints the message, the usage line and the help hint to stderr, and returns the bad-usage status
// for the caller to return.
int usoIncorrecto(const std::string& mensaje) {
    std::cerr << "tavisco-cli mover: " << mensaje << "\n"
              << kUso << "\nMás información: tavisco-cli --help\n";
    return kSalidaUsoIncorrecto;
}

// "Ponerla aquí de todos modos": the complete search with the class fixed at `hasta`, the locks
// kept and as few other classes changed as it can prove; what moved is printed.
FinTrabajo forzar(AjusteTurno& ajuste, std::size_t fila, int desde, int hasta) {
    // The search receives the subject at row `fila` and hour `desde`, its target {asignatura,
    // hasta}, the origin hour and a copy of the current locks.
    ajuste::HorarioAjustable& horario = ajuste.horario();
    const std::int32_t asignatura = horario.clase(fila, desde);
    const Asignatura& clase = horario.asignaturas()[static_cast<std::size_t>(asignatura)];
    const std::vector<FijacionClase> fijas(horario.fijaciones().clases().begin(),
                                           horario.fijaciones().clases().end());
    std::cerr << "Buscando el horario que deja " << NombresClase::asignatura(clase) << " el "
              << LecturaCasilla::nombreUtf8(hasta) << " con menos cambios...\n";
    // Shared with the search thread: setting it asks the search to stop, and the loop below still
    // waits until the search returns.
    std::atomic<bool> detener{false};
    motor::ReubicacionForzada reubicacion(horario.asignaturas(), horario.grilla(),
                                          {asignatura, hasta}, desde, fijas, detener, {});
    // The search runs beside this thread, which stops it when a signal comes.
    auto busqueda =
        std::async(std::launch::async, [&reubicacion] { return reubicacion.ejecutar(); });
    // Polls every 50 ms rather than blocking in get(), so that a termination signal arriving
    // during a long search can set detener.
    while (busqueda.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        if (SenalTerminacion::recibida() != 0) {
            detener = true;
        }
    }
    const motor::ReubicacionForzada::Resultado resultado = busqueda.get();
    // After a signal the result is not used: the signal's exit status is returned and nothing is
    // saved, even when the search had already finished.
    if (SenalTerminacion::recibida() != 0) {
        return {SenalTerminacion::codigoSalida(), false};
    }
    if (resultado != motor::ReubicacionForzada::Resultado::reubicada) {
        std::cerr << "No se puede llevar " << NombresClase::asignatura(clase) << " del "
                  << LecturaCasilla::nombreUtf8(desde) << " al "
                  << LecturaCasilla::nombreUtf8(hasta) << ". " << reubicacion.motivo() << "\n";
        return {kSalidaNoPermitida, false};
    }
    std::string motivo;
    // Turns the found grid into changes against the current timetable. When that fails, the reason
    // is printed and the run ends with the bad-usage status without saving.
    const auto cambios = horario.cambiosHacia(reubicacion.grilla(), motivo);
    if (!cambios) {
        std::cerr << "Error: el horario hallado no se puede usar: " << motivo << "\n";
        return {kSalidaUsoIncorrecto, false};
    }
    horario.aplicar(*cambios);
    // Counts only the other classes that moved, not the forced class itself. minima() decides the
    // wording: a proven minimum, or the fewest changes found in the time allowed.
    const int otras = reubicacion.cambios();
    if (otras == 0) {
        std::cout << "No cambia de hora ninguna otra clase.\n";
    } else {
        std::cout << (otras == 1 ? "Cambia de hora 1 clase más"
                                 : "Cambian de hora " + std::to_string(otras) + " clases más")
                  << (reubicacion.minima() ? " (las menos posibles)"
                                           : " (las menos que se hallaron a tiempo)")
                  << ":\n";
    }
    for (const std::string& linea : ajuste::Movimiento::descripcion(
             *cambios, asignatura, horario.profesores(), horario.asignaturas())) {
        std::cout << linea << "\n";
    }
    // The project is marked for packing only when the data folder was written successfully.
    const int guardado = ajuste.guardar();
    return {guardado, guardado == kSalidaExito};
}

} // namespace

bool MoverClase::acepta(std::span<const std::string>) {
    return true;
}

int MoverClase::ejecutar(std::span<const std::string> argumentos) {
    static constexpr std::array<std::string_view, 6> kOpciones = {
        "--turno", "--grupo", "--profesor", "--desde", "--hasta", "--salida"};
    static constexpr std::array<std::string_view, 1> kBanderas = {"--forzar"};
    std::string error;
    const auto leidos = Argumentos::leer(argumentos, kOpciones, error, kBanderas);
    if (!leidos) {
        return usoIncorrecto(error);
    }
    const auto proyectoYTurno = LecturaTurno::proyectoYTurno(*leidos, error);
    if (!proyectoYTurno) {
        return usoIncorrecto(error);
    }
    const auto textoDesde = leidos->opcion("--desde");
    const auto textoHasta = leidos->opcion("--hasta");
    // Both hours are required; when either is missing, one message names both options.
    if (!textoDesde || !textoHasta) {
        return usoIncorrecto("Faltan la hora de la clase (--desde) y la hora a la que se lleva "
                             "(--hasta).");
    }
    const auto desde = LecturaCasilla::casilla(*textoDesde);
    const auto hasta = LecturaCasilla::casilla(*textoHasta);
    // The start hour is checked before the target, so when both are unreadable only the --desde
    // text is named.
    for (const auto& [texto, casilla] :
         {std::pair(*textoDesde, desde), std::pair(*textoHasta, hasta)}) {
        if (!casilla) {
            return usoIncorrecto("No se reconoce la hora \"" + texto +
                                 "\": escriba el día y la hora, como \"Lunes 1ª\" o \"martes 3\".");
        }
    }
    // Without --salida the input project is overwritten in place; an explicitly empty --salida is
    // refused.
    const std::string salida = leidos->opcion("--salida").value_or(proyectoYTurno->proyecto);
    if (salida.empty()) {
        return usoIncorrecto("Falta el nombre del archivo de salida (--salida OTRO.tav).");
    }

    return modificarProyecto(
        proyectoYTurno->proyecto, salida, [&](const std::string& datos) -> FinTrabajo {
            AjusteTurno ajuste;
            if (const int estado = ajuste.cargar(datos, proyectoYTurno->turno);
                estado != kSalidaExito) {
                return {estado, false};
            }
            const auto seleccion = ajuste.seleccion(*leidos);
            if (!seleccion) {
                return {kSalidaUsoIncorrecto, false};
            }
            // The group row that holds the selection's class at desde; none means the group or
            // teacher has no class at that hour.
            const auto fila = ajuste.fila(*seleccion, *desde);
            if (!fila) {
                std::cerr << "Error: " << seleccion->nombre << " no tiene clase el "
                          << LecturaCasilla::nombreUtf8(*desde) << ".\n";
                return {kSalidaUsoIncorrecto, false};
            }
            ajuste::HorarioAjustable& horario = ajuste.horario();
            const Asignatura& clase =
                horario.asignaturas()[static_cast<std::size_t>(horario.clase(*fila, *desde))];
            const ajuste::Veredicto veredicto = horario.evaluar(*fila, *desde, *hasta);
            // An origin verdict means the class is already at the target hour. The run ends with
            // success, and the project is not saved.
            if (veredicto.tipo == ajuste::Veredicto::Tipo::origen) {
                std::cout << NombresClase::asignatura(clase) << " ya está el "
                          << LecturaCasilla::nombreUtf8(*desde) << ": no hay nada que mover.\n";
                return {kSalidaExito, false};
            }
            // The forced search is tried only when the direct move is illegal, --forzar is given
            // and the class at desde is not locked. A locked class falls through to the refusal
            // below.
            if (!veredicto.legal() && leidos->bandera("--forzar") &&
                !horario.fijada(*fila, *desde)) {
                return forzar(ajuste, *fila, *desde, *hasta);
            }
            if (!veredicto.legal()) {
                std::cerr << "No se puede llevar " << NombresClase::asignatura(clase) << " del "
                          << LecturaCasilla::nombreUtf8(*desde) << " al "
                          << LecturaCasilla::nombreUtf8(*hasta) << ". " << veredicto.motivo << "\n";
                // The --forzar hint is shown only when it could help: the flag was not given and
                // the class is not locked.
                if (!leidos->bandera("--forzar") && !horario.fijada(*fila, *desde)) {
                    std::cerr << "Con --forzar se busca el horario que la deja allí cambiando de "
                                 "hora la menor cantidad de otras clases.\n";
                }
                return {kSalidaNoPermitida, false};
            }
            // The verdict's movement is applied first, then described using the timetable's
            // teachers and subjects, then saved.
            horario.aplicar(veredicto.movimiento);
            for (const std::string& linea :
                 veredicto.movimiento.descripcion(horario.profesores(), horario.asignaturas())) {
                std::cout << linea << "\n";
            }
            const int guardado = ajuste.guardar();
            return {guardado, guardado == kSalidaExito};
        });
}

} // namespace tavisco::cli
