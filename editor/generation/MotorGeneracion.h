#pragma once

#include "model/Turno.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tavisco::generation {

// The engine as generation control uses it: the build of one shift, the stop request and the
// progress text. The program talks to the engine library's exports (MotorBiblioteca); tests can
// put a scripted engine in its place.
class MotorGeneracion {
public:
    virtual ~MotorGeneracion() = default;

    // Builds the timetable of `turno`; true when one was written to the shift's result file.
    // Blocks for the whole build: called on the worker thread only.
    virtual bool procesar(Turno turno) = 0;
    // Improves the timetable already in the shift's result file; true when a better one was
    // written. Blocks like `procesar`: called on the worker thread only.
    virtual bool mejorar(Turno /*turno*/) { return false; }
    // Whether the builds that follow improve the timetable they find (before a run only).
    virtual void fijarMejora(bool /*activa*/) {}
    // Asks a running build to stop; harmless when none runs. Never blocks; any thread.
    virtual void detener() = 0;
    // The current progress text, read into a buffer of 1024 units (at most 1023 of them).
    virtual std::u16string progreso() = 0;
    // How far the current stage has got, in thousandths (0..1000), or -1 when it is not known.
    virtual int avance() { return -1; }
    // Replaces the progress text (generation clears it before a run).
    virtual void fijarProgreso(std::u16string_view texto) = 0;
    // How many errors the engine has reported so far (an error box was shown for each): a build
    // that reported one ended for that reason, not for want of a timetable.
    virtual std::uint64_t erroresInformados() { return 0; }
    // Why the last build ended without a timetable (UTF-8, lines ended by "\n"); empty when the
    // engine has no reasons to give (a stop, an error, or an engine that gives none).
    virtual std::string explicacion() { return {}; }
};

} // namespace tavisco::generation
