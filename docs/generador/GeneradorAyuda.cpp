// Typesets the user's guide (docs/ayuda.html) into "Ayuda de Tavisco.pdf" and draws the program's
// icon as a PNG for the desktop menu. Runs at build time on the offscreen platform.
//
//   tavisco-ayuda GUIA.html SALIDA.pdf ICONO.png

#include "editor/ui/qt/Iconos.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>
#include <cstdio>

namespace {

// Pixels per inch of the PDF. The printable rectangle, the footer height and the text layout below
// are all measured in these device pixels, so this value must match the one given to
// setResolution.
constexpr int kResolucion = 300;

bool escribirPdf(const QString& html, const QString& baseUrl, const QString& salida) {
    QPdfWriter pdf(salida);
    pdf.setTitle(QStringLiteral("Ayuda de Tavisco"));
    pdf.setCreator(QStringLiteral("Tavisco"));
    pdf.setResolution(kResolucion);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(20, 18, 20, 14), QPageLayout::Millimeter));

    QTextDocument documento;
    documento.setBaseUrl(QUrl::fromLocalFile(baseUrl));
    // The text is laid out with the PDF's own metrics, so the page count computed below agrees
    // with what is drawn.
    documento.documentLayout()->setPaintDevice(&pdf);
    QFont fuente;
    fuente.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    fuente.setPointSizeF(10);
    documento.setDefaultFont(fuente);
    documento.setHtml(html);

    // The body fills the page above a footer with the page number.
    const QRect area = pdf.pageLayout().paintRectPixels(kResolucion);
    // The footer band is 0.35 inch. At 300 dpi that is 105 pixels taken off the printable height.
    const qreal pie = kResolucion * 0.35;
    const QSizeF cuerpo(area.width(), area.height() - pie);
    // Giving the document a page size makes it break into pages of that height. Because of that,
    // pageCount is read only after this call.
    documento.setPageSize(cuerpo);
    const int paginas = documento.pageCount();

    QPainter pintor(&pdf);
    // The painter does not start if the output file cannot be opened. Returning false lets main
    // report the failure.
    if (!pintor.isActive()) {
        return false;
    }
    QFont fuentePie = fuente;
    fuentePie.setPointSizeF(8);
    for (int i = 0; i < paginas; ++i) {
        if (i > 0) {
            pdf.newPage();
        }
        pintor.save();
        // Shifting up by i page heights and clipping to that slice puts slice i at the top of the
        // sheet. With a 3000-pixel body, page 2 shows document y 6000 to 9000.
        pintor.translate(0, -i * cuerpo.height());
        documento.drawContents(&pintor, QRectF(QPointF(0, i * cuerpo.height()), cuerpo));
        // Restoring drops the shift, so the footer is drawn in the sheet's own coordinates.
        pintor.restore();
        pintor.setFont(fuentePie);
        pintor.setPen(QColor(0x55, 0x5f, 0x6d));
        // Both footer texts share this band below the body, one aligned left and one aligned
        // right.
        const QRectF lugarPie(0, cuerpo.height(), cuerpo.width(), pie);
        pintor.drawText(lugarPie, Qt::AlignLeft | Qt::AlignBottom,
                        QStringLiteral("Ayuda de Tavisco"));
        pintor.drawText(lugarPie, Qt::AlignRight | Qt::AlignBottom,
                        QStringLiteral("Página %1 de %2").arg(i + 1).arg(paginas));
    }
    // end() finishes the file, and its result is what the function returns.
    return pintor.end();
}

} // namespace

int main(int argc, char** argv) {
    // The application is created first because the fonts, painter and image below need a GUI
    // application. A usage error exits with 2 and a read or write failure with 1.
    QGuiApplication aplicacion(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "Uso: tavisco-ayuda GUIA.html SALIDA.pdf ICONO.png\n");
        return 2;
    }
    const QString guia = QString::fromLocal8Bit(argv[1]);
    QFile entrada(guia);
    if (!entrada.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "No se puede leer %s\n", argv[1]);
        return 1;
    }
    const QString html = QString::fromUtf8(entrada.readAll());
    // The guide's folder, with a trailing slash, becomes the base URL, so relative paths in the
    // HTML resolve next to the guide.
    if (!escribirPdf(html, QFileInfo(guia).absolutePath() + QLatin1Char('/'),
                     QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "No se pudo escribir %s\n", argv[2]);
        return 1;
    }
    // The icon is drawn at 256 pixels.
    if (!tavisco::ui::imagenPrograma(256).save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "No se pudo escribir %s\n", argv[3]);
        return 1;
    }
    return 0;
}
