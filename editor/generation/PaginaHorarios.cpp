#include "editor/generation/PaginaHorarios.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace tavisco::generation {

namespace {

// The OEM "Terminal" glyphs of the codes 1 to 8, as code page 437 draws them.
constexpr char16_t kCaritas[] = {u'\u263A', u'\u263B', u'\u2665', u'\u2666',
                                 u'\u2663', u'\u2660', u'\u2022', u'\u25D8'};
constexpr int kUltimoCodigo = 8;
constexpr int kMilesimas = 1000;

QPushButton* boton(const char* nombre, const QString& texto, const QIcon& icono) {
    auto* b = new QPushButton(icono, texto);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setMinimumSize(120, 32);
    return b;
}

QFont fuenteCarita() {
    // Faces that draw the card suits and faces of code page 437 at 16 pixels.
    QFont fuente;
    fuente.setFamilies({QStringLiteral("Terminal"), QStringLiteral("DejaVu Sans Mono"),
                        QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans Symbols2")});
    fuente.setPixelSize(16);
    return fuente;
}

} // namespace

PaginaHorarios::PaginaHorarios(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("PaginaHorarios"));

    BtnGenerar_ =
        boton("BtnGenerar", QStringLiteral("Generar"), style()->standardIcon(QStyle::SP_MediaPlay));
    BitBtn5_ = boton("BitBtn5", QStringLiteral("Consultar"),
                     style()->standardIcon(QStyle::SP_FileDialogContentsView));
    auto* botones = new QHBoxLayout;
    botones->setSpacing(10);
    botones->addWidget(BtnGenerar_);
    botones->addWidget(BitBtn5_);
    botones->addStretch(1);

    POrdenar_ = new QFrame;
    POrdenar_->setObjectName(QStringLiteral("POrdenar"));
    POrdenar_->setFrameShape(QFrame::StyledPanel);
    POrdenar_->setStyleSheet(QStringLiteral(
        "QFrame#POrdenar { background: #f5f8fc; border: 1px solid #c8d3e2; border-radius: 4px; }"));
    LblCarita_ = new QLabel(glifoCarita(codigoCarita_));
    LblCarita_->setObjectName(QStringLiteral("LblCarita"));
    LblCarita_->setFont(fuenteCarita());
    LblCarita_->setStyleSheet(QStringLiteral("color: #ff0000;"));
    LblCarita_->setFixedWidth(22);
    LblCarita_->setAlignment(Qt::AlignCenter);
    Label1_ = new QLabel(QString::fromUtf8(kTextoInicial));
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setStyleSheet(QStringLiteral("color: #000080;"));
    Label1_->setWordWrap(true);
    Label1_->setTextFormat(Qt::PlainText);
    ProgressBar1_ = new QProgressBar;
    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1_->setRange(0, kMilesimas);
    ProgressBar1_->setValue(0);
    ProgressBar1_->setTextVisible(false);
    ProgressBar1_->setFixedHeight(18);
    LblTiempo_ = new QLabel;
    LblTiempo_->setObjectName(QStringLiteral("LblTiempo"));
    LblTiempo_->setStyleSheet(QStringLiteral("color: #505a66;"));
    BtnDetener_ = new QPushButton(QStringLiteral("Detener"));
    BtnDetener_->setObjectName(QStringLiteral("BtnDetener"));
    BtnDetener_->setToolTip(QStringLiteral("Detener"));
    BtnDetener_->setStatusTip(QStringLiteral("Detener"));
    BtnDetener_->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    BtnDetener_->setMinimumSize(110, 30);

    auto* texto = new QHBoxLayout;
    texto->setSpacing(8);
    texto->addWidget(LblCarita_, 0, Qt::AlignTop);
    texto->addWidget(Label1_, 1);
    auto* barra = new QHBoxLayout;
    barra->setSpacing(12);
    barra->addWidget(ProgressBar1_, 1);
    barra->addWidget(BtnDetener_);
    auto* panel = new QVBoxLayout(POrdenar_);
    panel->setContentsMargins(14, 12, 14, 12);
    panel->setSpacing(10);
    panel->addLayout(texto);
    panel->addLayout(barra);
    panel->addWidget(LblTiempo_);
    POrdenar_->setMaximumWidth(640);
    POrdenar_->hide();

    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(16, 16, 16, 16);
    columna->setSpacing(16);
    columna->addLayout(botones);
    columna->addWidget(POrdenar_);
    columna->addStretch(1);
}

QString PaginaHorarios::glifoCarita(int codigo) {
    if (codigo < 1 || codigo > kUltimoCodigo) {
        return QString();
    }
    return QString(QChar(kCaritas[codigo - 1]));
}

void PaginaHorarios::avanzarAnimacion() {
    codigoCarita_ = codigoCarita_ + 1 > kUltimoCodigo ? 1 : codigoCarita_ + 1;
    LblCarita_->setText(glifoCarita(codigoCarita_));
}

void PaginaHorarios::mostrarAvance(int milesimas) {
    if (milesimas < 0) {
        // A stage of unknown length: the bar says the engine works, not how far it has got.
        ProgressBar1_->setRange(0, 0);
        return;
    }
    ProgressBar1_->setRange(0, kMilesimas);
    ProgressBar1_->setValue(std::min(milesimas, kMilesimas));
}

void PaginaHorarios::mostrarTiempo(long long segundos) {
    const long long minutos = segundos / 60;
    LblTiempo_->setText(minutos > 0 ? QStringLiteral("Tiempo transcurrido: %1 min %2 s")
                                          .arg(minutos)
                                          .arg(segundos % 60, 2, 10, QLatin1Char('0'))
                                    : QStringLiteral("Tiempo transcurrido: %1 s").arg(segundos));
}

void PaginaHorarios::reposar() {
    ProgressBar1_->setRange(0, kMilesimas);
    ProgressBar1_->setValue(0);
    LblTiempo_->clear();
}

} // namespace tavisco::generation
