/*
 * Registers one observer on the document when built, which re-emits each change set as `cambiado`,
 * and removes it by its id when destroyed.
 */
#include "editor/ventana/EnlaceDocumento.h"

#include "editor/store/DocumentoProyecto.h"

namespace tavisco::ventana {

EnlaceDocumento::EnlaceDocumento(DocumentoProyecto& documento, QObject* padre)
    : QObject(padre), documento_(documento),
      observacion_(documento.observar([this](const CambiosDocumento& c) { emit cambiado(c); })) {
    setObjectName(QStringLiteral("EnlaceDocumento"));
}

EnlaceDocumento::~EnlaceDocumento() {
    documento_.dejarDeObservar(observacion_);
}

} // namespace tavisco::ventana
