/*
 * Draws the weekly timetable grid and handles its input. A header row and header column frame
 * kCasillas cells numbered day-major: c / kHoras is the day and c % kHoras the hour. Texts, move
 * targets with their reasons, and locked flags are set from outside, and each change repaints.
 * Clicks and arrow keys move the selection, which is reported through celdaSeleccionada. A class
 * moves by mouse drag (presionada_, arrastrando_, bajoCursor_) or by keyboard carry (llevada_,
 * tomarOSoltar), and both end in claseSoltada. Dragging a header column edge resizes that column;
 * row heights derive from the widget's height.
 */
#include "editor/results/qt/RejillaSemana.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace tavisco::results {

namespace {

const QColor kColorFijo(0xFF, 0xFF, 0xE1); // the tooltip background of the fixed cells
const QColor kColorResaltado(0xA6, 0xCA, 0xF0);
const QColor kColorLinea(0xA0, 0xA0, 0xA0);
const QColor kColorBorde(0x80, 0x80, 0x80);
const QColor kColorLegal(0xC6, 0xEF, 0xCE);       // where the picked class can go
const QColor kColorDestinoBien(0x2E, 0x7D, 0x32); // frame of a legal target while moving
const QColor kColorDestinoMal(0xC6, 0x28, 0x28);  // frame of an illegal one
const QColor kColorFijada(0x55, 0x55, 0x55);      // the corner of a locked class
constexpr int kLadoFijada = 12;
constexpr int kAnchoMinimo = 4;
constexpr int kZonaBorde = 3; // pixels either side of a column edge that grab it

} // namespace

// Every column starts at kAnchoPredeterminado except the first, which holds the hour names and
// starts at kAnchoPrimera. Mouse tracking lets mouseMoveEvent change the cursor over header edges
// without a button held.
RejillaSemana::RejillaSemana(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("DrawGrid1"));
    anchos_.fill(kAnchoPredeterminado);
    anchos_[0] = kAnchoPrimera;
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // paintEvent fills the whole rect with white first, which is what the opaque-paint attribute
    // relies on.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A taller window (maximised) shares its height among the rows (arribaFila).
    setMinimumHeight(2 * kBorde + kFilas * (kAltoFila + kLinea));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

const QString& RejillaSemana::texto(int dia, int hora) const {
    // dia and hora are zero-based and exclude the headers; there is no range check here.
    return textos_[static_cast<std::size_t>(casilla(dia, hora))];
}

void RejillaSemana::fijarTextos(const std::array<QString, kCasillas>& textos) {
    textos_ = textos;
    update();
}

void RejillaSemana::vaciar() {
    textos_.fill(QString());
    update();
}

void RejillaSemana::fijarDestinos(const std::array<Destino, kCasillas>& destinos,
                                  const std::array<QString, kCasillas>& motivos) {
    destinos_ = destinos;
    motivos_ = motivos;
    update();
}

void RejillaSemana::limpiarDestinos() {
    destinos_.fill(Destino::ninguno);
    motivos_.fill(QString());
    update();
}

void RejillaSemana::fijarFijadas(const std::array<bool, kCasillas>& fijadas) {
    fijadas_ = fijadas;
    update();
}

// Turning moving off in the middle of a drag or carry ends both without emitting claseSoltada or
// movimientoCancelado.
void RejillaSemana::permitirMover(bool permitir) {
    moverPermitido_ = permitir;
    if (!permitir) {
        terminarArrastre();
        llevada_ = -1;
    }
    update();
}

int RejillaSemana::casillaEn(const QPoint& punto) const {
    // Returns -1 over the headers, the outer border, or beyond the last column or row.
    const int columna = columnaEn(punto.x());
    const int fila = filaEn(punto.y());
    if (columna < 1 || fila < 1) {
        return -1;
    }
    return casilla(columna - 1, fila - 1);
}

void RejillaSemana::terminarArrastre() {
    // Only a started drag sets a cursor, so only then is it reset.
    if (arrastrando_) {
        unsetCursor();
    }
    presionada_ = -1;
    arrastrando_ = false;
    bajoCursor_ = -1;
    update();
}

void RejillaSemana::fijarResaltado(const QString& texto) {
    resaltado_ = texto;
    update();
}

int RejillaSemana::anchoColumna(int columna) const {
    return anchos_[static_cast<std::size_t>(columna)];
}

void RejillaSemana::fijarAnchoColumna(int columna, int ancho) {
    if (columna < 0 || columna >= kColumnas) {
        return;
    }
    // Out-of-range columns are ignored, and negative widths become 0.
    anchos_[static_cast<std::size_t>(columna)] = std::max(ancho, 0);
    update();
}

void RejillaSemana::fijarAnchoPredeterminado(int ancho) {
    anchos_.fill(std::max(ancho, 0));
    update();
}

int RejillaSemana::izquierda(int columna) const {
    // Each column before the given one adds its width plus one line: izquierda(2) is kBorde +
    // anchos_[0] + anchos_[1] + 2 * kLinea. izquierda(kColumnas) is the grid's right edge, which
    // sizeHint uses.
    int x = kBorde;
    for (int c = 0; c < columna; ++c) {
        x += anchos_[static_cast<std::size_t>(c)] + kLinea;
    }
    return x;
}

int RejillaSemana::arribaFila(int fila) const {
    // Rows share the grid's height, a pixel apart at most, and are never lower than kAltoFila.
    const int disponible = std::max(kFilas * (kAltoFila + kLinea), height() - 2 * kBorde);
    return kBorde + fila * disponible / kFilas;
}

QRect RejillaSemana::rectanguloCelda(int columna, int fila) const {
    const int arriba = arribaFila(fila);
    // The height leaves out the kLinea gap below the row, where paintEvent draws the horizontal
    // line.
    return QRect(izquierda(columna), arriba, anchos_[static_cast<std::size_t>(columna)],
                 arribaFila(fila + 1) - arriba - kLinea);
}

int RejillaSemana::columnaEn(int x) const {
    int izquierdaCelda = kBorde;
    for (int c = 0; c < kColumnas; ++c) {
        // Each column's hit area includes the grid line to its right, so a click on a line counts
        // for the column to its left.
        const int derecha = izquierdaCelda + anchos_[static_cast<std::size_t>(c)] + kLinea;
        if (x >= izquierdaCelda && x < derecha) {
            return c;
        }
        izquierdaCelda = derecha;
    }
    return -1;
}

int RejillaSemana::filaEn(int y) const {
    if (y < kBorde) {
        return -1;
    }
    for (int fila = 0; fila < kFilas; ++fila) {
        // Rows are scanned top-down; a y below the last row's bottom gives -1.
        if (y < arribaFila(fila + 1)) {
            return fila;
        }
    }
    return -1;
}

int RejillaSemana::bordeEn(const QPoint& punto) const {
    // Only the header row resizes columns, so presses elsewhere select cells instead.
    if (filaEn(punto.y()) != 0) {
        return -1;
    }
    for (int c = 0; c < kColumnas; ++c) {
        // Tests each column's right edge within kZonaBorde pixels. The first match wins, so where
        // two edges lie that close the left column is grabbed.
        const int borde = izquierda(c) + anchos_[static_cast<std::size_t>(c)];
        if (std::abs(punto.x() - borde) <= kZonaBorde) {
            return c;
        }
    }
    return -1;
}

void RejillaSemana::seleccionar(int columna, int fila) {
    // Headers cannot be selected: column 0, row 0 and indices past the grid are rejected, and
    // nothing is emitted.
    if (columna < 1 || columna >= kColumnas || fila < 1 || fila >= kFilas) {
        return;
    }
    columna_ = columna;
    fila_ = fila;
    emit celdaSeleccionada(columna, fila);
    update();
}

QSize RejillaSemana::sizeHint() const {
    // The width fits every column at its stored width; the height uses kAltoFila for each row.
    return QSize(izquierda(kColumnas) + kBorde, 2 * kBorde + kFilas * (kAltoFila + kLinea));
}

QSize RejillaSemana::minimumSizeHint() const {
    // The width covers only kAnchoPrimera, so the window may narrow enough to hide day columns.
    return QSize(kAnchoPrimera, 2 * kBorde + kFilas * (kAltoFila + kLinea));
}

void RejillaSemana::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    pintor.fillRect(rect(), Qt::white);
    QFont normal = font();
    normal.setBold(false);
    QFont negrita = normal;
    negrita.setBold(true);
    const QColor colorTexto = palette().color(QPalette::WindowText);

    // Cells row by row, each followed by its grid lines. Texts are neither clipped nor wrapped:
    // a long text runs on until the next cell's fill covers it.
    for (int fila = 0; fila < kFilas; ++fila) {
        for (int columna = 0; columna < kColumnas; ++columna) {
            const QRect celda = rectanguloCelda(columna, fila);
            // Once a column starts past the right edge, the rest of the row is skipped.
            if (celda.left() > width()) {
                break;
            }
            pintor.setPen(kColorLinea);
            // The lines are drawn just right of and below each cell, in the gap that
            // rectanguloCelda leaves.
            pintor.drawLine(celda.right() + 1, celda.top(), celda.right() + 1, celda.bottom() + 1);
            pintor.drawLine(celda.left(), celda.bottom() + 1, celda.right() + 1,
                            celda.bottom() + 1);
            QString texto;
            int sangria = 1;
            if (columna == 0 || fila == 0) {
                // The corner sets the bold style and the headers keep it.
                pintor.fillRect(celda, kColorFijo);
                pintor.setFont(negrita);
                texto = columna == 0 && fila == 0 ? QStringLiteral("Hora")
                        : fila == 0               ? QString::fromStdU16String(std::u16string(
                                                        kNombresDias[static_cast<std::size_t>(columna - 1)]))
                                                  : QString::fromStdU16String(std::u16string(
                                                        kNombresHoras[static_cast<std::size_t>(fila - 1)]));
            } else {
                texto = this->texto(columna - 1, fila - 1);
                // A highlight needs a non-empty text equal to resaltado_, and it takes precedence
                // over the legal-target colour.
                const bool resaltada = !texto.isEmpty() && texto == resaltado_;
                const bool legal =
                    destinos_[static_cast<std::size_t>(casilla(columna - 1, fila - 1))] ==
                    Destino::legal;
                pintor.fillRect(celda, resaltada ? kColorResaltado
                                       : legal   ? kColorLegal
                                                 : QColor(Qt::white));
                pintor.setFont(normal);
                // Body texts sit one pixel further in than header texts.
                sangria = 2;
            }
            if (!texto.isEmpty()) {
                pintor.setPen(colorTexto);
                pintor.drawText(
                    QRect(celda.left() + sangria, celda.top(), width(), celda.height()),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, texto);
            }
        }
    }
    // Marks are drawn after every cell, so no later fill or long text covers them. c / kHoras + 1
    // and c % kHoras + 1 turn a cell number back into grid column and row.
    for (int c = 0; c < kCasillas; ++c) {
        pintarMarcas(pintor, rectanguloCelda(c / kHoras + 1, c % kHoras + 1), c);
    }
    pintor.setPen(kColorBorde);
    pintor.setBrush(Qt::NoBrush);
    // The outer frame is drawn last, one pixel inside the widget so its right and bottom sides
    // show.
    pintor.drawRect(rect().adjusted(0, 0, -1, -1));
}

// The corner of a locked class, and the frame of the cell a moving class would land on.
void RejillaSemana::pintarMarcas(QPainter& pintor, const QRect& celda, int c) {
    if (fijadas_[static_cast<std::size_t>(c)]) {
        // Draws a right triangle in the top-right corner, with legs of kLadoFijada pixels.
        const QPoint esquina = celda.topRight();
        const QPoint puntos[3] = {esquina, esquina + QPoint(-kLadoFijada, 0),
                                  esquina + QPoint(0, kLadoFijada)};
        pintor.setPen(Qt::NoPen);
        pintor.setBrush(kColorFijada);
        pintor.drawPolygon(puntos, 3);
    }
    // The target is the cell under the pointer during a mouse drag, or the selected cell while a
    // class is carried; otherwise there is none.
    const int destino = arrastrando_    ? bajoCursor_
                        : llevada_ >= 0 ? casilla(columna_ - 1, fila_ - 1)
                                        : -1;
    // The origin cell gets no frame, so moving back over it shows nothing.
    if (c == destino && c != (arrastrando_ ? presionada_ : llevada_)) {
        const bool legal = destinos_[static_cast<std::size_t>(c)] == Destino::legal;
        pintor.setPen(QPen(legal ? kColorDestinoBien : kColorDestinoMal, 2));
        pintor.setBrush(Qt::NoBrush);
        pintor.drawRect(celda.adjusted(1, 1, -1, -1));
    }
}

bool RejillaSemana::event(QEvent* evento) {
    if (evento->type() != QEvent::ToolTip) {
        return QWidget::event(evento);
    }
    // Only ToolTip events reach here. A reason from motivos_ takes precedence, and a locked cell
    // without one gets the fixed text.
    const auto* ayuda = static_cast<QHelpEvent*>(evento);
    const int c = casillaEn(ayuda->pos());
    QString texto;
    if (c >= 0) {
        texto = motivos_[static_cast<std::size_t>(c)];
        if (texto.isEmpty() && fijadas_[static_cast<std::size_t>(c)]) {
            texto = QStringLiteral("Clase fijada en esta hora.");
        }
    }
    if (texto.isEmpty()) {
        QToolTip::hideText();
        // Headers and cells with neither a reason nor a lock show no tooltip.
        evento->ignore();
    } else {
        // Passing the cell rectangle hides the tip once the pointer leaves that cell.
        QToolTip::showText(ayuda->globalPos(), texto, this,
                           rectanguloCelda(c / kHoras + 1, c % kHoras + 1));
    }
    return true;
}

void RejillaSemana::mousePressEvent(QMouseEvent* evento) {
    if (evento->button() != Qt::LeftButton) {
        return;
    }
    const QPoint punto = evento->position().toPoint();
    // A press on a header edge starts a resize and nothing else: the selection and any carried
    // class stay as they were.
    columnaArrastrada_ = bordeEn(punto);
    if (columnaArrastrada_ >= 0) {
        return;
    }
    // A click drops any keyboard-carried class without emitting movimientoCancelado.
    llevada_ = -1;
    seleccionar(columnaEn(punto.x()), filaEn(punto.y()));
    const int c = casillaEn(punto);
    // Only a non-empty cell can start a drag. The drag itself begins in mouseMoveEvent once the
    // pointer has travelled startDragDistance.
    if (moverPermitido_ && c >= 0 && !textos_[static_cast<std::size_t>(c)].isEmpty()) {
        presionada_ = c;
        puntoPresion_ = punto;
    }
}

void RejillaSemana::mouseMoveEvent(QMouseEvent* evento) {
    const QPoint punto = evento->position().toPoint();
    if (columnaArrastrada_ >= 0) {
        fijarAnchoColumna(columnaArrastrada_,
                          std::max(kAnchoMinimo, punto.x() - izquierda(columnaArrastrada_)));
        return;
    }
    if (presionada_ >= 0 && (evento->buttons() & Qt::LeftButton) != 0) {
        if (!arrastrando_ &&
            (punto - puntoPresion_).manhattanLength() >= QApplication::startDragDistance()) {
            arrastrando_ = true;
            setCursor(Qt::ClosedHandCursor);
        }
        if (arrastrando_) {
            // Repaints only when the cell under the pointer changes; over the headers bajoCursor_
            // becomes -1.
            if (const int c = casillaEn(punto); c != bajoCursor_) {
                bajoCursor_ = c;
                update();
            }
            return;
        }
    }
    // Without a drag in progress, the cursor shows the split arrow over header edges.
    setCursor(bordeEn(punto) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void RejillaSemana::mouseReleaseEvent(QMouseEvent* evento) {
    columnaArrastrada_ = -1;
    const int desde = presionada_;
    const int hasta = casillaEn(evento->position().toPoint());
    // Values are read before terminarArrastre resets them. A drop outside the cells, back on the
    // origin, or at the end of a plain click (which never set arrastrando_) emits nothing.
    const bool soltada = arrastrando_ && hasta >= 0 && hasta != desde;
    terminarArrastre();
    if (soltada) {
        emit claseSoltada(desde, hasta);
    }
}

void RejillaSemana::keyPressEvent(QKeyEvent* evento) {
    int columna = columna_;
    int fila = fila_;
    switch (evento->key()) {
    case Qt::Key_Left:
        --columna;
        break;
    case Qt::Key_Right:
        ++columna;
        break;
    case Qt::Key_Up:
        --fila;
        break;
    case Qt::Key_Down:
        ++fila;
        break;
    case Qt::Key_Home:
        // Home and End jump to the first or last day column and keep the row.
        columna = 1;
        break;
    case Qt::Key_End:
        columna = kColumnas - 1;
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        tomarOSoltar();
        return;
    case Qt::Key_Escape:
        // Escape while carrying puts the selection back on the origin cell and emits
        // movimientoCancelado; otherwise the key goes to QWidget.
        if (llevada_ >= 0) {
            const int devuelta = llevada_;
            llevada_ = -1;
            columna_ = devuelta / kHoras + 1;
            fila_ = devuelta % kHoras + 1;
            update();
            emit movimientoCancelado();
            return;
        }
        QWidget::keyPressEvent(evento);
        return;
    default:
        QWidget::keyPressEvent(evento);
        return;
    }
    // Clamping keeps the headers out of reach, so Left at column 1 stays at 1.
    columna = std::clamp(columna, 1, kColumnas - 1);
    fila = std::clamp(fila, 1, kFilas - 1);
    if (llevada_ >= 0) {
        // While a class is carried the arrows only choose where it goes.
        columna_ = columna;
        fila_ = fila;
        update();
        return;
    }
    // Without a carried class the keys select, and celdaSeleccionada is emitted.
    seleccionar(columna, fila);
}

void RejillaSemana::tomarOSoltar() {
    // The selected cell is the class taken or the target of the drop.
    const int actual = casilla(columna_ - 1, fila_ - 1);
    if (llevada_ < 0) {
        // Taking needs moving allowed and a non-empty cell; otherwise the key does nothing.
        if (moverPermitido_ && !textos_[static_cast<std::size_t>(actual)].isEmpty()) {
            llevada_ = actual;
            update();
            emit claseTomada(actual);
        }
        return;
    }
    const int desde = llevada_;
    llevada_ = -1;
    update();
    // Dropping on the origin only ends the carry, with no signal.
    if (actual != desde) {
        emit claseSoltada(desde, actual);
    }
}

} // namespace tavisco::results
