#pragma once

#include "editor/ui/InterfazUsuario.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QPlainTextEdit;

namespace tavisco::results {

// The window of the data summary, also the list window of "Ver asignaturas": a top panel with a
// caption (`Panel1`) over a read-only monospaced text area (`Memo1`), the menus "Archivo"
// ("Guardar", "Guardar como...", "Salir") and "Edición" ("Seleccionar todo", "Copiar").
// One instance lives as long as the main window that owns it; closing it only hides it.
//
// "Guardar" asks for a file name once; later it writes to that file again without asking, also
// after a new summary. The file holds the text area's lines, each followed by CR LF, in UTF-8.
// A file that cannot be written is reported and leaves the window as it was.
//
// Object names: "FResumen", "Panel1", "Memo1", and for the actions "Guardar1", "Guardercomo1",
// "Salir1", "Seleccionartodo1", "Copiar1".
class TFResumen final : public QMainWindow {
    Q_OBJECT

public:
    // The save dialog and messages go through `ui`; `duenio` is the main window.
    TFResumen(ui::InterfazUsuario& ui, QWidget* duenio);

    // "Resumen de datos": memo text and Panel1 caption; shown non-modal, raised when hidden.
    void mostrarResumen(const QString& titulo, const QString& texto);
    // "Ver asignaturas": width 350, caption `titulo` (the group's name), the text area cleared
    // and filled with `lineas` in the given order, top panel caption `tituloPanel`; shown
    // non-modal.
    void mostrarLista(const QString& titulo, const QString& tituloPanel, const QStringList& lineas);

    // The menu commands.
    void Guardar1Click();
    void Guardercomo1Click();

    // The saved flag and the file name "Guardar" writes to (empty before the first save).
    bool guardado() const { return guardado_; }
    const std::string& archivo() const { return archivo_; }

private:
    void construir();
    void construirMenu();
    void mostrarLineas(std::vector<std::u16string> lineas);
    void presentar(int ancho);
    int anchoParaLineas() const;
    bool guardarEn(const std::string& ruta);

    ui::InterfazUsuario& ui_;
    QLabel* titulo_ = nullptr;
    QPlainTextEdit* texto_ = nullptr;
    std::vector<std::u16string> lineas_;
    bool guardado_ = false;
    std::string archivo_;
};

} // namespace tavisco::results
