/*
 * Runs the viewer's print commands. Each public command builds an ImpresionTurno over the shown
 * shift and passes imprimir a job title plus a function that yields the pages for a range.
 * imprimir queries the system's printers and decides with revisar whether a printer, only PDF or
 * nothing is available. It then shows the print dialog, and only after confirmation builds the
 * pages and hands them to DibujoHoja::imprimir. The dialog and the printer query live in
 * function-local statics that tests can replace; while these are empty, dialogoQt and consultaQt
 * are used.
 */
#include "editor/results/qt/ComandosImpresion.h"

#include "editor/results/impresion/DibujoHoja.h"

#include <QEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace tavisco::results {

namespace {

using Alcance = ImpresionTurno::Alcance;

// The function-local static starts empty and keeps a replacement across calls; imprimir tests it
// for emptiness before calling it.
ComandosImpresion::Dialogo& dialogoInstalado() {
    static ComandosImpresion::Dialogo instalado;
    return instalado;
}

ComandosImpresion::Consulta& consultaInstalada() {
    static ComandosImpresion::Consulta instalada;
    return instalada;
}

// On a CUPS system Qt's dialog shows its page-range row even when the range is not an option (the
// server would apply it); the dialog offers everything or the selection only, so those rows are
// hidden each time it is shown. Widgets a Qt version does not have are simply not found.
class SinIntervalos final : public QObject {
public:
    using QObject::QObject;

protected:
    // Acts only on Show events and returns false for every event, so the dialog still handles them
    // all. The filter runs on each showing, not just the first, so every showing gets the rows
    // hidden.
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        auto* rango = evento->type() == QEvent::Show
                          ? objeto->findChild<QWidget*>(QStringLiteral("gbPrintRange"))
                          : nullptr;
        if (rango != nullptr) {
            for (const char* nombre :
                 {"printRange", "from", "label_3", "to", "pagesRadioButton", "pagesLineEdit"}) {
                // Names the dialog does not have yield null here and are skipped.
                if (auto* w = rango->findChild<QWidget*>(QLatin1String(nombre))) {
                    w->hide();
                }
            }
        }
        return false;
    }
};

std::optional<Alcance> dialogoQt(QPrinter& impresora,
                                 QAbstractPrintDialog::PrintDialogOptions opciones, int maximo,
                                 QWidget* padre) {
    QPrintDialog dialogo(&impresora, padre);
    dialogo.setObjectName(QStringLiteral("PrintDialog1"));
    dialogo.setOptions(opciones);
    // The range is set to pages 1..maximo, all of them, before exec, so the dialog opens with
    // everything chosen.
    dialogo.setMinMax(1, maximo);
    dialogo.setFromTo(1, maximo);
    dialogo.setPrintRange(QAbstractPrintDialog::AllPages);
    // The filter has no parent and lives on this stack frame, which covers exec, the only time it
    // is needed.
    SinIntervalos sinIntervalos;
    dialogo.installEventFilter(&sinIntervalos);
    if (dialogo.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialogo.printRange() == QAbstractPrintDialog::Selection ? Alcance::seleccion
                                                                   : Alcance::todo;
}

ComandosImpresion::Impresoras consultaQt() {
    ComandosImpresion::Impresoras impresoras;
    // An empty name means no default printer, and revisar reads that as no printer.
    impresoras.predeterminada = QPrinterInfo::defaultPrinterName();
    // Qt's own print dialog on Linux and other Unix desktops lists "Print to File (PDF)".
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    impresoras.pdf = true;
#endif
    return impresoras;
}

QString qs(const std::u16string& texto) {
    return QString::fromStdU16String(texto);
}

} // namespace

ComandosImpresion::Revision ComandosImpresion::revisar(const Impresoras& impresoras) {
    // A default printer takes precedence even where PDF is also possible. Without one, the pdf
    // flag decides between soloPdf and ninguna.
    if (!impresoras.predeterminada.isEmpty()) {
        return Revision::impresora;
    }
    return impresoras.pdf ? Revision::soloPdf : Revision::ninguna;
}

void ComandosImpresion::reemplazarDialogo(Dialogo dialogo) {
    dialogoInstalado() = std::move(dialogo);
}

void ComandosImpresion::reemplazarConsulta(Consulta consulta) {
    consultaInstalada() = std::move(consulta);
}

ComandosImpresion::ComandosImpresion(const TurnoConsultado& turno, ui::InterfazUsuario& ui,
                                     QWidget* padre, QString fechaHora)
    : turno_(turno), ui_(ui), padre_(padre), fechaHora_(std::move(fechaHora)) {}

void ComandosImpresion::imprimir(const std::u16string& titulo,
                                 const std::function<std::vector<HojaImpresion>(Alcance)>& hojas) {
    // The query runs on every print command, so printers are read afresh each time.
    const Impresoras impresoras = consultaInstalada() ? consultaInstalada()() : consultaQt();
    const Revision revision = revisar(impresoras);
    if (revision == Revision::ninguna) {
        ui_.mensaje("El sistema no tiene configurada una impresora por defecto", "Impresora",
                    ui::Icono::informacion, ui::Botones::aceptar);
        return;
    }
    QPrinter impresora(QPrinter::HighResolution);
    QAbstractPrintDialog::PrintDialogOptions opciones = QAbstractPrintDialog::PrintSelection |
                                                        QAbstractPrintDialog::PrintShowPageSize |
                                                        QAbstractPrintDialog::PrintCollateCopies;
    // With no printer but PDF available, the output format becomes PDF and the dialog may print to
    // a file, so the job goes to a file instead of a device.
    if (revision == Revision::soloPdf) {
        opciones |= QAbstractPrintDialog::PrintToFile;
        impresora.setOutputFormat(QPrinter::PdfFormat);
    }
    // The pages offered run from 1 to the number of teacher records, as the range is proposed.
    const int maximo = std::max(1, static_cast<int>(turno_.profesores().size()));
    // The job title is set before the dialog too, so its print-to-PDF proposes it as file name.
    impresora.setDocName(qs(titulo));
    // An installed test dialog takes precedence. Otherwise dialogoQt is wrapped in a Dialogo so
    // that both branches of the conditional share one type.
    const auto alcance = (dialogoInstalado() ? dialogoInstalado() : Dialogo(&dialogoQt))(
        impresora, opciones, maximo, padre_);
    // Cancelling returns before any page is built.
    if (!alcance) {
        return;
    }
    // Pages are built only now, for the range the user chose. A false result from
    // DibujoHoja::imprimir becomes the error message.
    if (!DibujoHoja::imprimir(impresora, hojas(*alcance), fechaHora_)) {
        ui_.mensaje("No se pudo imprimir: la impresora o el archivo elegido no está disponible.",
                    "Impresora", ui::Icono::error, ui::Botones::aceptar);
    }
}

void ComandosImpresion::profesores(std::span<const std::u16string> lista,
                                   std::u16string_view seleccionado) {
    // impresion must outlive the by-reference lambda; it does, because imprimir calls the lambda
    // before returning.
    const ImpresionTurno impresion(turno_);
    imprimir(impresion.tituloProfesores(),
             [&](Alcance alcance) { return impresion.profesores(alcance, lista, seleccionado); });
}

void ComandosImpresion::grupos(std::u16string_view seleccionado) {
    const ImpresionTurno impresion(turno_);
    imprimir(impresion.tituloGrupos(),
             [&](Alcance alcance) { return impresion.grupos(alcance, seleccionado); });
}

void ComandosImpresion::fichaEnBlanco() {
    // The blank form depends on neither the range nor the shift, so the lambda ignores its
    // Alcance.
    imprimir(ImpresionTurno::tituloFicha(),
             [](Alcance) { return ImpresionTurno::fichaEnBlanco(); });
}

} // namespace tavisco::results
