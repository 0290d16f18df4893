#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tavisco {

// A message for the user that an operation of the document produced: a refusal, an error or a
// warning, in Spanish, naming the file and the reason when a file is at fault. The document never
// shows it; whoever called the operation does (the editor through its user-interface port,
// tavisco-cli on stderr). Texts are UTF-8.
struct Aviso {
    // How the editor shows it: a message box with its caption and icon, the plain message dialog
    // (caption: the program's name), or the notice dialog.
    enum class Forma { caja, simple, noticia };
    enum class Icono { ninguno, error, informacion, advertencia };

    Forma forma = Forma::simple;
    Icono icono = Icono::ninguno;
    std::string texto;
    std::string titulo;

    static Aviso caja(std::string texto, std::string titulo, Icono icono) {
        return {Forma::caja, icono, std::move(texto), std::move(titulo)};
    }
    static Aviso simple(std::string texto) {
        return {Forma::simple, Icono::ninguno, std::move(texto), {}};
    }
    static Aviso noticia(std::string texto, std::string titulo = {}) {
        return {Forma::noticia, Icono::ninguno, std::move(texto), std::move(titulo)};
    }
};

using Avisos = std::vector<Aviso>;

// What an operation of the document reports: whether it did what was asked (false: refused or
// failed, and nothing was changed beyond what the messages say), and the messages for the user in
// the order they arose.
struct Resultado {
    bool hecho = true;
    Avisos avisos;

    static Resultado exito() { return {}; }
    static Resultado fallo(Aviso aviso) { return {false, {std::move(aviso)}}; }
    explicit operator bool() const { return hecho; }
    // Adds the messages of `otro`; the outcome stays this one's.
    void sumar(Avisos otros) {
        for (Aviso& a : otros) {
            avisos.push_back(std::move(a));
        }
    }
};

} // namespace tavisco
