#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace tavisco::pruebas {

// A project file built by hand: "64 ", N, then "name size " per file and the files' bytes, names
// in ISO-8859-1 and given here already in the order the format wants.
QByteArray proyecto(const std::vector<std::pair<QByteArray, QByteArray>>& archivos);

// An index in UTF-8 with byte-order mark from lines given with their leading tabs.
QByteArray indice(const QStringList& lineas);

// Writes `bytes` to `ruta`; false on failure.
bool escribir(const QString& ruta, const QByteArray& bytes);

// The names of the ".dat" files in `carpeta`.
QStringList archivosDat(const QString& carpeta);

} // namespace tavisco::pruebas
