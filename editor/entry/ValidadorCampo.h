#pragma once

#include <QValidator>

class QLineEdit;

namespace tavisco::entry {

// The validator of the pages' edit boxes. A name box takes at most 29 characters (what a record's
// text field holds) and no character that a record's text cannot carry sensibly: control
// characters (a tab or line break pasted from elsewhere), halves of surrogate pairs (emoji and
// other characters outside the basic plane) and the non-characters U+FFFE and U+FFFF. A number
// box takes decimal digits only, up to its number of digits. An edit that breaks these rules is
// undone as a whole (a pasted text is not cut to fit) and `rechazado` tells why, in Spanish.
//
// With `sinOrdinal`, the ordinal indicator "º" is dropped from whatever is typed or pasted, as the
// subject name box has always done.
class ValidadorCampo final : public QValidator {
    Q_OBJECT

public:
    enum class Tipo { nombre, digitos };

    ValidadorCampo(Tipo tipo, int largo, QObject* padre, bool sinOrdinal = false);

    State validate(QString& texto, int& posicion) const override;

    // Puts a validator on `caja` whose refusals show as a tooltip under the box.
    static ValidadorCampo* instalar(QLineEdit* caja, Tipo tipo, int largo, bool sinOrdinal = false);

    // The reason of a refusal for `texto`, empty when the text is acceptable.
    QString motivo(const QString& texto) const;

signals:
    void rechazado(const QString& motivo) const;

private:
    Tipo tipo_;
    int largo_;
    bool sinOrdinal_;
};

} // namespace tavisco::entry
