#include "editor/shell/ReporteMotor.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <brenwolde_tavisco.h>
#include <string>

namespace tavisco::shell {

namespace {

std::atomic<std::uint64_t> informes{0};

} // namespace

std::uint64_t ReporteMotor::cantidadInformes() {
    return informes.load();
}

ReporteMotor::ReporteMotor(ui::InterfazUsuario& ui) : ui_(ui) {
    tavisco_set_error_reporter(&ReporteMotor::informar, this);
}

ReporteMotor::~ReporteMotor() {
    tavisco_set_error_reporter(nullptr, nullptr);
}

void ReporteMotor::informar(const char* texto, void* contexto) {
    ++informes;
    auto* reporte = static_cast<ReporteMotor*>(contexto);
    const std::string mensaje = texto != nullptr ? texto : "";
    const auto mostrar = [reporte, &mensaje] {
        reporte->ui_.mensaje(mensaje, "Error", ui::Icono::error, ui::Botones::aceptar);
    };
    QCoreApplication* aplicacion = QCoreApplication::instance();
    if (aplicacion == nullptr || QThread::currentThread() == aplicacion->thread()) {
        mostrar();
        return;
    }
    // The build runs on a worker thread; the box belongs to the user-interface thread, and the
    // build waits for it as it waits for any report.
    QMetaObject::invokeMethod(aplicacion, mostrar, Qt::BlockingQueuedConnection);
}

} // namespace tavisco::shell
