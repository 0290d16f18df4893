/*
 * Deletes the selected tree node after a confirmation whose wording depends on the node's level,
 * then shows the user the messages from the document's deletion. With no selection it only asks
 * the user to select something.
 */
#include "editor/ventana/comandos/ComandoEliminar.h"

#include "editor/ui/MostrarAvisos.h"

namespace tavisco::ventana {

void eliminarNodo(DocumentoProyecto& documento, ui::InterfazUsuario& ui,
                  const std::optional<ClaveNodo>& seleccion) {
    if (!seleccion) {
        ui.mensaje("Seleccione el ítem que desea borrar", "Borrar", ui::Icono::informacion,
                   ui::Botones::aceptar);
        return;
    }
    // Only an explicit "Sí" counts as confirmation; "No" or closing the box deletes nothing.
    const auto preguntar = [&ui](const std::string& texto, const std::string& titulo) {
        return ui.mensaje(texto, titulo, ui::Icono::pregunta, ui::Botones::siNo, true) ==
               ui::Respuesta::si;
    };
    bool confirmado = false;
    // The level picks the question: level 0 is all the teachers of the shift, level 1 is one
    // teacher with their subjects, and any other level is treated as a single subject.
    if (seleccion->nivel == 0) {
        confirmado = preguntar("Esta operación eliminará los datos de todos los profesores del "
                               "turno seleccionado.\n\n¿Desea continuar?",
                               "Eliminar los profesores del Turno");
    } else if (seleccion->nivel == 1) {
        confirmado = preguntar("¿Desea eliminar al profesor seleccionado, junto con todas sus "
                               "asignaturas?\n\nPara eliminarlo pulse \"Sí\"",
                               "Borrar");
    } else {
        confirmado =
            preguntar("Esta operación eliminará la ASIGNATURA seleccionada.\n\n¿Desea continuar?",
                      "Borrar asignatura");
    }
    if (confirmado) {
        ui::mostrarAvisos(ui, documento.eliminar(*seleccion).avisos);
    }
}

} // namespace tavisco::ventana
