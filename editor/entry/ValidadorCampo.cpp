/*
 * Checks a line edit's text against a field's rule. A digit field takes only '0'-'9', up to
 * `largo_` units. A name field takes no control, surrogate, U+FFFE or U+FFFF unit, and at most
 * `largo_` units. `validate` first strips the ordinal sign when asked, then asks `motivo` for a
 * reason and emits it through `rechazado` on refusal; `instalar` wires that signal to a tooltip
 * under the box.
 */
#include "editor/entry/ValidadorCampo.h"

#include <QLineEdit>
#include <QToolTip>

namespace tavisco::entry {

namespace {

constexpr QChar kOrdinal(0x00BA);

// Refuses C0 controls (below 0x20), DEL and the C1 controls (0x7F-0x9F), either half of a
// surrogate pair, and the two non-characters.
bool caracterInvalido(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || c.isSurrogate() || u == 0xFFFE || u == 0xFFFF;
}

} // namespace

ValidadorCampo::ValidadorCampo(Tipo tipo, int largo, QObject* padre, bool sinOrdinal)
    : QValidator(padre), tipo_(tipo), largo_(largo), sinOrdinal_(sinOrdinal) {}

QString ValidadorCampo::motivo(const QString& texto) const {
    if (tipo_ == Tipo::digitos) {
        for (const QChar c : texto) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                return largo_ == 1 ? QStringLiteral("Escriba un solo dígito (de 0 a 9).")
                                   : QStringLiteral("Escriba solo dígitos, hasta %1.").arg(largo_);
            }
        }
        // Counts UTF-16 units, so "12345" with largo_ 4 gets the same message as a non-digit.
        if (texto.size() > largo_) {
            return largo_ == 1 ? QStringLiteral("Escriba un solo dígito (de 0 a 9).")
                               : QStringLiteral("Escriba solo dígitos, hasta %1.").arg(largo_);
        }
        return {};
    }
    for (const QChar c : texto) {
        if (caracterInvalido(c)) {
            return QStringLiteral("Ese carácter no se puede guardar.\nEscriba el texto sin emojis, "
                                  "tabulaciones ni saltos de línea.");
        }
    }
    if (texto.size() > largo_) {
        return QStringLiteral("El texto no puede tener más de %1 caracteres.").arg(largo_);
    }
    return {};
}

QValidator::State ValidadorCampo::validate(QString& texto, int& posicion) const {
    if (sinOrdinal_) {
        // Walks backwards so a removal does not shift the units still to check; each removal
        // before the cursor moves the cursor one back, keeping it after the same character.
        for (qsizetype i = texto.size() - 1; i >= 0; --i) {
            if (texto.at(i) == kOrdinal) {
                texto.remove(i, 1);
                if (i < posicion) {
                    --posicion;
                }
            }
        }
    }
    const QString razon = motivo(texto);
    if (razon.isEmpty()) {
        return Acceptable;
    }
    emit rechazado(razon);
    return Invalid;
}

ValidadorCampo* ValidadorCampo::instalar(QLineEdit* caja, Tipo tipo, int largo, bool sinOrdinal) {
    auto* validador = new ValidadorCampo(tipo, largo, caja, sinOrdinal);
    caja->setValidator(validador);
    QObject::connect(validador, &ValidadorCampo::rechazado, caja, [caja](const QString& razon) {
        QToolTip::showText(caja->mapToGlobal(QPoint(0, caja->height())), razon, caja);
    });
    return validador;
}

} // namespace tavisco::entry
