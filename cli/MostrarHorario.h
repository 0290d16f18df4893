#pragma once

#include <span>
#include <string>

namespace tavisco::cli {

// `tavisco-cli mostrar PROYECTO.tav --turno N [--grupo NOMBRE] [--profesor "Apellido, Nombre"]`:
// prints the week of a group and/or a teacher of shift N as a text grid fitted to the terminal's
// width. Without --grupo and --profesor it shows the first group and the first teacher of the
// viewer's lists. A teacher is named by the list label ("Pérez, Ana") or the full name ("Ana
// Pérez"). Exit status: 0 shown, 1 the shift has no timetable, 2 bad usage, unreadable project
// or a name that is not in the shift (the names there are listed).
class MostrarHorario {
public:
    static bool acepta(std::span<const std::string> argumentos);
    static int ejecutar(std::span<const std::string> argumentos);
};

} // namespace tavisco::cli
