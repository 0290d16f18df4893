#pragma once

#include "editor/ui/InterfazUsuario.h"

#include <QPointer>
#include <QWidget>

namespace tavisco::ui {

// The user-interface port shown with Qt: modal message boxes, the plain message, the notice dialog
// and the file dialogs, all owned by the window given with `propietario` (none: centred on the
// screen). Texts are UTF-8.
class InterfazQt final : public InterfazUsuario {
public:
    explicit InterfazQt(QWidget* propietario = nullptr) : propietario_(propietario) {}

    void setPropietario(QWidget* propietario) { propietario_ = propietario; }

    Respuesta mensaje(const std::string& texto, const std::string& titulo, Icono icono,
                      Botones botones, bool segundoPredeterminado = false) override;
    // The details are shown open below the message, in a read-only text box.
    void mensajeConDetalles(const std::string& texto, const std::string& titulo, Icono icono,
                            const std::string& detalles) override;
    void mostrar(const std::string& texto) override;
    void noticia(const std::string& texto, const std::string& titulo = {}) override;
    std::optional<std::string> abrirArchivo(const DialogoArchivo& dialogo) override;
    std::optional<std::string> guardarArchivo(const DialogoArchivo& dialogo) override;

    // "Archivo de Tavisco|*.tav" becomes "Archivo de Tavisco (*.tav)", one filter per pair; a
    // description that already ends with its patterns in brackets is kept as it is.
    static QStringList filtrosQt(const std::string& filtro);
    // The extension that a save dialog adds to a bare name under the Qt filter `filtro`: that of
    // its first pattern ("Libro de Excel (*.xlsx *.xlsm)" -> "xlsx"); none for "*", "*.*" or a
    // pattern with wildcards in its extension.
    static QString extensionDeFiltro(const QString& filtro);

private:
    QPointer<QWidget> propietario_;
};

} // namespace tavisco::ui
