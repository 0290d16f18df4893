// The summary window: opened from the main window's menu with the current shift's summary, one
// window for the life of the main window; "Guardar" asks once and then overwrites, "Guardar
// como..." always asks; the saved bytes; a failed save; the list of "Ver asignaturas"; closing
// and showing again; select all and copy. Every dialog goes through the scripted interface.

#include "Hijo.h"
#include "Proyectos.h"
#include "editor/results/qt/TFResumen.h"
#include "editor/ui/InterfazUsuario.h"
#include "editor/ventana/TFEdit.h"
#include "model/Asignatura.h"
#include "model/Profesor.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/RegistrosPrueba.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using tavisco::results::TFResumen;
using tavisco::ventana::TFEdit;
using namespace tavisco;
using namespace tavisco::pruebas;

namespace {

// The scripted interface, also keeping every file dialog's settings.
class GuionConDialogos final : public ui::InterfazUsuario {
public:
    ui::GuionUsuario guion;
    std::vector<ui::DialogoArchivo> dialogos;

    ui::Respuesta mensaje(const std::string& texto, const std::string& titulo, ui::Icono icono,
                          ui::Botones botones, bool segundo = false) override {
        return guion.mensaje(texto, titulo, icono, botones, segundo);
    }
    void mostrar(const std::string& texto) override { guion.mostrar(texto); }
    void noticia(const std::string& texto, const std::string& titulo = {}) override {
        guion.noticia(texto, titulo);
    }
    std::optional<std::string> abrirArchivo(const ui::DialogoArchivo& dialogo) override {
        dialogos.push_back(dialogo);
        return guion.abrirArchivo(dialogo);
    }
    std::optional<std::string> guardarArchivo(const ui::DialogoArchivo& dialogo) override {
        dialogos.push_back(dialogo);
        return guion.guardarArchivo(dialogo);
    }
};

QByteArray leer(const QString& ruta) {
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

const QString kRaya = QStringLiteral("---------------------------------");

// The summary as the text area shows it (one line per text line, no CR).
QString enPantalla(const QString& total, const QStringList& grupos, const QStringList& profesores) {
    QStringList l{kRaya, QStringLiteral("HORAS SEMANALES DEL TURNO = ") + total, kRaya, {},
                  kRaya, QStringLiteral("HORAS SEMANALES DE LOS GRUPOS"),        kRaya, {}};
    l << grupos << QString() << kRaya << QStringLiteral("HORAS SEMANALES DE LOS PROFESORES")
      << kRaya << QString() << profesores;
    return l.join(QLatin1Char('\n'));
}

} // namespace

class PruebaResumen : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CarpetaPrueba> carpeta_;
    std::unique_ptr<QTemporaryDir> archivos_;
    GuionConDialogos ui_;

    QString ruta(const QString& nombre) const { return archivos_->filePath(nombre); }

    // "escuela.tav": Ana Pérez with 1° A (4 h) and 1° a (2 h) in the morning; Luis Gómez without
    // subjects in the afternoon.
    QString proyectoEscuela() const {
        const QString r = ruta(QStringLiteral("escuela.tav"));
        const QByteArray asignaturas = QByteArray::fromStdString(bytesDe(std::vector<Asignatura>{
            materiaPrueba(u"Matemática", u"1° A", 1, 1, 4, 1, 0, {0, 1, 2, 3}),
            materiaPrueba(u"Lengua", u"1° a", 1, 2, 2, 1, 0, {0, 1})}));
        escribir(
            r, proyecto({{"acma\xF1"
                          "ana.dat",
                          QByteArray::fromStdString(bytesDe(profesorPrueba(u"Ana", u"Pérez", 1)))},
                         {"actarde.dat",
                          QByteArray::fromStdString(bytesDe(profesorPrueba(u"Luis", u"Gómez", 1)))},
                         {"mat1.dat", asignaturas}}));
        return r;
    }

    // A summary window owned by `duenio`, showing a two-line text.
    std::unique_ptr<TFResumen> ventanaConTexto(QWidget& duenio) {
        auto v = std::make_unique<TFResumen>(ui_, &duenio);
        v->mostrarResumen(QStringLiteral("Resumen de datos escuela - Turno Mañana"),
                          QStringLiteral("Pérez, Ana = 6\r\n\r\nÑandú = 10\r\n"));
        return v;
    }

    void elegir(const QString& archivo) { ui_.guion.elegirArchivo(archivo.toStdString()); }

private slots:
    void init() {
        carpeta_ = std::make_unique<CarpetaPrueba>(std::filesystem::path(TAVISCO_BINARY_DIR) /
                                                   "pruebas-editor");
        const QString base = QStringLiteral(TAVISCO_BINARY_DIR "/pruebas-editor");
        QDir().mkpath(base);
        archivos_ = std::make_unique<QTemporaryDir>(base + QStringLiteral("/resumen-XXXXXX"));
        ui_.guion = ui::GuionUsuario();
        ui_.dialogos.clear();
    }

    void cleanup() {
        archivos_.reset();
        carpeta_.reset();
    }

    // The menu item shows the current shift's summary; one window serves every summary.
    void menuMuestraElResumenDelTurno() {
        TFEdit principal(ui_, {proyectoEscuela()});
        principal.show();
        QAction* item = hijo<QAction>(principal, "Resumendedatosingresados1");
        QVERIFY(item->isEnabled());
        item->trigger();

        TFResumen* resumen = principal.findChild<TFResumen*>();
        QVERIFY(resumen != nullptr);
        QVERIFY(resumen->isVisible());
        QCOMPARE(resumen->windowTitle(), QStringLiteral("Resumen de datos"));
        QCOMPARE(resumen->width(), 523);
        QCOMPARE(hijo<QLabel>(*resumen, "Panel1")->text(),
                 QStringLiteral("Resumen de datos escuela - Turno Mañana"));
        QCOMPARE(hijo<QPlainTextEdit>(*resumen, "Memo1")->toPlainText(),
                 enPantalla(QStringLiteral("6"),
                            {QStringLiteral("1° A =  4"), QStringLiteral("1° a =  2")},
                            {QStringLiteral("Pérez, Ana =  6")}));

        hijo<QRadioButton>(principal, "RadioButton2")->click();
        item->trigger();
        QCOMPARE(principal.findChildren<TFResumen*>().size(), 1);
        QCOMPARE(&principal.resumen(), resumen);
        QCOMPARE(hijo<QLabel>(*resumen, "Panel1")->text(),
                 QStringLiteral("Resumen de datos escuela - Turno Tarde"));
        QCOMPARE(hijo<QPlainTextEdit>(*resumen, "Memo1")->toPlainText(),
                 enPantalla(QStringLiteral("0"), {}, {QStringLiteral("Gómez, Luis =  0")}));
    }

    // An untitled project has no name between "datos" and the shift: two blanks.
    void proyectoSinTitulo() {
        TFEdit principal(ui_, {});
        hijo<QAction>(principal, "Resumendedatosingresados1")->trigger();
        QCOMPARE(hijo<QLabel>(principal.resumen(), "Panel1")->text(),
                 QStringLiteral("Resumen de datos  - Turno Mañana"));
        QCOMPARE(hijo<QPlainTextEdit>(principal.resumen(), "Memo1")->toPlainText(),
                 enPantalla(QStringLiteral("0"), {}, {}));
    }

    // "Guardar" asks once, then writes to the same file without asking, also after a new
    // summary; "Guardar como..." asks again and the new file becomes the one "Guardar" uses.
    void guardarPreguntaUnaVezYLuegoSobrescribe() {
        QWidget duenio;
        auto v = ventanaConTexto(duenio);
        const QString primero = ruta(QStringLiteral("resumen de datos.txt"));
        const QString segundo = ruta(QStringLiteral("otro.txt"));

        elegir(primero);
        hijo<QAction>(*v, "Guardar1")->trigger();
        QCOMPARE(ui_.dialogos.size(), std::size_t{1});
        const ui::DialogoArchivo& d = ui_.dialogos.front();
        QCOMPARE(d.titulo, std::string("Resumen de datos"));
        QCOMPARE(d.filtro, std::string("Archivo de texto (*.txt)|*.txt"));
        QCOMPARE(d.extension, std::string("txt"));
        QCOMPARE(d.nombrePropuesto, std::string("resumen de datos.txt"));
        QVERIFY(v->guardado());
        QCOMPARE(leer(primero), QByteArray("P\xC3\xA9rez, Ana = 6\r\n\r\n\xC3\x91"
                                           "and\xC3\xBA = 10\r\n"));

        v->mostrarResumen(QStringLiteral("Otro"), QStringLiteral("Total = 3\r\n"));
        hijo<QAction>(*v, "Guardar1")->trigger();
        QCOMPARE(ui_.dialogos.size(), std::size_t{1});
        QCOMPARE(leer(primero), QByteArray("Total = 3\r\n"));

        elegir(segundo);
        hijo<QAction>(*v, "Guardercomo1")->trigger();
        QCOMPARE(ui_.dialogos.size(), std::size_t{2});
        QCOMPARE(QString::fromStdString(v->archivo()), segundo);
        QCOMPARE(leer(segundo), QByteArray("Total = 3\r\n"));

        v->mostrarResumen(QStringLiteral("Otro"), QStringLiteral("Total = 5\r\n"));
        hijo<QAction>(*v, "Guardar1")->trigger();
        QCOMPARE(ui_.dialogos.size(), std::size_t{2});
        QCOMPARE(leer(segundo), QByteArray("Total = 5\r\n"));
        QCOMPARE(leer(primero), QByteArray("Total = 3\r\n"));
    }

    // Cancelling the dialog writes nothing and the next "Guardar" asks again; "Guardar como..."
    // cancelled keeps the file chosen before.
    void cancelarNoGuarda() {
        QWidget duenio;
        auto v = ventanaConTexto(duenio);
        hijo<QAction>(*v, "Guardar1")->trigger();
        QVERIFY(!v->guardado());
        QVERIFY(v->archivo().empty());
        const QString archivo = ruta(QStringLiteral("r.txt"));
        elegir(archivo);
        hijo<QAction>(*v, "Guardar1")->trigger();
        QCOMPARE(ui_.dialogos.size(), std::size_t{2});
        QVERIFY(v->guardado());
        hijo<QAction>(*v, "Guardercomo1")->trigger();
        QCOMPARE(QString::fromStdString(v->archivo()), archivo);
        QVERIFY(v->guardado());
        QCOMPARE(QDir(archivos_->path()).entryList(QDir::Files), QStringList{"r.txt"});
    }

    // A file that cannot be written is reported; nothing is marked as saved, and the next
    // "Guardar" asks again.
    void guardarEnUnaCarpetaInexistente() {
        QWidget duenio;
        auto v = ventanaConTexto(duenio);
        const QString malo = ruta(QStringLiteral("no-existe/resumen.txt"));
        elegir(malo);
        hijo<QAction>(*v, "Guardar1")->trigger();
        QVERIFY(!v->guardado());
        QCOMPARE(ui_.guion.registros().size(), std::size_t{2});
        const auto& aviso = ui_.guion.registros().back();
        QCOMPARE(aviso.titulo, std::string("Resumen de datos"));
        QVERIFY(aviso.texto.starts_with("No se pudo guardar el resumen en \"" + malo.toStdString() +
                                        "\"."));
        QVERIFY(!QFile::exists(malo));
        hijo<QAction>(*v, "Guardar1")->trigger();
        QCOMPARE(ui_.dialogos.size(), std::size_t{2});
    }

    // "Ver asignaturas": narrow window, the group as caption, the lines in the order given
    // (replacing what was there), saved as shown; the next summary gets its own caption and
    // width back.
    void mostrarLista() {
        QWidget duenio;
        auto v = ventanaConTexto(duenio);
        v->mostrarLista(
            QStringLiteral("1° A"), QStringLiteral("Asignaturas de 1° A - Turno Tarde"),
            {QStringLiteral("Pérez, Ana - Matemática"), QStringLiteral("Gómez, Luis - Historia")});
        QVERIFY(v->isVisible());
        QCOMPARE(v->width(), 350);
        QCOMPARE(v->windowTitle(), QStringLiteral("1° A"));
        QCOMPARE(hijo<QLabel>(*v, "Panel1")->text(),
                 QStringLiteral("Asignaturas de 1° A - Turno Tarde"));
        QCOMPARE(hijo<QPlainTextEdit>(*v, "Memo1")->toPlainText(),
                 QStringLiteral("Pérez, Ana - Matemática\nGómez, Luis - Historia"));
        const QString archivo = ruta(QStringLiteral("lista.txt"));
        elegir(archivo);
        hijo<QAction>(*v, "Guardar1")->trigger();
        QCOMPARE(leer(archivo), QStringLiteral("Pérez, Ana - Matemática\r\nGómez, Luis - "
                                               "Historia\r\n")
                                    .toUtf8());

        v->mostrarLista(QStringLiteral("2° B"), QStringLiteral("Asignaturas de 2° B"), {});
        QCOMPARE(hijo<QPlainTextEdit>(*v, "Memo1")->toPlainText(), QString());

        v->mostrarResumen(QStringLiteral("Resumen"), QStringLiteral("Total = 1\r\n"));
        QCOMPARE(v->width(), 523);
        QCOMPARE(v->windowTitle(), QStringLiteral("Resumen de datos"));
    }

    // "Salir" only hides the window; the next summary brings it up again.
    void salirOcultaYVuelveAMostrarse() {
        QWidget duenio;
        auto v = ventanaConTexto(duenio);
        QVERIFY(v->isVisible());
        hijo<QAction>(*v, "Salir1")->trigger();
        QVERIFY(!v->isVisible());
        v->mostrarResumen(QStringLiteral("Resumen"), QStringLiteral("Total = 1\r\n"));
        QVERIFY(v->isVisible());
        QCOMPARE(hijo<QPlainTextEdit>(*v, "Memo1")->toPlainText(), QStringLiteral("Total = 1"));
    }

    // "Seleccionar todo" then "Copiar" puts the whole text on the clipboard.
    void seleccionarTodoYCopiar() {
        QWidget duenio;
        auto v = ventanaConTexto(duenio);
        QApplication::clipboard()->clear();
        hijo<QAction>(*v, "Seleccionartodo1")->trigger();
        hijo<QAction>(*v, "Copiar1")->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Pérez, Ana = 6\n\nÑandú = 10"));
    }

    // The longest teacher label (29 + 2 + 29 units) with three-digit hours is seen whole: the
    // window grows past its usual width instead of cutting the figures off.
    void lineaMasLargaSeVeEntera() {
        QWidget duenio;
        TFResumen v(ui_, &duenio);
        const QString larga = QStringLiteral("Fernández de la Cruz Villalba, Maximiliano Bartolomé "
                                             "Augusto = 104");
        v.mostrarResumen(QStringLiteral("Resumen"), QStringLiteral("Total = 104\r\n") + larga);
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        auto* memo = hijo<QPlainTextEdit>(v, "Memo1");
        QCOMPARE(memo->horizontalScrollBar()->maximum(), 0);
        QVERIFY(memo->viewport()->width() >= QFontMetrics(memo->font()).horizontalAdvance(larga));

        v.mostrarResumen(QStringLiteral("Resumen"), QStringLiteral("Total = 0\r\n"));
        QCOMPARE(v.width(), 523);
    }

    // With TAVISCO_CAPTURAS naming a folder, pictures of the summary and of a group's list are
    // saved there for a look by eye; otherwise nothing happens.
    void capturas() {
        const QString destino = qEnvironmentVariable("TAVISCO_CAPTURAS");
        if (destino.isEmpty()) {
            QSKIP("TAVISCO_CAPTURAS no está definida");
        }
        QDir().mkpath(destino);
        TFEdit principal(ui_, {proyectoEscuela()});
        principal.show();
        hijo<QAction>(principal, "Resumendedatosingresados1")->trigger();
        TFResumen& v = principal.resumen();
        QTest::qWait(100);
        QVERIFY(v.grab().save(destino + QStringLiteral("/resumen.png")));
        v.mostrarLista(
            QStringLiteral("1° A"),
            QStringLiteral("Asignaturas de Taller de Orientación Vocacio - Turno Mañana"),
            {QStringLiteral("Pérez, Ana - Matemática"),
             QStringLiteral("Fernández de la Cruz, Maximiliano - Educación Física")});
        QTest::qWait(100);
        QVERIFY(v.grab().save(destino + QStringLiteral("/resumen-lista.png")));
        v.mostrarLista(
            QStringLiteral("1° A"),
            QStringLiteral("Asignaturas de Taller de Orientación Vocacio - Turno Mañana"),
            {QStringLiteral("Pérez, Ana - Matemática")});
        QTest::qWait(100);
        QVERIFY(v.grab().save(destino + QStringLiteral("/resumen-lista-angosta.png")));
    }

    // The columns only line up in a fixed-pitch face of 13 pixels.
    void letraDeAnchoFijo() {
        QWidget duenio;
        TFResumen v(ui_, &duenio);
        const QFont letra = hijo<QPlainTextEdit>(v, "Memo1")->font();
        QVERIFY(QFontInfo(letra).fixedPitch());
        QCOMPARE(QFontInfo(letra).pixelSize(), 13);
    }
};

int ejecutarPruebasResumen(int argc, char** argv) {
    PruebaResumen prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "PruebaResumen.moc"
