#pragma once

#include "cli/Argumentos.h"
#include "editor/results/TurnoConsultado.h"
#include "model/Turno.h"

#include <optional>
#include <string>

namespace tavisco::cli {

// What the subcommands that show or export a timetable share: the shift option, loading the shift
// as the viewer does, and the date and time the pages show.
class LecturaTurno {
public:
    // "1", "2" or "3"; nothing otherwise.
    static std::optional<Turno> turno(const std::string& texto);

    // The project file (the one bare word) and the shift (--turno N) of a subcommand's options;
    // nothing when either is missing or wrong, with `error` saying which.
    struct ProyectoYTurno {
        std::string proyecto;
        Turno turno = 0;
    };
    static std::optional<ProyectoYTurno> proyectoYTurno(const Argumentos& leidos,
                                                        std::string& error);

    // Loads shift `turno` of the data folder `datos` into `destino`. Returns 0 when it has a
    // timetable, 1 when it has none ("El turno N (Mañana) del proyecto no tiene horario...")
    // and 2 when a file cannot be read; the message goes to stderr.
    static int cargar(const std::string& datos, Turno turno, results::TurnoConsultado& destino);

    // The teacher named `nombre`: by the list label ("Pérez, Ana") or by the full name ("Ana
    // Pérez"). nullptr when none of the shift has it.
    static const Profesor* buscarProfesor(const results::TurnoConsultado& turno,
                                          std::u16string_view nombre);
    // The row of the group named `nombre`: exactly as written, else with letter case ignored as
    // the editor ignores it in group names.
    static std::optional<std::size_t> buscarGrupo(const results::TurnoConsultado& turno,
                                                  std::u16string_view nombre);

    // The current date and time in Spanish, whatever the locale ("14/12/2026 9:05:03").
    static std::u16string fechaHora();
};

} // namespace tavisco::cli
