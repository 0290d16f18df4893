#include "cli/InterfazConsola.h"

#include <iostream>

namespace tavisco::cli {

ui::Respuesta InterfazConsola::mensaje(const std::string& texto, const std::string& titulo,
                                       ui::Icono, ui::Botones botones, bool) {
    std::cerr << (titulo.empty() ? std::string() : titulo + ": ") << texto << "\n";
    return botones == ui::Botones::aceptar ? ui::Respuesta::aceptar : respuesta_;
}

void InterfazConsola::mostrar(const std::string& texto) {
    std::cerr << texto << "\n";
}

void InterfazConsola::noticia(const std::string& texto, const std::string& titulo) {
    mensaje(texto, titulo, ui::Icono::informacion, ui::Botones::aceptar);
}

std::optional<std::string> InterfazConsola::abrirArchivo(const ui::DialogoArchivo&) {
    return std::nullopt;
}

std::optional<std::string> InterfazConsola::guardarArchivo(const ui::DialogoArchivo&) {
    return std::nullopt;
}

} // namespace tavisco::cli
