#pragma once

#include "editor/ui/InterfazUsuario.h"

namespace tavisco::cli {

// The store's user-interface port for the command line: every message goes to stderr as
// "caption: text". The tool never asks: a question is answered with the caller's `respuesta`, file
// dialogs are cancelled.
class InterfazConsola final : public ui::InterfazUsuario {
public:
    explicit InterfazConsola(ui::Respuesta respuesta = ui::Respuesta::no) : respuesta_(respuesta) {}

    ui::Respuesta mensaje(const std::string& texto, const std::string& titulo, ui::Icono icono,
                          ui::Botones botones, bool segundoPredeterminado = false) override;
    void mostrar(const std::string& texto) override;
    void noticia(const std::string& texto, const std::string& titulo = {}) override;
    std::optional<std::string> abrirArchivo(const ui::DialogoArchivo& dialogo) override;
    std::optional<std::string> guardarArchivo(const ui::DialogoArchivo& dialogo) override;

    // Until it is set again (an empty text: never), every plain message reads
    // "<contexto>: <message>", so that the store's bare causes ("Es una carpeta, no un archivo")
    // name what the tool was doing: "No se pudo guardar el proyecto "x.tav": es una carpeta...".
    void fijarContexto(std::string contexto) { contexto_ = std::move(contexto); }

private:
    ui::Respuesta respuesta_;
    std::string contexto_;
};

} // namespace tavisco::cli
