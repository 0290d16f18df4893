#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace tavisco::pruebas {

// The child widget or action of `padre` with this object name. Without it a test cannot go on,
// so a missing one ends the run naming it.
template <typename T>
T* hijo(const QObject& padre, const QString& nombre) {
    T* encontrado = padre.findChild<T*>(nombre);
    if (encontrado == nullptr) {
        qFatal("no hay %s", qPrintable(nombre));
    }
    return encontrado;
}

} // namespace tavisco::pruebas
