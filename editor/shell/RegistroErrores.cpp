/*
 * Builds dated log lines and appends them to the error log. anotar stamps each message through
 * linea with the current time.
 */
#include "editor/shell/RegistroErrores.h"

#include "model/CarpetaDatos.h"
#include "model/FechaHora.h"

#include <QDir>
#include <QFile>

namespace tavisco::shell {

QString RegistroErrores::linea(const QString& mensaje, const QDateTime& momento) {
    const QDate dia = momento.date();
    const QTime hora = momento.time();
    // std::tm counts years from 1900 and months from 0, so 14 December 2026 becomes tm_year 126,
    // tm_mon 11 and tm_mday 14.
    std::tm partes{};
    partes.tm_year = dia.year() - 1900;
    partes.tm_mon = dia.month() - 1;
    partes.tm_mday = dia.day();
    partes.tm_hour = hora.hour();
    partes.tm_min = hora.minute();
    partes.tm_sec = hora.second();
    return QString::fromStdString(fechaHoraTexto(partes)) + QStringLiteral(" - ") + mensaje;
}

void RegistroErrores::anotar(const QString& mensaje, const QString& carpeta) {
    const QString destino =
        carpeta.isEmpty() ? QString::fromStdString(tavisco::carpetaDatos()) : carpeta;
    QFile archivo(QDir(destino).filePath(QString::fromLatin1(kNombreArchivo)));
    // The folder is not created here. When it or the file cannot be opened, the entry is dropped
    // and nothing is raised.
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return;
    }
    archivo.write((linea(mensaje, QDateTime::currentDateTime()) + QLatin1Char('\n')).toLatin1());
}

} // namespace tavisco::shell
