// The timetable viewer on hand-written shift files: the lists and the weeks of teachers and
// groups (the group's row found through the key order), the caption, the highlight of equal
// texts as painted, the column rule, the reminder to pick a shift, and damaged or missing files,
// which leave empty lists or empty cells, never a wrong one.

#include "ArchivosTurno.h"
#include "editor/results/qt/RejillaSemana.h"
#include "editor/results/qt/TFConsulta.h"
#include "editor/ui/InterfazUsuario.h"
#include "model/ClaveGrupo.h"
#include "model/GrillaResultado.h"
#include "model/Semana.h"
#include "tests/support/CarpetaPrueba.h"

#include <QComboBox>
#include <QImage>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

using namespace tavisco;
using namespace tavisco::pruebas;
using results::RejillaSemana;
using results::TFConsulta;
using ui::GuionUsuario;

namespace {

// Shift 2, which the caption calls "Turno tarde" and which `RadioButton2` selects.
constexpr Turno kTarde = 2;

// The unique school's timetable as the engine writes it: row 0 is "2° B", whose key is the
// smaller one.
std::vector<std::int32_t> grillaEscuelaUnica() {
    // Two group rows of `kCasillas` cells, all empty at first. Row 0, at offset 0, is 2° B; row 1,
    // at offset `kCasillas`, is 2° A.
    std::vector<std::int32_t> grilla(2 * kCasillas, kCeldaVacia);
    grilla[kCasillas + casilla(0, 0)] = 0; // 2° A: Matemática Monday 1st
    grilla[kCasillas + casilla(1, 0)] = 0; // and Tuesday 1st
    grilla[casilla(0, 1)] = 1;             // 2° B: Matemática Monday 2nd
    grilla[casilla(0, 0)] = 2;             // 2° B: Historia Monday 1st
    return grilla;
}

// Expected busy cells as "day,hour=text". Teacher weeks show subject and group; group weeks show
// the subject only.
const QStringList kSemanaAna = {QStringLiteral("0,0=Matemática 2° A"),
                                QStringLiteral("0,1=Matemática 2° B"),
                                QStringLiteral("1,0=Matemática 2° A")};
// Gómez, Luis teaches only Historia of 2° B on Monday 1st.
const QStringList kSemanaLuis = {QStringLiteral("0,0=Historia 2° B")};
const QStringList kSemana2A = {QStringLiteral("0,0=Matemática"), QStringLiteral("1,0=Matemática")};
const QStringList kSemana2B = {QStringLiteral("0,0=Historia"), QStringLiteral("0,1=Matemática")};

// Samples two pixels in from the cell's bottom-right corner.
QColor colorEn(const QImage& imagen, const QRect& celda) {
    // A corner of the cell, away from its text.
    return imagen.pixelColor(celda.right() - 2, celda.bottom() - 2);
}

} // namespace

class PruebaConsulta : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CarpetaPrueba> carpeta_;
    std::unique_ptr<GuionUsuario> guion_;
    std::unique_ptr<QWidget> principal_;

    std::string datos() const { return carpeta_->ruta().string() + "/"; }

    // Writes the school's records for the shift, then replaces its timetable file with the given
    // grid.
    void escribirTurno(Turno turno, const std::vector<std::int32_t>& grilla) {
        EscuelaUnica().escribir(datos(), turno);
        escribirRegistros(datos() + archivoHorario(turno), grilla);
    }

    // Parented to `principal_`, whose title the viewer's caption extends. `marcarTurno` picks the
    // shift before any checks.
    std::unique_ptr<TFConsulta> abrir(Turno turno) {
        auto consulta = std::make_unique<TFConsulta>(*guion_, principal_.get());
        consulta->marcarTurno(turno);
        return consulta;
    }

private slots:
    void init() {
        carpeta_ = std::make_unique<CarpetaPrueba>(std::filesystem::path(TAVISCO_BINARY_DIR) /
                                                   "prueba-consulta");
        guion_ = std::make_unique<GuionUsuario>();
        // The main window title, used as the base of the viewer's caption.
        principal_ = std::make_unique<QWidget>();
        principal_->setWindowTitle(QStringLiteral("Tavisco 1.0 - escuela"));
    }

    void cleanup() {
        principal_.reset();
        guion_.reset();
        carpeta_.reset();
    }

    void muestraLasSemanasDeProfesoresYGrupos() {
        // The test means something only while the keys sort against the names.
        QVERIFY(claveGrupo(u"2° B") < claveGrupo(u"2° A"));
        escribirTurno(kTarde, grillaEscuelaUnica());
        auto consulta = abrir(kTarde);
        QVERIFY(consulta->findChild<QRadioButton*>(QStringLiteral("RadioButton2"))->isChecked());
        // Each list shows its first item.
        QCOMPARE(consulta->textoProfesor(), QStringLiteral("Gómez, Luis"));
        QCOMPARE(consulta->textoGrupo(), QStringLiteral("2° A"));

        const VistaConsulta vista = leerConsulta(*consulta);
        QCOMPARE(vista.titulo, QStringLiteral("Tavisco 1.0 - escuela - Turno tarde"));
        QCOMPARE(vista.profesores, (QStringList{"Gómez, Luis", "Pérez, Ana"}));
        QCOMPARE(vista.grupos, (QStringList{"2° A", "2° B"}));
        // Index 0 is Gómez, Luis, the first teacher listed.
        QCOMPARE(ocupadas(vista.semanasProfesores[0]), kSemanaLuis);
        QCOMPARE(ocupadas(vista.semanasProfesores[1]), kSemanaAna);
        // "2° A" is listed first but its row is the second one.
        QCOMPARE(ocupadas(vista.semanasGrupos[0]), kSemana2A);
        QCOMPARE(ocupadas(vista.semanasGrupos[1]), kSemana2B);
        QVERIFY(guion_->registros().empty());
    }

    void pintaDeCelesteLasCeldasDelTextoElegido() {
        escribirTurno(kTarde, grillaEscuelaUnica());
        auto consulta = abrir(kTarde);
        auto* rejilla = consulta->findChild<RejillaSemana*>(QStringLiteral("DrawGrid1"));
        auto* combo1 = consulta->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
        // Pérez, Ana teaches Matemática of 2° A on Monday and Tuesday 1st.
        combo1->setCurrentText(QStringLiteral("Pérez, Ana"));
        consulta->resize(924, consulta->height());

        // Clicking Monday 1st (column 1, row 1) highlights both "Matemática 2° A" cells.
        QTest::mouseClick(rejilla, Qt::LeftButton, {}, rejilla->rectanguloCelda(1, 1).center());
        QCOMPARE(consulta->textoSeleccionado(), QStringLiteral("Matemática 2° A"));
        QImage imagen = rejilla->grab().toImage();
        // The highlight colour. Cells with other text or no text stay white.
        const QColor celeste(0xA6, 0xCA, 0xF0);
        QCOMPARE(colorEn(imagen, rejilla->rectanguloCelda(1, 1)), celeste); // Monday 1st
        QCOMPARE(colorEn(imagen, rejilla->rectanguloCelda(2, 1)), celeste); // Tuesday 1st
        QCOMPARE(colorEn(imagen, rejilla->rectanguloCelda(1, 2)), QColor(Qt::white));
        QCOMPARE(colorEn(imagen, rejilla->rectanguloCelda(3, 3)), QColor(Qt::white));
        // Cells of column 0, the header column, keep a pale yellow.
        QCOMPARE(colorEn(imagen, rejilla->rectanguloCelda(0, 0)), QColor(0xFF, 0xFF, 0xE1));
        QCOMPARE(colorEn(imagen, rejilla->rectanguloCelda(0, 4)), QColor(0xFF, 0xFF, 0xE1));

        // The selected text stays across teachers: Luis has no such cell, Ana's are lit again.
        combo1->setCurrentText(QStringLiteral("Gómez, Luis"));
        imagen = rejilla->grab().toImage();
        // Luis's Monday 1st holds Historia 2° B, which does not match the selected text.
        QCOMPARE(colorEn(imagen, rejilla->rectanguloCelda(1, 1)), QColor(Qt::white));
        combo1->setCurrentText(QStringLiteral("Pérez, Ana"));
        imagen = rejilla->grab().toImage();
        QCOMPARE(colorEn(imagen, rejilla->rectanguloCelda(2, 1)), celeste);

        // An empty cell selected lights nothing, also among the empty cells.
        QTest::mouseClick(rejilla, Qt::LeftButton, {}, rejilla->rectanguloCelda(4, 5).center());
        QCOMPARE(consulta->textoSeleccionado(), QString());
        imagen = rejilla->grab().toImage();
        // The selected empty cell is not highlighted, and no other empty cell is either.
        QCOMPARE(colorEn(imagen, rejilla->rectanguloCelda(4, 5)), QColor(Qt::white));
        QCOMPARE(colorEn(imagen, rejilla->rectanguloCelda(1, 1)), QColor(Qt::white));
    }

    void lasColumnasSeRepartenElAncho() {
        escribirTurno(kTarde, grillaEscuelaUnica());
        auto consulta = abrir(kTarde);
        consulta->show();
        QVERIFY(QTest::qWaitForWindowExposed(consulta.get()));
        auto* rejilla = consulta->findChild<RejillaSemana*>(QStringLiteral("DrawGrid1"));
        const struct {
            int ancho;
            int columna;
        } casos[] = {{800, 124}, {924, 144}, {1280, 204}, {300, 40}};
        for (const auto& caso : casos) {
            // Narrows column 3 before each resize, so the case also shows that a resize overrides
            // a width the user set.
            rejilla->fijarAnchoColumna(3, 10); // a column the user had resized
            rejilla->resize(caso.ancho, rejilla->height());
            // The first column keeps its fixed width at every grid width.
            QCOMPARE(rejilla->anchoColumna(0), RejillaSemana::kAnchoPrimera);
            for (int c = 1; c < RejillaSemana::kColumnas; ++c) {
                QCOMPARE(rejilla->anchoColumna(c), caso.columna);
            }
        }
    }

    void arrastrarElBordeCambiaElAnchoDeUnaColumna() {
        escribirTurno(kTarde, grillaEscuelaUnica());
        auto consulta = abrir(kTarde);
        consulta->show();
        QVERIFY(QTest::qWaitForWindowExposed(consulta.get()));
        auto* rejilla = consulta->findChild<RejillaSemana*>(QStringLiteral("DrawGrid1"));
        rejilla->resize(800, rejilla->height());
        // The Monday header cell. Its right edge plus one is the border between Monday and
        // Tuesday.
        const QRect lunes = rejilla->rectanguloCelda(1, 0);
        const QPoint borde(lunes.right() + 1, lunes.center().y());
        QTest::mousePress(rejilla, Qt::LeftButton, {}, borde);
        QTest::mouseMove(rejilla, borde + QPoint(30, 0));
        QTest::mouseRelease(rejilla, Qt::LeftButton, {}, borde + QPoint(30, 0));
        // At width 800 every day column is 124, as in the case above. Dragging the border 30
        // pixels widens only Monday, to 154.
        QCOMPARE(rejilla->anchoColumna(1), 124 + 30);
        QCOMPARE(rejilla->anchoColumna(2), 124);
    }

    void cambiarDePaginaSinTurnoLoRecuerda() {
        escribirTurno(kTarde, grillaEscuelaUnica());
        // No shift is marked, so the caption stays the main window's title.
        TFConsulta consulta(*guion_, principal_.get());
        QCOMPARE(consulta.windowTitle(), QStringLiteral("Tavisco 1.0 - escuela"));
        // Changing page with no shift picked brings up the reminder.
        consulta.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        QCOMPARE(guion_->registros().size(), std::size_t(1));
        const auto& aviso = guion_->registros().front();
        QCOMPARE(aviso.texto, std::string("Recuerde señalar alguno de los turnos."));
        QCOMPARE(aviso.titulo, std::string("Indicar el Turno"));
        QVERIFY(aviso.icono == ui::Icono::informacion);
        // Nothing is loaded without a shift.
        QVERIFY(consulta.grupos().isEmpty());
    }

    void archivosDanadosDejanListasOCeldasVacias() {
        // Each case damages the files, then gives the expected teacher list, Ana's week and 2° B's
        // week. Empty lists mean nothing is expected to load.
        struct Caso {
            const char* nombre;
            std::function<void(const std::string& datos)> danar;
            QStringList profesores;
            QStringList semanaAna;
            QStringList semana2B;
        };
        // Builds a damage step that writes the clean grid after `cambio` has edited it.
        const auto grillaCon = [](std::function<void(std::vector<std::int32_t>&)> cambio) {
            return [cambio](const std::string& datos) {
                auto grilla = grillaEscuelaUnica();
                cambio(grilla);
                escribirRegistros(datos + archivoHorario(kTarde), grilla);
            };
        };
        const QStringList ambos = {"Gómez, Luis", "Pérez, Ana"};
        const std::vector<Caso> casos = {
            {"sin archivo de horario",
             [](const std::string& datos) {
                 std::filesystem::remove(datos + archivoHorario(kTarde));
             },
             {},
             {},
             {}},
            {"horario más corto que sus filas",
             [](const std::string& datos) {
                 const auto grilla = grillaEscuelaUnica();
                 // Writes the grid's bytes minus four, one `int32` cell short of the two full
                 // rows.
                 escribirRegistros(datos + archivoHorario(kTarde), grilla.data(),
                                   grilla.size() * 4 - 4);
             },
             {},
             {},
             {}},
            {"sin asignaturas",
             [](const std::string& datos) {
                 // An empty subjects file.
                 escribirRegistros(datos + archivoAsignaturas(kTarde), "", 0);
             },
             {},
             {},
             {}},
            {"índices fuera del archivo o de otro grupo",
             grillaCon([](std::vector<std::int32_t>& g) {
                 // Ana keeps only 2° A's Monday 1st. Subject 99 does not exist. 2° A's Matemática
                 // in 2° B's row belongs to another group. 2° B's Matemática in 2° A's row does
                 // too. -7 is no subject. Each of these cells is left empty. Luis, now without
                 // classes, is still listed.
                 g[casilla(0, 1)] = 99;            // 2° B Monday 2nd: no such subject
                 g[casilla(0, 0)] = 0;             // 2° B Monday 1st: 2° A's Matemática
                 g[kCasillas + casilla(1, 0)] = 1; // 2° A Tuesday 1st: 2° B's Matemática
                 g[casilla(5, 8)] = -7;
             }),
             ambos,
             {QStringLiteral("0,0=Matemática 2° A")},
             {}},
            {"asignatura borrada después de generar",
             [](const std::string& datos) {
                 EscuelaUnica escuela;
                 // Historia's cell in 2° B goes empty, and 2° B keeps only Matemática on Monday
                 // 2nd.
                 escuela.asignaturas[2] = asignaturaEnBlanco(); // Historia, a free record now
                 escribirRegistros(datos + archivoAsignaturas(kTarde), escuela.asignaturas);
             },
             ambos,
             kSemanaAna,
             {QStringLiteral("0,1=Matemática")}},
            {"archivo de asignaturas recortado",
             [](const std::string& datos) {
                 EscuelaUnica escuela;
                 // Two whole records plus a part of the third, Historia. The expectations match
                 // the blanked Historia case.
                 escribirRegistros(datos + archivoAsignaturas(kTarde), escuela.asignaturas.data(),
                                   2 * sizeof(Asignatura) + 100);
             },
             ambos,
             kSemanaAna,
             {QStringLiteral("0,1=Matemática")}},
        };
        for (const Caso& caso : casos) {
            // The cases share the folder, so each one starts from the clean files.
            escribirTurno(kTarde, grillaEscuelaUnica());
            caso.danar(datos());
            auto consulta = abrir(kTarde);
            const VistaConsulta vista = leerConsulta(*consulta);
            QVERIFY2(vista.profesores == caso.profesores, caso.nombre);
            // When nothing loads, the groups, every cell and the caption must also be empty or
            // unchanged.
            if (caso.profesores.isEmpty()) {
                QVERIFY2(vista.grupos.isEmpty(), caso.nombre);
                for (int dia = 0; dia < kDias; ++dia) {
                    for (int hora = 0; hora < kHoras; ++hora) {
                        QVERIFY2(consulta->textoCelda(dia, hora).isEmpty(), caso.nombre);
                    }
                }
                // Nothing was loaded, so the caption names no shift.
                QVERIFY2(vista.titulo == principal_->windowTitle(), caso.nombre);
                continue;
            }
            QVERIFY2(ocupadas(vista.semanasProfesores[1]) == caso.semanaAna, caso.nombre);
            // 2° B's row is found by its name, and checked only when it is listed.
            const int fila2B = static_cast<int>(vista.grupos.indexOf(QStringLiteral("2° B")));
            if (fila2B >= 0) {
                QVERIFY2(ocupadas(vista.semanasGrupos[static_cast<std::size_t>(fila2B)]) ==
                             caso.semana2B,
                         caso.nombre);
            }
        }
    }

    // The folder has files only for shift 2.
    void otroTurnoSinArchivosVaciaLasListas() {
        escribirTurno(kTarde, grillaEscuelaUnica());
        auto consulta = abrir(kTarde);
        QCOMPARE(consulta->profesores().size(), 2);
        // Switching to shift 1 empties lists and cells without any message.
        consulta->findChild<QRadioButton*>(QStringLiteral("RadioButton1"))->click();
        QVERIFY(consulta->profesores().isEmpty());
        QVERIFY(consulta->grupos().isEmpty());
        for (int s = 0; s < kCasillas; ++s) {
            QVERIFY(consulta->textoCelda(s / kHoras, s % kHoras).isEmpty());
        }
        QVERIFY(guion_->registros().empty());
    }

    void sinCarpetaDeDatosNoSeAbre() {
        const std::string falta = datos() + "no-existe/";
        // Points the data directory at a folder that does not exist, so constructing the viewer
        // throws.
        qputenv("TAVISCO_DATA_DIR", QByteArray::fromStdString(falta));
        bool lanzo = false;
        try {
            TFConsulta consulta(*guion_, principal_.get());
        } catch (const std::runtime_error&) {
            lanzo = true;
        }
        // Restored before any check, so a failing check cannot leave later tests on the missing
        // folder.
        qputenv("TAVISCO_DATA_DIR", QByteArray::fromStdString(datos()));
        QVERIFY(lanzo);
        // The failure is also reported as one warning naming the folder.
        QCOMPARE(guion_->registros().size(), std::size_t(1));
        const auto& aviso = guion_->registros().front();
        QCOMPARE(aviso.texto, "No es posible acceder al directorio de trabajo:\n" + falta +
                                  "Verifique que tiene los permisos necesarios.");
        QCOMPARE(aviso.titulo, std::string("Error"));
        QVERIFY(aviso.icono == ui::Icono::advertencia);
    }
};

// Runs every private slot of the test; returns zero when all pass.
int ejecutarPruebasConsulta(int argc, char** argv) {
    PruebaConsulta prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "PruebaConsulta.moc"
