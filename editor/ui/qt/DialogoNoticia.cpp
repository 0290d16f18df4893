#include "editor/ui/qt/DialogoNoticia.h"

#include "editor/ui/qt/Fuentes.h"
#include "editor/ui/qt/Iconos.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace tavisco::ui {

DialogoNoticia::DialogoNoticia(const QString& texto, const QString& titulo, QWidget* propietario)
    : QDialog(propietario, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      Image1_(new QLabel(this)), Label1_(new QLabel(this)), Button1_(new QPushButton(this)) {
    setObjectName(QStringLiteral("DialogoNoticia"));
    setWindowTitle(titulo.isEmpty() ? QStringLiteral("Tavisco") : titulo);
    setFont(fuenteInterfaz());
    setAutoFillBackground(true);

    Image1_->setObjectName(QStringLiteral("Image1"));
    Image1_->setPixmap(imagenNoticia());
    Image1_->setGeometry(24, 24, 64, 64);

    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setWordWrap(true);
    Label1_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label1_->setTextFormat(Qt::PlainText);
    Label1_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The texts break their lines with "\r\n"; a lone carriage return would show as a box.
    QString limpio = texto;
    limpio.remove(QLatin1Char('\r'));
    Label1_->setText(limpio);
    // The dialog keeps its size unless the text needs more lines than the label holds: then it
    // grows downwards, so no notice is ever cut.
    constexpr int kAnchoTexto = 248 + 48;
    const int altoTexto = std::max(105, Label1_->heightForWidth(kAnchoTexto));
    const int alto = 169 + altoTexto - 105;
    setFixedSize(428, alto);
    Label1_->setGeometry(112, 16, kAnchoTexto, altoTexto);

    Button1_->setObjectName(QStringLiteral("Button1"));
    Button1_->setText(QStringLiteral("Aceptar"));
    Button1_->setGeometry(428 - 16 - 90, alto - 16 - 28, 90, 28);
    Button1_->setDefault(true);
    connect(Button1_, &QPushButton::clicked, this, &QDialog::accept);
}

QString DialogoNoticia::texto() const {
    return Label1_->text();
}

} // namespace tavisco::ui
