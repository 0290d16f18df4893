/*
 * Finds and opens the help PDF and the program's web site. rutaDocumento prefers the file beside
 * the executable and falls back to the installed share folder. abrirDocumento first asks xdg-mime
 * whether a PDF reader is registered and shows a notice when none is, but opens the document in
 * either case.
 */
#include "editor/shell/Ayuda.h"

#include "editor/shell/Enlaces.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace tavisco::shell {

QString Ayuda::rutaDocumento() {
    const QDir programa(QCoreApplication::applicationDirPath());
    const QString nombre = QString::fromUtf8(kNombreDocumento);
    const QString beside = programa.filePath(nombre);
    const QString instalado = programa.filePath(QStringLiteral("../share/tavisco/") + nombre);
    // For a program in /usr/bin with no document beside it, /usr/bin/../share/tavisco/<name> is
    // used, and the canonical path resolves the "..". When neither file exists, the path beside
    // the program is returned.
    if (!QFileInfo::exists(beside) && QFileInfo::exists(instalado)) {
        return QFileInfo(instalado).canonicalFilePath();
    }
    return beside;
}

bool Ayuda::hayLectorPdf() {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    // Without xdg-mime there is no way to ask, so no reader is assumed and the notice is shown.
    if (xdgMime.isEmpty()) {
        return false;
    }
    QProcess consulta;
    consulta.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"),
                             QStringLiteral("application/pdf")});
    // A query that hangs past three seconds is killed and given one more second to end.
    if (!consulta.waitForFinished(3000)) {
        consulta.kill();
        consulta.waitForFinished(1000);
        return false;
    }
    // A reader counts only when the query succeeds and names a non-empty default application.
    return consulta.exitCode() == 0 && !consulta.readAllStandardOutput().trimmed().isEmpty();
}

void Ayuda::abrirDocumento(ui::InterfazUsuario& ui) {
    if (!hayLectorPdf()) {
        ui.noticia(std::string("Para poder acceder al documento de ayuda es necesario que esté "
                               "instalado algún programa lector de archivos PDF.\r\n\r\nYo uso "
                               "\"Evince\" (Visor de documentos), que se instala desde el "
                               "gestor de programas de su distribución o puede encontrarse en "
                               "\r\n") +
                       kSitioLectorPdf,
                   "Archivo de ayuda");
    }
    // Opened even after the notice, so a reader missing from the query can still show it.
    QDesktopServices::openUrl(QUrl::fromLocalFile(rutaDocumento()));
}

void Ayuda::abrirSitioWeb() {
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(kSitioPrograma)));
}

} // namespace tavisco::shell
