#pragma once

#include <span>
#include <string>

namespace tavisco::cli {

// `tavisco-cli mover PROYECTO.tav --turno N (--grupo G | --profesor "Apellido, Nombre") --desde
// "Lunes 1ª" --hasta "Martes 3ª" [--forzar] [--salida OTRO.tav]`: moves the class of that group
// or teacher at --desde to --hasta within its group's week, as the viewer does: to a free hour,
// swapping with the class there, or with its whole "Imperativa" block. Every hard rule and every
// locked class is kept. With --forzar, when no such move fits, the timetable is solved again with
// the class at --hasta, the locks kept and as few other classes changed as possible (the viewer's
// "Ponerla aquí de todos modos"). The project is saved with the adjusted timetable (in OTRO.tav,
// or in PROYECTO.tav).
// Exit status: 0 moved (what moved is printed) or nothing to move; 1 the move breaks a rule (the
// reason is printed), no timetable has the class there, the class is locked, or the shift has no
// timetable to adjust; 2 bad usage, unreadable project, a group, teacher, day or hour that does
// not exist, or no class there.
class MoverClase {
public:
    static bool acepta(std::span<const std::string> argumentos);
    static int ejecutar(std::span<const std::string> argumentos);
};

} // namespace tavisco::cli
