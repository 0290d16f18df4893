/*
 * Builds the about box at fixed pixel positions on a white background. A framed panel holds the
 * artwork, the product name, the version, a caption line, an empty comments label, the login name
 * and a link label, with OK below it. Clicks on the link reach eventFilter, which opens the
 * maker's page in the desktop browser.
 */
#include "editor/shell/TAboutBox.h"

#include "editor/shell/Enlaces.h"
#include "editor/shell/Version.h"
#include "editor/ui/qt/Fuentes.h"
#include "editor/ui/qt/Iconos.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <pwd.h>
#include <unistd.h>

namespace tavisco::shell {

namespace {

// Every label gets its object name, its fixed geometry and the 16-pixel interface font here; the
// caller adds anything else.
QLabel* etiqueta(QWidget* padre, const char* nombre, const QString& texto, QRect lugar) {
    auto* label = new QLabel(texto, padre);
    label->setObjectName(QString::fromLatin1(nombre));
    // The panel's style sheet would otherwise hand its children the toolkit's default font.
    label->setFont(ui::fuenteInterfazPixeles(16));
    label->setGeometry(lugar);
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget* propietario)
    : QDialog(propietario, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Acerca de Tavisco"));
    setFixedSize(503, 320);
    setFont(ui::fuenteInterfazPixeles(16));
    // A white window colour plus auto-fill paints the dialog's background white behind the panel.
    QPalette blanco = palette();
    blanco.setColor(QPalette::Window, Qt::white);
    setPalette(blanco);
    setAutoFillBackground(true);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    // The selector names Panel1 alone, so the border does not spread to the labels inside it.
    panel->setStyleSheet(QStringLiteral("QFrame#Panel1 { border: 1px solid #b9c3d0; }"));
    panel->setGeometry(8, 8, 487, 257);

    auto* imagen = etiqueta(panel, "ProgramIcon", {}, QRect(12, 12, 111, 231));
    imagen->setPixmap(ui::imagenAcerca());
    imagen->setScaledContents(true);

    auto* producto = etiqueta(panel, "ProductName", QStringLiteral("Tavisco Brenwolde"),
                              QRect(140, 12, 340, 44));
    // "Arial" 34 pixels bold; a wider stand-in face is made smaller until the name fits.
    QFont titulo = ui::fuenteArial(34, true);
    // Shrinks one pixel at a time and never below 20. For example, a face in which the name
    // measures 360 pixels at size 34 goes to 33, 32 and so on, until the name is at most the
    // label's 340 pixels wide.
    while (QFontMetrics(titulo).horizontalAdvance(producto->text()) > producto->width() &&
           titulo.pixelSize() > 20) {
        titulo.setPixelSize(titulo.pixelSize() - 1);
    }
    producto->setFont(titulo);
    producto->setStyleSheet(QStringLiteral("color: #2b579a"));

    const Version version = Version::delPrograma();
    etiqueta(panel, "Version", QStringLiteral("Versión ") + version.completa(),
             QRect(142, 64, 330, 24));
    etiqueta(panel, "Label3", QStringLiteral("Horarios escolares semanales"),
             QRect(142, 90, 330, 24));
    auto* comentarios = etiqueta(panel, "Comments", {}, QRect(142, 118, 330, 60));
    comentarios->setWordWrap(true);

    etiqueta(panel, "Label4", QStringLiteral("Usuario:"), QRect(142, 186, 80, 24));
    etiqueta(panel, "LblUserName", nombreUsuario(), QRect(224, 186, 250, 24));

    // The event filter installed on this label turns a left click into opening the same address.
    enlace_ = etiqueta(panel, "Label5", QString::fromUtf8(kSitioAutor), QRect(142, 216, 330, 24));
    enlace_->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline"));
    enlace_->setCursor(Qt::PointingHandCursor);
    enlace_->setToolTip(QStringLiteral("Sitio Web del autor"));
    enlace_->setStatusTip(enlace_->toolTip());
    enlace_->installEventFilter(this);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setGeometry(214, 277, 75, 30);
    // As the default button, OK takes Enter and closes the box through accept.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

QString TAboutBox::nombreUsuario() {
    // The password database is asked first. The USER variable is used only when the database has
    // no entry or no name.
    if (const passwd* cuenta = getpwuid(getuid());
        cuenta != nullptr && cuenta->pw_name != nullptr) {
        return QString::fromLocal8Bit(cuenta->pw_name);
    }
    return qEnvironmentVariable("USER");
}

bool TAboutBox::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == enlace_ && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        QDesktopServices::openUrl(QUrl(QString::fromUtf8(kSitioAutor)));
        // Consuming the release keeps the label from handling it as well; every other event goes
        // on to the dialog's own filter.
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace tavisco::shell
