// The shift's week in the editor: the dialog from the page "Horarios" refusing a week that leaves
// subjects without room (naming them), asking before it takes hours away and then narrowing the
// subjects (undone as one step), the subject page's grid within the week and a new subject
// starting with the week, a damaged week file told once, and the week travelling in a saved and
// reopened project. Every dialog goes through the scripted interface or a test hook.

#include "Hijo.h"
#include "editor/entry/DialogoSemana.h"
#include "editor/entry/GrillaDisponibilidad.h"
#include "editor/generation/ControlSemana.h"
#include "editor/store/DocumentoProyecto.h"
#include "editor/ui/InterfazUsuario.h"
#include "editor/ventana/ArbolProyecto.h"
#include "editor/ventana/TFEdit.h"
#include "model/SemanaEscolar.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/RegistrosPrueba.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <cstring>
#include <filesystem>
#include <memory>

using tavisco::ui::GuionUsuario;
using tavisco::ui::Respuesta;
using tavisco::ventana::ArbolProyecto;
using tavisco::ventana::TFEdit;
using namespace tavisco;
using namespace tavisco::pruebas;

namespace {

// Pérez, Ana (1): Matemática 1° A, 4 h, at most 2 a day, Monday and Tuesday 1ª-4ª. Gómez, Luis
// (2): Física 1° A, 2 h, Monday 1ª-2ª; Historia 2° B, 2 h, Wednesday 1ª-2ª.
std::vector<Asignatura> asignaturasEscuela() {
    // Also serves as the unchanged reference: the narrowing test compares the saved Física record
    // byte for byte with element 1 of a fresh call.
    return {
        materiaPrueba(u"Matemática", u"1° A", 1, 1, 4, 2, kDeseable,
                      {lun(0), lun(1), lun(2), lun(3), mar(0), mar(1), mar(2), mar(3)}),
        materiaPrueba(u"Física", u"1° A", 2, 1, 2, 2, kDeseable, {lun(0), lun(1)}),
        materiaPrueba(u"Historia", u"2° B", 2, 2, 2, 2, kDeseable, {mie(0), mie(1)}),
    };
}

// Monday to Friday, 1ª to `horas`ª.
SemanaEscolar lunesAViernes(int horas) {
    // Starts empty and gains one bit per box for days 0 to 4 and hours below `horas`; `horas` 3
    // sets 15 bits, and `horas` 0 sets none, giving the same week as SemanaEscolar(0).
    std::uint64_t c = 0;
    for (int d = 0; d < 5; ++d) {
        for (int h = 0; h < horas; ++h) {
            // The 64-bit one keeps the shift defined for any box index of 32 or more, where
            // shifting a plain int would be undefined.
            c |= std::uint64_t{1} << casilla(d, h);
        }
    }
    return SemanaEscolar(c);
}

} // namespace

// Each test gets a new folder holding the morning shift's files and an empty script. Windows are
// built over that folder, and the tests check the files on disk as well as the widgets.
class PruebaSemana : public QObject {
    Q_OBJECT

private:
    // Rebuilt in init for every test; the tests expect the editor, opened without arguments, to
    // read and write the shift's files inside this folder.
    std::unique_ptr<CarpetaPrueba> carpeta_;
    // Passed by reference to every window, so answers queued with responder and records read back
    // here belong to that window; olvidar is called before a step so only that step's messages are
    // counted.
    GuionUsuario guion_;

    QString archivo(const QString& nombre) const {
        return QDir(QString::fromStdString(carpeta_->ruta().string())).filePath(nombre);
    }
    // A failed QVERIFY or QCOMPARE here returns only from this helper, not from the calling test.
    void escribir(const QString& nombre, const QByteArray& bytes) {
        QFile f(archivo(nombre));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(bytes), bytes.size());
    }
    // A missing file yields an empty array, so comparing with a copy taken earlier also holds when
    // the file never existed.
    QByteArray leer(const QString& nombre) const {
        QFile f(archivo(nombre));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Reads mat1.dat as consecutive raw Asignatura records; the division drops a trailing partial
    // record, and the copy relies on the file having exactly the in-memory layout.
    std::vector<Asignatura> asignaturasEnDisco() const {
        const QByteArray bytes = leer(QStringLiteral("mat1.dat"));
        std::vector<Asignatura> lista(static_cast<std::size_t>(bytes.size()) / sizeof(Asignatura));
        std::memcpy(lista.data(), bytes.constData(), lista.size() * sizeof(Asignatura));
        return lista;
    }
    // Puts a week on disk directly, without the dialog, the way a week saved earlier would be
    // found when a window opens.
    void escribirSemana(const SemanaEscolar& semana) {
        const auto bytes = semana.bytes();
        escribir(QStringLiteral("semana1.dat"),
                 QByteArray(reinterpret_cast<const char*>(bytes.data()),
                            static_cast<qsizetype>(bytes.size())));
    }

    // Writes the morning shift: the two teachers, the three subjects, a group list with a UTF-8
    // byte-order mark and CRLF endings, and the tree index whose tab depth matches the paths given
    // to elegir.
    void escribirEscuela() {
        escribir(QStringLiteral("acmañana.dat"),
                 QByteArray::fromStdString(bytesDe(std::vector<Profesor>{
                     profesorPrueba(u"Ana", u"Pérez", 1), profesorPrueba(u"Luis", u"Gómez", 2)})));
        escribir(QStringLiteral("mat1.dat"),
                 QByteArray::fromStdString(bytesDe(asignaturasEscuela())));
        escribir(QStringLiteral("grupos_mañana.dat"),
                 QByteArray("\xEF\xBB\xBF") + QStringLiteral("1° A\r\n2° B\r\n3° C\r\n").toUtf8());
        escribir(
            QStringLiteral("indice.dat"),
            QByteArray("\xEF\xBB\xBF") +
                QStringLiteral("1 - Turno mañana\r\n\tGómez, Luis\r\n\t\tFísica · 1° A\r\n"
                               "\t\tHistoria · 2° B\r\n\tPérez, Ana\r\n\t\tMatemática · 1° A\r\n"
                               "2 - Turno tarde\r\n3 - Turno noche\r\n")
                    .toUtf8());
    }

    // The 80 ms wait lets queued events settle after showing, before a test touches any widget.
    std::unique_ptr<TFEdit> ventana(const QStringList& argumentos = {}) {
        auto v = std::make_unique<TFEdit>(guion_, argumentos);
        v->show();
        QTest::qWait(80);
        return v;
    }

    // "Semana escolar..." with the boxes of `semana` ticked, accepted or not.
    static void cambiarSemana(TFEdit& v, const SemanaEscolar& semana, bool aceptar = true) {
        // The hook replaces the modal dialog: it ticks each of the kCasillas boxes as `semana`
        // says and answers without showing anything. Capturing `semana` by reference is sound
        // because the click below runs the hook before this function returns.
        v.semana().fijarMostrarDialogo([&semana, aceptar](entry::DialogoSemana& d) {
            for (int s = 0; s < kCasillas; ++s) {
                d.grilla().casilla(s)->setChecked(semana.escolar(s));
            }
            return aceptar ? QDialog::Accepted : QDialog::Rejected;
        });
        hijo<QPushButton>(v, QStringLiteral("BtnSemana"))->click();
    }

    // Box names count from one, so box index 0 is "CheckBox1".
    static QCheckBox* casillaDe(const QObject& v, int s) {
        return hijo<QCheckBox>(v, QStringLiteral("CheckBox%1").arg(s + 1));
    }

    // Walks the tree one level per string, matching column 0 exactly, and stops with the missing
    // text as the failure message.
    static void elegir(TFEdit& v, const QStringList& ruta) {
        auto* arbol = hijo<ArbolProyecto>(v, QStringLiteral("TreeView1"));
        QTreeWidgetItem* actual = nullptr;
        for (const QString& texto : ruta) {
            QTreeWidgetItem* siguiente = nullptr;
            const int n = actual == nullptr ? arbol->topLevelItemCount() : actual->childCount();
            for (int i = 0; i < n && siguiente == nullptr; ++i) {
                QTreeWidgetItem* c = actual == nullptr ? arbol->topLevelItem(i) : actual->child(i);
                if (c->text(0) == texto) {
                    siguiente = c;
                }
            }
            QVERIFY2(siguiente != nullptr, qPrintable(texto));
            actual = siguiente;
        }
        // The spy is attached before the selection changes so the signal cannot be missed; the
        // wait then allows up to 2 s for the page to follow.
        QSignalSpy hecho(arbol, &ArbolProyecto::seleccionCambiada);
        arbol->setCurrentItem(actual);
        QTRY_VERIFY_WITH_TIMEOUT(!hecho.isEmpty(), 2000);
    }

    // Types one key click per character instead of calling setText, so the field reacts as it
    // would to typing.
    static void escribirEn(const TFEdit& v, const char* nombre, const QString& texto) {
        auto* c = hijo<QLineEdit>(v, QString::fromLatin1(nombre));
        c->clear();
        for (const QChar ch : texto) {
            QTest::sendKeyEvent(QTest::Click, c, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }

private slots:
    // The files are written before any window exists, so every window opens on the same school.
    void init() {
        carpeta_ = std::make_unique<CarpetaPrueba>(std::filesystem::path(TAVISCO_BINARY_DIR) /
                                                   "pruebas-semana-editor");
        guion_ = GuionUsuario();
        escribirEscuela();
    }
    void cleanup() { carpeta_.reset(); }

    void unaSemanaQueDejaSinLugarSeRechazaConNombres() {
        auto v = ventana();
        guion_.olvidar();
        const QByteArray antes = leer(QStringLiteral("mat1.dat"));
        // Monday only: Matemática keeps room for 2 of its 4 hours, Historia for none.
        std::uint64_t lunes = 0x1FF;
        cambiarSemana(*v, SemanaEscolar(lunes));
        // Exactly one record: the refusal. No question comes first.
        QCOMPARE(guion_.registros().size(), std::size_t(1));
        const auto& r = guion_.registros().front();
        QCOMPARE(r.titulo, std::string("Semana escolar"));
        QCOMPARE(QString::fromStdString(r.texto),
                 QStringLiteral(
                     "Con esta semana, estas asignaturas del turno Mañana no tendrían horas "
                     "suficientes, así que la semana no se cambió:\n"
                     "- Matemática, grupo 1° A (Pérez, Ana): 4 horas semanales, la semana le "
                     "deja lugar para 2.\n"
                     "- Historia, grupo 2° B (Gómez, Luis): 2 horas semanales, la semana le deja "
                     "lugar para 0.\n"
                     "Amplíe la semana o cambie primero esas asignaturas."));
        // A refused week writes no week file and leaves the subjects as they were.
        QVERIFY(!QFile::exists(archivo(QStringLiteral("semana1.dat"))));
        QCOMPARE(leer(QStringLiteral("mat1.dat")), antes);

        // A week without any hour is refused too; a cancelled dialog changes nothing.
        guion_.olvidar();
        // An empty week gets its own short message rather than the list of subjects.
        cambiarSemana(*v, SemanaEscolar(0));
        QCOMPARE(guion_.textos(),
                 std::vector<std::string>{"La semana escolar debe tener al menos una hora."});
        guion_.olvidar();
        // A rejected dialog produces no message at all.
        cambiarSemana(*v, lunesAViernes(3), false);
        QVERIFY(guion_.registros().empty());
        QVERIFY(!QFile::exists(archivo(QStringLiteral("semana1.dat"))));
    }

    void unaSemanaQueQuitaHorasPreguntaYRecortaLasAsignaturas() {
        auto v = ventana();
        guion_.olvidar();
        const QByteArray antes = leer(QStringLiteral("mat1.dat"));
        // Monday to Friday, 1ª-3ª: Matemática loses its 4ª hours, the others keep theirs.
        guion_.responder(Respuesta::no);
        // The first answer is "no": the question appears once and nothing on disk changes.
        cambiarSemana(*v, lunesAViernes(3));
        QCOMPARE(guion_.registros().size(), std::size_t(1));
        QCOMPARE(guion_.registros().front().texto,
                 std::string("La semana nueva deja fuera horas que una asignatura del turno "
                             "Mañana tiene disponibles; esas horas dejarán de estar "
                             "disponibles.\n¿Desea cambiar la semana?"));
        QVERIFY(!QFile::exists(archivo(QStringLiteral("semana1.dat"))));
        QCOMPARE(leer(QStringLiteral("mat1.dat")), antes);

        guion_.olvidar();
        guion_.responder(Respuesta::si);
        cambiarSemana(*v, lunesAViernes(3));
        QCOMPARE(guion_.registros().size(), std::size_t(1));
        QCOMPARE(v->documento().semana(), lunesAViernes(3));
        const auto ahora = asignaturasEnDisco();
        // After "si", Monday 4ª is cleared and 2ª stays free. Matemática had 8 boxes (Monday and
        // Tuesday, 1ª to 4ª); the week drops the two 4ª boxes, leaving 6.
        QCOMPARE(ahora[0].disponible[lun(3)], u'\0');
        QCOMPARE(ahora[0].disponible[lun(2)], kLibre);
        QCOMPARE(ahora[0].horasDisponibles, 6);
        // Física only had Monday 1ª and 2ª, both inside the week, so its record stays identical.
        QCOMPARE(std::memcmp(&ahora[1], &asignaturasEscuela()[1], sizeof(Asignatura)), 0);
        QVERIFY(v->documento().modificado());

        // One step of the history: undone whole.
        hijo<QAction>(*v, QStringLiteral("Deshacer1"))->trigger();
        // A single undo takes back both the week file and the trimmed subject.
        QVERIFY(!QFile::exists(archivo(QStringLiteral("semana1.dat"))));
        QCOMPARE(leer(QStringLiteral("mat1.dat")), antes);
        QVERIFY(v->documento().semana().completa());
    }

    void laGrillaDeAsignaturasQuedaDentroDeLaSemana() {
        {
            // Without a week of its own a new subject starts with nothing ticked, as always.
            auto v = ventana();
            elegir(*v, {QStringLiteral("1 - Turno mañana"), QStringLiteral("Pérez, Ana")});
            hijo<QPushButton>(*v, QStringLiteral("BitBtn2"))->click();
            escribirEn(*v, "Edit1", QStringLiteral("Lengua"));
            auto* grupos = hijo<QComboBox>(*v, QStringLiteral("ComboGrupos"));
            grupos->setCurrentIndex(grupos->findText(QStringLiteral("3° C")));
            escribirEn(*v, "Edit4", QStringLiteral("3"));
            escribirEn(*v, "Edit5", QStringLiteral("1"));
            hijo<QPushButton>(*v, QStringLiteral("Button2"))->click();
            // With no week file, Saturday's box is usable and Friday 3ª starts unticked.
            QVERIFY(casillaDe(*v, vie(2))->isEnabled());
            QVERIFY(!casillaDe(*v, vie(2))->isChecked());
            QVERIFY(casillaDe(*v, sab(0))->isEnabled());
        }
        escribirSemana(lunesAViernes(3));
        // Matemática still has its 4ª hours (a file from before the week): they are outside it.
        auto v = ventana();
        elegir(*v, {QStringLiteral("1 - Turno mañana"), QStringLiteral("Pérez, Ana"),
                    QStringLiteral("Matemática · 1° A")});
        hijo<QPushButton>(*v, QStringLiteral("Button2"))->click();
        // Monday 4ª is still set in the file, but it lies outside the week: disabled, shown
        // unticked, and its tooltip says why.
        QVERIFY(!casillaDe(*v, lun(3))->isEnabled());
        QVERIFY(!casillaDe(*v, lun(3))->isChecked());
        QVERIFY(casillaDe(*v, lun(3))->toolTip().contains(QStringLiteral("fuera de la semana")));
        QVERIFY(casillaDe(*v, lun(2))->isChecked() && casillaDe(*v, lun(2))->isEnabled());

        // A new subject starts with every possible hour of the week ticked.
        elegir(*v, {QStringLiteral("1 - Turno mañana"), QStringLiteral("Pérez, Ana")});
        hijo<QPushButton>(*v, QStringLiteral("BitBtn2"))->click();
        escribirEn(*v, "Edit1", QStringLiteral("Lengua"));
        auto* grupos = hijo<QComboBox>(*v, QStringLiteral("ComboGrupos"));
        grupos->setCurrentIndex(grupos->findText(QStringLiteral("3° C")));
        escribirEn(*v, "Edit4", QStringLiteral("3"));
        escribirEn(*v, "Edit5", QStringLiteral("1"));
        hijo<QPushButton>(*v, QStringLiteral("Button2"))->click();
        // Friday 3ª is inside the week and starts ticked; Friday 4ª and Saturday 1ª lie outside
        // it.
        QVERIFY(casillaDe(*v, vie(2))->isChecked() && casillaDe(*v, vie(2))->isEnabled());
        QVERIFY(!casillaDe(*v, vie(3))->isChecked() && !casillaDe(*v, vie(3))->isEnabled());
        QVERIFY(!casillaDe(*v, sab(0))->isChecked() && !casillaDe(*v, sab(0))->isEnabled());
        // Ana teaches Matemática on Monday and Tuesday: those hours stay impossible for her.
        QVERIFY(casillaDe(*v, mie(0))->isChecked());
    }

    void unaSemanaDanadaSeAvisaUnaVez() {
        // The file holds damaged content before the window opens.
        escribir(QStringLiteral("semana1.dat"), QByteArray("1111x"));
        auto v = ventana();
        // Counts only notice records that mention the damage, so other messages cannot change the
        // result.
        const auto noticias = [this] {
            int n = 0;
            for (const auto& r : guion_.registros()) {
                n += r.tipo == GuionUsuario::Registro::Tipo::noticia &&
                             r.texto.find("está dañado") != std::string::npos
                         ? 1
                         : 0;
            }
            return n;
        };
        QCOMPARE(noticias(), 1);
        QVERIFY(v->documento().semana().completa());
        // Switching to the other shift and back reloads the morning, yet the notice must not
        // repeat.
        hijo<QRadioButton>(*v, QStringLiteral("RadioButton2"))->click();
        QTest::qWait(50);
        hijo<QRadioButton>(*v, QStringLiteral("RadioButton1"))->click();
        QTest::qWait(50);
        QCOMPARE(noticias(), 1);
    }

    void laSemanaViajaEnElProyectoGuardado() {
        // The project is saved beside the test folder, not inside it, so deleting semana1.dat
        // below leaves the project as the only copy of the week.
        const std::string proyecto = (carpeta_->ruta().parent_path() / "semana-viaja.tav").string();
        {
            auto v = ventana();
            guion_.responder(Respuesta::si);
            cambiarSemana(*v, lunesAViernes(3));
            QVERIFY(v->documento().guardarComo(proyecto).hecho);
            v->documento().cerrar();
        }
        std::filesystem::remove(carpeta_->ruta() / "semana1.dat");
        // Reopening from the project must bring back both the week and Matemática's trimmed Monday
        // 4ª; the project file is removed at the end because cleanup only clears the folder.
        auto v = ventana({QString::fromStdString(proyecto)});
        QCOMPARE(v->documento().semana(), lunesAViernes(3));
        QCOMPARE(asignaturasEnDisco()[0].disponible[lun(3)], u'\0');
        std::filesystem::remove(proyecto);
    }
};

// Returns QTest::qExec's result, which is zero only when every test in the class passed.
int ejecutarPruebasSemana(int argc, char** argv) {
    PruebaSemana prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "PruebaSemana.moc"
