#include "editor/shell/RegistroErrores.h"

#include "model/CarpetaDatos.h"

#include <QDir>
#include <QFile>
#include <QLocale>

namespace tavisco::shell {

QString RegistroErrores::linea(const QString& mensaje, const QDateTime& momento) {
    const QLocale local = QLocale::system();
    return local.toString(momento.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           local.toString(momento.time(), QLocale::LongFormat) + QStringLiteral(" - ") + mensaje;
}

void RegistroErrores::anotar(const QString& mensaje, const QString& carpeta) {
    const QString destino =
        carpeta.isEmpty() ? QString::fromStdString(tavisco::carpetaDatos()) : carpeta;
    QFile archivo(QDir(destino).filePath(QString::fromLatin1(kNombreArchivo)));
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return;
    }
    archivo.write((linea(mensaje, QDateTime::currentDateTime()) + QLatin1Char('\n')).toLatin1());
}

} // namespace tavisco::shell
