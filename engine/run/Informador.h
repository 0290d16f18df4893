#pragma once

#include <mutex>
#include <string>

namespace tavisco::motor {

// Where a run reports its errors: a replaceable function that receives the Spanish message in
// UTF-8. The default one prints "Error: <text>" on stderr; the editor installs one that shows a
// modal box with the caption "Error" and returns when the user closes it. The run calls it on its
// own thread and waits for it.
class Informador {
public:
    using Funcion = void (*)(const char* textoUtf8, void* contexto);

    // A null `funcion` restores the default reporter.
    void establecer(Funcion funcion, void* contexto);

    // Calls the installed reporter with `texto`. The lock is not held during the call, so a
    // reporter may install another one, read the progress text or ask for a stop; it must not
    // start another build (that one would wait for the build that waits for the reporter).
    void informar(const std::string& texto) const;

    static void porDefecto(const char* textoUtf8, void* contexto);

private:
    mutable std::mutex cerrojo_;
    Funcion funcion_ = &Informador::porDefecto;
    void* contexto_ = nullptr;
};

} // namespace tavisco::motor
