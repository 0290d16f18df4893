#include "editor/ui/qt/DialogoNoticia.h"

#include "editor/ui/qt/Fuentes.h"
#include "editor/ui/qt/Iconos.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace tavisco::ui {

DialogoNoticia::DialogoNoticia(const QString& texto, const QString& titulo, QWidget* propietario)
    : QDialog(propietario, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      imagen_(new QLabel(this)), texto_(new QLabel(this)), aceptar_(new QPushButton(this)) {
    setObjectName(QStringLiteral("DialogoNoticia"));
    setWindowTitle(titulo.isEmpty() ? QStringLiteral("Tavisco") : titulo);
    setFont(fuenteInterfaz());
    setAutoFillBackground(true);

    imagen_->setObjectName(QStringLiteral("Image1"));
    imagen_->setPixmap(imagenNoticia());
    imagen_->setGeometry(24, 24, 64, 64);

    texto_->setObjectName(QStringLiteral("Label1"));
    texto_->setWordWrap(true);
    texto_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    texto_->setTextFormat(Qt::PlainText);
    texto_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The texts break their lines with "\r\n"; a lone carriage return would show as a box.
    QString limpio = texto;
    limpio.remove(QLatin1Char('\r'));
    texto_->setText(limpio);
    // The dialog keeps its size unless the text needs more lines than the label holds: then it
    // grows downwards, so no notice is ever cut.
    constexpr int kAnchoTexto = 248 + 48;
    const int altoTexto = std::max(105, texto_->heightForWidth(kAnchoTexto));
    const int alto = 169 + altoTexto - 105;
    setFixedSize(428, alto);
    texto_->setGeometry(112, 16, kAnchoTexto, altoTexto);

    aceptar_->setObjectName(QStringLiteral("Button1"));
    aceptar_->setText(QStringLiteral("Aceptar"));
    aceptar_->setGeometry(428 - 16 - 90, alto - 16 - 28, 90, 28);
    aceptar_->setDefault(true);
    connect(aceptar_, &QPushButton::clicked, this, &QDialog::accept);
}

QString DialogoNoticia::texto() const {
    return texto_->text();
}

} // namespace tavisco::ui
