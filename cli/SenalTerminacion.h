#pragma once

namespace tavisco::cli {

// How the tool ends when it is asked to (Ctrl+C, `kill`, a terminal that closes): SIGINT, SIGTERM
// and SIGHUP only note the signal. The work in progress watches for it: the engine's run is
// stopped, a save is abandoned before its target is replaced, and the private data folder is
// removed as the call unwinds. Then `terminar` ends the process by that same signal, so the shell
// reports 130, 143 or 129 and a script that called the tool stops as for any interrupted program.
// A second signal ends the process at once, without cleaning up.
//
// Signals are process-wide, so this is process-wide state; the handler touches nothing but one
// lock-free atomic (and, on the second signal, `signal` and `raise`).
class SenalTerminacion {
public:
    // Installs the handlers. Call it once, first thing in main, before any thread starts.
    static void instalar();
    // The signal received so far, or 0.
    static int recibida();
    // The exit status of a call cut short by `recibida()`: 128 + the signal.
    static int codigoSalida();
    // After a signal: prints that the order was interrupted, puts the signal's default
    // disposition back and raises it again, which ends the process. Without one, does nothing.
    static void terminar();
};

} // namespace tavisco::cli
