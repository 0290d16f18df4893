#include "editor/ui/qt/DialogoNoticia.h"

#include "editor/ui/qt/Fuentes.h"
#include "editor/ui/qt/Iconos.h"

#include <QLabel>
#include <QPushButton>

namespace tavisco::ui {

DialogoNoticia::DialogoNoticia(const QString& texto, const QString& titulo, QWidget* propietario)
    : QDialog(propietario, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      Image1_(new QLabel(this)), Label1_(new QLabel(this)), Button1_(new QPushButton(this)) {
    setObjectName(QStringLiteral("DialogoNoticia"));
    setWindowTitle(titulo.isEmpty() ? QStringLiteral("Tavisco") : titulo);
    setFont(fuenteInterfaz());
    setFixedSize(428, 169);
    setAutoFillBackground(true);

    Image1_->setObjectName(QStringLiteral("Image1"));
    Image1_->setPixmap(imagenNoticia());
    Image1_->setGeometry(24, 24, 64, 64);

    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setGeometry(112, 16, 248 + 48, 105);
    Label1_->setWordWrap(true);
    Label1_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label1_->setTextFormat(Qt::PlainText);
    Label1_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The texts break their lines with "\r\n"; a lone carriage return would show as a box.
    QString limpio = texto;
    limpio.remove(QLatin1Char('\r'));
    Label1_->setText(limpio);

    Button1_->setObjectName(QStringLiteral("Button1"));
    Button1_->setText(QStringLiteral("Aceptar"));
    Button1_->setGeometry(428 - 16 - 90, 169 - 16 - 28, 90, 28);
    Button1_->setDefault(true);
    connect(Button1_, &QPushButton::clicked, this, &QDialog::accept);
}

QString DialogoNoticia::texto() const {
    return Label1_->text();
}

} // namespace tavisco::ui
