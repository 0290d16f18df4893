#pragma once

class QWidget;

namespace tavisco::shell {

class InstanciaUnica;

// The program's entry point: one instance per user, the application object, the main window and
// its message loop, and the last-resort handling of any error that reaches it.
class Arranque {
public:
    // Runs the editor; returns the exit code (0 after a normal end or when an earlier instance
    // was asked to come forward, 1 after an escaped error or without a screen to show on).
    static int ejecutar(int argc, char** argv);

    // Brings `ventana` to the front when a later start asks for it, provided its caption is still
    // "Tavisco <major>.<minor>" (no project named in it), as a later start looks the window up by
    // that caption.
    static void atenderActivaciones(InstanciaUnica& instancia, QWidget& ventana);
};

} // namespace tavisco::shell
