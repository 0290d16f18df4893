#include "editor/shell/Arranque.h"

#include "editor/entry/TFEdit.h"
#include "editor/shell/AplicacionTavisco.h"
#include "editor/shell/Ayuda.h"
#include "editor/shell/InstanciaUnica.h"
#include "editor/shell/ManejadorErrores.h"
#include "editor/shell/TAboutBox.h"
#include "editor/shell/Version.h"
#include "editor/ui/qt/InterfazQt.h"

#include <QAction>

namespace tavisco::shell {

namespace {

void conectarMenuAyuda(entry::TFEdit& ventana, ui::InterfazUsuario& ui) {
    const entry::MenuPrincipal& menu = ventana.menu();
    QObject::connect(menu.Contenido1, &QAction::triggered, &ventana,
                     [&ui] { Ayuda::abrirDocumento(ui); });
    QObject::connect(menu.SitioWeb1, &QAction::triggered, &ventana, [] { Ayuda::abrirSitioWeb(); });
    QObject::connect(menu.Acercade1, &QAction::triggered, &ventana, [&ventana] {
        TAboutBox caja(&ventana);
        caja.exec();
    });
}

int ejecutarVentana(AplicacionTavisco& aplicacion, ui::InterfazQt& ui) {
    InstanciaUnica instancia;
    if (instancia.avisarInstanciaPrevia()) {
        return 0;
    }
    instancia.escuchar();

    QStringList argumentos = aplicacion.arguments();
    argumentos.removeFirst();
    entry::TFEdit ventana(ui, argumentos);
    ui.setPropietario(&ventana);
    conectarMenuAyuda(ventana, ui);
    Arranque::atenderActivaciones(instancia, ventana);
    ventana.show();
    const int codigo = aplicacion.exec();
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
    AplicacionTavisco aplicacion(argc, argv);
    ui::InterfazQt ui;
    try {
        return ejecutarVentana(aplicacion, ui);
    } catch (...) {
        ui.setPropietario(nullptr);
        return ManejadorErrores::informar(std::current_exception(), ui);
    }
}

} // namespace tavisco::shell
