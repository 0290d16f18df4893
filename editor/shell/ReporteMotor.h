#pragma once

#include "editor/ui/InterfazUsuario.h"

#include <cstdint>

namespace tavisco::shell {

// While it lives, errors of the engine library's builds are shown in a modal message box with the
// caption "Error" on the user-interface thread; the build's thread waits until the user closes
// it. Afterwards the library's own reporter (stderr) is back.
class ReporteMotor {
public:
    explicit ReporteMotor(ui::InterfazUsuario& ui);
    // How many errors the engine has reported in this process so far (any thread): generation
    // control tells a build that ended with an error from one that found no timetable.
    static std::uint64_t cantidadInformes();
    ~ReporteMotor();
    ReporteMotor(const ReporteMotor&) = delete;
    ReporteMotor& operator=(const ReporteMotor&) = delete;

private:
    static void informar(const char* texto, void* contexto);

    ui::InterfazUsuario& ui_;
};

} // namespace tavisco::shell
