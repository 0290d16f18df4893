/*
 * Builds the widgets of the "Horarios" page and keeps the small state of its progress display. The
 * constructor creates the buttons, the improve checkbox and a progress panel that starts hidden,
 * and lays them out in one column. The remaining methods are called while a run is under way.
 * `avanzarAnimacion` steps `codigoCarita_` through the glyph table. `mostrarAvance` switches the
 * bar between a measured range of thousandths and a busy indicator, and `reposar` returns it to
 * the measured, empty state.
 */
#include "editor/generation/PaginaHorarios.h"

#include <QCheckBox>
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
// The number of glyphs in `kCaritas`, so codes run from 1 to 8.
constexpr int kUltimoCodigo = 8;
// The bar's full range, matching the engine's progress reported in thousandths.
constexpr int kMilesimas = 1000;

// The button is created without a parent. It becomes owned by this page once a layout installed on
// the page takes it. Its object name lets it be found by that name.
QPushButton* boton(const char* nombre, const QString& texto, const QIcon& icono) {
    auto* b = new QPushButton(icono, texto);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setMinimumSize(120, 32);
    return b;
}

QFont fuenteCarita() {
    // Faces that draw the card suits and faces of code page 437 at 16 pixels.
    QFont fuente;
    // The families are tried in list order, so the first face installed that has the glyph draws
    // it.
    fuente.setFamilies({QStringLiteral("Terminal"), QStringLiteral("DejaVu Sans Mono"),
                        QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans Symbols2")});
    fuente.setPixelSize(16);
    return fuente;
}

} // namespace

PaginaHorarios::PaginaHorarios(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("PaginaHorarios"));

    generar_ =
        boton("BtnGenerar", QStringLiteral("Generar"), style()->standardIcon(QStyle::SP_MediaPlay));
    consultar_ = boton("BitBtn5", QStringLiteral("Consultar"),
                       style()->standardIcon(QStyle::SP_FileDialogContentsView));
    semana_ = boton("BtnSemana", QStringLiteral("Semana escolar..."),
                    style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    semana_->setToolTip(QStringLiteral("Los días y horas de clase del turno"));
    auto* botones = new QHBoxLayout;
    botones->setSpacing(10);
    botones->addWidget(generar_);
    botones->addWidget(consultar_);
    botones->addWidget(semana_);
    botones->addStretch(1);

    mejorar_ = new QCheckBox(QStringLiteral("Mejorar el horario"));
    mejorar_->setObjectName(QStringLiteral("ChkMejorar"));
    mejorar_->setChecked(true);
    mejorar_->setToolTip(QStringLiteral(
        "Hallado un horario, lo mejora durante unos segundos: sin horas libres de los grupos, "
        "con los días de cada grupo parejos, con pocos huecos de los profesores y con las horas "
        "de las asignaturas «Deseable» juntas."));

    panelProgreso_ = new QFrame;
    panelProgreso_->setObjectName(QStringLiteral("POrdenar"));
    panelProgreso_->setFrameShape(QFrame::StyledPanel);
    panelProgreso_->setStyleSheet(QStringLiteral(
        "QFrame#POrdenar { background: #f5f8fc; border: 1px solid #c8d3e2; border-radius: 4px; }"));
    // Shows the glyph for the starting code, 1.
    carita_ = new QLabel(glifoCarita(codigoCarita_));
    carita_->setObjectName(QStringLiteral("LblCarita"));
    carita_->setFont(fuenteCarita());
    carita_->setStyleSheet(QStringLiteral("color: #ff0000;"));
    carita_->setFixedWidth(22);
    carita_->setAlignment(Qt::AlignCenter);
    textoProgreso_ = new QLabel(QString::fromUtf8(kTextoInicial));
    textoProgreso_->setObjectName(QStringLiteral("Label1"));
    textoProgreso_->setStyleSheet(QStringLiteral("color: #000080;"));
    textoProgreso_->setWordWrap(true);
    // Plain text, so the engine's messages are never read as rich text. Word wrap keeps long
    // messages inside the panel.
    textoProgreso_->setTextFormat(Qt::PlainText);
    barraProgreso_ = new QProgressBar;
    barraProgreso_->setObjectName(QStringLiteral("ProgressBar1"));
    barraProgreso_->setRange(0, kMilesimas);
    barraProgreso_->setValue(0);
    barraProgreso_->setTextVisible(false);
    barraProgreso_->setFixedHeight(18);
    tiempo_ = new QLabel;
    tiempo_->setObjectName(QStringLiteral("LblTiempo"));
    tiempo_->setStyleSheet(QStringLiteral("color: #505a66;"));
    detener_ = new QPushButton(QStringLiteral("Detener"));
    detener_->setObjectName(QStringLiteral("BtnDetener"));
    detener_->setToolTip(QStringLiteral("Detener"));
    detener_->setStatusTip(QStringLiteral("Detener"));
    detener_->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    detener_->setMinimumSize(110, 30);

    auto* texto = new QHBoxLayout;
    texto->setSpacing(8);
    texto->addWidget(carita_, 0, Qt::AlignTop);
    texto->addWidget(textoProgreso_, 1);
    auto* barra = new QHBoxLayout;
    barra->setSpacing(12);
    barra->addWidget(barraProgreso_, 1);
    barra->addWidget(detener_);
    auto* panel = new QVBoxLayout(panelProgreso_);
    panel->setContentsMargins(14, 12, 14, 12);
    panel->setSpacing(10);
    panel->addLayout(texto);
    panel->addLayout(barra);
    panel->addWidget(tiempo_);
    panelProgreso_->setMaximumWidth(640);
    // The panel stays hidden until a run shows it.
    panelProgreso_->hide();

    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(16, 16, 16, 16);
    columna->setSpacing(16);
    columna->addLayout(botones);
    columna->addWidget(mejorar_);
    columna->addWidget(panelProgreso_);
    columna->addStretch(1);
}

// Codes outside 1..8 give an empty string. Otherwise the code is 1-based into the table: code 3
// gives `kCaritas[2]`.
QString PaginaHorarios::glifoCarita(int codigo) {
    if (codigo < 1 || codigo > kUltimoCodigo) {
        return QString();
    }
    return QString(QChar(kCaritas[codigo - 1]));
}

void PaginaHorarios::avanzarAnimacion() {
    // Wraps after the last code: 8 goes to 1, and 5 goes to 6.
    codigoCarita_ = codigoCarita_ + 1 > kUltimoCodigo ? 1 : codigoCarita_ + 1;
    carita_->setText(glifoCarita(codigoCarita_));
}

void PaginaHorarios::mostrarAvance(int milesimas) {
    if (milesimas < 0) {
        // A stage of unknown length: the bar says the engine works, not how far it has got.
        barraProgreso_->setRange(0, 0);
        return;
    }
    // The range is restored first because a previous busy state left it at 0..0. Values above 1000
    // are capped, so 1500 shows a full bar.
    barraProgreso_->setRange(0, kMilesimas);
    barraProgreso_->setValue(std::min(milesimas, kMilesimas));
}

void PaginaHorarios::mostrarTiempo(long long segundos) {
    // For 125 seconds: `minutos` is 2 and the seconds are 5, padded to "05", giving "2 min 05 s".
    // For 59 seconds `minutos` is 0, giving "59 s".
    const long long minutos = segundos / 60;
    tiempo_->setText(minutos > 0 ? QStringLiteral("Tiempo transcurrido: %1 min %2 s")
                                       .arg(minutos)
                                       .arg(segundos % 60, 2, 10, QLatin1Char('0'))
                                 : QStringLiteral("Tiempo transcurrido: %1 s").arg(segundos));
}

void PaginaHorarios::reposar() {
    // Undoes a busy state and clears the time. It does not hide the panel or reset the glyph.
    barraProgreso_->setRange(0, kMilesimas);
    barraProgreso_->setValue(0);
    tiempo_->clear();
}

} // namespace tavisco::generation
