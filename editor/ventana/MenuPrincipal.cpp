/*
 * Builds the five menus of the bar and their actions in display order, and returns the action
 * pointers in a MenuPrincipal; it connects nothing. Each action gets an object name from a Latin-1
 * literal and a status tip. It gets a shortcut only when one is given, and that shortcut is
 * limited to the window.
 */
#include "editor/ventana/MenuPrincipal.h"

#include "editor/ui/qt/Iconos.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace tavisco::ventana {

namespace {

// Adds a titled, named menu to the bar. Tooltips are turned off inside it, so hovering an item
// shows only its status tip.
QMenu* menu(QMenuBar* barra, const char* nombre, const QString& titulo) {
    QMenu* m = barra->addMenu(titulo);
    m->setObjectName(QString::fromLatin1(nombre));
    m->setToolTipsVisible(false);
    return m;
}

// The action belongs to `duenio`, not to the menu, so its life follows that object. An empty
// sequence means no shortcut; a given one fires only while the owner's window is active.
QAction* accion(QMenu* m, QObject* duenio, const char* nombre, const QString& texto,
                const QString& ayuda, const QKeySequence& atajo = {}) {
    auto* a = new QAction(texto, duenio);
    a->setObjectName(QString::fromLatin1(nombre));
    a->setStatusTip(ayuda);
    if (!atajo.isEmpty()) {
        a->setShortcut(atajo);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    m->addAction(a);
    return a;
}

} // namespace

MenuPrincipal MenuPrincipal::crear(QMenuBar* barra, QObject* duenio) {
    MenuPrincipal r;
    barra->setObjectName(QStringLiteral("MainMenu1"));

    QMenu* archivo = menu(barra, "MenuArchivo", QStringLiteral("&Archivo"));
    archivo->addSeparator();
    r.Nuevo1 = accion(archivo, duenio, "Nuevo1", QStringLiteral("Nuevo"),
                      QStringLiteral("Empieza un proyecto nuevo, vacío"),
                      QKeySequence(Qt::CTRL | Qt::Key_N));
    r.Abrir1 = accion(archivo, duenio, "Abrir1", QStringLiteral("&Abrir..."),
                      QStringLiteral("Abre un archivo de proyecto de Tavisco"),
                      QKeySequence(Qt::CTRL | Qt::Key_A));
    r.Guardar1 = accion(archivo, duenio, "Guardar1", QStringLiteral("Guardar"),
                        QStringLiteral("Guarda el proyecto"), QKeySequence(Qt::CTRL | Qt::Key_S));
    r.Guardarcomo1 = accion(archivo, duenio, "Guardarcomo1", QStringLiteral("Guardar como..."),
                            QStringLiteral("Guarda el proyecto con otro nombre"));
    archivo->addSeparator();
    r.Importarhojadecalculo1 = accion(
        archivo, duenio, "Importarhojadecalculo1", QStringLiteral("Importar hoja de cálculo..."),
        QStringLiteral("Agrega al turno los profesores, grupos y asignaturas de una hoja de "
                       "cálculo (CSV, XLSX u ODS)"));
    archivo->addSeparator();
    r.Salir1 = accion(archivo, duenio, "Salir1", QStringLiteral("Salir"),
                      QStringLiteral("Cierra Tavisco"), QKeySequence(Qt::ALT | Qt::Key_F4));

    // The ampersand marks the mnemonic letter; "A&yuda" below uses y, which leaves Alt+A to
    // "&Archivo".
    QMenu* edicion = menu(barra, "MenuEdicion", QStringLiteral("&Edición"));
    // Every change to the data is a step that can be undone; the window names the step in the
    // item's text and disables the item when there is none.
    r.Deshacer1 = accion(edicion, duenio, "Deshacer1", QStringLiteral("Deshacer"),
                         QStringLiteral("Deshace el último cambio"), QKeySequence::Undo);
    // Rehacer is created without a sequence, so accion sets neither its shortcut nor its context;
    // both are set here, with the same window context as the others.
    r.Rehacer1 = accion(edicion, duenio, "Rehacer1", QStringLiteral("Rehacer"),
                        QStringLiteral("Vuelve a hacer el cambio deshecho"));
    r.Rehacer1->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    r.Rehacer1->setShortcutContext(Qt::WindowShortcut);
    // Both start disabled; the window enables them only when the document has a step to undo or to
    // redo.
    r.Deshacer1->setEnabled(false);
    r.Rehacer1->setEnabled(false);
    edicion->addSeparator();
    r.Nuevoprofesor1 = accion(edicion, duenio, "Nuevoprofesor1", QStringLiteral("Nuevo profesor"),
                              QStringLiteral("Nuevo profesor"));
    // These are the same icons the window's tool buttons use, so menu items and buttons look
    // alike.
    r.Nuevoprofesor1->setIcon(ui::iconoNuevoProfesor());
    r.Nuevaasignatura1 =
        accion(edicion, duenio, "Nuevaasignatura1", QStringLiteral("Nueva asignatura"),
               QStringLiteral("Nueva asignatura"));
    r.Nuevaasignatura1->setIcon(ui::iconoNuevaAsignatura());
    edicion->addSeparator();
    r.Borrar1 = accion(edicion, duenio, "Borrar1", QStringLiteral("Eliminar"),
                       QStringLiteral("Elimina el item seleccionado"));
    r.Borrar1->setIcon(ui::iconoEliminar());

    QMenu* ver = menu(barra, "MenuVerDatos", QStringLiteral("&Ver datos"));
    r.Resumendedatosingresados1 =
        accion(ver, duenio, "Resumendedatosingresados1", QStringLiteral("Resumen de datos"),
               QStringLiteral("Horas semanales del turno por grupo y por profesor"));

    QMenu* horarios = menu(barra, "MenuHorarios", QStringLiteral("&Horarios"));
    r.Horarios1 = accion(horarios, duenio, "Horarios1", QStringLiteral("Consultar"),
                         QStringLiteral("Muestra el horario generado del turno"));
    r.Generar1 = accion(horarios, duenio, "Generar1", QStringLiteral("Generar"),
                        QStringLiteral("Inicia la ordenación del turno seleccionado"));

    QMenu* ayuda = menu(barra, "MenuAyuda", QStringLiteral("A&yuda"));
    r.Contenido1 = accion(ayuda, duenio, "Contenido1", QStringLiteral("Ayuda de Tavisco"),
                          QStringLiteral("Abre el documento de ayuda"), QKeySequence(Qt::Key_F1));
    ayuda->addSeparator();
    r.SitioWeb1 = accion(ayuda, duenio, "SitioWeb1", QStringLiteral("Sitio Web"),
                         QStringLiteral("Abre la página de Tavisco en el navegador"));
    r.Acercade1 = accion(ayuda, duenio, "Acercade1", QStringLiteral("Acerca de Tavisco Brenwolde"),
                         QStringLiteral("Versión y autor del programa"));
    // The struct holds plain pointers; the actions live as long as `duenio` does, not as long as
    // the struct.
    return r;
}

} // namespace tavisco::ventana
