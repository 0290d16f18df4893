// Adjusting a timetable by hand in the viewer, on the project document: the legal hours of a
// picked class and the reasons of the others, moves by dragging and by keyboard, "Ponerla aquí de
// todos modos", locks, undo and redo over a mixed sequence; every change reaches the result file,
// marks the project changed and leaves a timetable the independent validator accepts.

#include "editor/results/qt/AjusteConsulta.h"
#include "editor/results/qt/RejillaSemana.h"
#include "editor/results/qt/TFConsulta.h"
#include "editor/store/DocumentoProyecto.h"
#include "editor/ui/InterfazUsuario.h"
#include "model/ArchivoFijaciones.h"
#include "model/GrillaResultado.h"
#include "model/Semana.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/EscuelaAjuste.h"
#include "tests/support/LecturaArchivos.h"
#include "tests/support/RegistrosPrueba.h"
#include "tests/support/ValidadorHorario.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <memory>

using namespace tavisco;
using namespace tavisco::pruebas;
using results::AjusteConsulta;
using results::RejillaSemana;
using results::TFConsulta;
using ui::GuionUsuario;
using Destino = RejillaSemana::Destino;

namespace {

// Every file this test writes or reads is for shift 1.
constexpr Turno kManana = 1;

// `c` is a cell index, day times `kHoras` plus hour. The grid adds a header column and a header
// row, so the cell sits at column day+1, row hour+1. For example, c = kHoras+2 gives column 2, row
// 3, Tuesday 3rd.
QPoint centro(RejillaSemana& rejilla, int c) {
    return rejilla.rectanguloCelda(c / kHoras + 1, c % kHoras + 1).center();
}

// The move event is built by hand so that it reports the left button as held. The release then
// lands on the centre of the target cell, which completes the drag.
void arrastrar(RejillaSemana& rejilla, int desde, int hasta) {
    QTest::mousePress(&rejilla, Qt::LeftButton, {}, centro(rejilla, desde));
    const QPointF destino(centro(rejilla, hasta));
    QMouseEvent mover(QEvent::MouseMove, destino, rejilla.mapToGlobal(destino), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&rejilla, &mover);
    QTest::mouseRelease(&rejilla, Qt::LeftButton, {}, destino.toPoint());
}

} // namespace

class PruebaAjuste : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CarpetaPrueba> carpeta_;
    std::unique_ptr<GuionUsuario> guion_;
    std::unique_ptr<DocumentoProyecto> documento_;

    // Folder of the data files with a trailing slash, so file names can simply be appended.
    std::string datos() const { return carpeta_->ruta().string() + "/"; }
    // An unreadable or missing result file gives an empty vector, so comparisons against a full
    // grid fail instead of crashing.
    std::vector<std::int32_t> grillaGuardada() const {
        return leerGrilla(datos() + archivoHorario(kManana)).value_or(std::vector<std::int32_t>{});
    }
    // The validator lists its complaints about the saved timetable; an empty list means it accepts
    // it.
    void esValida() const {
        QCOMPARE(ValidadorHorario(EscuelaAjuste::asignaturas()).revisar(grillaGuardada()),
                 std::vector<std::string>{});
    }
    // Starts from the school's grid and overwrites only cells of the 2° A row, at row times
    // `kCasillas` plus cell. For example, {lun(0), 1} puts subject 1 in 2° A's Monday 1st.
    std::vector<std::int32_t> conFilaA(std::initializer_list<std::pair<int, std::int32_t>> celdas) {
        std::vector<std::int32_t> g = EscuelaAjuste::grilla();
        for (const auto& [c, s] : celdas) {
            g[EscuelaAjuste::fila(u"2° A") * kCasillas + static_cast<std::size_t>(c)] = s;
        }
        return g;
    }

    // The viewer on shift 1, page "Grupos", group "2° A".
    std::unique_ptr<TFConsulta> abrir(bool conDocumento = true) {
        // A new document for each viewer, so `modificado()` reflects only this test's changes.
        documento_ = std::make_unique<DocumentoProyecto>();
        documento_->iniciar();
        // Without a document the viewer gets null, and `sinDocumentoSoloSeMira` shows it then only
        // displays.
        auto consulta = std::make_unique<TFConsulta>(*guion_, nullptr,
                                                     conDocumento ? documento_.get() : nullptr);
        consulta->marcarTurno(kManana);
        // Tab index 1 is the groups page.
        consulta->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        consulta->findChild<QComboBox*>(QStringLiteral("ComboBox2"))
            ->setCurrentText(QStringLiteral("2° A"));
        // A fixed width keeps the cell rectangles, and so the points `centro` computes, the same
        // in every test.
        consulta->resize(924, consulta->height());
        // Shown and active, so its shortcuts (Ctrl+Z, Ctrl+Y) answer.
        consulta->show();
        consulta->activateWindow();
        // Failing to become active only warns, and the test still runs.
        if (!QTest::qWaitForWindowActive(consulta.get())) {
            qWarning("the viewer did not become active");
        }
        return consulta;
    }

private slots:
    // Each test starts from a new folder under the build directory, with the school written for
    // shift 1.
    void init() {
        carpeta_ = std::make_unique<CarpetaPrueba>(std::filesystem::path(TAVISCO_BINARY_DIR) /
                                                   "prueba-ajuste");
        guion_ = std::make_unique<GuionUsuario>();
        EscuelaAjuste::escribir(datos(), kManana);
    }

    // Released in reverse order of creation: document, script, folder.
    void cleanup() {
        documento_.reset();
        guion_.reset();
        carpeta_.reset();
    }

    void muestraLasHorasLegalesYLosMotivos() {
        auto consulta = abrir();
        RejillaSemana& rejilla = consulta->rejilla();
        QCOMPARE(consulta->textoCelda(0, 0), QStringLiteral("Matemática"));
        // Column 1, row 1 is Monday 1st.
        rejilla.seleccionar(1, 1); // Matemática, Monday 1st
        QCOMPARE(rejilla.destino(pruebas::lun(0)), Destino::origen);
        QCOMPARE(rejilla.destino(pruebas::lun(2)), Destino::legal);
        QCOMPARE(rejilla.destino(pruebas::mie(0)), Destino::legal);
        QCOMPARE(rejilla.destino(pruebas::mar(1)), Destino::ilegal);
        QCOMPARE(rejilla.motivo(pruebas::mar(1)),
                 QStringLiteral("Pérez, Luis ya tiene clase con 2° B a esa hora."));
        QCOMPARE(rejilla.motivo(pruebas::lun(1)),
                 QStringLiteral("Física (2° A) tiene contigüidad imperativa y sus horas del Lunes "
                                "dejarían de ser consecutivas."));
        // A legal target can still carry a reason: here it lists the swap the move would make.
        QCOMPARE(rejilla.motivo(pruebas::lun(2)),
                 QStringLiteral("Matemática (2° A, Pérez, Luis): Lunes 1ª → Lunes 3ª\n"
                                "Física (2° A, Gómez, Ana): Lunes 3ª → Lunes 1ª"));
        QVERIFY(consulta->avisoAjuste().startsWith(
            QStringLiteral("Matemática (2° A): 4 horas posibles")));
        // An empty cell picks nothing.
        rejilla.seleccionar(4, 5);
        // After picking an empty cell, Thursday 5th, no target is marked at all.
        QCOMPARE(rejilla.destino(pruebas::lun(2)), Destino::ninguno);
        // Picking and inspecting alone never marks the project changed.
        QVERIFY(!documento_->modificado());
    }

    void moverDeshacerYRehacerUnaSecuencia() {
        auto consulta = abrir();
        RejillaSemana& rejilla = consulta->rejilla();
        // A swap by dragging: Matemática and Física's hour (its block stays one).
        arrastrar(rejilla, pruebas::lun(0), pruebas::lun(2));
        // Matemática (subject 0) and Física (subject 1) trade Monday 1st and 3rd. Física then
        // holds Monday 1st and 2nd together.
        const auto trasIntercambio = conFilaA({{pruebas::lun(0), 1}, {pruebas::lun(2), 0}});
        QCOMPARE(grillaGuardada(), trasIntercambio);
        // Day 0, hour 2 is Monday 3rd.
        QCOMPARE(consulta->textoCelda(0, 2), QStringLiteral("Matemática"));
        QVERIFY(documento_->modificado());
        QCOMPARE(consulta->Deshacer1->text(),
                 QStringLiteral("Deshacer: Mover Matemática (2° A) al Lunes 3ª"));
        esValida();

        // Locked where it now is, then carried with the keyboard: refused.
        rejilla.seleccionar(1, 3);
        // Locks the picked class, Monday 3rd, where Matemática now is.
        consulta->FijarClase1->trigger();
        QVERIFY(rejilla.fijada(pruebas::lun(2)));
        // The first lock creates the shift's lock file.
        QVERIFY(std::filesystem::exists(datos() + archivoFijaciones(kManana)));
        rejilla.setFocus();
        // Space picks the locked class up.
        QTest::keyClick(&rejilla, Qt::Key_Space);
        // Right goes to Tuesday 3rd, and the two Ups go to Tuesday 1st.
        QTest::keyClick(&rejilla, Qt::Key_Right);
        QTest::keyClick(&rejilla, Qt::Key_Up);
        QTest::keyClick(&rejilla, Qt::Key_Up);
        QTest::keyClick(&rejilla, Qt::Key_Return); // Tuesday 1st
        // The refusal is reported as exactly one message.
        QCOMPARE(guion_->registros().size(), 1u);
        QCOMPARE(guion_->registros().back().texto,
                 std::string("Matemática (2° A) está fijada el Lunes 3ª; suéltela para moverla."));
        QCOMPARE(grillaGuardada(), trasIntercambio);

        // Física's block moves to Wednesday with the keyboard.
        rejilla.seleccionar(1, 1);
        // Picks up Física's block from Monday 1st.
        QTest::keyClick(&rejilla, Qt::Key_Space);
        // Two steps right reach Wednesday.
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(&rejilla, Qt::Key_Right);
        }
        QTest::keyClick(&rejilla, Qt::Key_Return);
        // Monday 1st and 2nd are left empty, Matemática stays on Monday 3rd, and Física's two
        // hours are on Wednesday 1st and 2nd.
        const auto trasBloque = conFilaA({{pruebas::lun(0), -1},
                                          {pruebas::lun(1), -1},
                                          {pruebas::lun(2), 0},
                                          {pruebas::mie(0), 1},
                                          {pruebas::mie(1), 1}});
        QCOMPARE(grillaGuardada(), trasBloque);
        esValida();

        // Undo all three steps, in order; then redo them.
        QCOMPARE(consulta->Deshacer1->text(),
                 QStringLiteral("Deshacer: Mover Física (2° A) al Miércoles 1ª"));
        // The first undo reverts the block move only; the lock and the swap remain.
        consulta->Deshacer1->trigger();
        QCOMPARE(grillaGuardada(), trasIntercambio);
        QCOMPARE(consulta->Deshacer1->text(),
                 QStringLiteral("Deshacer: Fijar Matemática (2° A) el Lunes 3ª"));
        // The Ctrl+Z shortcut undoes the lock. With no locks left, the lock file is removed rather
        // than left empty.
        QTest::keyClick(&rejilla, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!std::filesystem::exists(datos() + archivoFijaciones(kManana)));
        QVERIFY(!rejilla.fijada(pruebas::lun(2)));
        // The third undo reverts the swap, back to the grid as written.
        consulta->Deshacer1->trigger();
        QCOMPARE(grillaGuardada(), EscuelaAjuste::grilla());
        QVERIFY(!consulta->Deshacer1->isEnabled());
        // Undoing every step returns the project to unchanged.
        QVERIFY(!documento_->modificado());

        // Redo through the action, the Ctrl+Y shortcut and the action again replays swap, lock and
        // block move in order.
        consulta->Rehacer1->trigger();
        QTest::keyClick(&rejilla, Qt::Key_Y, Qt::ControlModifier);
        consulta->Rehacer1->trigger();
        QCOMPARE(grillaGuardada(), trasBloque);
        QVERIFY(rejilla.fijada(pruebas::lun(2)));
        QVERIFY(!consulta->Rehacer1->isEnabled());
        QVERIFY(documento_->modificado());
        esValida();
    }

    void ponerlaAquiDeTodosModos() {
        auto consulta = abrir();
        RejillaSemana& rejilla = consulta->rejilla();
        // Historia to Monday 1st: 2° A's Matemática is there and Sanz teaches 2° B then.
        guion_->responder(ui::Respuesta::no);
        // Drags Historia from Monday 4th to Monday 1st.
        arrastrar(rejilla, pruebas::lun(3), pruebas::lun(0));
        QCOMPARE(guion_->registros().size(), 1u);
        QCOMPARE(guion_->registros()[0].titulo, std::string("Ponerla aquí de todos modos"));
        QVERIFY2(
            guion_->registros()[0].texto.starts_with(
                "Sanz, Eva ya tiene clase con 2° B a esa hora.\n\n¿Ponerla aquí de todos modos?"),
            guion_->registros()[0].texto.c_str());
        // Refused, so the grid on disk is untouched.
        QCOMPARE(grillaGuardada(), EscuelaAjuste::grilla());

        // Asked, shown what would move, and not kept.
        guion_->olvidar();
        // Yes to placing it anyway, then no to the list of classes that would move.
        guion_->responder(ui::Respuesta::si);
        guion_->responder(ui::Respuesta::no);
        arrastrar(rejilla, pruebas::lun(3), pruebas::lun(0));
        // Both questions were asked: two records.
        QCOMPARE(guion_->registros().size(), 2u);
        QVERIFY(guion_->registros()[1].texto.starts_with(
            "Para dejar Historia (2° A) el Lunes 1ª cambian de hora 2 clases más (las menos "
            "posibles):\n\n"));
        QVERIFY(guion_->registros()[1].texto.find("Dibujo (2° B, Sanz, Eva): Lunes 1ª → ") !=
                std::string::npos);
        QCOMPARE(grillaGuardada(), EscuelaAjuste::grilla());
        QVERIFY(!documento_->modificado());

        // Kept.
        guion_->responder(ui::Respuesta::si);
        // The second yes keeps the forced placement.
        guion_->responder(ui::Respuesta::si);
        arrastrar(rejilla, pruebas::lun(3), pruebas::lun(0));
        // Subject 2, Historia, now sits in 2° A's Monday 1st.
        QCOMPARE(grillaGuardada()[EscuelaAjuste::fila(u"2° A") * kCasillas + pruebas::lun(0)], 2);
        QCOMPARE(consulta->textoCelda(0, 0), QStringLiteral("Historia"));
        esValida();
        QCOMPARE(consulta->Deshacer1->text(),
                 QStringLiteral("Deshacer: Poner Historia (2° A) el Lunes 1ª"));
        // One undo restores the whole grid, including the other classes the forced placement
        // moved.
        consulta->Deshacer1->trigger();
        QCOMPARE(grillaGuardada(), EscuelaAjuste::grilla());
    }

    void fijarElDiaDeUnGrupoYLaSemanaDeUnProfesor() {
        auto consulta = abrir();
        RejillaSemana& rejilla = consulta->rejilla();
        // Column 1, row 2 is Monday 2nd. Locking the day locks every 2° A class on Monday.
        rejilla.seleccionar(1, 2); // Monday 2nd
        consulta->FijarDia1->trigger();
        for (const int c : {pruebas::lun(0), pruebas::lun(1), pruebas::lun(2), pruebas::lun(3)}) {
            QVERIFY(rejilla.fijada(c));
        }
        QVERIFY(!rejilla.fijada(pruebas::mar(0)));
        QCOMPARE(consulta->Deshacer1->text(), QStringLiteral("Deshacer: Fijar el Lunes del grupo"));

        // Pérez's week, from his page: Tuesday 2nd in 2° B too.
        consulta->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(0);
        // Switching to the teacher page shows Pérez's week.
        consulta->findChild<QComboBox*>(QStringLiteral("ComboBox1"))
            ->setCurrentText(QStringLiteral("Pérez, Luis"));
        // The Monday lock made on the group page is still shown on the teacher page.
        QVERIFY(rejilla.fijada(pruebas::lun(0)));
        QVERIFY(!rejilla.fijada(pruebas::mar(1)));
        // Locks every class of Pérez's week, including Tuesday 2nd in 2° B.
        consulta->FijarSemana1->trigger();
        QVERIFY(rejilla.fijada(pruebas::mar(0)));
        QVERIFY(rejilla.fijada(pruebas::mar(1)));
        // Six locks: four on Monday and Tuesday 1st and 2nd.
        const auto lectura = ArchivoFijaciones::leer(datos() + archivoFijaciones(kManana));
        QCOMPARE(lectura.fijaciones.size(), 6u); // four on Monday, two more on Tuesday
        // Soltar the week: Pérez's three go, the others stay.
        consulta->SoltarSemana1->trigger();
        // Releasing the week removes Pérez's three locks. The other three Monday locks stay.
        QCOMPARE(ArchivoFijaciones::leer(datos() + archivoFijaciones(kManana)).fijaciones.size(),
                 3u);
    }

    void unHorarioQueNoCorrespondeNoSeAjusta() {
        // Historia's availability on Monday 4th is removed after the timetable was made, so the
        // saved timetable breaks its own data.
        std::vector<Asignatura> asignaturas = EscuelaAjuste::asignaturas();
        asignaturas[2].disponible[pruebas::lun(3)] = 0; // Historia no longer on Monday 4th
        escribirRegistros(datos() + archivoAsignaturas(kManana), asignaturas);
        auto consulta = abrir();
        QCOMPARE(consulta->avisoAjuste(),
                 QStringLiteral("Este horario no se puede ajustar a mano: Historia (2° A, Sanz, "
                                "Eva) está el Lunes 4ª, que ya no tiene disponible. Genérelo de "
                                "nuevo."));
        RejillaSemana& rejilla = consulta->rejilla();
        // The drag is ignored: no change and no message.
        arrastrar(rejilla, pruebas::lun(0), pruebas::mie(0));
        QCOMPARE(grillaGuardada(), EscuelaAjuste::grilla());
        QVERIFY(!consulta->FijarSemana1->isEnabled());
        QVERIFY(guion_->registros().empty());
    }

    void lasFijadasQueYaNoCorrespondenSeDescartanConAviso() {
        // A lock on a subject that no longer exists. `buena` is the same lock on Historia, which
        // does exist.
        EntradaFijacion perdida{
            u"Sanz",        u"Eva", u"Música", u"2° A", EscuelaAjuste::asignaturas()[2].claveGrupo,
            pruebas::lun(3)};
        EntradaFijacion buena = perdida;
        buena.asignatura = u"Historia";
        // Both locks are written before the viewer opens.
        ArchivoFijaciones::escribir(datos() + archivoFijaciones(kManana),
                                    std::vector<EntradaFijacion>{buena, perdida});
        auto consulta = abrir();
        // Opening reports the discarded lock in one message.
        QCOMPARE(guion_->registros().size(), 1u);
        QCOMPARE(guion_->registros()[0].titulo, std::string("Clases fijadas"));
        QVERIFY(guion_->registros()[0].texto.find(
                    "Se descartó la clase fijada de Música (2° A, Sanz, Eva) el Lunes 4ª: la "
                    "asignatura ya no existe.") != std::string::npos);
        // The lock file is rewritten with only the valid lock.
        QCOMPARE(ArchivoFijaciones::leer(datos() + archivoFijaciones(kManana)).fijaciones,
                 std::vector<EntradaFijacion>{buena});
        QVERIFY(consulta->rejilla().fijada(pruebas::lun(3)));
    }

    void sinDocumentoSoloSeMira() {
        // A viewer with no document.
        auto consulta = abrir(false);
        RejillaSemana& rejilla = consulta->rejilla();
        arrastrar(rejilla, pruebas::lun(0), pruebas::mie(0));
        QCOMPARE(grillaGuardada(), EscuelaAjuste::grilla());
        // No target is offered, since nothing can be moved.
        QCOMPARE(rejilla.destino(pruebas::mie(0)), Destino::ninguno);
        QVERIFY(!consulta->FijarClase1->isEnabled());
        QVERIFY(!consulta->Deshacer1->isEnabled());
    }
};

// Runs every private slot of the test; returns zero when all pass.
int ejecutarPruebasAjuste(int argc, char** argv) {
    PruebaAjuste prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "PruebaAjuste.moc"
