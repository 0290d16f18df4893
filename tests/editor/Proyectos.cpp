/*
 * Builds and inspects the byte images that editor tests put on disk: a hand-made project file, a
 * UTF-8 index, a checked write, and a name-sorted listing of a folder's .dat files.
 */
#include "Proyectos.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace tavisco::pruebas {

QByteArray proyecto(const std::vector<std::pair<QByteArray, QByteArray>>& archivos) {
    // The header holds the file count, then each name with its byte size, and the contents follow
    // in the same order. For example, {("a","xy")} gives "64 1 " plus "a 2 " plus "xy", which is
    // "64 1 a 2 xy".
    QByteArray cabecera = "64 " + QByteArray::number(archivos.size()) + ' ';
    QByteArray datos;
    for (const auto& [nombre, contenido] : archivos) {
        cabecera += nombre + ' ' + QByteArray::number(contenido.size()) + ' ';
        datos += contenido;
    }
    return cabecera + datos;
}

QByteArray indice(const QStringList& lineas) {
    QByteArray texto = "\xEF\xBB\xBF";
    for (const QString& linea : lineas) {
        texto += linea.toUtf8() + "\r\n";
    }
    return texto;
}

bool escribir(const QString& ruta, const QByteArray& bytes) {
    QFile archivo(ruta);
    return archivo.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           archivo.write(bytes) == bytes.size();
}

QStringList archivosDat(const QString& carpeta) {
    return QDir(carpeta).entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name);
}

} // namespace tavisco::pruebas
