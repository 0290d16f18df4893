#pragma once

#include <string>

namespace tavisco {

// Keeps a save from leaving its partial files behind when a terminating signal (SIGINT, SIGTERM,
// SIGHUP) ends the process in the middle of it.
//
// While a guard lives, each of those signals whose disposition is the default one (the process
// would simply die) gets a handler that removes the registered files and then lets the signal end
// the process as it would have. Signals that the program handles or ignores itself are left
// alone: such a program (tavisco-cli) stops its save on its own, through the save's interruption
// hook. SIGKILL cannot be caught; the next save of the same target removes what it leaves (see
// ArchivoProyecto::instalar).
//
// One guard at a time per process: a guard made while another lives does nothing. The handler
// only reads fixed buffers and calls unlink and raise, so it is safe whichever thread the signal
// lands on. Create and destroy guards on one thread (the one that saves).
class GuardiaSenales {
public:
    // The files a save writes: the packed image in the data folder and its copy next to the
    // target.
    enum class Ranura { imagen = 0, copia = 1 };

    GuardiaSenales();
    ~GuardiaSenales();
    GuardiaSenales(const GuardiaSenales&) = delete;
    GuardiaSenales& operator=(const GuardiaSenales&) = delete;

    // Registers the file of `ranura` (replacing the previous one), or clears the slot when `ruta`
    // is empty. Does nothing while no guard lives, or for a path longer than the buffer (4095
    // bytes).
    static void vigilar(Ranura ranura, const std::string& ruta);

private:
    bool propia_ = false; // this guard installed the handlers
};

} // namespace tavisco
