/*
 * Connects each menu action to a lambda that, when the action fires, reads the viewer through the
 * Vista callbacks. The lambda then runs a freshly built ComandosWeb, ComandosImpresion or
 * guardarComoHoja. No command object is built at connection time, so every choice sees the shift
 * and the lists as they are at that moment.
 */
#include "editor/results/qt/MenuResultados.h"

#include "editor/results/qt/ComandoGuardarHoja.h"
#include "editor/results/qt/ComandosImpresion.h"
#include "editor/results/qt/ComandosWeb.h"

#include <QAction>
#include <QWidget>

#include <vector>

namespace tavisco::results {

namespace {

// Converts a Qt list to UTF-16 strings in the same order, since the commands take std::u16string.
std::vector<std::u16string> textos(const QStringList& lista) {
    std::vector<std::u16string> r;
    r.reserve(static_cast<std::size_t>(lista.size()));
    for (const QString& t : lista) {
        r.push_back(t.toStdU16String());
    }
    return r;
}

// A null action is skipped, so only the set members of Acciones get connected. ventana is the
// connection's context, so Qt drops the connection when the window is destroyed.
void alElegir(QAction* accion, QWidget* ventana, std::function<void()> orden) {
    if (accion != nullptr) {
        QObject::connect(accion, &QAction::triggered, ventana, std::move(orden));
    }
}

} // namespace

void MenuResultados::conectar(QWidget* ventana, ui::InterfazUsuario& ui, const Acciones& acciones,
                              const Vista& vista) {
    // vista is copied into the lambdas, so its callbacks outlive the reference passed to conectar;
    // ui is captured by reference.
    const auto web = [&ui, vista] { return ComandosWeb(*vista.turno, ui); };
    const auto impresion = [&ui, vista, ventana] {
        // The date and time are read each time a print command runs, not when the menu is
        // connected.
        return ComandosImpresion(*vista.turno, ui, ventana,
                                 QString::fromStdU16String(ComandosWeb::fechaHoraLocal()));
    };

    alElegir(acciones.Esteprofesor1, ventana,
             [=] { web().esteProfesor(vista.textoProfesor().toStdU16String()); });
    alElegir(acciones.Profesores2, ventana, [=] {
        web().todosLosProfesores(vista.textoProfesor().toStdU16String(),
                                 textos(vista.profesores()));
    });
    alElegir(acciones.Estegrupo1, ventana, [=] {
        web().esteGrupo(vista.textoProfesor().toStdU16String(),
                        vista.textoGrupo().toStdU16String());
    });
    alElegir(acciones.Cursos2, ventana,
             [=] { web().todosLosGrupos(vista.textoProfesor().toStdU16String()); });
    alElegir(acciones.Profesores1, ventana, [=] {
        impresion().profesores(textos(vista.profesores()), vista.textoProfesor().toStdU16String());
    });
    alElegir(acciones.Cursos1, ventana,
             [=] { impresion().grupos(vista.textoGrupo().toStdU16String()); });
    alElegir(acciones.Fichaenblanco1, ventana, [=] { impresion().fichaEnBlanco(); });
    alElegir(acciones.Guardarcomohojadecalculo1, ventana, [&ui, vista] {
        // Without a gruposDelTurno callback, an empty list is passed.
        guardarComoHoja(
            *vista.turno,
            vista.gruposDelTurno ? vista.gruposDelTurno() : std::vector<std::u16string>(), ui);
    });
}

} // namespace tavisco::results
