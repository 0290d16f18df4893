#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace tavisco::ui {

// The few user-interface services that the editor's logic needs: message boxes, the plain
// message, the notice dialog and the file dialogs. The logic talks only to this interface; the
// program installs the Qt implementation, the tests a scripted one, so no test ever blocks on a
// modal dialog. Texts are UTF-8.

enum class Icono { ninguno, error, informacion, pregunta, advertencia };
enum class Botones { aceptar, siNo, siNoCancelar };
enum class Respuesta { aceptar, si, no, cancelar };

struct DialogoArchivo {
    std::string titulo;          // empty: the toolkit's own title
    std::string filtro;          // "Archivo de Tavisco|*.tav", pairs separated by '|'
    std::string extension;       // default extension without dot, "tav"
    std::string nombrePropuesto; // file name proposed in a save dialog
};

class InterfazUsuario {
public:
    virtual ~InterfazUsuario() = default;

    // A modal message box with its caption, icon and buttons; returns the button pressed.
    // `segundoPredeterminado` makes the second button the default one ("No" of Sí/No).
    virtual Respuesta mensaje(const std::string& texto, const std::string& titulo, Icono icono,
                              Botones botones, bool segundoPredeterminado = false) = 0;

    // A message box with one "Aceptar" button and a longer text `detalles` below the message
    // (the reasons behind it). Without a box that can show details, the details follow the text.
    virtual void mensajeConDetalles(const std::string& texto, const std::string& titulo,
                                    Icono icono, const std::string& detalles) {
        mensaje(detalles.empty() ? texto : texto + "\n\n" + detalles, titulo, icono,
                Botones::aceptar);
    }

    // The plain message dialog (caption: the application title, one "OK" button).
    virtual void mostrar(const std::string& texto) = 0;

    // The notice dialog: picture, word-wrapped text and "Aceptar". Empty caption: the default one.
    virtual void noticia(const std::string& texto, const std::string& titulo = {}) = 0;

    // File dialogs; no value when the user cancels. Paths are UTF-8.
    virtual std::optional<std::string> abrirArchivo(const DialogoArchivo& dialogo) = 0;
    virtual std::optional<std::string> guardarArchivo(const DialogoArchivo& dialogo) = 0;
};

// The scripted implementation for tests: answers and chosen files are queued beforehand, every
// message shown is recorded. An answer that was not queued is "cancelar" (for a file dialog: the
// dialog is cancelled), so a forgotten answer never blocks or invents a choice.
class GuionUsuario final : public InterfazUsuario {
public:
    struct Registro {
        enum class Tipo { mensaje, mostrar, noticia, abrir, guardar } tipo;
        std::string texto;
        std::string titulo;
        Icono icono = Icono::ninguno;
        Botones botones = Botones::aceptar;
        std::string detalles; // of a message with details
    };

    void responder(Respuesta respuesta) { respuestas_.push_back(respuesta); }
    void elegirArchivo(std::optional<std::string> ruta) { archivos_.push_back(std::move(ruta)); }

    const std::vector<Registro>& registros() const { return registros_; }
    // The settings of every file dialog shown (filter, extension, proposed name), in order.
    const std::vector<DialogoArchivo>& dialogos() const { return dialogos_; }
    void olvidar() {
        registros_.clear();
        dialogos_.clear();
    }
    // Texts of every message, plain message and notice shown, in order.
    std::vector<std::string> textos() const;

    Respuesta mensaje(const std::string& texto, const std::string& titulo, Icono icono,
                      Botones botones, bool segundoPredeterminado = false) override;
    void mensajeConDetalles(const std::string& texto, const std::string& titulo, Icono icono,
                            const std::string& detalles) override;
    void mostrar(const std::string& texto) override;
    void noticia(const std::string& texto, const std::string& titulo = {}) override;
    std::optional<std::string> abrirArchivo(const DialogoArchivo& dialogo) override;
    std::optional<std::string> guardarArchivo(const DialogoArchivo& dialogo) override;

private:
    std::deque<Respuesta> respuestas_;
    std::deque<std::optional<std::string>> archivos_;
    std::vector<Registro> registros_;
    std::vector<DialogoArchivo> dialogos_;
};

} // namespace tavisco::ui
