#pragma once

#include "cli/Argumentos.h"
#include "editor/results/TurnoConsultado.h"
#include "editor/results/ajuste/HorarioAjustable.h"
#include "model/Turno.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tavisco::cli {

// What the subcommands that adjust a timetable by hand (mover, fijar, soltar) share: the shift
// loaded with its timetable and locked classes, the group or teacher the user named, and writing
// both back into the data folder.
class AjusteTurno {
public:
    // Whose classes the user means: a group's (--grupo) or a teacher's (--profesor).
    struct Seleccion {
        std::optional<std::size_t> grupo; // the group's row
        std::int32_t profesor = 0;        // the teacher's id, without a group
        std::string nombre;               // "2° A", "Pérez, Luis", for messages
    };

    // Loads shift `turno` of the data folder `datos`. Notices about locks that were dropped go to
    // stderr. Returns 0; 1 when the shift has no timetable, or one that no longer fits its data
    // (it must be generated again); 2 when a file cannot be read. Messages on stderr.
    int cargar(const std::string& datos, Turno turno);

    ajuste::HorarioAjustable& horario() { return *horario_; }
    const results::TurnoConsultado& consultado() const { return *consultado_; }

    // The group or teacher of --grupo or --profesor (exactly one of them); nothing, with the
    // message and the shift's names on stderr, when it is missing or not in the shift.
    std::optional<Seleccion> seleccion(const Argumentos& leidos) const;
    // The row of the selection's class at `casilla`, if it has one there.
    std::optional<std::size_t> fila(const Seleccion& seleccion, int casilla) const;

    // Writes the timetable (atomically) and the locks file back into the data folder. Returns 0,
    // or 2 with the message on stderr.
    int guardar() const;

private:
    std::string datos_;
    Turno turno_ = 0;
    std::optional<results::TurnoConsultado> consultado_;
    std::optional<ajuste::HorarioAjustable> horario_;
};

} // namespace tavisco::cli
