#include "cli/pdf/PdfTurno.h"

#include "cli/Subcomando.h"
#include "editor/results/ImpresionTurno.h"
#include "editor/results/impresion/DibujoHoja.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <iostream>
#include <memory>
#include <vector>

namespace tavisco::cli {

namespace {

QString qs(const std::u16string& texto) {
    return QString::fromUtf16(texto.data(), static_cast<qsizetype>(texto.size()));
}

// The toolkit's notes about the desktop it runs without ("XDG_RUNTIME_DIR not set") mean nothing
// to a user of the tool; its errors still reach stderr.
void soloErrores(QtMsgType tipo, const QMessageLogContext&, const QString& mensaje) {
    if (tipo == QtCriticalMsg || tipo == QtFatalMsg) {
        std::cerr << mensaje.toStdString() << std::endl;
    }
}

} // namespace

int PdfTurno::escribir(const results::TurnoConsultado& turno, const std::string& archivo,
                       const std::u16string& fechaHora) {
    // The application exists only while the PDF is drawn; without a display Qt would abort.
    std::unique_ptr<QGuiApplication> aplicacion;
    if (QCoreApplication::instance() == nullptr) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
        qInstallMessageHandler(soloErrores);
        static int argc = 1;
        static char nombre[] = "tavisco-cli";
        static char* argv[] = {nombre, nullptr};
        aplicacion = std::make_unique<QGuiApplication>(argc, argv);
    }

    const results::ImpresionTurno impresion(turno);
    const std::vector<std::u16string> lista = turno.etiquetasProfesores();
    std::vector<results::HojaImpresion> hojas =
        impresion.profesores(results::ImpresionTurno::Alcance::todo, lista, u"");
    const std::vector<results::HojaImpresion> grupos =
        impresion.grupos(results::ImpresionTurno::Alcance::todo, u"");
    hojas.insert(hojas.end(), grupos.begin(), grupos.end());

    QPdfWriter pdf(QString::fromStdString(archivo));
    pdf.setTitle(qs(impresion.tituloProfesores()) + QStringLiteral(", ") +
                 qs(impresion.tituloGrupos()));
    pdf.setCreator(QStringLiteral("Tavisco"));
    pdf.setResolution(600);
    // The page keeps its own margin (the width of "XXX"), as on a printer's printable area.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    if (!results::DibujoHoja::imprimir(pdf, hojas, qs(fechaHora))) {
        std::cerr << "Error: no se pudo escribir el archivo PDF " << archivo << ".\n";
        return kSalidaUsoIncorrecto;
    }
    std::cout << "PDF escrito en " << archivo << " (" << hojas.size() << " páginas)." << std::endl;
    return kSalidaExito;
}

} // namespace tavisco::cli
