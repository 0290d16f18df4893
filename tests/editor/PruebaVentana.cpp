// The main window with the scripted user interface: start-up with and without a project argument
// (a bad one included), the menu wired to the file commands, the caption, the shift switched from
// the tree and from the selector, deletion on a visible selection only, undo and redo, and the
// pages following the document. The questions of the file commands themselves are tested without
// a window (tests/store/ComandosArchivoTest). Widgets are found by object name; no dialog opens.

#include "Hijo.h"
#include "Proyectos.h"
#include "editor/store/ArbolIndice.h"
#include "editor/store/DocumentoProyecto.h"
#include "editor/store/Errores.h"
#include "editor/ui/InterfazUsuario.h"
#include "editor/ventana/TFEdit.h"
#include "tests/support/CarpetaPrueba.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

using tavisco::ui::GuionUsuario;
using tavisco::ui::Respuesta;
using tavisco::ventana::TFEdit;
using namespace tavisco::pruebas;

namespace {

// The question asked when "Nuevo" finds unsaved changes. It differs from the close question, which
// names the project.
const QString kPreguntaCambios =
    QStringLiteral("Ha habido cambios en el conjunto actual;\n¿Desea conservarlos?\n(Pulse \"Sí\" "
                   "para guardar)");

// Collects the captions of the top-level nodes in column 0, which are the shifts.
QStringList textosRaiz(const QTreeWidget* arbol) {
    QStringList textos;
    for (int i = 0; i < arbol->topLevelItemCount(); ++i) {
        textos << arbol->topLevelItem(i)->text(0);
    }
    return textos;
}

// A null item gives an empty list, because the loop checks the item before reading its children.
QStringList hijos(const QTreeWidgetItem* item) {
    QStringList textos;
    for (int i = 0; item != nullptr && i < item->childCount(); ++i) {
        textos << item->child(i)->text(0);
    }
    return textos;
}

} // namespace

class PruebaVentana : public QObject {
    Q_OBJECT

private:
    // A fresh working folder for each test; its .dat files are what the window writes and clears.
    std::unique_ptr<CarpetaPrueba> carpeta_;
    // The project files of one test live in their own temporary folder below the build folder.
    std::unique_ptr<QTemporaryDir> proyectos_;
    // The scripted user interface holds queued answers and chosen files, and records every box the
    // window shows.
    GuionUsuario guion_;

    QString datos() const { return QString::fromStdString(carpeta_->ruta().string()); }
    // The path is inside the test's own temporary folder.
    QString rutaProyecto(const QString& nombre) const { return proyectos_->filePath(nombre); }

    // "escuela.tav": a teacher in the morning and one in the afternoon, with one subject each.
    QString proyectoEscuela() {
        const QString ruta = rutaProyecto(QStringLiteral("escuela.tav"));
        // The leading tabs give each line's depth: shift, then teacher, then subject.
        const QByteArray arbol =
            indice({QStringLiteral("1 - Turno mañana"), QStringLiteral("\tPérez, Ana"),
                    QStringLiteral("\t\tMatemática · 1° A"), QStringLiteral("2 - Turno tarde"),
                    QStringLiteral("\tGómez, Luis"), QStringLiteral("\t\tHistoria · 2° B"),
                    QStringLiteral("3 - Turno noche")});
        // The literals are split because a hex escape goes on for as long as hex digits follow:
        // "\xF1ana" would swallow the 'a', and "\xBF1" the '1'.
        escribir(ruta, proyecto({{"grupos_ma\xF1"
                                  "ana.dat",
                                  "\xEF\xBB\xBF"
                                  "1\xC2\xB0 A\r\n"},
                                 {"indice.dat", arbol}}));
        return ruta;
    }

    // The window is shown so that close() and the visibility checks behave as they do for a real
    // user.
    std::unique_ptr<TFEdit> ventana(const QStringList& argumentos = {}) {
        auto v = std::make_unique<TFEdit>(guion_, argumentos);
        v->show();
        return v;
    }

    // Leaves a file in the working set and changes the data, as the user's edits do.
    void cambiar(TFEdit& v) {
        // Both a stray file in the working folder and a change to the document, so the tests can
        // see whether files are kept or discarded.
        escribir(QDir(datos()).filePath(QStringLiteral("extra.dat")), "x");
        v.documento().agregarGrupo(u"Cambio");
    }

private slots:
    void init() {
        carpeta_ = std::make_unique<CarpetaPrueba>(std::filesystem::path(TAVISCO_BINARY_DIR) /
                                                   "pruebas-editor");
        // The parent folder must exist first, or QTemporaryDir cannot create the folder below it.
        const QString base = QStringLiteral(TAVISCO_BINARY_DIR "/pruebas-editor");
        QDir().mkpath(base);
        // QTemporaryDir replaces "XXXXXX" with a unique name and removes the folder again when it
        // is reset.
        proyectos_ = std::make_unique<QTemporaryDir>(base + QStringLiteral("/tav-XXXXXX"));
        // A new script for each test, so no queued answer or recorded box carries over from the
        // previous one.
        guion_ = GuionUsuario();
    }

    void cleanup() {
        // Both folders are removed after each test, so no project file or working file is left for
        // the next.
        proyectos_.reset();
        carpeta_.reset();
    }

    void arranqueSinProyecto() {
        auto v = ventana();
        QCOMPARE(v->windowTitle(), QStringLiteral("Tavisco 1.0"));
        auto* arbol = hijo<QTreeWidget>(*v, "TreeView1");
        // With no project, the tree still shows all three shifts.
        QCOMPARE(textosRaiz(arbol),
                 (QStringList{QStringLiteral("1 - Turno mañana"), QStringLiteral("2 - Turno tarde"),
                              QStringLiteral("3 - Turno noche")}));
        // The first shift starts as the current node, with the first radio button checked.
        QCOMPARE(arbol->currentItem(), arbol->topLevelItem(0));
        QVERIFY(hijo<QRadioButton>(*v, "RadioButton1")->isChecked());
        auto* paginas = hijo<QTabWidget>(*v, "PageControl1");
        QCOMPARE(paginas->currentWidget()->objectName(), QStringLiteral("TabSheet4"));
        QCOMPARE(paginas->tabText(0), QStringLiteral("Grupos"));
        // Starting up writes the first shift's file and the index into the working folder.
        QVERIFY(QFile::exists(QDir(datos()).filePath(QStringLiteral("acmañana.dat"))));
        QVERIFY(QFile::exists(QDir(datos()).filePath(QStringLiteral("indice.dat"))));
        QVERIFY(guion_.registros().empty());
        // A fresh start counts as unmodified, so closing right away asks nothing.
        QVERIFY(!v->documento().modificado());
    }

    // Only a lone argument names a project; two arguments open nothing.
    void arranqueConArgumentos_data() {
        QTest::addColumn<int>("cuantos");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<bool>("conProfesor");
        QTest::newRow("ninguno") << 0 << QStringLiteral("Tavisco 1.0") << false;
        QTest::newRow("uno") << 1 << QStringLiteral("Tavisco 1.0 - escuela") << true;
        QTest::newRow("dos") << 2 << QStringLiteral("Tavisco 1.0") << false;
    }

    void arranqueConArgumentos() {
        QFETCH(int, cuantos);
        QFETCH(QString, titulo);
        QFETCH(bool, conProfesor);
        QStringList argumentos;
        for (int i = 0; i < cuantos; ++i) {
            // The same project file is written again on every pass, so the "dos" row gives the
            // same path twice.
            argumentos << proyectoEscuela();
        }
        auto v = ventana(argumentos);
        QCOMPARE(v->windowTitle(), titulo);
        auto* arbol = hijo<QTreeWidget>(*v, "TreeView1");
        // Pérez, Ana, under the first shift, is present only when the project was opened.
        QCOMPARE(hijos(arbol->topLevelItem(0)).contains(QStringLiteral("Pérez, Ana")), conProfesor);
        QCOMPARE(v->documento().archivo().empty(), !conProfesor);
        QVERIFY(!v->documento().modificado());
    }

    // A damaged or missing project named at start-up is reported, with its name and the
    // reason, and the window opens on an empty project that works.
    void arranqueConProyectoDanadoOQueFalta_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("motivo");
        // A short, damaged project; for the missing case bytes is empty and no file is written.
        QTest::newRow("dañado") << QByteArray("64 1 indice.dat 500 corto")
                                << QStringLiteral("está incompleto");
        QTest::newRow("no existe") << QByteArray() << QStringLiteral("no existe el archivo");
    }

    void arranqueConProyectoDanadoOQueFalta() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, motivo);
        const QString ruta = rutaProyecto(QStringLiteral("roto.tav"));
        // Skipping the write leaves no file at the path, which is the "no existe" case.
        if (!bytes.isEmpty()) {
            escribir(ruta, bytes);
        }
        auto v = ventana({ruta});
        QCOMPARE(guion_.registros().size(), std::size_t(1));
        const QString texto = QString::fromStdString(guion_.registros()[0].texto);
        QVERIFY2(
            texto.startsWith(QStringLiteral("Error al intentar abrir el archivo de proyecto.")),
            qPrintable(texto));
        // The box names both the path and the reason taken from the row.
        QVERIFY2(texto.contains(ruta) && texto.contains(motivo), qPrintable(texto));
        QCOMPARE(guion_.registros()[0].titulo, std::string("Error de Archivo"));
        QCOMPARE(v->windowTitle(), QStringLiteral("Tavisco 1.0"));
        QVERIFY(v->isVisible());
        // The window is usable: a group can be entered on the first page.
        auto* nombre = hijo<QLineEdit>(*v, "EdtNombreGrupo");
        // Adding a group after the failure shows that the empty project is working.
        nombre->setText(QStringLiteral("1° A"));
        hijo<QPushButton>(*v, "BtnAddGrupo")->click();
        QCOMPARE(hijo<QListWidget>(*v, "ListBox1")->count(), 1);
    }

    // A data folder that cannot be created keeps the program from starting.
    void carpetaDeDatosImposible() {
        const QString bloqueo = rutaProyecto(QStringLiteral("bloqueo"));
        // A plain file stands where the data folder's parent should be, so the folder cannot be
        // created below it.
        QVERIFY(escribir(bloqueo, "no es una carpeta"));
        qputenv("TAVISCO_DATA_DIR", (bloqueo + QStringLiteral("/Tavisco/")).toLocal8Bit());
        // The constructor throws, and the window is never built.
        QVERIFY_THROWS_EXCEPTION(tavisco::ErrorTexto, TFEdit(guion_, {}));
    }

    void cierre_data() {
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<bool>("cierra");
        QTest::newRow("Cancelar") << int(Respuesta::cancelar) << false;
        QTest::newRow("No") << int(Respuesta::no) << true;
        // "Sí" on an untitled project asks for a name; cancelling that keeps the window open.
        QTest::newRow("Sí y sin nombre") << int(Respuesta::si) << false;
    }

    void cierre() {
        QFETCH(int, respuesta);
        QFETCH(bool, cierra);
        auto v = ventana();
        cambiar(*v);
        // The queued answer is given to the next question the window asks.
        guion_.responder(static_cast<Respuesta>(respuesta));
        // close() returns true only when the window actually closed.
        QCOMPARE(v->close(), cierra);
        QCOMPARE(v->isVisible(), !cierra);
        const auto& r = guion_.registros();
        QVERIFY(!r.empty());
        QCOMPARE(QString::fromStdString(r.front().texto),
                 QStringLiteral("¿Desea guardar los cambios hechos a <Sin título>?"));
        QCOMPARE(r.front().titulo, std::string("Tavisco"));
        QVERIFY(r.front().botones == tavisco::ui::Botones::siNoCancelar);
        // Closing empties the data folder; staying keeps every working file.
        QCOMPARE(archivosDat(datos()).isEmpty(), cierra);
        QCOMPARE(archivosDat(datos()).contains(QStringLiteral("extra.dat")), !cierra);
    }

    void cierreSinCambiosNoPregunta() {
        // A project that was opened and not changed closes without a question and still empties
        // the working folder.
        auto v = ventana({proyectoEscuela()});
        QVERIFY(v->close());
        QVERIFY(guion_.registros().empty());
        QVERIFY(archivosDat(datos()).isEmpty());
    }

    void cierreConNombrePreguntaPorElProyecto() {
        auto v = ventana({proyectoEscuela()});
        cambiar(*v);
        guion_.responder(Respuesta::si);
        QVERIFY(v->close());
        QCOMPARE(QString::fromStdString(guion_.registros().front().texto),
                 QStringLiteral("¿Desea guardar los cambios hechos a escuela?"));
        // The save went to the project file: it now packs the extra file too.
        QFile guardado(rutaProyecto(QStringLiteral("escuela.tav")));
        QVERIFY(guardado.open(QIODevice::ReadOnly));
        QVERIFY(guardado.readAll().contains("extra.dat 1 "));
    }

    void nuevo_data() {
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<bool>("vacia");
        // Only the discard path is tested here: "No" drops the changes without saving.
        QTest::newRow("No descarta") << int(Respuesta::no) << true;
    }

    void nuevo() {
        QFETCH(int, respuesta);
        QFETCH(bool, vacia);
        auto v = ventana();
        // The window is moved away from the first shift and first page, so the reset done by
        // "Nuevo" can be seen.
        hijo<QRadioButton>(*v, "RadioButton2")->click();
        hijo<QTabWidget>(*v, "PageControl1")->setCurrentIndex(2);
        cambiar(*v);
        guion_.responder(static_cast<Respuesta>(respuesta));
        hijo<QAction>(*v, "Nuevo1")->trigger();
        QCOMPARE(QString::fromStdString(guion_.registros().front().texto), kPreguntaCambios);
        QCOMPARE(archivosDat(datos()).contains(QStringLiteral("extra.dat")), !vacia);
        QCOMPARE(!v->documento().modificado(), vacia);
        if (vacia) {
            auto* arbol = hijo<QTreeWidget>(*v, "TreeView1");
            QVERIFY(hijos(arbol->topLevelItem(0)).isEmpty());
            QVERIFY(hijo<QRadioButton>(*v, "RadioButton1")->isChecked());
            QCOMPARE(hijo<QTabWidget>(*v, "PageControl1")->currentIndex(), 0);
            QCOMPARE(arbol->currentItem(), arbol->topLevelItem(0));
            // The index of an empty project has a fixed size, compared here to the byte.
            QCOMPARE(QFileInfo(QDir(datos()).filePath(QStringLiteral("indice.dat"))).size(), 52);
        }
    }

    // The emptied working set is untitled, and so is the caption.
    void nuevoQuitaElNombreDelTitulo() {
        auto v = ventana({proyectoEscuela()});
        QCOMPARE(v->windowTitle(), QStringLiteral("Tavisco 1.0 - escuela"));
        cambiar(*v);
        guion_.responder(Respuesta::no);
        hijo<QAction>(*v, "Nuevo1")->trigger();
        // After "Nuevo" the document has no file name, so the caption goes back to the bare title.
        QVERIFY(v->documento().archivo().empty());
        QCOMPARE(v->windowTitle(), QStringLiteral("Tavisco 1.0"));
    }

    void abrirProyecto() {
        auto v = ventana();
        hijo<QRadioButton>(*v, "RadioButton3")->click();
        hijo<QTabWidget>(*v, "PageControl1")->setCurrentIndex(3);
        // The script supplies this path as the file the user picks in the open dialog.
        guion_.elegirArchivo(proyectoEscuela().toStdString());
        hijo<QAction>(*v, "Abrir1")->trigger();
        QCOMPARE(v->windowTitle(), QStringLiteral("Tavisco 1.0 - escuela"));
        // Opening a project goes back to the first shift and the first page.
        QVERIFY(hijo<QRadioButton>(*v, "RadioButton1")->isChecked());
        QCOMPARE(hijo<QTabWidget>(*v, "PageControl1")->currentIndex(), 0);
        auto* arbol = hijo<QTreeWidget>(*v, "TreeView1");
        QCOMPARE(hijos(arbol->topLevelItem(1)), QStringList{QStringLiteral("Gómez, Luis")});
        QVERIFY(!v->documento().modificado());
        // No box at all: opening a valid project asks nothing and reports nothing.
        QVERIFY(guion_.textos().empty());
    }

    void abrirProyectoDanadoMuestraElError() {
        auto v = ventana();
        const QString ruta = rutaProyecto(QStringLiteral("roto.tav"));
        escribir(ruta, "64 1 indice.dat 500 corto");
        guion_.elegirArchivo(ruta.toStdString());
        hijo<QAction>(*v, "Abrir1")->trigger();
        // textos() holds only the text of each box; the error must be the only one.
        const auto textos = guion_.textos();
        QCOMPARE(textos.size(), std::size_t(1));
        QVERIFY(QString::fromStdString(textos[0]).startsWith(
            QStringLiteral("Error al intentar abrir el archivo de proyecto.")));
        QCOMPARE(guion_.registros().back().titulo, std::string("Error de Archivo"));
        QCOMPARE(v->windowTitle(), QStringLiteral("Tavisco 1.0"));
        QVERIFY(v->isVisible());
    }

    void guardarComoCambiaElTitulo() {
        auto v = ventana();
        cambiar(*v);
        // The caption uses the file name without ".tav"; a space and an ñ in it do not change
        // that.
        const QString destino = rutaProyecto(QStringLiteral("año 2027.tav"));
        guion_.elegirArchivo(destino.toStdString());
        hijo<QAction>(*v, "Guardarcomo1")->trigger();
        QCOMPARE(v->windowTitle(), QStringLiteral("Tavisco 1.0 - año 2027"));
        QVERIFY(!v->documento().modificado());
        QFile guardado(destino);
        QVERIFY(guardado.open(QIODevice::ReadOnly));
        // The check reads the start of the written file.
        QVERIFY(guardado.readAll().startsWith("64 "));
        // Once named, "Guardar" writes to the same file without asking.
        cambiar(*v);
        hijo<QAction>(*v, "Guardar1")->trigger();
        QVERIFY(!v->documento().modificado());
        // "Guardar" adds no record beyond the one already left by the save-as.
        QCOMPARE(guion_.registros().size(), std::size_t(1));
    }

    // Selecting a teacher of "Tarde" while "Mañana" is current switches the selector and the
    // shift's files before the teacher is shown.
    void arbolCambiaElTurno() {
        auto v = ventana({proyectoEscuela()});
        auto* arbol = hijo<QTreeWidget>(*v, "TreeView1");
        // The second shift's first child is the afternoon teacher.
        QTreeWidgetItem* gomez = arbol->topLevelItem(1)->child(0);
        QCOMPARE(gomez->text(0), QStringLiteral("Gómez, Luis"));
        arbol->setCurrentItem(gomez);
        // QTRY_COMPARE runs the event loop until the surname field shows the teacher, then the
        // shift is checked.
        QTRY_COMPARE(hijo<QLineEdit>(*v, "Edit6")->text(), QStringLiteral("Gómez"));
        QVERIFY(hijo<QRadioButton>(*v, "RadioButton2")->isChecked());
        QCOMPARE(v->documento().turno(), 2u);
        QCOMPARE(arbol->currentItem()->text(0), QStringLiteral("Gómez, Luis"));
        // The switch wrote the second shift's file into the working folder.
        QVERIFY(QFile::exists(QDir(datos()).filePath(QStringLiteral("actarde.dat"))));
    }

    // The tool button deletes the selected subject after its question; the tree keeps the
    // teacher selected.
    void eliminarAsignaturaDesdeElBoton() {
        auto v = ventana({proyectoEscuela()});
        auto* arbol = hijo<QTreeWidget>(*v, "TreeView1");
        QTreeWidgetItem* perez = arbol->topLevelItem(0)->child(0);
        arbol->setCurrentItem(perez->child(0));
        // The answer is queued before the click, because the button asks before deleting.
        guion_.responder(Respuesta::si);
        hijo<QToolButton>(*v, "SpeedButton2")->click();
        QCOMPARE(guion_.registros().size(), std::size_t(1));
        QCOMPARE(guion_.registros()[0].titulo, std::string("Borrar asignatura"));
        // The teacher is looked up again instead of trusting the pointer taken before the
        // deletion.
        perez = arbol->topLevelItem(0)->child(0);
        QCOMPARE(perez->childCount(), 0);
        QCOMPARE(arbol->currentItem(), perez);
        QVERIFY(v->documento().modificado());
    }

    void selectorEligeElNodoDelTurno() {
        auto v = ventana();
        v->activateWindow();
        // The test waits for the window to become active and the radio button to take focus, and
        // only then clicks it.
        QVERIFY(QTest::qWaitForWindowActive(v.get()));
        auto* noche = hijo<QRadioButton>(*v, "RadioButton3");
        noche->setFocus();
        QVERIFY(noche->hasFocus());
        noche->click();
        auto* arbol = hijo<QTreeWidget>(*v, "TreeView1");
        // The third shift's node becomes current, and the document switches to shift 3.
        QCOMPARE(arbol->currentItem(), arbol->topLevelItem(2));
        QCOMPARE(v->documento().turno(), 3u);
        QVERIFY(QFile::exists(QDir(datos()).filePath(QStringLiteral("acnoche.dat"))));
    }

    // "Eliminar" acts only on a selection the user sees: a current node that is not highlighted
    // (as after saving under a new name) is no selection, and nothing is deleted on a guess.
    void eliminarSoloConSeleccionVisible() {
        auto v = ventana({proyectoEscuela()});
        guion_.elegirArchivo(rutaProyecto(QStringLiteral("otra.tav")).toStdString());
        cambiar(*v);
        // Saving under the new name leaves the current node highlighted, as the check below
        // confirms.
        hijo<QAction>(*v, "Guardarcomo1")->trigger();
        auto* arbol = hijo<QTreeWidget>(*v, "TreeView1");
        QVERIFY(arbol->currentItem() != nullptr && arbol->currentItem()->isSelected());
        // Clearing the selection leaves a current node that is not highlighted.
        arbol->clearSelection();
        // Earlier records are dropped, so only what the Delete key produces is compared.
        guion_.olvidar();
        QTest::keyClick(arbol, Qt::Key_Delete);
        QCOMPARE(guion_.textos(), std::vector<std::string>{"Seleccione el ítem que desea borrar"});
        QCOMPARE(hijos(arbol->topLevelItem(0)), QStringList{QStringLiteral("Pérez, Ana")});
        // Nothing was deleted, and the document is unchanged since the save.
        QVERIFY(!v->documento().modificado());
    }

    // A group entered on one shift is still there after a visit to another shift.
    void grupoSobreviveAlCambioDeTurno() {
        auto v = ventana({proyectoEscuela()});
        auto* nombre = hijo<QLineEdit>(*v, "EdtNombreGrupo");
        nombre->setText(QStringLiteral("4° D"));
        hijo<QPushButton>(*v, "BtnAddGrupo")->click();
        hijo<QRadioButton>(*v, "RadioButton2")->click();
        auto* lista = hijo<QListWidget>(*v, "ListBox1");
        // The afternoon shift has no groups.
        QCOMPARE(lista->count(), 0);
        hijo<QRadioButton>(*v, "RadioButton1")->click();
        // Back on the morning shift, the list holds the project's group and then the new one.
        QCOMPARE(lista->count(), 2);
        QCOMPARE(lista->item(1)->text(), QStringLiteral("4° D"));
        QVERIFY(v->documento().modificado());
        QVERIFY(guion_.registros().empty());
    }

    // Every change is a step of "Deshacer" and "Rehacer", named in the menu.
    void deshacerYRehacerDesdeElMenu() {
        auto v = ventana({proyectoEscuela()});
        auto* deshacer = hijo<QAction>(*v, "Deshacer1");
        auto* rehacer = hijo<QAction>(*v, "Rehacer1");
        // "Deshacer" is disabled while there is nothing to undo.
        QVERIFY(!deshacer->isEnabled());
        hijo<QLineEdit>(*v, "Edit6")->setText(QStringLiteral("Sanz"));
        hijo<QLineEdit>(*v, "Edit7")->setText(QStringLiteral("Eva"));
        hijo<QPushButton>(*v, "BtnAplicarProfe")->click();
        auto* arbol = hijo<QTreeWidget>(*v, "TreeView1");
        QCOMPARE(hijos(arbol->topLevelItem(0)).size(), 2);
        QVERIFY(deshacer->isEnabled());
        // The undo menu item carries the name of the step it will undo.
        QCOMPARE(deshacer->text(), QStringLiteral("Deshacer: Añadir profesor"));
        deshacer->trigger();
        QCOMPARE(hijos(arbol->topLevelItem(0)), QStringList{QStringLiteral("Pérez, Ana")});
        // Undoing back to the saved state clears the modified flag; redoing sets it again.
        QVERIFY(!v->documento().modificado());
        QVERIFY(rehacer->isEnabled());
        rehacer->trigger();
        QCOMPARE(hijos(arbol->topLevelItem(0)).size(), 2);
        QVERIFY(v->documento().modificado());
        QVERIFY(guion_.textos().empty());
    }

    // The tree, the group list and the group box of the subject page follow the document, whoever
    // changed it.
    void lasVistasSiguenAlDocumento() {
        auto v = ventana({proyectoEscuela()});
        // The change goes straight to the document, not through any widget, and the views still
        // follow it.
        v->documento().agregarGrupo(u"2° B");
        QCOMPARE(hijo<QListWidget>(*v, "ListBox1")->count(), 2);
        QCOMPARE(hijo<QComboBox>(*v, "ComboGrupos")->count(), 2);
        v->documento().agregarProfesor(u"Sanz", u"Eva");
        auto* arbol = hijo<QTreeWidget>(*v, "TreeView1");
        QCOMPARE(hijos(arbol->topLevelItem(0)),
                 (QStringList{QStringLiteral("Pérez, Ana"), QStringLiteral("Sanz, Eva")}));
        // Selecting a shift in the document checks its radio button and reloads the group list.
        v->documento().seleccionarTurno(3);
        QVERIFY(hijo<QRadioButton>(*v, "RadioButton3")->isChecked());
        QCOMPARE(hijo<QListWidget>(*v, "ListBox1")->count(), 0);
    }

    // With TAVISCO_CAPTURAS naming a folder, pictures of the window and its menus are saved there
    // for a look by eye; otherwise nothing happens.
    void capturas() {
        const QString destino = qEnvironmentVariable("TAVISCO_CAPTURAS");
        if (destino.isEmpty()) {
            QSKIP("TAVISCO_CAPTURAS no está definida");
        }
        QDir().mkpath(destino);
        auto v = ventana({proyectoEscuela()});
        auto* arbol = hijo<QTreeWidget>(*v, "TreeView1");
        arbol->expandAll();
        arbol->setCurrentItem(arbol->topLevelItem(0)->child(0)->child(0));
        // The short waits let the window repaint before each picture is taken.
        QTest::qWait(100);
        QVERIFY(v->grab().save(destino + QStringLiteral("/ventana.png")));
        hijo<QRadioButton>(*v, "RadioButton3")->click();
        QTest::qWait(100);
        QVERIFY(v->grab().save(destino + QStringLiteral("/ventana-noche.png")));
        for (const char* nombre : {"MenuArchivo", "MenuEdicion", "MenuAyuda"}) {
            auto* menu = hijo<QMenu>(*v, nombre);
            // Each menu opens near the window's corner and is hidden again before the next one.
            menu->popup(v->mapToGlobal(QPoint(10, 20)));
            QTest::qWait(50);
            QVERIFY(menu->grab().save(destino + QLatin1Char('/') + QString::fromLatin1(nombre) +
                                      QStringLiteral(".png")));
            menu->hide();
        }
        v->resize(1200, 760);
        QTest::qWait(50);
        QVERIFY(v->grab().save(destino + QStringLiteral("/ventana-grande.png")));
    }

    // The menu as the user meets it: every item, its text and its shortcut.
    void menu_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QKeySequence>("atajo");
        // The row is named after the action's object name; a row without a shortcut expects an
        // empty QKeySequence.
        const auto fila = [](const char* nombre, const char* texto, QKeySequence atajo = {}) {
            QTest::newRow(nombre) << QString::fromLatin1(nombre) << QString::fromUtf8(texto)
                                  << atajo;
        };
        fila("Nuevo1", "Nuevo", QKeySequence(QStringLiteral("Ctrl+N")));
        fila("Abrir1", "&Abrir...", QKeySequence(QStringLiteral("Ctrl+A")));
        fila("Guardar1", "Guardar", QKeySequence(QStringLiteral("Ctrl+S")));
        fila("Guardarcomo1", "Guardar como...");
        fila("Importarhojadecalculo1", "Importar hoja de cálculo...");
        fila("Salir1", "Salir", QKeySequence(QStringLiteral("Alt+F4")));
        // Undo uses the platform's standard key, and every other shortcut is fixed.
        fila("Deshacer1", "Deshacer", QKeySequence(QKeySequence::Undo));
        fila("Rehacer1", "Rehacer", QKeySequence(QStringLiteral("Ctrl+Y")));
        fila("Nuevoprofesor1", "Nuevo profesor");
        fila("Nuevaasignatura1", "Nueva asignatura");
        fila("Borrar1", "Eliminar");
        fila("Resumendedatosingresados1", "Resumen de datos");
        fila("Horarios1", "Consultar");
        fila("Generar1", "Generar");
        fila("Contenido1", "Ayuda de Tavisco", QKeySequence(QStringLiteral("F1")));
        fila("SitioWeb1", "Sitio Web");
        fila("Acercade1", "Acerca de Tavisco Brenwolde");
    }

    void menu() {
        QFETCH(QString, nombre);
        QFETCH(QString, texto);
        QFETCH(QKeySequence, atajo);
        auto v = ventana();
        // findChild is called directly, so a missing action fails the null check with its row
        // name.
        auto* accion = v->findChild<QAction*>(nombre);
        QVERIFY(accion != nullptr);
        QCOMPARE(accion->text(), texto);
        QCOMPARE(accion->shortcut(), atajo);
    }
};

// Same pattern as the shell tests: one object, passed once to qExec.
int ejecutarPruebasVentana(int argc, char** argv) {
    PruebaVentana prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "PruebaVentana.moc"
