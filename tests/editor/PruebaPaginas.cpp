// The pages "Grupos", "Profesores" and "Asignaturas" driven through their widgets, as a user
// would: adding groups, teachers and subjects, each refusal with its notice, updating a stored
// subject, the availability grid's locking and toggling, "Ver asignaturas", bad input typed or
// pasted, and a subject file damaged while the window is open. The school starts as files in the
// test's data folder; every dialog goes through the scripted interface.

#include "Hijo.h"
#include "editor/entry/GrillaDisponibilidad.h"
#include "editor/entry/PaginaAsignaturas.h"
#include "editor/results/qt/TFResumen.h"
#include "editor/store/DocumentoProyecto.h"
#include "editor/ui/InterfazUsuario.h"
#include "editor/ventana/ArbolProyecto.h"
#include "editor/ventana/TFEdit.h"
#include "model/ClaveGrupo.h"
#include "model/TextoFijo.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/RegistrosPrueba.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <vector>

using tavisco::entry::PaginaAsignaturas;
using tavisco::ui::GuionUsuario;
using tavisco::ui::Respuesta;
using tavisco::ventana::ArbolProyecto;
using tavisco::ventana::TFEdit;
using namespace tavisco;
using namespace tavisco::pruebas;

namespace {

// Copies a UTF-16 view into a QString, so that texts read out of on-disk records can be compared
// with QString literals.
QString q(std::u16string_view texto) {
    return QString::fromStdU16String(std::u16string(texto));
}

// The school of most tests: Pérez, Ana (id 1) gives Matemática to 1° A; Gómez, Luis (id 2)
// gives Física to 1° A and Historia to 2° B; the groups are 1° A, 2° B and 3° C.
std::vector<Asignatura> asignaturasEscuela() {
    // Física and Historia tick only two slots each, the first two hours of Monday and of
    // Wednesday. Tests below rely on these slots to find boxes that are blocked for other subjects
    // of 1° A and 2° B.
    return {
        materiaPrueba(u"Matemática", u"1° A", 1, 1, 4, 2, kDeseable,
                      {lun(0), lun(1), lun(2), lun(3), mar(0), mar(1), mar(2), mar(3)}),
        materiaPrueba(u"Física", u"1° A", 2, 1, 2, 2, kDeseable, {lun(0), lun(1)}),
        materiaPrueba(u"Historia", u"2° B", 2, 2, 2, 2, kDeseable, {mie(0), mie(1)}),
    };
}

// Index lines as stored: shift lines at column 0, teachers under one tab and subjects under two,
// in tree order. Only shift 1 has teachers.
const QStringList kIndiceEscuela = {
    QStringLiteral("1 - Turno mañana"),  QStringLiteral("\tGómez, Luis"),
    QStringLiteral("\t\tFísica · 1° A"), QStringLiteral("\t\tHistoria · 2° B"),
    QStringLiteral("\tPérez, Ana"),      QStringLiteral("\t\tMatemática · 1° A"),
    QStringLiteral("2 - Turno tarde"),   QStringLiteral("3 - Turno noche"),
};

} // namespace

// Drives a TFEdit window through its named child widgets. init gives each test slot a new data
// folder object and an empty scripted interface, and cleanup drops the folder object.
class PruebaPaginas : public QObject {
    Q_OBJECT

private:
    // Rebuilt by init before each test. archivo resolves every file name against its path.
    std::unique_ptr<CarpetaPrueba> carpeta_;
    // Records each dialog the window raises and hands out queued answers. Tests read its records
    // to check notices and questions.
    GuionUsuario guion_;

    // Joins a file name onto the test folder, converting the filesystem path through its narrow
    // string form.
    QString archivo(const QString& nombre) const {
        return QDir(QString::fromStdString(carpeta_->ruta().string())).filePath(nombre);
    }

    // Uses QVERIFY and QCOMPARE, so a failed open or a short write fails the current test. The
    // early return leaves only this helper, and the caller goes on.
    void escribir(const QString& nombre, const QByteArray& bytes) {
        QFile f(archivo(nombre));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(bytes), bytes.size());
    }

    // A missing or unreadable file yields an empty array, so before and after snapshots compare
    // without extra checks.
    QByteArray leer(const QString& nombre) const {
        QFile f(archivo(nombre));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Reads mat1.dat as packed Asignatura records. A trailing partial record is dropped by the
    // integer division: bytes worth 2.5 records give 2.
    std::vector<Asignatura> asignaturasEnDisco() const {
        const QByteArray bytes = leer(QStringLiteral("mat1.dat"));
        std::vector<Asignatura> lista(static_cast<std::size_t>(bytes.size()) / sizeof(Asignatura));
        // Copies exactly the whole records counted above, never the leftover tail.
        std::memcpy(lista.data(), bytes.constData(), lista.size() * sizeof(Asignatura));
        return lista;
    }

    // The school as working files of shift 1, as a project leaves them in the data folder.
    void escribirEscuela(const std::vector<Asignatura>& asignaturas = asignaturasEscuela(),
                         const QStringList& grupos = {QStringLiteral("1° A"),
                                                      QStringLiteral("2° B"),
                                                      QStringLiteral("3° C")}) {
        // Teachers are written as raw records, Ana with id 1 and then Luis with id 2. These are
        // the teacher ids the school's subjects refer to.
        escribir(QStringLiteral("acmañana.dat"),
                 QByteArray::fromStdString(bytesDe(std::vector<Profesor>{
                     profesorPrueba(u"Ana", u"Pérez", 1), profesorPrueba(u"Luis", u"Gómez", 2)})));
        // Subjects are written as their raw record bytes, in the order given, so
        // asignaturasEnDisco indexes match this vector.
        escribir(QStringLiteral("mat1.dat"), QByteArray::fromStdString(bytesDe(asignaturas)));
        // Group list layout: the UTF-8 byte-order mark, then one name per line ending in CRLF.
        // This is the same layout as indice in Proyectos.
        QByteArray lista = "\xEF\xBB\xBF";
        for (const QString& g : grupos) {
            lista += g.toUtf8() + "\r\n";
        }
        escribir(QStringLiteral("grupos_mañana.dat"), lista);
        // The index file uses the same mark and line ends, with the tabs of kIndiceEscuela kept.
        QByteArray indice = "\xEF\xBB\xBF";
        for (const QString& linea : kIndiceEscuela) {
            indice += linea.toUtf8() + "\r\n";
        }
        escribir(QStringLiteral("indice.dat"), indice);
    }

    std::unique_ptr<TFEdit> ventana() {
        // The window is built with an empty argument list and takes the scripted interface, so
        // every dialog it raises lands in guion_.
        auto v = std::make_unique<TFEdit>(guion_, QStringList{});
        v->show();
        // The start-up selection of the first shift settles before the test acts.
        QTest::qWait(80);
        // Dialogs raised during start-up are forgotten, so record counts in each test cover only
        // that test's own actions.
        guion_.olvidar();
        return v;
    }

    static QLineEdit* caja(const QObject& v, const char* nombre) {
        return hijo<QLineEdit>(v, QString::fromLatin1(nombre));
    }
    static QPushButton* boton(const QObject& v, const char* nombre) {
        return hijo<QPushButton>(v, QString::fromLatin1(nombre));
    }
    static QCheckBox* casillaDe(const QObject& v, int s) {
        // Grid boxes are numbered from one, so slot 0 is CheckBox1 and slot s is CheckBox(s+1).
        return hijo<QCheckBox>(v, QStringLiteral("CheckBox%1").arg(s + 1));
    }

    static ArbolProyecto* arbolDe(const TFEdit& v) {
        return hijo<ArbolProyecto>(v, QStringLiteral("TreeView1"));
    }

    static PaginaAsignaturas* paginaAsignaturas(const TFEdit& v) {
        return hijo<PaginaAsignaturas>(v, QStringLiteral("PaginaAsignaturas"));
    }

    // Walks the tree one level per path element, matching column-0 text exactly. The first match
    // at each level wins, any miss returns null, and an empty path also returns null.
    static QTreeWidgetItem* item(const TFEdit& v, const QStringList& ruta) {
        QTreeWidgetItem* actual = nullptr;
        for (const QString& texto : ruta) {
            QTreeWidgetItem* siguiente = nullptr;
            const int n =
                actual == nullptr ? arbolDe(v)->topLevelItemCount() : actual->childCount();
            for (int i = 0; i < n && siguiente == nullptr; ++i) {
                QTreeWidgetItem* candidato =
                    actual == nullptr ? arbolDe(v)->topLevelItem(i) : actual->child(i);
                if (candidato->text(0) == texto) {
                    siguiente = candidato;
                }
            }
            if (siguiente == nullptr) {
                return nullptr;
            }
            actual = siguiente;
        }
        return actual;
    }

    // A path that does not resolve gives an empty list instead of failing, so callers can compare
    // sizes directly.
    static QStringList hijos(const TFEdit& v, const QStringList& ruta) {
        QStringList textos;
        const QTreeWidgetItem* padre = item(v, ruta);
        for (int i = 0; padre != nullptr && i < padre->childCount(); ++i) {
            textos << padre->child(i)->text(0);
        }
        return textos;
    }

    // Selects a tree item as a click would and waits for the window to handle it.
    static void elegir(TFEdit& v, const QStringList& ruta) {
        QTreeWidgetItem* elegido = item(v, ruta);
        // Fails with the joined path as the message when the node is missing.
        QVERIFY2(elegido != nullptr, qPrintable(ruta.join(QLatin1Char('/'))));
        // When the node is already current, the function returns at once, and the signal wait
        // below is used only when the selection actually moves.
        if (arbolDe(v)->currentItem() == elegido) {
            return;
        }
        // The spy is armed before the change, so a signal emitted synchronously is still counted.
        QSignalSpy hecho(arbolDe(v), &ArbolProyecto::seleccionCambiada);
        arbolDe(v)->setCurrentItem(elegido);
        // Runs the event loop for up to 2000 ms until the tree reports the new selection.
        QTRY_VERIFY_WITH_TIMEOUT(!hecho.isEmpty(), 2000);
    }

    static void elegirGrupo(const TFEdit& v, const QString& grupo) {
        auto* combo = hijo<QComboBox>(v, QStringLiteral("ComboGrupos"));
        // findText matches exact, case-sensitive text, and a missing group fails the test with its
        // name.
        const int i = combo->findText(grupo);
        QVERIFY2(i >= 0, qPrintable(grupo));
        combo->setCurrentIndex(i);
    }

    // Types `texto` into a widget key by key, also the characters a keyboard layout of the test
    // machine may lack.
    static void teclear(QWidget* destino, const QString& texto) {
        for (const QChar c : texto) {
            // Each character goes as the event text with Key_unknown, so it arrives whatever the
            // keyboard layout. The box's input checks see it as real typing.
            QTest::sendKeyEvent(QTest::Click, destino, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // Fills the subject page for the teacher selected in the tree and enables the grid.
    void completarAsignatura(TFEdit& v, const QString& nombre, const QString& grupo,
                             const QString& horas, const QString& maxDiaria) {
        // Each box is cleared first, so the typed value replaces the old one instead of being
        // appended to it.
        caja(v, "Edit1")->clear();
        teclear(caja(v, "Edit1"), nombre);
        elegirGrupo(v, grupo);
        caja(v, "Edit4")->clear();
        teclear(caja(v, "Edit4"), horas);
        caja(v, "Edit5")->clear();
        teclear(caja(v, "Edit5"), maxDiaria);
        // Button2 opens the grid, and this click is where the fields above are checked;
        // ingresarHorasIncompleto shows the refusals.
        boton(v, "Button2")->click();
    }

    void marcar(const TFEdit& v, const std::vector<int>& casillas) {
        for (int s : casillas) {
            // Only enabled boxes may be ticked, and a disabled one fails the test with its slot
            // number as the message.
            QCheckBox* c = casillaDe(v, s);
            QVERIFY2(c->isEnabled(), qPrintable(QString::number(s)));
            c->setChecked(true);
        }
    }

    std::set<int> habilitadas(const TFEdit& v) const {
        std::set<int> s;
        // Returns the slot indexes, from 0 to kCasillas - 1, whose boxes are enabled.
        for (int c = 0; c < kCasillas; ++c) {
            if (casillaDe(v, c)->isEnabled()) {
                s.insert(c);
            }
        }
        return s;
    }

    // The grid counts as locked only when no box is enabled and none of SpeedButton4 to
    // SpeedButton18 is enabled. SpeedButton6 is "Mié" and SpeedButton12 is "3ª".
    bool grillaBloqueada(const TFEdit& v) const {
        if (!habilitadas(v).empty()) {
            return false;
        }
        for (int n = 4; n <= 18; ++n) {
            if (hijo<QToolButton>(v, QStringLiteral("SpeedButton%1").arg(n))->isEnabled()) {
                return false;
            }
        }
        return true;
    }

    std::vector<GuionUsuario::Registro> noticias() const {
        std::vector<GuionUsuario::Registro> r;
        for (const auto& reg : guion_.registros()) {
            // Keeps notices only, leaving out questions such as the update or group-in-use
            // prompts.
            if (reg.tipo == GuionUsuario::Registro::Tipo::noticia) {
                r.push_back(reg);
            }
        }
        return r;
    }

    // The group list box, read in display order.
    static QStringList lista(const TFEdit& v) {
        QStringList textos;
        auto* l = hijo<QListWidget>(v, QStringLiteral("ListBox1"));
        for (int i = 0; i < l->count(); ++i) {
            textos << l->item(i)->text();
        }
        return textos;
    }

    // The group combo on the subject page, read in display order. After a change it must match the
    // list.
    static QStringList combo(const TFEdit& v) {
        QStringList textos;
        auto* c = hijo<QComboBox>(v, QStringLiteral("ComboGrupos"));
        for (int i = 0; i < c->count(); ++i) {
            textos << c->itemText(i);
        }
        return textos;
    }

private slots:
    void init() {
        // The folder object is rebuilt for each test under the build directory. Resetting guion_
        // drops earlier records and queued answers.
        carpeta_ = std::make_unique<CarpetaPrueba>(std::filesystem::path(TAVISCO_BINARY_DIR) /
                                                   "pruebas-paginas");
        guion_ = GuionUsuario();
    }

    // Drops the folder object after each test; the window from ventana was already destroyed with
    // the test's local unique_ptr.
    void cleanup() { carpeta_.reset(); }

    // ---- groups ----

    void agregarGrupo_data() {
        // escrito is typed into the name box, and conEnter chooses Return over the add button.
        // esperada is the list afterwards, and cambia is whether the document counts as modified.
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<bool>("conEnter");
        QTest::addColumn<QStringList>("esperada");
        QTest::addColumn<bool>("cambia");
        const QStringList base{QStringLiteral("1° A"), QStringLiteral("2° B"),
                               QStringLiteral("3° C")};
        // Button path: the new name is inserted in sorted position, between 1° A and 2° B.
        QTest::newRow("nuevo, en su lugar")
            << QStringLiteral("1° B") << false
            << QStringList{QStringLiteral("1° A"), QStringLiteral("1° B"), QStringLiteral("2° B"),
                           QStringLiteral("3° C")}
            << true;
        // Return path: surrounding blanks are trimmed before the name is added, so the list gains
        // "4° D".
        QTest::newRow("Enter añade, sin blancos alrededor")
            << QStringLiteral("  4° D  ") << true << (base + QStringList{QStringLiteral("4° D")})
            << true;
        // The list holds each name once, case ignored; the working set counts as changed.
        QTest::newRow("repetido en minúsculas") << QStringLiteral("1° a") << false << base << true;
        // Blanks only: nothing is added, no dialog appears, and the document stays unmodified.
        QTest::newRow("solo blancos") << QStringLiteral("   ") << true << base << false;
    }

    void agregarGrupo() {
        QFETCH(QString, escrito);
        QFETCH(bool, conEnter);
        QFETCH(QStringList, esperada);
        QFETCH(bool, cambia);
        escribirEscuela();
        auto v = ventana();
        QLineEdit* nombre = caja(*v, "EdtNombreGrupo");
        teclear(nombre, escrito);
        if (conEnter) {
            QTest::keyClick(nombre, Qt::Key_Return);
        } else {
            boton(*v, "BtnAddGrupo")->click();
        }
        QCOMPARE(lista(*v), esperada);
        QCOMPARE(combo(*v), esperada);
        // The modified flag must equal cambia. This holds even for the duplicate row, which adds
        // nothing.
        QCOMPARE(!v->documento().modificado(), !cambia);
        // No row raises a dialog, not even the duplicate or the blank name.
        QVERIFY(guion_.registros().empty());
        // The group file is written by "Guardar" only.
        QVERIFY(!leer(QStringLiteral("grupos_mañana.dat")).contains("4° D"));
    }

    // A group is in use when a subject's group text equals its name in capitals: "Ver
    // asignaturas" follows the clicked group, and a group in use is not removed.
    void grupoEnUsoNoSeElimina_data() {
        // The scripted answer to the group-in-use question, stored as int for QFETCH.
        QTest::addColumn<int>("respuesta");
        QTest::newRow("No") << int(Respuesta::no);
        QTest::newRow("Sí muestra sus asignaturas") << int(Respuesta::si);
    }

    void grupoEnUsoNoSeElimina() {
        QFETCH(int, respuesta);
        // The group is stored as "1° a" while the subjects say "1° A". These are equal in
        // capitals, so this group is in use.
        escribirEscuela(asignaturasEscuela(),
                        {QStringLiteral("1° a"), QStringLiteral("2° B"), QStringLiteral("3° C")});
        auto v = ventana();
        auto* listaGrupos = hijo<QListWidget>(*v, QStringLiteral("ListBox1"));
        QPushButton* ver = boton(*v, "BtnAsignaturasDeEsteGrupo");
        // "Ver asignaturas" starts disabled with no row chosen. It stays disabled for 3° C, which
        // no subject uses, and enables for 1° a.
        QVERIFY(!ver->isEnabled());
        listaGrupos->setCurrentRow(2);
        QVERIFY(!ver->isEnabled());
        listaGrupos->setCurrentRow(0);
        QVERIFY(ver->isEnabled());

        // The answer is queued before the click, because the question is raised inside the delete
        // handler.
        guion_.responder(static_cast<Respuesta>(respuesta));
        boton(*v, "BtnDeleteGrupo")->click();
        // With either answer, all three groups stay and the document is unmodified. The only
        // record is the one question.
        QCOMPARE(lista(*v).size(), 3);
        QVERIFY(!v->documento().modificado());
        QCOMPARE(guion_.registros().size(), std::size_t(1));
        const auto& pregunta = guion_.registros().front();
        QCOMPARE(pregunta.titulo, std::string("Grupo en uso"));
        QVERIFY(pregunta.botones == tavisco::ui::Botones::siNo);
        QVERIFY(pregunta.icono == tavisco::ui::Icono::informacion);
        QVERIFY(QString::fromStdString(pregunta.texto)
                    .startsWith(QStringLiteral("No se puede eliminar este Grupo de la lista "
                                               "porque contiene Asignaturas.")));
        // The summary window is visible only after "Sí". It may exist in both cases, so its
        // content is checked whenever it is found.
        auto* resumen = v->findChild<tavisco::results::TFResumen*>();
        QCOMPARE(resumen != nullptr && resumen->isVisible(), respuesta == int(Respuesta::si));
        if (resumen != nullptr) {
            // Title and header use the group exactly as stored, "1° a". The body lists one
            // "teacher - subject" line per subject of the group.
            QCOMPARE(resumen->windowTitle(), QStringLiteral("1° a"));
            QCOMPARE(hijo<QLabel>(*resumen, QStringLiteral("Panel1"))->text(),
                     QStringLiteral("Asignaturas de 1° a - Turno Mañana"));
            QCOMPARE(hijo<QPlainTextEdit>(*resumen, QStringLiteral("Memo1"))->toPlainText(),
                     QStringLiteral("Gómez, Luis - Física\nPérez, Ana - Matemática"));
        }
    }

    void grupoSinUsoSeElimina() {
        escribirEscuela();
        auto v = ventana();
        elegirGrupo(*v, QStringLiteral("3° C"));
        // Row 2 is 3° C, which no subject uses, so it is removed without any dialog. List and
        // combo both lose it, and the document becomes modified.
        hijo<QListWidget>(*v, QStringLiteral("ListBox1"))->setCurrentRow(2);
        boton(*v, "BtnDeleteGrupo")->click();
        const QStringList quedan{QStringLiteral("1° A"), QStringLiteral("2° B")};
        QCOMPARE(lista(*v), quedan);
        QCOMPARE(combo(*v), quedan);
        QVERIFY(v->documento().modificado());
        QVERIFY(guion_.registros().empty());
    }

    // ---- teachers ----

    void agregarProfesor() {
        escribirEscuela();
        // A timetable file of arbitrary bytes. Adding a teacher must delete it, as checked below.
        escribir(QStringLiteral("horario1.dat"), QByteArray(216 * 2, '\xFF'));
        auto v = ventana();
        boton(*v, "BtnNuevoProfe")->click();
        // The new-teacher button switches to the teachers page.
        QCOMPARE(hijo<QTabWidget>(*v, QStringLiteral("PageControl1"))->currentIndex(),
                 int(tavisco::entry::Pagina::profesores));
        // The blanks around both names are deliberate and must be trimmed. Return in the
        // first-name box applies, as BtnAplicarProfe would.
        teclear(caja(*v, "Edit6"), QStringLiteral(" Ruiz "));
        teclear(caja(*v, "Edit7"), QStringLiteral("Eva  "));
        QTest::keyClick(caja(*v, "Edit7"), Qt::Key_Return);

        QVERIFY(guion_.registros().empty());
        // The new teacher appears under shift 1 in alphabetical order, after Gómez and Pérez, and
        // becomes the current node.
        QCOMPARE(hijos(*v, {QStringLiteral("1 - Turno mañana")}),
                 (QStringList{QStringLiteral("Gómez, Luis"), QStringLiteral("Pérez, Ana"),
                              QStringLiteral("Ruiz, Eva")}));
        QCOMPARE(arbolDe(*v)->currentItem()->text(0), QStringLiteral("Ruiz, Eva"));
        QCOMPARE(caja(*v, "Edit6")->text(), QStringLiteral("Ruiz"));
        // The new teacher is current with id 3, as ids 1 and 2 are taken.
        QCOMPARE(paginaAsignaturas(*v)->profesorActual(), 3);
        QVERIFY(v->documento().modificado());
        QVERIFY(!QFile::exists(archivo(QStringLiteral("horario1.dat"))));
        // Unlike groups, the teachers file is saved at once: three records, with the new one last.
        const QByteArray profesores = leer(QStringLiteral("acmañana.dat"));
        QCOMPARE(profesores.size(), qsizetype(3 * sizeof(Profesor)));
        Profesor nuevo{};
        // Reads the third record at byte offset 2 * sizeof(Profesor).
        std::memcpy(&nuevo, profesores.constData() + 2 * sizeof(Profesor), sizeof nuevo);
        QCOMPARE(q(textoDe(nuevo.apellido)), QStringLiteral("Ruiz"));
        QCOMPARE(q(textoDe(nuevo.nombre)), QStringLiteral("Eva"));
        QCOMPARE(nuevo.id, 3);
        // The index gains the teacher's line at one tab with a CRLF ending.
        QVERIFY(leer(QStringLiteral("indice.dat")).contains("\tRuiz, Eva\r\n"));
        // The new teacher is current: a subject can be started at once.
        hijo<QToolButton>(*v, QStringLiteral("SpeedButton1"))->click();
        QVERIFY(guion_.registros().empty());
        // The label names the current teacher as "Apellido, Nombre", and focus goes to the subject
        // name box.
        QCOMPARE(hijo<QLabel>(*v, QStringLiteral("Label25"))->text(),
                 QStringLiteral("Profesor: Ruiz, Eva"));
        QCOMPARE(v->focusWidget(), caja(*v, "Edit1"));
    }

    void profesorRechazado_data() {
        QTest::addColumn<QString>("apellido");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("titulo");
        // A blanks-only first name counts as empty after trimming. An empty titulo means the
        // notice has no title.
        QTest::newRow("sin nombre") << QStringLiteral("Ruiz") << QStringLiteral("   ")
                                    << QStringLiteral("Los campos Nombre y Apellido no pueden "
                                                      "estar quedar vacíos.")
                                    << QString();
        QTest::newRow("sin apellido")
            << QString() << QStringLiteral("Eva")
            << QStringLiteral("Los campos Nombre y Apellido no pueden estar quedar vacíos.")
            << QString();
        // An empty texto means accepted: "PÉREZ, ANA" is added as a third teacher with no notice.
        QTest::newRow("repetido") << QStringLiteral("PÉREZ") << QStringLiteral("ANA") << QString()
                                  << QString();
        // " gómez" matches "Gómez" because the blank is trimmed, g folds to G, and ó is the same
        // in both.
        QTest::newRow("repetido en mayúsculas sin acento")
            << QStringLiteral(" gómez") << QStringLiteral("LUIS")
            << QStringLiteral("Este profesor ya fue ingresado en este turno, como debería figurar "
                              "en el árbol a mi derecha.")
            << QStringLiteral("Profesor ya ingresado");
    }

    void profesorRechazado() {
        QFETCH(QString, apellido);
        QFETCH(QString, nombre);
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        escribirEscuela();
        auto v = ventana();
        // Snapshot of the teachers file, so a refusal can be shown to leave it byte-identical.
        const QByteArray antes = leer(QStringLiteral("acmañana.dat"));
        boton(*v, "BtnNuevoProfe")->click();
        teclear(caja(*v, "Edit6"), apellido);
        teclear(caja(*v, "Edit7"), nombre);
        boton(*v, "BtnAplicarProfe")->click();
        // "PÉREZ" is not "Pérez": only a-z match their capitals, so that one is a new teacher.
        if (texto.isEmpty()) {
            QVERIFY(guion_.registros().empty());
            QCOMPARE(hijos(*v, {QStringLiteral("1 - Turno mañana")}).size(), 3);
            return;
        }
        // A refusal gives exactly one notice. The tree keeps two teachers and the document stays
        // unmodified.
        QCOMPARE(noticias().size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(noticias().front().texto), texto);
        QCOMPARE(QString::fromStdString(noticias().front().titulo), titulo);
        QCOMPARE(leer(QStringLiteral("acmañana.dat")), antes);
        QCOMPARE(hijos(*v, {QStringLiteral("1 - Turno mañana")}).size(), 2);
        QVERIFY(!v->documento().modificado());
        // The boxes keep what was typed, trimmed.
        QCOMPARE(caja(*v, "Edit6")->text(), apellido.trimmed());
    }

    // A teacher node shows its names and makes the teacher current.
    void mostrarProfesor() {
        escribirEscuela();
        auto v = ventana();
        elegir(*v, {QStringLiteral("1 - Turno mañana"), QStringLiteral("Gómez, Luis")});
        QCOMPARE(caja(*v, "Edit6")->text(), QStringLiteral("Gómez"));
        QCOMPARE(caja(*v, "Edit7")->text(), QStringLiteral("Luis"));
        // The current teacher is tracked by id, which is 2 for Gómez.
        QCOMPARE(paginaAsignaturas(*v)->profesorActual(), 2);
        QCOMPARE(hijo<QTabWidget>(*v, QStringLiteral("PageControl1"))->currentIndex(),
                 int(tavisco::entry::Pagina::profesores));
        QVERIFY(guion_.registros().empty());
    }

    // ---- subjects ----

    void agregarAsignatura() {
        escribirEscuela();
        escribir(QStringLiteral("horario1.dat"), QByteArray(216 * 2, '\xFF'));
        auto v = ventana();
        elegir(*v, {QStringLiteral("1 - Turno mañana"), QStringLiteral("Pérez, Ana")});
        // Nuevaasignatura1 starts a new subject for the teacher selected in the tree.
        hijo<QAction>(*v, QStringLiteral("Nuevaasignatura1"))->trigger();
        completarAsignatura(*v, QStringLiteral("Química"), QStringLiteral("3° C"),
                            QStringLiteral("3"), QStringLiteral("1"));
        // Contiguity is set by index after the grid opens. Changing contiguity leaves the grid
        // open, as bloqueoDeGrilla shows, so the ticks below are still accepted.
        hijo<QComboBox>(*v, QStringLiteral("ComboBox1"))->setCurrentIndex(kImperativa);
        // Four slots for three weekly hours, two of them on Wednesday.
        marcar(*v, {mie(0), mie(1), casilla(3, 4), casilla(4, 8)});
        boton(*v, "BtnAplicar")->click();

        QVERIFY(guion_.registros().empty());
        const QStringList ruta{QStringLiteral("1 - Turno mañana"), QStringLiteral("Pérez, Ana")};
        // Química sorts after Matemática under Ana. The new node becomes current and its parent
        // expands.
        QCOMPARE(hijos(*v, ruta), (QStringList{QStringLiteral("Matemática · 1° A"),
                                               QStringLiteral("Química · 3° C")}));
        QCOMPARE(arbolDe(*v)->currentItem()->text(0), QStringLiteral("Química · 3° C"));
        QVERIFY(item(*v, ruta)->isExpanded());
        // The grid locks again after a successful Aplicar.
        QVERIFY(grillaBloqueada(*v));
        QVERIFY(v->documento().modificado());
        // Adding a subject deletes the timetable file, just as adding a teacher does.
        QVERIFY(!QFile::exists(archivo(QStringLiteral("horario1.dat"))));
        QVERIFY(
            leer(QStringLiteral("indice.dat")).contains("\t\tQu\xC3\xADmica \xC2\xB7 3\xC2\xB0 C"));

        const auto enDisco = asignaturasEnDisco();
        // The new subject is appended as the fourth record.
        QCOMPARE(enDisco.size(), std::size_t(4));
        const Asignatura& a = enDisco[3];
        QCOMPARE(q(textoDe(a.nombre)), QStringLiteral("Química"));
        QCOMPARE(q(textoDe(a.grupo)), QStringLiteral("3° C"));
        // The stored key must equal the one claveGrupo computes from the group text.
        QCOMPARE(a.claveGrupo, claveGrupo(u"3° C"));
        QCOMPARE(a.profesor, 1);
        // numero 2 follows Matemática, Ana's subject with number 1.
        QCOMPARE(a.numero, 2);
        QCOMPARE(a.horasSemanales, 3);
        QCOMPARE(a.maxDiaria, 1);
        QCOMPARE(a.contiguidad, std::int32_t(kImperativa));
        // horasDisponibles is the count of ticked slots, 4 here.
        QCOMPARE(a.horasDisponibles, 4);
        for (int s = 0; s < kCasillas; ++s) {
            const bool libre =
                s == mie(0) || s == mie(1) || s == casilla(3, 4) || s == casilla(4, 8);
            // Ticked slots store u'1' and the others u'\0'. Every weight starts at 0.
            QCOMPARE(a.disponible[s], libre ? u'1' : u'\0');
            QCOMPARE(a.pesos[s], 0);
        }
    }

    // Each failed step of "Aplicar": its notice, the focus where it puts it, and nothing stored.
    void validacion_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("foco");
        // foco defaults to empty, which means the row does not check where focus goes.
        const auto fila = [](const char* caso, const char* titulo, const char* texto,
                             const char* foco = "") {
            QTest::newRow(caso) << QString::fromUtf8(caso) << QString::fromUtf8(titulo)
                                << QString::fromUtf8(texto) << QString::fromLatin1(foco);
        };
        fila("sin profesor", "Nueva Asignatura",
             "Se debe indicar a qué profesor pertenece esta nueva asignatura.");
        fila("nombre en blanco", "Nombre de la asignatura",
             "Se debe escribir el nombre de esta nueva asignatura.", "Edit1");
        fila("sin grupo", "Grupo",
             "Debe seleccionar un Grupo de la lista de Grupos.\n\nSi no hubiera ninguno para "
             "seleccionar debe ingresarlos en la página de \"Grupos\".");
        fila("horas vacías", "Horas Semanales",
             "No ha ingresado un número de horas semanales válido.", "Edit4");
        fila("horas 0", "Horas Semanales", "No ha ingresado un número de horas semanales válido.",
             "Edit4");
        // Both 0 and 12 are refused for the largest block; 12 gets its own text because it exceeds
        // the hours of the shift.
        fila("máxima 0", "Cantidad máxima de horas consecutivas",
             "Debe ingresar un número máximo de horas de clase consecutivas.", "Edit5");
        fila("máxima 12", "Cantidad máxima de horas consecutivas",
             "La cantidad máxima de horas de clase consecutivas no puede ser superior a la "
             "cantidad de horas en el turno.",
             "Edit5");
        // Texts are compared exactly, line breaks included. This notice uses CRLF, while the group
        // notices use LF.
        fila(
            "sin casillas", "Horas Disponibles",
            "Horas Disponibles de la asignatura\r\n\r\nPara ingresar las Horas Disponibles de esta "
            "asignatura, pulse el botón \"Ingresar horas disponibles\" e indíquelas tildando las "
            "casillas correspondientes.");
        fila("tres casillas para cuatro horas", "Horas Disponibles Insuficientes",
             "El número de horas disponibles de esta asignatura es menor que su número de horas "
             "semanales.\r\nIngrese alguna hora disponible más.");
        fila("99 horas", "Horas Disponibles Insuficientes",
             "El número de horas disponibles de esta asignatura es menor que su número de horas "
             "semanales.\r\nIngrese alguna hora disponible más.");
        // Six slots, none adjacent within a day, with Máx. Diaria 2 and Imperativa: this is
        // refused, while deseableSinHuecosPasa shows the same slots accepted without Imperativa.
        fila("imperativa salteada", "Horas Disponibles",
             "La cantidad de horas disponibles que ha indicado para esta asignatura es suficiente; "
             "pero el número máximo de horas de clases consecutivas (Máx. Diaria), junto con el "
             "tipo de contigüidad seleccionada, no permitirán ordenarla.");
        // The refusal names the group that runs out of hours, and by how many.
        fila("grupo sin lugar", "Horas Disponibles",
             "Aunque los datos individuales no son incompatibles, un análisis global indica que "
             "no será posible organizar esta asignatura.\n\nLas asignaturas del grupo 2° B suman "
             "4 horas semanales, pero sus horas disponibles solo permiten ubicar 2: faltan 2.");
    }

    void validacion() {
        QFETCH(QString, caso);
        QFETCH(QString, titulo);
        QFETCH(QString, texto);
        QFETCH(QString, foco);
        escribirEscuela();
        auto v = ventana();
        elegir(*v, {QStringLiteral("1 - Turno mañana"), QStringLiteral("Pérez, Ana")});
        hijo<QAction>(*v, QStringLiteral("Nuevaasignatura1"))->trigger();

        // A valid subject, then the one change the row is about.
        QString horas = QStringLiteral("4");
        // The baseline: five slots for 4 hours, two on Monday, two on Tuesday and one on
        // Wednesday, with at most 2 a day.
        QString maxima = QStringLiteral("2");
        QString grupo = QStringLiteral("3° C");
        std::vector<int> marcas{lun(0), lun(1), mar(0), mar(1), mie(0)};
        if (caso == u"horas vacías") {
            horas.clear();
        } else if (caso == u"horas 0") {
            horas = QStringLiteral("0");
        } else if (caso == u"máxima 0") {
            maxima = QStringLiteral("0");
        } else if (caso == u"sin casillas") {
            marcas.clear();
        } else if (caso == u"tres casillas para cuatro horas") {
            marcas = {lun(0), mar(0), mie(0)};
        } else if (caso == u"99 horas") {
            // 99 hours with every slot ticked still gives the "insufficient" notice, because the
            // grid has fewer than 99 slots.
            horas = QStringLiteral("99");
            marcas.clear();
            for (int s = 0; s < kCasillas; ++s) {
                marcas.push_back(s);
            }
        } else if (caso == u"imperativa salteada") {
            // The alternating hours leave no two consecutive slots on any day.
            marcas = {lun(0), lun(2), lun(4), mar(0), mar(2), mar(4)};
        } else if (caso == u"grupo sin lugar") {
            // Historia of 2° B needs both of its slots; these are the only two given here.
            grupo = QStringLiteral("2° B");
            horas = QStringLiteral("2");
            marcas = {mie(0), mie(1)};
        }
        // The grid takes ticks only after "Ingresar horas disponibles", which needs every
        // field: empty ones are emptied after it.
        completarAsignatura(*v, QStringLiteral("Química"), grupo,
                            horas.isEmpty() ? QStringLiteral("1") : horas, maxima);
        // In "grupo sin lugar" the grid keeps Historia's 2° B slots disabled, so they are enabled
        // and ticked by hand to reach the later, group-wide check.
        if (caso != u"grupo sin lugar") {
            marcar(*v, marcas);
        } else {
            for (int s : marcas) {
                casillaDe(*v, s)->setEnabled(true);
                casillaDe(*v, s)->setChecked(true);
            }
        }
        if (caso == u"imperativa salteada") {
            hijo<QComboBox>(*v, QStringLiteral("ComboBox1"))->setCurrentIndex(kImperativa);
        }
        if (horas.isEmpty()) {
            caja(*v, "Edit4")->clear();
        }
        if (caso == u"máxima 12") {
            caja(*v, "Edit5")->setText(QStringLiteral("12"));
        } else if (caso == u"nombre en blanco") {
            caja(*v, "Edit1")->setText(QStringLiteral("   "));
        } else if (caso == u"sin grupo") {
            // Index -1 leaves the combo without a current group.
            hijo<QComboBox>(*v, QStringLiteral("ComboGrupos"))->setCurrentIndex(-1);
        } else if (caso == u"sin profesor") {
            // No node selected: no teacher is current.
            QSignalSpy hecho(arbolDe(*v), &ArbolProyecto::seleccionCambiada);
            // Clearing the current item is itself a selection change, so the same spy wait
            // applies.
            arbolDe(*v)->setCurrentItem(nullptr);
            QTRY_VERIFY_WITH_TIMEOUT(!hecho.isEmpty(), 2000);
        }
        // Forgets the dialogs raised while preparing the row, so the single record checked below
        // comes from Aplicar.
        guion_.olvidar();
        const QByteArray antes = leer(QStringLiteral("mat1.dat"));
        const QByteArray indiceAntes = leer(QStringLiteral("indice.dat"));
        boton(*v, "BtnAplicar")->click();

        // Exactly one dialog, and it is a notice, not a question.
        QCOMPARE(guion_.registros().size(), std::size_t(1));
        QCOMPARE(noticias().size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(noticias().front().titulo), titulo);
        QCOMPARE(QString::fromStdString(noticias().front().texto), texto);
        if (!foco.isEmpty()) {
            // A null focus widget gives an empty name, which never equals a listed box.
            QCOMPARE(v->focusWidget() ? v->focusWidget()->objectName() : QString(), foco);
        }
        // A refused Aplicar writes neither mat1.dat nor the index and leaves the document
        // unmodified.
        QCOMPARE(leer(QStringLiteral("mat1.dat")), antes);
        QCOMPARE(leer(QStringLiteral("indice.dat")), indiceAntes);
        QVERIFY(!v->documento().modificado());
        // A blanks-only name is emptied in its box by the refusal.
        if (caso == u"nombre en blanco") {
            QCOMPARE(caja(*v, "Edit1")->text(), QString());
        }
    }

    // The same subject with "Deseable" passes the day capacity check that "Imperativa" fails.
    void deseableSinHuecosPasa() {
        escribirEscuela();
        auto v = ventana();
        elegir(*v, {QStringLiteral("1 - Turno mañana"), QStringLiteral("Pérez, Ana")});
        hijo<QAction>(*v, QStringLiteral("Nuevaasignatura1"))->trigger();
        completarAsignatura(*v, QStringLiteral("Química"), QStringLiteral("3° C"),
                            QStringLiteral("4"), QStringLiteral("2"));
        // The same six non-adjacent slots as the imperativa row, with contiguity left at the
        // page's setting. The subject is appended with no dialog.
        marcar(*v, {lun(0), lun(2), lun(4), mar(0), mar(2), mar(4)});
        boton(*v, "BtnAplicar")->click();
        QVERIFY(guion_.registros().empty());
        QCOMPARE(asignaturasEnDisco().size(), std::size_t(4));
    }

    // Applying a subject of the same teacher, name (case ignored) and group asks first; "No"
    // leaves file and tree alone and locks the grid; "Sí" overwrites the record in place.
    void modificarExistente_data() {
        QTest::addColumn<int>("respuesta");
        QTest::newRow("No") << int(Respuesta::no);
        QTest::newRow("Sí") << int(Respuesta::si);
    }

    void modificarExistente() {
        QFETCH(int, respuesta);
        const bool si = respuesta == int(Respuesta::si);
        escribirEscuela();
        escribir(QStringLiteral("horario1.dat"), QByteArray(216 * 2, '\xFF'));
        auto v = ventana();
        // Selecting a subject node loads its fields and ticks into the page and leaves the grid
        // locked.
        elegir(*v, {QStringLiteral("1 - Turno mañana"), QStringLiteral("Pérez, Ana"),
                    QStringLiteral("Matemática · 1° A")});
        QCOMPARE(caja(*v, "Edit1")->text(), QStringLiteral("Matemática"));
        QCOMPARE(hijo<QComboBox>(*v, QStringLiteral("ComboGrupos"))->currentText(),
                 QStringLiteral("1° A"));
        QCOMPARE(caja(*v, "Edit4")->text(), QStringLiteral("4"));
        QVERIFY(casillaDe(*v, mar(3))->isChecked());
        QVERIFY(grillaBloqueada(*v));

        // selectAll makes the typed 5 replace the stored 4.
        caja(*v, "Edit4")->selectAll();
        teclear(caja(*v, "Edit4"), QStringLiteral("5"));
        boton(*v, "Button2")->click();
        // Its own slots come back ticked; Física's hold on Monday 1ª and 2ª makes those
        // impossible for a new subject, but they stay usable for this one.
        QVERIFY(casillaDe(*v, lun(0))->isChecked() && casillaDe(*v, lun(0))->isEnabled());
        // One more slot, day 3 at hour index 0, gives nine ticked slots for five weekly hours.
        casillaDe(*v, casilla(3, 0))->setChecked(true);
        const QByteArray antes = leer(QStringLiteral("mat1.dat"));
        const QByteArray indiceAntes = leer(QStringLiteral("indice.dat"));
        // The answer is queued before Aplicar, because the update question is asked inside its
        // handler.
        guion_.responder(static_cast<Respuesta>(respuesta));
        boton(*v, "BtnAplicar")->click();

        QCOMPARE(guion_.registros().size(), std::size_t(1));
        const auto& pregunta = guion_.registros().front();
        QCOMPARE(QString::fromStdString(pregunta.texto),
                 QStringLiteral("Está modificando una asignatura existente.\nPara aceptar los "
                                "cambios, pulse sobre el botón \"Sí\"."));
        QCOMPARE(pregunta.titulo, std::string("Asignaturas"));
        QVERIFY(pregunta.botones == tavisco::ui::Botones::siNo);
        // With either answer the grid locks. Index and tree stay as they were, since name and
        // group are unchanged and no new node appears.
        QVERIFY(grillaBloqueada(*v));
        QCOMPARE(leer(QStringLiteral("indice.dat")), indiceAntes);
        QCOMPARE(hijos(*v, {QStringLiteral("1 - Turno mañana"), QStringLiteral("Pérez, Ana")}),
                 QStringList{QStringLiteral("Matemática · 1° A")});
        // Updating a stored subject keeps the timetable and counts as a change.
        QCOMPARE(v->documento().modificado(), si);
        // horario1.dat survives an update, unlike adding a teacher or a subject.
        QVERIFY(QFile::exists(archivo(QStringLiteral("horario1.dat"))));
        if (!si) {
            QCOMPARE(leer(QStringLiteral("mat1.dat")), antes);
            return;
        }
        const auto enDisco = asignaturasEnDisco();
        // "Sí" rewrites record 0 in place: still three records, number 1 kept, 5 hours and 9
        // slots.
        QCOMPARE(enDisco.size(), std::size_t(3));
        QCOMPARE(q(textoDe(enDisco[0].nombre)), QStringLiteral("Matemática"));
        QCOMPARE(enDisco[0].numero, 1);
        QCOMPARE(enDisco[0].horasSemanales, 5);
        QCOMPARE(enDisco[0].horasDisponibles, 9);
        QCOMPARE(enDisco[0].disponible[casilla(3, 0)], u'1');
        // The two other records must be byte-identical to the old file from offset
        // sizeof(Asignatura) on.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(&enDisco[1]), 2 * sizeof(Asignatura)),
                 antes.mid(sizeof(Asignatura)));
    }

    // Undoing an update puts the record back, and the page shows it as stored again.
    void deshacerUnaModificacionVuelveALosCampos() {
        escribirEscuela();
        auto v = ventana();
        elegir(*v, {QStringLiteral("1 - Turno mañana"), QStringLiteral("Pérez, Ana"),
                    QStringLiteral("Matemática · 1° A")});
        caja(*v, "Edit4")->selectAll();
        teclear(caja(*v, "Edit4"), QStringLiteral("3"));
        // "Sí" answers the update question, so the change is stored.
        guion_.responder(Respuesta::si);
        boton(*v, "BtnAplicar")->click();
        QCOMPARE(asignaturasEnDisco()[0].horasSemanales, 3);
        QVERIFY(v->documento().modificado());

        // Undo restores the stored record on disk, puts 4 back in the field, and clears the
        // modified state. Redo brings 3 back into the field.
        hijo<QAction>(*v, QStringLiteral("Deshacer1"))->trigger();
        QCOMPARE(asignaturasEnDisco()[0].horasSemanales, 4);
        QCOMPARE(caja(*v, "Edit4")->text(), QStringLiteral("4"));
        QVERIFY(!v->documento().modificado());
        hijo<QAction>(*v, QStringLiteral("Rehacer1"))->trigger();
        QCOMPARE(caja(*v, "Edit4")->text(), QStringLiteral("3"));
    }

    // The grid opens on "Ingresar horas disponibles" with the possible slots only, and locks
    // again on typing into the name, weekly hours or largest block; group and contiguity leave
    // it open.
    void bloqueoDeGrilla() {
        escribirEscuela();
        auto v = ventana();
        elegir(*v, {QStringLiteral("1 - Turno mañana"), QStringLiteral("Pérez, Ana")});
        hijo<QAction>(*v, QStringLiteral("Nuevaasignatura1"))->trigger();
        QVERIFY(grillaBloqueada(*v));
        // Historia holds Wednesday 1ª and 2ª of 2° B without slack.
        completarAsignatura(*v, QStringLiteral("Química"), QStringLiteral("2° B"),
                            QStringLiteral("2"), QStringLiteral("1"));
        // The expected enabled set is every slot except Wednesday's first two, which Historia
        // needs for 2° B.
        std::set<int> todasMenosHistoria;
        for (int s = 0; s < kCasillas; ++s) {
            if (s != mie(0) && s != mie(1)) {
                todasMenosHistoria.insert(s);
            }
        }
        QCOMPARE(habilitadas(*v), todasMenosHistoria);
        // The page's mask holds 1 at Wednesday 1ª, one of Historia's slots.
        QCOMPARE(paginaAsignaturas(*v)->mascara()[mie(0)], std::uint8_t(1));

        // Each action has a label for failure messages, one change to an input, and whether that
        // change must lock the grid.
        struct Accion {
            const char* que;
            std::function<void()> hacer;
            bool bloquea;
        };
        const std::vector<Accion> acciones = {
            {"grupo", [&] { elegirGrupo(*v, QStringLiteral("3° C")); }, false},
            {"contigüidad",
             [&] { hijo<QComboBox>(*v, QStringLiteral("ComboBox1"))->setCurrentIndex(0); }, false},
            {"nombre", [&] { teclear(caja(*v, "Edit1"), QStringLiteral("s")); }, true},
            {"horas", [&] { teclear(caja(*v, "Edit4"), QStringLiteral("1")); }, true},
            {"máxima",
             [&] {
                 caja(*v, "Edit5")->clear();
                 teclear(caja(*v, "Edit5"), QStringLiteral("2"));
             },
             true},
            {"nueva", [&] { boton(*v, "BitBtn2")->click(); }, true},
        };
        for (const Accion& a : acciones) {
            // Reopens the grid before each action: by refilling the page when the name box is
            // empty, otherwise by the button alone.
            if (caja(*v, "Edit1")->text().isEmpty()) {
                completarAsignatura(*v, QStringLiteral("Química"), QStringLiteral("3° C"),
                                    QStringLiteral("2"), QStringLiteral("1"));
            } else {
                boton(*v, "Button2")->click();
            }
            QVERIFY2(!grillaBloqueada(*v), a.que);
            // Ticks day 5 at hour index 8, to see whether locking keeps the tick.
            casillaDe(*v, casilla(5, 8))->setChecked(true);
            a.hacer();
            // Group and contiguity must leave the grid open. Name, hours, largest block and
            // "nueva" must lock it.
            QVERIFY2(grillaBloqueada(*v) == a.bloquea, a.que);
            // Locking keeps the ticks.
            QVERIFY2(casillaDe(*v, casilla(5, 8))->isChecked() || !a.bloquea ||
                         std::string(a.que) == "nueva",
                     a.que);
        }
        QVERIFY(guion_.registros().empty());
    }

    // A day or hour button toggles every enabled box of its column or row; disabled boxes stay.
    void alternarDiaYHora() {
        escribirEscuela();
        auto v = ventana();
        elegir(*v, {QStringLiteral("1 - Turno mañana"), QStringLiteral("Pérez, Ana")});
        hijo<QAction>(*v, QStringLiteral("Nuevaasignatura1"))->trigger();
        completarAsignatura(*v, QStringLiteral("Química"), QStringLiteral("2° B"),
                            QStringLiteral("2"), QStringLiteral("1"));
        const auto marcadas = [&] {
            std::set<int> s;
            for (int c = 0; c < kCasillas; ++c) {
                if (casillaDe(*v, c)->isChecked()) {
                    s.insert(c);
                }
            }
            return s;
        };
        // The buttons are found by object name and checked by label, so a renamed button fails
        // here rather than later.
        auto* miercoles = hijo<QToolButton>(*v, QStringLiteral("SpeedButton6"));
        QCOMPARE(miercoles->text(), QStringLiteral("Mié"));
        // Starting from no ticks, Wednesday ticks every enabled Wednesday box, that is 3ª onward,
        // since 1ª and 2ª are disabled for 2° B.
        miercoles->click();
        std::set<int> esperadas;
        for (int h = 2; h < kHoras; ++h) {
            esperadas.insert(mie(h));
        }
        QCOMPARE(marcadas(), esperadas);
        auto* tercera = hijo<QToolButton>(*v, QStringLiteral("SpeedButton12"));
        QCOMPARE(tercera->text(), QStringLiteral("3ª"));
        // 3ª flips each enabled box of its row: Wednesday 3ª was ticked and unticks, and the other
        // five days tick.
        tercera->click();
        esperadas.erase(mie(2));
        for (int d : {0, 1, 3, 4, 5}) {
            esperadas.insert(casilla(d, 2));
        }
        QCOMPARE(marcadas(), esperadas);
        // Wednesday again: 1ª and 2ª are still disabled and unticked.
        miercoles->click();
        // Each box flips on its own: Wednesday 3ª was unticked and now ticks, while 4ª onward
        // untick.
        esperadas.clear();
        for (int d : {0, 1, 3, 4, 5}) {
            esperadas.insert(casilla(d, 2));
        }
        for (int h = 3; h < kHoras; ++h) {
            esperadas.erase(mie(h));
        }
        esperadas.insert(mie(2));
        QCOMPARE(marcadas(), esperadas);
    }

    // A group whose subjects already leave no room: no box opens for a new subject, while the
    // day and hour buttons do.
    void grupoLlenoNoHabilitaCasillas() {
        auto escuela = asignaturasEscuela();
        // A second 2° B subject, Coro, on the same two Wednesday slots as Historia.
        escuela.push_back(materiaPrueba(u"Coro", u"2° B", 2, 3, 2, 2, kDeseable, {mie(0), mie(1)}));
        escribirEscuela(escuela);
        auto v = ventana();
        elegir(*v, {QStringLiteral("1 - Turno mañana"), QStringLiteral("Pérez, Ana")});
        hijo<QAction>(*v, QStringLiteral("Nuevaasignatura1"))->trigger();
        completarAsignatura(*v, QStringLiteral("Química"), QStringLiteral("2° B"),
                            QStringLiteral("2"), QStringLiteral("1"));
        // No box enables for a new 2° B subject, yet SpeedButton4 and SpeedButton18, the ends of
        // the range grillaBloqueada checks, stay enabled.
        QVERIFY(habilitadas(*v).empty());
        QVERIFY(hijo<QToolButton>(*v, QStringLiteral("SpeedButton4"))->isEnabled());
        QVERIFY(hijo<QToolButton>(*v, QStringLiteral("SpeedButton18"))->isEnabled());
    }

    // "Ingresar horas disponibles" without a teacher or with fields missing explains itself.
    void ingresarHorasIncompleto() {
        escribirEscuela();
        auto v = ventana();
        // The first click, with no teacher selected, raises the "¿Profesor?" question.
        boton(*v, "Button2")->click();
        elegir(*v, {QStringLiteral("1 - Turno mañana"), QStringLiteral("Pérez, Ana")});
        // Tab 2 is opened directly and only a name is typed, so the second click reports the
        // missing fields.
        hijo<QTabWidget>(*v, QStringLiteral("PageControl1"))->setCurrentIndex(2);
        teclear(caja(*v, "Edit1"), QStringLiteral("Química"));
        boton(*v, "Button2")->click();
        const auto& r = guion_.registros();
        // Two records in order: the question first, then the notice about the missing fields. The
        // grid stays locked.
        QCOMPARE(r.size(), std::size_t(2));
        QCOMPARE(r[0].titulo, std::string("¿Profesor?"));
        QVERIFY(r[0].icono == tavisco::ui::Icono::pregunta);
        QCOMPARE(r[1].titulo, std::string("Horas disponibles"));
        QVERIFY(QString::fromStdString(r[1].texto).endsWith(QStringLiteral("contiguas).\n")));
        QVERIFY(grillaBloqueada(*v));
    }

    // "Nueva asignatura" needs a teacher; without one it only explains.
    void nuevaAsignaturaSinProfesor() {
        escribirEscuela();
        auto v = ventana();
        // Without a teacher, SpeedButton1 gives one notice and leaves the tabs on the groups page.
        hijo<QToolButton>(*v, QStringLiteral("SpeedButton1"))->click();
        QCOMPARE(noticias().size(), std::size_t(1));
        QCOMPARE(noticias().front().titulo, std::string("Turno y Nombre de la asignatura"));
        QCOMPARE(hijo<QTabWidget>(*v, QStringLiteral("PageControl1"))->currentIndex(),
                 int(tavisco::entry::Pagina::grupos));
    }

    // ---- bad input ----

    // What a box refuses is refused whole: nothing of it enters the box.
    void entradaInvalida_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("pegado");
        QTest::addColumn<QString>("queda");
        const QString ana = QStringLiteral("Ana");
        const auto fila = [](const char* caso, const char* nombre, const QString& inicial,
                             const QString& pegado, const QString& queda) {
            QTest::newRow(caso) << QString::fromLatin1(nombre) << inicial << pegado << queda;
        };
        // The pasted leading blank is refused too, because the emoji makes the whole paste fail.
        fila("emoji", "Edit7", ana, QStringLiteral(" 😀"), ana);
        fila("tabulación", "Edit7", ana, QStringLiteral("\tMaría"), ana);
        fila("salto de línea", "EdtNombreGrupo", QStringLiteral("1° A"), QStringLiteral("\n"),
             QStringLiteral("1° A"));
        // The limit is 29 characters: "Ana" plus 27 is 30 and refused, "Ana" plus 26 is 29 and
        // kept.
        fila("más de 29", "Edit6", ana, QString(27, QLatin1Char('x')), ana);
        fila("29 justos", "Edit6", ana, QString(26, QLatin1Char('x')),
             ana + QString(26, QLatin1Char('x')));
        // The hours box takes digits only, at most two, so "99" fits and "4a" or "123" leave it
        // empty.
        fila("letras en horas", "Edit4", {}, QStringLiteral("4a"), {});
        fila("tres dígitos", "Edit4", {}, QStringLiteral("123"), {});
        fila("99 horas", "Edit4", {}, QStringLiteral("99"), QStringLiteral("99"));
        // The largest-block box refuses a two-digit value.
        fila("dos dígitos en máxima", "Edit5", {}, QStringLiteral("10"), {});
        // Here the pasted º is dropped while the rest of the paste is kept.
        fila("º pegado en el nombre", "Edit1", ana, QStringLiteral(" 1º año"),
             QStringLiteral("Ana 1 año"));
    }

    void entradaInvalida() {
        QFETCH(QString, nombre);
        QFETCH(QString, inicial);
        QFETCH(QString, pegado);
        QFETCH(QString, queda);
        escribirEscuela();
        auto v = ventana();
        auto* c = hijo<QLineEdit>(*v, nombre);
        // setText then end(false) puts the cursor at the end with no selection. insert then passes
        // through the box's input checks the way a paste does.
        c->setText(inicial);
        c->end(false);
        c->insert(pegado);
        QCOMPARE(c->text(), queda);
        // Refused input never raises a dialog.
        QVERIFY(guion_.registros().empty());
    }

    void ordinalTecleadoNoEntra() {
        escribirEscuela();
        auto v = ventana();
        // A typed º is dropped key by key, and the other letters enter.
        teclear(caja(*v, "Edit1"), QStringLiteral("Artesº"));
        QCOMPARE(caja(*v, "Edit1")->text(), QStringLiteral("Artes"));
    }

    // A subject file spoiled on disk while the window is open: the pages go on with what they
    // read, and nothing crashes.
    void archivoDanado() {
        escribirEscuela();
        auto v = ventana();
        // Values no editor writes: negative hours, no daily block, a count far from the ticks,
        // an unknown contiguity, texts without terminator, a teacher id of another file.
        std::vector<Asignatura> basura(3, asignaturaEnBlanco());
        for (std::size_t i = 0; i < basura.size(); ++i) {
            Asignatura& a = basura[i];
            // nombre is all u'\x01', leaving no terminator in the field.
            std::fill(std::begin(a.nombre), std::end(a.nombre), u'\x01');
            copiarTexto(a.grupo, u"1° A");
            // grupo starts as "1° A" and is padded with Z to the end, again with no terminator.
            std::fill(std::begin(a.grupo) + 4, std::end(a.grupo), u'Z');
            a.profesor = i == 0 ? 1 : 7;
            a.numero = static_cast<std::int32_t>(i) + 99;
            // Only record 2 has a real key, for 3° C, although its text says 1° A.
            a.claveGrupo = i == 2 ? claveGrupo(u"3° C") : 0xFFFFFFFFFFFFFFFFULL;
            std::fill(std::begin(a.disponible), std::end(a.disponible), u'1');
            a.horasDisponibles = i == 1 ? -5 : 1000000;
            a.horasSemanales = i == 0 ? -3 : 2147483647;
            a.maxDiaria = i == 1 ? 0 : -8;
            a.contiguidad = 77;
        }
        // 100 extra bytes follow the three records. The count checked below shows they are
        // ignored.
        escribir(QStringLiteral("mat1.dat"),
                 QByteArray::fromStdString(bytesDe(basura)) + QByteArray(100, '\x7F'));
        // Adding a teacher reloads the lists from the spoiled file.
        boton(*v, "BtnNuevoProfe")->click();
        teclear(caja(*v, "Edit6"), QStringLiteral("Ruiz"));
        teclear(caja(*v, "Edit7"), QStringLiteral("Eva"));
        boton(*v, "BtnAplicarProfe")->click();
        // The reload keeps exactly the three whole records.
        QCOMPARE(v->documento().asignaturas().size(), basura.size());

        auto* grupos = hijo<QListWidget>(*v, QStringLiteral("ListBox1"));
        hijo<QTabWidget>(*v, QStringLiteral("PageControl1"))->setCurrentIndex(0);
        grupos->setCurrentRow(0);
        // repaint forces the list to paint now, while the spoiled records are loaded.
        grupos->repaint();
        boton(*v, "BtnAsignaturasDeEsteGrupo")->click();
        // Selects the stored Matemática node, which no longer has a matching record.
        elegir(*v, {QStringLiteral("1 - Turno mañana"), QStringLiteral("Pérez, Ana"),
                    QStringLiteral("Matemática · 1° A")});
        elegir(*v, {QStringLiteral("1 - Turno mañana"), QStringLiteral("Pérez, Ana")});
        hijo<QAction>(*v, QStringLiteral("Nuevaasignatura1"))->trigger();
        completarAsignatura(*v, QStringLiteral("Química"), QStringLiteral("3° C"),
                            QStringLiteral("2"), QStringLiteral("2"));
        // Every box is enabled by hand, so the ticks below are accepted whatever the spoiled
        // records block.
        for (int s = 0; s < kCasillas; ++s) {
            casillaDe(*v, s)->setEnabled(true);
        }
        marcar(*v, {lun(0), mar(0), mie(0)});
        // Sí is queued in case Aplicar asks whether to update an existing subject.
        guion_.responder(Respuesta::si);
        boton(*v, "BtnAplicar")->click();
        // The window must still be shown after all of the above.
        QVERIFY(v->isVisible());
        // The missing subject was reported, not shown from another record.
        const auto textos = guion_.textos();
        QVERIFY(std::find(textos.begin(), textos.end(), "Error al determinar la materia actual.") !=
                textos.end());
    }
};

int ejecutarPruebasPaginas(int argc, char** argv) {
    // Runs every slot in declaration order on one stack instance. QTest::qExec returns non-zero
    // when any test fails.
    PruebaPaginas prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "PruebaPaginas.moc"
