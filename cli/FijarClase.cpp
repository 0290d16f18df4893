/*
 * Implements fijar and soltar through one ejecutar: it reads the arguments, resolves the named
 * slots into an Alcance, then inside modificarProyecto loads the shift with AjusteTurno, gathers
 * the chosen group's or teacher's classes in those slots and locks or unlocks each in the shift's
 * FijacionesTurno. New locks that clash with existing ones are all undone together. When no lock
 * changed, nothing is saved; otherwise ajuste.guardar writes them, and the returned FinTrabajo
 * carries true only when that save succeeded.
 */
#include "cli/FijarClase.h"

#include "cli/AjusteTurno.h"
#include "cli/Argumentos.h"
#include "cli/LecturaTurno.h"
#include "cli/ProyectoPrivado.h"
#include "cli/Subcomando.h"
#include "model/Codificacion.h"
#include "model/LecturaCasilla.h"
#include "model/NombresClase.h"
#include "model/Semana.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <string_view>
#include <vector>

namespace tavisco::cli {

namespace {

// The command name in both lines follows fijando, so fijar and soltar print their own usage.
int usoIncorrecto(bool fijando, const std::string& mensaje) {
    const std::string orden = fijando ? "fijar" : "soltar";
    std::cerr << "tavisco-cli " << orden << ": " << mensaje << "\n"
              << "Uso: tavisco-cli " << orden
              << " PROYECTO.tav --turno N (--grupo G | --profesor \"Apellido, Nombre\") (--hora "
                 "\"Lunes 1ª\" | --dia Lunes | --semana) [--salida OTRO.tav]\n"
              << "Más información: tavisco-cli --help\n";
    return kSalidaUsoIncorrecto;
}

// The slots the user named, and how to say "no class there" about them.
struct Alcance {
    // Slot indices: a single one for --hora, the kHoras slots of one day for --dia, and 0 to
    // kCasillas-1 for --semana.
    std::vector<int> casillas;
    std::string donde; // "el Lunes 1ª", "el Lunes", "en toda la semana"
};

std::optional<Alcance> leerAlcance(const Argumentos& leidos, bool fijando) {
    const auto hora = leidos.opcion("--hora");
    const auto dia = leidos.opcion("--dia");
    const bool semana = leidos.bandera("--semana");
    // Exactly one of the three must be given: none, or for example --hora together with --semana
    // (sum 2), is refused.
    if ((hora ? 1 : 0) + (dia ? 1 : 0) + (semana ? 1 : 0) != 1) {
        // The usage text is printed here; its return value is dropped because the caller turns
        // std::nullopt into kSalidaUsoIncorrecto.
        usoIncorrecto(fijando, "Indique una hora (--hora \"Lunes 1ª\"), un día (--dia Lunes) o "
                               "toda la semana (--semana), una sola de ellas.");
        return std::nullopt;
    }
    Alcance alcance;
    if (hora) {
        const auto c = LecturaCasilla::casilla(*hora);
        if (!c) {
            usoIncorrecto(fijando, "No se reconoce la hora \"" + *hora +
                                       "\": escriba el día y la hora, como \"Lunes 1ª\" o "
                                       "\"martes 3\".");
            return std::nullopt;
        }
        alcance.casillas = {*c};
        alcance.donde = "el " + LecturaCasilla::nombreUtf8(*c);
    } else if (dia) {
        const auto d = LecturaCasilla::dia(*dia);
        if (!d) {
            usoIncorrecto(fijando,
                          "No se reconoce el día \"" + *dia + "\": escriba uno de Lunes a Sábado.");
            return std::nullopt;
        }
        for (int h = 0; h < kHoras; ++h) {
            // casilla(d, h) maps the day and hour to that slot's index, so the day's slots are
            // gathered hour by hour.
            alcance.casillas.push_back(casilla(*d, h));
        }
        alcance.donde = "el " + aUtf8(kNombresDias[static_cast<std::size_t>(*d)]);
    } else {
        for (int c = 0; c < kCasillas; ++c) {
            alcance.casillas.push_back(c);
        }
        alcance.donde = "en toda la semana";
    }
    return alcance;
}

} // namespace

// Takes any arguments; every check is done in ejecutar.
bool FijarClase::acepta(std::span<const std::string>) {
    return true;
}

int FijarClase::fijar(std::span<const std::string> argumentos) {
    return ejecutar(argumentos, true);
}

int FijarClase::soltar(std::span<const std::string> argumentos) {
    return ejecutar(argumentos, false);
}

int FijarClase::ejecutar(std::span<const std::string> argumentos, bool fijando) {
    static constexpr std::array<std::string_view, 6> kOpciones = {
        "--turno", "--grupo", "--profesor", "--hora", "--dia", "--salida"};
    // --semana is a flag and takes no value, unlike the six options above.
    static constexpr std::array<std::string_view, 1> kBanderas = {"--semana"};
    std::string error;
    const auto leidos = Argumentos::leer(argumentos, kOpciones, error, kBanderas);
    if (!leidos) {
        return usoIncorrecto(fijando, error);
    }
    const auto proyectoYTurno = LecturaTurno::proyectoYTurno(*leidos, error);
    if (!proyectoYTurno) {
        return usoIncorrecto(fijando, error);
    }
    const auto alcance = leerAlcance(*leidos, fijando);
    if (!alcance) {
        return kSalidaUsoIncorrecto;
    }
    // Without --salida the project itself is rewritten; an explicit but empty --salida is refused
    // below.
    const std::string salida = leidos->opcion("--salida").value_or(proyectoYTurno->proyecto);
    if (salida.empty()) {
        return usoIncorrecto(fijando, "Falta el nombre del archivo de salida (--salida OTRO.tav).");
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
            ajuste::HorarioAjustable& horario = ajuste.horario();
            // The classes the user named, where they are now.
            std::vector<FijacionClase> clases;
            for (const int c : alcance->casillas) {
                // Slots where the selection has no row contribute nothing; the class is read from
                // where the timetable holds it now.
                if (const auto fila = ajuste.fila(*seleccion, c)) {
                    clases.push_back({horario.clase(*fila, c), c});
                }
            }
            if (!fijando) {
                // Locks are released where they are, even where the timetable no longer has
                // that class (a lock is the subject's, not the cell's).
                for (const FijacionClase& f : horario.fijaciones().clases()) {
                    const Asignatura& a =
                        horario.asignaturas()[static_cast<std::size_t>(f.asignatura)];
                    // A group selection matches locks by the row of the subject's group; a teacher
                    // selection matches them by the subject's teacher.
                    const bool suya = seleccion->grupo ? horario.filaDeAsignatura(f.asignatura) ==
                                                             seleccion->grupo
                                                       : a.profesor == seleccion->profesor;
                    const bool enAlcance =
                        std::find(alcance->casillas.begin(), alcance->casillas.end(), f.casilla) !=
                        alcance->casillas.end();
                    // A lock already gathered from the timetable is not added twice, so each pair
                    // is released and reported once.
                    if (suya && enAlcance &&
                        std::find(clases.begin(), clases.end(), f) == clases.end()) {
                        clases.push_back(f);
                    }
                }
            }
            if (clases.empty()) {
                // The singular wording is used for one slot, for example "no tiene clase el Lunes
                // 1ª"; with --dia or --semana, "no tiene clases".
                std::cerr << "Error: " << seleccion->nombre
                          << (alcance->casillas.size() == 1 ? " no tiene clase "
                                                            : " no tiene clases ")
                          << alcance->donde << ".\n";
                return {kSalidaUsoIncorrecto, false};
            }

            FijacionesTurno& fijaciones = horario.fijaciones();
            // A full copy is taken so that a clash can restore every lock at once, including the
            // ones this run added before the clash was found.
            const FijacionesTurno antes = fijaciones;
            std::vector<std::string> hechas;
            std::vector<std::string> yaEstaban;
            for (const FijacionClase& c : clases) {
                const std::string texto =
                    NombresClase::clase(
                        horario.asignaturas()[static_cast<std::size_t>(c.asignatura)],
                        horario.profesores()) +
                    " el " + LecturaCasilla::nombreUtf8(c.casilla);
                // fijar and soltar report whether the lock actually changed, which sorts each
                // class into the done or the already-so list.
                const bool cambio = fijando ? fijaciones.fijar(c.asignatura, c.casilla)
                                            : fijaciones.soltar(c.asignatura, c.casilla);
                (cambio ? hechas : yaEstaban).push_back(texto);
            }
            if (fijando) {
                const std::vector<std::string> conflictos =
                    fijaciones.conflictos(horario.profesores(), horario.asignaturas());
                if (!conflictos.empty()) {
                    fijaciones = antes;
                    std::cerr << "No se puede fijar: chocaría con clases ya fijadas.\n";
                    for (const std::string& c : conflictos) {
                        std::cerr << "  " << c << "\n";
                    }
                    // The false second value keeps the restored locks from being saved.
                    return {kSalidaNoPermitida, false};
                }
            }
            // What changed; only when nothing did, what already was so (and why nothing is saved).
            if (hechas.empty()) {
                for (const std::string& t : yaEstaban) {
                    std::cout << (fijando ? "Ya estaba fijada: " : "No estaba fijada: ") << t
                              << "\n";
                }
                // Success is returned with false, so the project is not rewritten when nothing
                // changed.
                return {kSalidaExito, false};
            }
            for (const std::string& t : hechas) {
                std::cout << (fijando ? "Fijada: " : "Soltada: ") << t << "\n";
            }
            // The save's own status becomes the exit status.
            const int guardado = ajuste.guardar();
            return {guardado, guardado == kSalidaExito};
        });
}

} // namespace tavisco::cli
