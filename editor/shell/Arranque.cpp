/*
 * Starts the editor: it checks for a screen before making the application object, keeps one
 * instance per user, builds the main window from the command-line arguments and runs the event
 * loop. An error that escapes an event handler ends the loop and is raised again after exec
 * returns, so it reaches the same catch in ejecutar as an error thrown while building the window.
 * There the owner of messages is cleared and ManejadorErrores reports the error and gives the exit
 * code.
 */
#include "editor/shell/Arranque.h"

#include "editor/shell/AplicacionTavisco.h"
#include "editor/shell/InstanciaUnica.h"
#include "editor/shell/ManejadorErrores.h"
#include "editor/shell/ReporteMotor.h"
#include "editor/shell/Version.h"
#include "editor/ui/qt/InterfazQt.h"
#include "editor/ventana/TFEdit.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tavisco::shell {

namespace {

// Whether Qt has a screen to show windows on: a desktop session, or a platform chosen by hand.
bool hayPantalla(int argc, char** argv) {
    // Any non-empty variable counts; whether the display it names can really be reached is not
    // checked here.
    for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        if (const char* valor = std::getenv(variable); valor != nullptr && *valor != '\0') {
            return true;
        }
    }
    // The loop starts at 1 so that the program's own name is skipped.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0) {
            return true;
        }
    }
    return false;
}

int ejecutarVentana(AplicacionTavisco& aplicacion, ui::InterfazQt& ui) {
    InstanciaUnica instancia;
    // An earlier instance was asked to come forward, so this start ends with 0 and shows no
    // window.
    if (instancia.avisarInstanciaPrevia()) {
        return 0;
    }
    // Listening begins only after the check, so later starts find this instance.
    instancia.escuchar();
    const ReporteMotor reporteMotor(ui);

    QStringList argumentos = aplicacion.arguments();
    // Drops the program's path, leaving only the user's arguments for the main window.
    argumentos.removeFirst();
    ventana::TFEdit principal(ui, argumentos);
    ui.setPropietario(&principal);
    Arranque::atenderActivaciones(instancia, principal);
    principal.show();
    const int codigo = aplicacion.exec();
    // After a normal end nothing is stored and the exit code passes through.
    aplicacion.relanzarError();
    return codigo;
}

} // namespace

void Arranque::atenderActivaciones(InstanciaUnica& instancia, QWidget& ventana) {
    QObject::connect(&instancia, &InstanciaUnica::activacionPedida, &ventana, [&ventana] {
        if (ventana.windowTitle() != tituloPrincipal()) {
            return;
        }
        if (ventana.isMinimized()) {
            ventana.showNormal();
        }
        ventana.raise();
        ventana.activateWindow();
    });
}

int Arranque::ejecutar(int argc, char** argv) {
    // Without a screen Qt would end the program with an abort; say what is missing instead.
    if (!hayPantalla(argc, argv)) {
        std::fputs("Tavisco necesita un escritorio gráfico y no se encontró ninguno (DISPLAY o "
                   "WAYLAND_DISPLAY).\nPara generar horarios sin escritorio use tavisco-cli.\n",
                   stderr);
        return 1;
    }
    AplicacionTavisco aplicacion(argc, argv);
    ui::InterfazQt ui;
    try {
        return ejecutarVentana(aplicacion, ui);
    } catch (...) {
        // The main window was destroyed when the error left ejecutarVentana, so the report must
        // not use it as its owner.
        ui.setPropietario(nullptr);
        return ManejadorErrores::informar(std::current_exception(), ui);
    }
}

} // namespace tavisco::shell
