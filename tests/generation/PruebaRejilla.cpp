// The week grid's part in adjusting by hand: the legal hours painted, the reasons as tooltips, the
// mark of a locked class, and a class dragged with the mouse or carried with the keyboard, which
// says from where to where (and nothing when moving is not allowed or the class goes nowhere).

#include "editor/results/qt/RejillaSemana.h"
#include "model/Semana.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

using tavisco::casilla;
using tavisco::kCasillas;
using tavisco::results::RejillaSemana;
using Destino = RejillaSemana::Destino;

namespace {

// Monday 1st and 2nd and Tuesday 1st hold classes.
void llenar(RejillaSemana& rejilla) {
    // Each slot index made by casilla(day, hour) holds the text shown in that cell, and an empty
    // string leaves the cell without a class. Only three cells are filled here, so every other
    // cell is empty, which the drag and keyboard tests rely on.
    std::array<QString, kCasillas> textos;
    textos[static_cast<std::size_t>(casilla(0, 0))] = QStringLiteral("Matemática");
    textos[static_cast<std::size_t>(casilla(0, 1))] = QStringLiteral("Física");
    textos[static_cast<std::size_t>(casilla(1, 0))] = QStringLiteral("Historia");
    rejilla.fijarTextos(textos);
    // The cell rectangles, the hit tests and grab() below all depend on the widget's size, so the
    // grid is first given the size it asks for.
    rejilla.resize(rejilla.sizeHint());
}

// A slot index is split by kHoras into its day (the quotient) and its hour (the remainder). Both
// are shifted by one to step past the header cell, which casillaEn maps to -1.
QPoint centro(const RejillaSemana& rejilla, int c) {
    return rejilla.rectanguloCelda(c / tavisco::kHoras + 1, c % tavisco::kHoras + 1).center();
}

// Samples a pixel 3 px in from the left edge and 2 px up from the bottom. This stays clear of the
// top-right corner, where the locked-class mark is checked.
QColor fondo(RejillaSemana& rejilla, int c) {
    const QRect celda = rejilla.rectanguloCelda(c / tavisco::kHoras + 1, c % tavisco::kHoras + 1);
    // grab() renders the widget into a pixmap, so the colour is read from what was painted and not
    // from any stored state.
    return rejilla.grab().toImage().pixelColor(celda.left() + 3, celda.bottom() - 2);
}

} // namespace

// QTest::qExec runs each private slot as one test, and each slot builds its own grid.
class PruebaRejilla : public QObject {
    Q_OBJECT

private slots:
    void pintaLasHorasLegalesYLaMarcaDeLasFijadas() {
        RejillaSemana rejilla;
        llenar(rejilla);
        std::array<Destino, kCasillas> destinos{};
        std::array<QString, kCasillas> motivos;
        // Every slot starts illegal, so only the origin and the one legal slot differ from the
        // default.
        destinos.fill(Destino::ilegal);
        destinos[static_cast<std::size_t>(casilla(0, 0))] = Destino::origen;
        destinos[static_cast<std::size_t>(casilla(2, 0))] = Destino::legal;
        motivos[static_cast<std::size_t>(casilla(1, 1))] =
            QStringLiteral("Pérez, Luis ya tiene clase con 2° B a esa hora.");
        // The reasons are given together with the destinations. Here the only reason is on an
        // illegal slot, Tuesday 2nd, which holds no class.
        rejilla.fijarDestinos(destinos, motivos);
        // The legal destination, an empty cell, is painted with this green.
        QCOMPARE(fondo(rejilla, casilla(2, 0)), QColor(0xC6, 0xEF, 0xCE));
        // An illegal slot keeps the white background even when it carries a reason; the reason is
        // only available through motivo().
        QCOMPARE(fondo(rejilla, casilla(1, 1)), QColor(Qt::white));
        QCOMPARE(rejilla.motivo(casilla(1, 1)),
                 QStringLiteral("Pérez, Luis ya tiene clase con 2° B a esa hora."));
        // casillaEn undoes centro: the centre of a cell maps back to that cell's slot.
        QCOMPARE(rejilla.casillaEn(centro(rejilla, casilla(1, 1))), casilla(1, 1));
        QCOMPARE(rejilla.casillaEn(QPoint(2, 2)), -1); // the corner "Hora"

        std::array<bool, kCasillas> fijadas{};
        fijadas[static_cast<std::size_t>(casilla(1, 0))] = true;
        rejilla.fijarFijadas(fijadas);
        // Cell (2, 1) is the cell of casilla(1, 0), Tuesday 1st, the slot just marked as locked.
        const QRect celda = rejilla.rectanguloCelda(2, 1);
        const QImage imagen = rejilla.grab().toImage();
        // The locked mark is a dark grey pixel in the top-right corner. The bottom-left pixel
        // staying white shows that the mark does not fill the cell.
        QCOMPARE(imagen.pixelColor(celda.right() - 1, celda.top() + 1), QColor(0x55, 0x55, 0x55));
        QCOMPARE(imagen.pixelColor(celda.left() + 1, celda.bottom() - 1), QColor(Qt::white));

        // Clearing the destinations removes the colours and the reasons together.
        rejilla.limpiarDestinos();
        QCOMPARE(fondo(rejilla, casilla(2, 0)), QColor(Qt::white));
        QCOMPARE(rejilla.motivo(casilla(1, 1)), QString());
    }

    void arrastrarUnaClaseLaSuelta() {
        RejillaSemana rejilla;
        llenar(rejilla);
        rejilla.permitirMover(true);
        QSignalSpy soltadas(&rejilla, &RejillaSemana::claseSoltada);
        QSignalSpy seleccionadas(&rejilla, &RejillaSemana::celdaSeleccionada);
        const QPoint desde = centro(rejilla, casilla(0, 0));
        const QPoint hasta = centro(rejilla, casilla(2, 3));
        // A press on a cell selects it before any drag begins, which gives one celdaSeleccionada.
        QTest::mousePress(&rejilla, Qt::LeftButton, {}, desde);
        QCOMPARE(seleccionadas.size(), 1);
        // The move event is built by hand so that its buttons state holds the left button, as a
        // real move with the button held would.
        QMouseEvent mover(QEvent::MouseMove, QPointF(hasta), rejilla.mapToGlobal(QPointF(hasta)),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&rejilla, &mover);
        QTest::mouseRelease(&rejilla, Qt::LeftButton, {}, hasta);
        QCOMPARE(soltadas.size(), 1);
        // claseSoltada carries the origin slot first and the destination slot second.
        QCOMPARE(soltadas.at(0).at(0).toInt(), casilla(0, 0));
        QCOMPARE(soltadas.at(0).at(1).toInt(), casilla(2, 3));

        // A click is no move; an empty cell cannot be dragged; nor anything when moving is off.
        QTest::mouseClick(&rejilla, Qt::LeftButton, {}, desde);
        // The press lands on an empty cell, so the move and release that follow must not report a
        // drop.
        QTest::mousePress(&rejilla, Qt::LeftButton, {}, centro(rejilla, casilla(3, 3)));
        QApplication::sendEvent(&rejilla, &mover);
        QTest::mouseRelease(&rejilla, Qt::LeftButton, {}, hasta);
        // With moving turned off, even a drag from a filled cell is ignored.
        rejilla.permitirMover(false);
        QTest::mousePress(&rejilla, Qt::LeftButton, {}, desde);
        QApplication::sendEvent(&rejilla, &mover);
        QTest::mouseRelease(&rejilla, Qt::LeftButton, {}, hasta);
        // None of the three attempts since the first drop emitted claseSoltada.
        QCOMPARE(soltadas.size(), 1);
    }

    void elTecladoTomaLlevaYSuelta() {
        RejillaSemana rejilla;
        llenar(rejilla);
        rejilla.permitirMover(true);
        QSignalSpy soltadas(&rejilla, &RejillaSemana::claseSoltada);
        QSignalSpy tomadas(&rejilla, &RejillaSemana::claseTomada);
        QSignalSpy canceladas(&rejilla, &RejillaSemana::movimientoCancelado);
        QSignalSpy seleccionadas(&rejilla, &RejillaSemana::celdaSeleccionada);
        // The slot selected is the same one casilla(0, 1) names. The spy is cleared afterwards so
        // that only selections caused by the arrow keys are counted.
        rejilla.seleccionar(1, 2); // Monday 2nd, Física
        seleccionadas.clear();
        // Space takes the class from the selected cell, and claseTomada reports that slot.
        QTest::keyClick(&rejilla, Qt::Key_Space);
        QCOMPARE(tomadas.size(), 1);
        QCOMPARE(tomadas.at(0).at(0).toInt(), casilla(0, 1));
        QVERIFY(rejilla.llevando());
        // The arrows choose where it goes without selecting another class.
        QTest::keyClick(&rejilla, Qt::Key_Right);
        // Right moves to the next day and Down to the next hour, so the target goes from
        // casilla(0, 1) to casilla(1, 2), as the drop below shows.
        QTest::keyClick(&rejilla, Qt::Key_Down);
        QCOMPARE(seleccionadas.size(), 0);
        // Return drops the class at the target and ends carrying.
        QTest::keyClick(&rejilla, Qt::Key_Return);
        QCOMPARE(soltadas.size(), 1);
        QCOMPARE(soltadas.at(0).at(0).toInt(), casilla(0, 1));
        QCOMPARE(soltadas.at(0).at(1).toInt(), casilla(1, 2));
        QVERIFY(!rejilla.llevando());

        // Escape gives it back where it was.
        rejilla.seleccionar(1, 1);
        QTest::keyClick(&rejilla, Qt::Key_Space);
        QTest::keyClick(&rejilla, Qt::Key_Down);
        QTest::keyClick(&rejilla, Qt::Key_Escape);
        QCOMPARE(canceladas.size(), 1);
        // After Escape, the selection is back on the cell the class was taken from, not where Down
        // had moved it.
        QCOMPARE(rejilla.filaSeleccionada(), 1);
        QTest::keyClick(&rejilla, Qt::Key_Space);
        // Taking and dropping on the same cell emits no claseSoltada, so the count stays at 1.
        QTest::keyClick(&rejilla, Qt::Key_Space); // dropped where it is: nothing
        QCOMPARE(soltadas.size(), 1);
        // An empty cell takes nothing.
        rejilla.seleccionar(4, 5);
        // The selected cell is empty, so Space starts nothing.
        QTest::keyClick(&rejilla, Qt::Key_Space);
        QVERIFY(!rejilla.llevando());
    }
};

// Returns qExec's result, which main adds to its count of failures.
int ejecutarPruebasRejilla(int argc, char** argv) {
    PruebaRejilla prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "PruebaRejilla.moc"
