/*
 * Plays the user's part in tests. Each call is appended to registros_, and answers come from
 * queues filled beforehand with responder and elegirArchivo. An empty queue yields cancelar, or no
 * file. Both file dialogs draw from the one archivos_ queue in call order. olvidar clears the
 * records but leaves the queued answers in place.
 */
#include "editor/ui/InterfazUsuario.h"

namespace tavisco::ui {

std::vector<std::string> GuionUsuario::textos() const {
    std::vector<std::string> salida;
    // File-dialog records are left out, as they carry no text.
    for (const Registro& r : registros_) {
        if (r.tipo == Registro::Tipo::mensaje || r.tipo == Registro::Tipo::mostrar ||
            r.tipo == Registro::Tipo::noticia) {
            salida.push_back(r.texto);
        }
    }
    return salida;
}

Respuesta GuionUsuario::mensaje(const std::string& texto, const std::string& titulo, Icono icono,
                                Botones botones, bool) {
    registros_.push_back({Registro::Tipo::mensaje, texto, titulo, icono, botones, {}});
    // A box with only "Aceptar" consumes no queued answer, so queued answers line up only with
    // Sí/No and Sí/No/Cancelar boxes. The default-button flag is ignored.
    if (botones == Botones::aceptar) {
        return Respuesta::aceptar;
    }
    if (respuestas_.empty()) {
        return Respuesta::cancelar;
    }
    const Respuesta r = respuestas_.front();
    respuestas_.pop_front();
    return r;
}

void GuionUsuario::mensajeConDetalles(const std::string& texto, const std::string& titulo,
                                      Icono icono, const std::string& detalles) {
    // Keeps the details in their own field instead of joining them to the text as the base version
    // does, so textos() returns the message alone.
    registros_.push_back(
        {Registro::Tipo::mensaje, texto, titulo, icono, Botones::aceptar, detalles});
}

void GuionUsuario::mostrar(const std::string& texto) {
    registros_.push_back(
        {Registro::Tipo::mostrar, texto, {}, Icono::ninguno, Botones::aceptar, {}});
}

void GuionUsuario::noticia(const std::string& texto, const std::string& titulo) {
    registros_.push_back(
        {Registro::Tipo::noticia, texto, titulo, Icono::ninguno, Botones::aceptar, {}});
}

std::optional<std::string> GuionUsuario::abrirArchivo(const DialogoArchivo& dialogo) {
    registros_.push_back(
        {Registro::Tipo::abrir, {}, dialogo.titulo, Icono::ninguno, Botones::aceptar, {}});
    dialogos_.push_back(dialogo);
    if (archivos_.empty()) {
        return std::nullopt;
    }
    auto ruta = archivos_.front();
    archivos_.pop_front();
    return ruta;
}

std::optional<std::string> GuionUsuario::guardarArchivo(const DialogoArchivo& dialogo) {
    registros_.push_back(
        {Registro::Tipo::guardar, {}, dialogo.titulo, Icono::ninguno, Botones::aceptar, {}});
    dialogos_.push_back(dialogo);
    if (archivos_.empty()) {
        return std::nullopt;
    }
    auto ruta = archivos_.front();
    archivos_.pop_front();
    return ruta;
}

} // namespace tavisco::ui
