#pragma once

#include "editor/results/HojaImpresion.h"
#include "editor/results/ImpresionTurno.h"
#include "editor/results/TurnoConsultado.h"
#include "editor/ui/InterfazUsuario.h"

#include <QAbstractPrintDialog>
#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QPrinter;
class QWidget;

namespace tavisco::results {

// The viewer's "Archivo" -> "Imprimir" commands: "Profesores", "Grupos" and "Ficha en blanco".
// Each runs the printer check, shows the print dialog (all pages or the selection: the teacher or
// group selected in the viewer's list) and, when confirmed, prints one page per teacher or group
// under its job title.
//
// Where no default printer is configured the dialog still offers Qt's own print-to-PDF, so a
// desktop without printers can keep the pages as a PDF file; the message "El sistema no tiene
// configurada una impresora por defecto" appears only where not even that can be offered.
class ComandosImpresion {
public:
    // What the system offers: the default printer's name (empty: none) and whether the print
    // dialog can offer printing to a PDF file.
    struct Impresoras {
        QString predeterminada;
        bool pdf = false;
    };
    enum class Revision { impresora, soloPdf, ninguna };
    // The printer check on what the system offers.
    static Revision revisar(const Impresoras& impresoras);

    // The print dialog: shows `opciones` for `impresora` (pages 1..`maximo`) and returns the range
    // the user chose, nothing when cancelled. Tests replace it (and the query of the system's
    // printers) so nothing ever blocks; empty functions put back the real ones.
    using Dialogo = std::function<std::optional<ImpresionTurno::Alcance>(
        QPrinter& impresora, QAbstractPrintDialog::PrintDialogOptions opciones, int maximo,
        QWidget* padre)>;
    using Consulta = std::function<Impresoras()>;
    static void reemplazarDialogo(Dialogo dialogo);
    static void reemplazarConsulta(Consulta consulta);

    // `padre`: the viewer, owner of the dialog. `fechaHora`: the text beside heading 1.
    ComandosImpresion(const TurnoConsultado& turno, ui::InterfazUsuario& ui, QWidget* padre,
                      QString fechaHora);

    // `lista`: the teacher list's items in order; `seleccionado`: the list's text.
    void profesores(std::span<const std::u16string> lista, std::u16string_view seleccionado);
    void grupos(std::u16string_view seleccionado);
    void fichaEnBlanco();

private:
    void imprimir(const std::u16string& titulo,
                  const std::function<std::vector<HojaImpresion>(ImpresionTurno::Alcance)>& hojas);

    const TurnoConsultado& turno_;
    ui::InterfazUsuario& ui_;
    QWidget* padre_;
    QString fechaHora_;
};

} // namespace tavisco::results
