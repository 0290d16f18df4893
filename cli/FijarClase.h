#pragma once

#include <span>
#include <string>

namespace tavisco::cli {

// `tavisco-cli fijar PROYECTO.tav --turno N (--grupo G | --profesor "Apellido, Nombre")
// (--hora "Lunes 1ª" | --dia Lunes | --semana) [--salida OTRO.tav]` locks in place the class of
// that group or teacher at that hour, all its classes of that day, or all of its week;
// `tavisco-cli soltar` with the same arguments unlocks them. Locked classes are not moved by hand
// and are kept by the generation. The project is saved with the shift's locks file.
// Exit status: 0 done (or nothing to change: what was already so is said); 1 the shift has no
// timetable to lock from, or the new locks would clash with others (named); 2 bad usage,
// unreadable project, a group, teacher, day or hour that does not exist, or no class there.
class FijarClase {
public:
    static bool acepta(std::span<const std::string> argumentos);
    static int fijar(std::span<const std::string> argumentos);
    static int soltar(std::span<const std::string> argumentos);

private:
    static int ejecutar(std::span<const std::string> argumentos, bool fijando);
};

} // namespace tavisco::cli
