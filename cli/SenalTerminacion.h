#pragma once

namespace tavisco::cli {

// How the tool ends when it is asked to (Ctrl+C, `kill`, a terminal that closes): SIGINT, SIGTERM
// and SIGHUP only note the signal. The work in progress watches for it: the engine's run is
// stopped, a save is abandoned before its target is replaced, and the private data folder is
// removed as the call unwinds. A subcommand cut short that way returns `codigoSalida()`, and
// `terminar` then ends the process by that same signal, so the shell reports 130, 143 or 129 and
// a script that called the tool stops as for any interrupted program: nothing was written.
//
// A signal that comes once the work's file is in place (the project saved, the timetable
// written) has nothing left to stop: the subcommand returns its own status (0), and `terminar`
// says that the signal came after the file was saved and lets the tool end with that status, so
// a script never takes a changed file for an unchanged one.
//
// A second signal ends the process at once, without cleaning up (the next call removes the
// private folder it leaves, see CarpetaPrivada).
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
    // Ends the call whose subcommand returned `codigo`. Without a signal, returns `codigo`. When
    // the subcommand was cut short (`codigo` is codigoSalida()), prints that the order was
    // interrupted, puts the signal's default disposition back and raises it again, which ends the
    // process. Otherwise the work was done before the signal could stop it: prints so and returns
    // `codigo`.
    static int terminar(int codigo);
};

} // namespace tavisco::cli
