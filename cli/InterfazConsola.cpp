/*
 * Console side of the user-interface port: messages and notices go to stderr, mostrar prefixes the
 * current context, and both file dialogs return nothing.
 */
#include "cli/InterfazConsola.h"

#include <iostream>

namespace tavisco::cli {

ui::Respuesta InterfazConsola::mensaje(const std::string& texto, const std::string& titulo,
                                       ui::Icono, ui::Botones botones, bool) {
    std::cerr << (titulo.empty() ? std::string() : titulo + ": ") << texto << "\n";
    // A message that offers only an OK button is answered aceptar. Any other button set gets the
    // answer fixed at construction, which is no by default.
    return botones == ui::Botones::aceptar ? ui::Respuesta::aceptar : respuesta_;
}

void InterfazConsola::mostrar(const std::string& texto) {
    if (contexto_.empty()) {
        std::cerr << texto << "\n";
        return;
    }
    std::string causa = texto;
    // "Es una carpeta" continues the sentence; an acronym ("ENOSPC") keeps its capitals.
    if (causa.size() > 1 && causa[0] >= 'A' && causa[0] <= 'Z' && causa[1] >= 'a' &&
        causa[1] <= 'z') {
        causa[0] = static_cast<char>(causa[0] - 'A' + 'a');
    }
    // Trailing dots and newlines are stripped before a single period is added. "Es una carpeta, no
    // un archivo.\n" under context C prints "C: es una carpeta, no un archivo.".
    while (!causa.empty() && (causa.back() == '\n' || causa.back() == '.')) {
        causa.pop_back();
    }
    std::cerr << contexto_ << ": " << causa << ".\n";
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
