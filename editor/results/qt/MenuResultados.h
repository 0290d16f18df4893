#pragma once

#include "editor/results/TurnoConsultado.h"
#include "editor/ui/InterfazUsuario.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QWidget;

namespace tavisco::results {

// Connects the viewer's "Guardar horario de...", "Guardar como hoja de cálculo..." and "Imprimir"
// menu items to their commands. The commands read the viewer at the moment an item is chosen: the
// loaded shift, the texts of its two lists, the teacher list's items in their order and the
// shift's group list.
class MenuResultados {
public:
    struct Acciones {
        QAction* Esteprofesor1 = nullptr; // "Este profesor"
        QAction* Profesores2 = nullptr;   // "Todos los profesores"
        QAction* Estegrupo1 = nullptr;    // "Este grupo"
        QAction* Cursos2 = nullptr;       // "Todos los grupos"
        QAction* Profesores1 = nullptr;   // "Imprimir" > "Profesores"
        QAction* Cursos1 = nullptr;       // "Imprimir" > "Grupos"
        QAction* Fichaenblanco1 = nullptr;
        QAction* Guardarcomohojadecalculo1 = nullptr; // "Guardar como hoja de cálculo..."
    };
    struct Vista {
        const TurnoConsultado* turno = nullptr;
        std::function<QString()> textoProfesor;  // ComboBox1's text
        std::function<QString()> textoGrupo;     // ComboBox2's text
        std::function<QStringList()> profesores; // ComboBox1's items
        // The loaded shift's group list as the project holds it.
        std::function<std::vector<std::u16string>()> gruposDelTurno;
    };

    // `ventana`: the viewer, owner of the dialogs and context of the connections. `ui` must live
    // as long as it.
    static void conectar(QWidget* ventana, ui::InterfazUsuario& ui, const Acciones& acciones,
                         const Vista& vista);
};

} // namespace tavisco::results
