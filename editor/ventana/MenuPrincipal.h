#pragma once

#include <QObject>

class QAction;
class QMenuBar;

namespace tavisco::ventana {

// The main window's menu. Each action carries the name of its menu item as object name
// ("Nuevo1", "Abrir1", ..., "Contenido1", "SitioWeb1", "Acercade1"), so tests find it by name; the
// window connects every action to its command.
struct MenuPrincipal {
    QAction* Nuevo1 = nullptr;                    // "Nuevo" Ctrl+N
    QAction* Abrir1 = nullptr;                    // "&Abrir..." Ctrl+A
    QAction* Guardar1 = nullptr;                  // "Guardar" Ctrl+S
    QAction* Guardarcomo1 = nullptr;              // "Guardar como..."
    QAction* Importarhojadecalculo1 = nullptr;    // "Importar hoja de cálculo..."
    QAction* Salir1 = nullptr;                    // "Salir" Alt+F4
    QAction* Deshacer1 = nullptr;                 // "Deshacer <step>" Ctrl+Z
    QAction* Rehacer1 = nullptr;                  // "Rehacer <step>" Ctrl+Y, Ctrl+Shift+Z
    QAction* Nuevoprofesor1 = nullptr;            // "Nuevo profesor"
    QAction* Nuevaasignatura1 = nullptr;          // "Nueva asignatura"
    QAction* Borrar1 = nullptr;                   // "Eliminar"
    QAction* Resumendedatosingresados1 = nullptr; // "Resumen de datos"
    QAction* Horarios1 = nullptr;                 // "Consultar"
    QAction* Generar1 = nullptr;                  // "Generar"
    QAction* Contenido1 = nullptr;                // "Ayuda de Tavisco" F1
    QAction* SitioWeb1 = nullptr;                 // "Sitio Web"
    QAction* Acercade1 = nullptr;                 // "Acerca de Tavisco Brenwolde"

    // Fills `barra` with "&Archivo", "&Edición", "&Ver datos", "&Horarios" and "A&yuda"; the
    // actions belong to `duenio`.
    static MenuPrincipal crear(QMenuBar* barra, QObject* duenio);
};

} // namespace tavisco::ventana
