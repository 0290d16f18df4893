/*
 * Hands each notice of a list to the user interface in list order, turning its form and icon into
 * the interface's own calls and values.
 */
#include "editor/ui/MostrarAvisos.h"

namespace tavisco::ui {

namespace {

Icono icono(Aviso::Icono icono) {
    switch (icono) {
    case Aviso::Icono::error:
        return Icono::error;
    case Aviso::Icono::informacion:
        return Icono::informacion;
    case Aviso::Icono::advertencia:
        return Icono::advertencia;
    case Aviso::Icono::ninguno:
        break;
    }
    return Icono::ninguno;
}

} // namespace

void mostrarAvisos(InterfazUsuario& ui, const Avisos& avisos) {
    for (const Aviso& a : avisos) {
        switch (a.forma) {
        case Aviso::Forma::caja:
            // The box has a single "Aceptar" button, so the answer it returns is dropped.
            ui.mensaje(a.texto, a.titulo, icono(a.icono), Botones::aceptar);
            break;
        case Aviso::Forma::simple:
            ui.mostrar(a.texto);
            break;
        case Aviso::Forma::noticia:
            ui.noticia(a.texto, a.titulo);
            break;
        }
    }
}

} // namespace tavisco::ui
