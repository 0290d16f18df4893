/*
 * Draws every picture of the editor with QPainter, mostly onto transparent pixmaps. Small icons
 * are drawn on a 16-unit grid: desde runs the same drawing routine at 16 and 32 pixels by scaling
 * the painter, so one routine yields both sizes of a QIcon. The timetable sheet of dibujarHoja is
 * drawn directly in pixels of the area it is given, and both the program icon and the about
 * artwork use it. All drawings share the colour constants.
 */
#include "editor/ui/qt/Iconos.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace tavisco::ui {

namespace {

const QColor kAzul(0x2b, 0x57, 0x9a);
const QColor kAzulClaro(0xdd, 0xe8, 0xf6);
const QColor kLima(0x9c, 0xd6, 0x3c);
const QColor kVerdeAzulado(0x1f, 0x9e, 0x9a);
const QColor kNaranja(0xf2, 0x9b, 0x2c);

QPixmap lienzo(int ancho, int alto) {
    QPixmap pixmap(ancho, alto);
    // A new QPixmap holds undefined pixels, so it is cleared before drawing to keep the area
    // outside each figure see-through.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A sheet of 6 days x 5 hours in a rounded frame, in the square (x, y, lado).
void dibujarHoja(QPainter& p, QRectF area) {
    // The corner radius and pen width grow with the sheet, and the pen is never thinner than one
    // pixel. A 32-pixel-wide sheet gets radius 3.2 and pen width 1.
    const qreal r = area.width() * 0.1;
    p.setPen(QPen(kAzul, std::max(1.0, area.width() / 32)));
    p.setBrush(Qt::white);
    p.drawRoundedRect(area, r, r);
    const QRectF cabecera(area.left(), area.top(), area.width(), area.height() * 0.22);
    QPainterPath arriba;
    // The header is extended down by the radius before it is rounded, then clipped to the header
    // rectangle. This leaves rounded top corners and a straight lower edge.
    arriba.addRoundedRect(cabecera.adjusted(0, 0, 0, r), r, r);
    p.fillPath(arriba.intersected([&] {
        QPainterPath c;
        c.addRect(cabecera);
        return c;
    }()),
               kAzul);
    // Two rings on the header, as on a desk calendar.
    if (area.width() >= 48) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        const qreal radio = area.width() * 0.035;
        for (qreal x : {0.25, 0.75}) {
            p.drawEllipse(
                QPointF(area.left() + area.width() * x, area.top() + cabecera.height() / 2), radio,
                radio);
        }
    }
    const int columnas = 6;
    const int filas = 5;
    const QRectF grilla = area.adjusted(area.width() * 0.08, area.height() * 0.3,
                                        -area.width() * 0.08, -area.height() * 0.08);
    const qreal ancho = grilla.width() / columnas;
    const qreal alto = grilla.height() / filas;
    const QColor colores[] = {kLima, kVerdeAzulado, kNaranja};
    p.setPen(Qt::NoPen);
    for (int f = 0; f < filas; ++f) {
        for (int c = 0; c < columnas; ++c) {
            const QRectF celda(grilla.left() + c * ancho + ancho * 0.1,
                               grilla.top() + f * alto + alto * 0.12, ancho * 0.8, alto * 0.76);
            // Gives a fixed, scattered pattern. Row 0 yields 0, 3, 1, 4, 2, 0, that is kLima,
            // kAzulClaro, kVerdeAzulado, kAzulClaro, kNaranja, kLima.
            const int marca = (f * 7 + c * 3) % 5;
            p.setBrush(marca < 3 ? colores[marca] : kAzulClaro);
            p.drawRect(celda);
        }
    }
}

QIcon desde(const std::function<void(QPainter&)>& dibujo) {
    QIcon icono;
    for (int lado : {16, 32}) {
        QPixmap pixmap = lienzo(lado, lado);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // The painter maps the 16-unit grid onto the pixmap, so at 32 pixels every coordinate is
        // doubled.
        p.scale(lado / 16.0, lado / 16.0);
        dibujo(p);
        // Painting is finished before the pixmap is handed to the icon.
        p.end();
        icono.addPixmap(pixmap);
    }
    return icono;
}

void dibujarPersona(QPainter& p, QColor color) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(5, 1.5, 6, 6));
    QPainterPath cuerpo;
    cuerpo.moveTo(2, 15);
    cuerpo.cubicTo(2, 9, 14, 9, 14, 15);
    cuerpo.closeSubpath();
    p.drawPath(cuerpo);
}

void dibujarLibro(QPainter& p) {
    p.setPen(QPen(kAzul.darker(120), 1));
    p.setBrush(kNaranja);
    p.drawRoundedRect(QRectF(3, 1.5, 10, 13), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 11.5, 8.5, 2));
    p.setPen(QPen(Qt::white, 1.2));
    p.drawLine(QPointF(6, 5), QPointF(11, 5));
}

void dibujarMas(QPainter& p) {
    p.setPen(QPen(QColor(0x2e, 0x9d, 0x3a), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12.5, 9), QPointF(12.5, 15));
    p.drawLine(QPointF(9.5, 12), QPointF(15.5, 12));
}

} // namespace

QPixmap imagenPrograma(int lado) {
    QPixmap pixmap = lienzo(lado, lado);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal margen = lado * 0.06;
    dibujarHoja(p, QRectF(margen, margen, lado - 2 * margen, lado - 2 * margen));
    return pixmap;
}

QIcon iconoPrograma() {
    QIcon icono;
    for (int lado : {16, 24, 32, 48, 64, 128, 256}) {
        icono.addPixmap(imagenPrograma(lado));
    }
    return icono;
}

QIcon iconoTurno() {
    return desde([](QPainter& p) {
        p.setPen(QPen(kAzul, 1.3));
        p.setBrush(kAzulClaro);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setPen(QPen(kAzul, 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 8), QPointF(8, 4));
        p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
    });
}

QIcon iconoProfesor() {
    return desde([](QPainter& p) { dibujarPersona(p, kVerdeAzulado); });
}

QIcon iconoAsignatura() {
    return desde([](QPainter& p) { dibujarLibro(p); });
}

QIcon iconoNuevoProfesor() {
    return desde([](QPainter& p) {
        // Shrinks the person to 80% toward the top-left corner, leaving room for the plus sign at
        // the bottom right.
        p.scale(0.8, 0.8);
        dibujarPersona(p, kVerdeAzulado);
        // resetTransform also drops the scale set by desde. The 16-unit scale is therefore rebuilt
        // from the pixmap's own size before the plus sign is drawn.
        p.resetTransform();
        p.scale(p.device()->width() / 16.0, p.device()->height() / 16.0);
        dibujarMas(p);
    });
}

QIcon iconoNuevaAsignatura() {
    return desde([](QPainter& p) {
        p.scale(0.8, 0.8);
        dibujarLibro(p);
        p.resetTransform();
        p.scale(p.device()->width() / 16.0, p.device()->height() / 16.0);
        dibujarMas(p);
    });
}

QIcon iconoEliminar() {
    return desde([](QPainter& p) {
        p.setPen(QPen(QColor(0xc6, 0x28, 0x28), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
    });
}

QPixmap imagenNoticia() {
    QPixmap pixmap = lienzo(64, 64);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath globo;
    globo.addRoundedRect(QRectF(4, 4, 56, 42), 12, 12);
    QPainterPath cola;
    cola.moveTo(16, 44);
    cola.lineTo(12, 60);
    cola.lineTo(30, 44);
    cola.closeSubpath();
    p.setPen(QPen(kAzul, 2));
    p.setBrush(kAzulClaro);
    // The bubble and its tail are merged into one path, so a single outline runs round both with
    // no line where the tail joins.
    p.drawPath(globo.united(cola));
    p.setPen(Qt::NoPen);
    p.setBrush(kAzul);
    // A rounded bar with a dot below it forms the exclamation mark.
    p.drawRoundedRect(QRectF(29, 11, 6, 20), 3, 3);
    p.drawEllipse(QRectF(28.5, 34, 7, 7));
    return pixmap;
}

QPixmap imagenAcerca() {
    // No transparent fill is needed here, since the gradient covers the whole pixmap.
    QPixmap pixmap(111, 231);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fondo(0, 0, 0, 231);
    fondo.setColorAt(0, kAzul);
    fondo.setColorAt(1, kVerdeAzulado);
    p.fillRect(pixmap.rect(), fondo);
    dibujarHoja(p, QRectF(12, 24, 87, 87));
    p.setPen(Qt::white);
    QFont fuente = p.font();
    fuente.setPixelSize(15);
    fuente.setBold(true);
    p.setFont(fuente);
    p.drawText(QRectF(0, 130, 111, 24), Qt::AlignCenter, QStringLiteral("Tavisco"));
    fuente.setPixelSize(10);
    fuente.setBold(false);
    p.setFont(fuente);
    p.drawText(QRectF(0, 154, 111, 18), Qt::AlignCenter, QStringLiteral("Brenwolde"));
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    // Four faint white lines at low alpha below the names, 9 pixels apart, from y 190 to 217.
    for (int i = 0; i < 4; ++i) {
        p.drawLine(QPointF(14, 190 + i * 9), QPointF(97, 190 + i * 9));
    }
    return pixmap;
}

} // namespace tavisco::ui
