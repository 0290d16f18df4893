#pragma once

#include "editor/generation/MotorGeneracion.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace tavisco::pruebas {

// An engine the test drives: `procesar` waits until the test lets it finish (`liberar`) or a stop
// is asked for, and the progress text is whatever the test writes. Its state is shared, so the
// test can still look at it after the window (and the engine with it) is gone.
class MotorGuionado final : public generation::MotorGeneracion {
public:
    struct Estado {
        std::mutex cerrojo;
        std::condition_variable senal;
        std::u16string texto;
        int avance = -1;             // how far the stage has got, in thousandths; -1 unknown
        bool conservarTexto = false; // the channel ignores being cleared (a stale "done")
        bool procesando = false;
        bool liberado = false;
        bool resultado = false;
        bool detenido = false; // a stop was asked for while `procesar` ran
        int olvidar = 0;       // stops to ignore, as the engine does while it loads the files
        int corridas = 0;
        int terminadas = 0;
        int mejoras = 0;                // improvements asked for (`mejorar`)
        std::vector<bool> mejoraActiva; // what each `fijarMejora` said
    };

    explicit MotorGuionado(std::shared_ptr<Estado> estado) : estado_(std::move(estado)) {}

    bool procesar(Turno turno) override;
    // An improvement is held like a build, and counted.
    bool mejorar(Turno turno) override;
    void fijarMejora(bool activa) override;
    void detener() override;
    std::u16string progreso() override;
    int avance() override;
    void fijarProgreso(std::u16string_view texto) override;

    // Ends the build under way with `resultado`; the channel then reads "done".
    static void liberar(Estado& estado, bool resultado);
    static void escribir(Estado& estado, std::u16string texto);
    static bool procesando(Estado& estado);

private:
    std::shared_ptr<Estado> estado_;
};

} // namespace tavisco::pruebas
