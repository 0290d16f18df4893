// The shell: the last-resort error handling with its boxes, exit code and log line; an error
// escaping an event handler reaching the entry point; one instance per user; the help document;
// the about box and the notice dialog.

#include "Proyectos.h"
#include "editor/shell/AplicacionTavisco.h"
#include "editor/shell/Arranque.h"
#include "editor/shell/Ayuda.h"
#include "editor/shell/InstanciaUnica.h"
#include "editor/shell/ManejadorErrores.h"
#include "editor/shell/RegistroErrores.h"
#include "editor/shell/ReporteMotor.h"
#include "editor/shell/TAboutBox.h"
#include "editor/shell/Version.h"
#include "editor/store/Errores.h"
#include "editor/ui/InterfazUsuario.h"
#include "editor/ui/qt/DialogoNoticia.h"
#include "editor/ui/qt/InterfazQt.h"
#include "tests/support/CarpetaPrueba.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocalServer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <brenwolde_tavisco.h>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <unistd.h>

using namespace tavisco;
using namespace tavisco::shell;
using tavisco::ui::GuionUsuario;

// Registering std::function<void()> as a metatype lets QTest::addColumn and QFETCH carry the
// throwing lambdas in the data table of errorEscapado.
Q_DECLARE_METATYPE(std::function<void()>)

// Receives what the program asks the desktop to open.
class Escritorio : public QObject {
    Q_OBJECT

public:
    // Every URL passed to abrir, in the order received, for the help test to inspect after the
    // call returns.
    QList<QUrl> abiertas;

public slots:
    // QDesktopServices calls this slot by its name "abrir" with a QUrl argument, so its name and
    // signature must match the string given to setUrlHandler.
    void abrir(const QUrl& url) { abiertas << url; }
};

class PruebaShell : public QObject {
    Q_OBJECT

private:
    // A fresh folder per test, created in init and released in cleanup; the log file
    // Tavisco_Log.log is read from this folder.
    std::unique_ptr<pruebas::CarpetaPrueba> carpeta_;

    QString datos() const { return QString::fromStdString(carpeta_->ruta().string()); }
    QString nombreInstancia() const {
        // The process id keeps the local socket name of one test run from colliding with another
        // run on the same machine.
        return QStringLiteral("TaviscoPrueba%1").arg(QCoreApplication::applicationPid());
    }

private slots:
    void init() {
        // QTest calls init before every test function, so each one starts with its own empty
        // folder.
        carpeta_ = std::make_unique<pruebas::CarpetaPrueba>(
            std::filesystem::path(TAVISCO_BINARY_DIR) / "pruebas-editor");
    }

    void cleanup() { carpeta_.reset(); }

    // What reaches the entry point decides the box, and the log keeps the bare text.
    void errorEscapado_data() {
        // Each row pairs a throw with the box text, the box caption and the log text that
        // reporting it must produce.
        QTest::addColumn<std::function<void()>>("lanzar");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("registro");
        // Only an Excepcion or a std::exception gets this prefix and the caption "Error"; the
        // text-like throws show their bare text under "Excepción".
        const QString prefijo = QStringLiteral("Ocurrió un error y la aplicación se cerrará.\n\n");
        QTest::newRow("texto ancho")
            << std::function<void()>([] { throw L"Falta el archivo"; })
            << QStringLiteral("Falta el archivo") << QStringLiteral("Excepción")
            << QStringLiteral("Falta el archivo");
        // A QString is thrown by value, which is a different type from the wide literal in the row
        // above.
        QTest::newRow("QString") << std::function<void()>([] {
            throw QStringLiteral("Año inválido");
        }) << QStringLiteral("Año inválido")
                                 << QStringLiteral("Excepción") << QStringLiteral("Año inválido");
        QTest::newRow("error de texto")
            << std::function<void()>([] { throw ErrorTexto("No es posible crear el directorio"); })
            << QStringLiteral("No es posible crear el directorio") << QStringLiteral("Excepción")
            << QStringLiteral("No es posible crear el directorio");
        QTest::newRow("Excepcion")
            << std::function<void()>([] { throw Excepcion("Error en la lectura de datos."); })
            << prefijo + QStringLiteral("Error en la lectura de datos.") << QStringLiteral("Error")
            << QStringLiteral("Error en la lectura de datos.");
        QTest::newRow("std::exception")
            << std::function<void()>([] { throw std::runtime_error("Sin conexión: ñandú"); })
            << prefijo + QStringLiteral("Sin conexión: ñandú") << QStringLiteral("Error")
            << QStringLiteral("Sin conexión: ñandú");
        // A thrown type the handler does not recognise, such as an int, gets a fixed text and the
        // caption "Tavisco"; the log line repeats that fixed text.
        QTest::newRow("otra cosa")
            << std::function<void()>([] { throw 42; }) << QStringLiteral("Excepción. Sale.")
            << QStringLiteral("Tavisco") << QStringLiteral("Excepción. Sale.");
    }

    void errorEscapado() {
        // The exception is caught here and only its exception_ptr is passed on, so informar sees
        // the error as it would at the entry point.
        QFETCH(std::function<void()>, lanzar);
        QFETCH(QString, caja);
        QFETCH(QString, titulo);
        QFETCH(QString, registro);
        GuionUsuario guion;
        std::exception_ptr error;
        try {
            lanzar();
        } catch (...) {
            error = std::current_exception();
        }
        // Reporting returns 1, the exit code, and shows exactly one box carrying the error icon.
        QCOMPARE(ManejadorErrores::informar(error, guion), 1);
        QCOMPARE(guion.registros().size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(guion.registros()[0].texto), caja);
        QCOMPARE(QString::fromStdString(guion.registros()[0].titulo), titulo);
        QVERIFY(guion.registros()[0].icono == ui::Icono::error);

        QFile log(QDir(datos()).filePath(QStringLiteral("Tavisco_Log.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The whole file is read, so any line left behind by an earlier test would break the
        // single-line check below.
        const QByteArray linea = log.readAll();
        // One line, 8-bit: the date and time in Spanish, " - ", the message.
        QVERIFY(linea.endsWith(" - " + registro.toLatin1() + "\n"));
        // With a trailing newline and nothing else, the count is exactly 1: a second line anywhere
        // would raise it.
        QCOMPARE(linea.count('\n'), 1);
        const QString fecha = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        // For example "05/03/2027 9:07:41 - Año inválido" matches: the day and month have two
        // digits, the year four, and the hour one or two.
        QVERIFY2(QRegularExpression(QStringLiteral("^%1 \\d{1,2}:\\d\\d:\\d\\d - ").arg(fecha))
                     .match(QString::fromLatin1(linea))
                     .hasMatch(),
                 linea.constData());
    }

    void registroAgregaLineas() {
        // Both calls use the one-argument form, which writes to the same folder that datos()
        // names.
        RegistroErrores::anotar(QStringLiteral("primero"));
        RegistroErrores::anotar(QStringLiteral("segundo €"));
        QFile log(QDir(datos()).filePath(QStringLiteral("Tavisco_Log.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        // Two lines, each ending in '\n', split into three parts, the last of them empty; that is
        // why the expected size is 3.
        const QList<QByteArray> lineas = log.readAll().split('\n');
        QCOMPARE(lineas.size(), 3);
        QVERIFY(lineas[0].endsWith(" - primero"));
        // A character beyond ISO-8859-1 cannot be kept in one byte.
        QVERIFY(lineas[1].endsWith(" - segundo ?"));
    }

    void registroSinCarpetaSePierde() {
        // A folder two levels below one that exists, so nothing on the way to it has been created.
        const QString ausente = datos() + QStringLiteral("/no/existe");
        // The call returns normally; the only trace it could leave is a log file, and none is
        // created.
        RegistroErrores::anotar(QStringLiteral("perdido"), ausente);
        QVERIFY(!QFile::exists(ausente + QStringLiteral("/Tavisco_Log.log")));
    }

    // An error raised inside an event handler ends the loop and is raised again at the entry
    // point, where the handler above reports it.
    void errorEnUnEventoLlegaAlPuntoDeEntrada() {
        // The test runner must use AplicacionTavisco as its application object, or the cast gives
        // null and the test fails here.
        auto* aplicacion = qobject_cast<AplicacionTavisco*>(QCoreApplication::instance());
        QVERIFY(aplicacion != nullptr);
        // The safety exit belongs to this test only: left running, it would end the event loops
        // of whichever test runs five seconds later.
        QObject limite;
        // A delay of 0 runs the throwing lambda as soon as exec starts the event loop.
        QTimer::singleShot(0, [] { throw std::runtime_error("falló el manejador"); });
        // The timer is bound to limite, so it is cancelled when limite goes out of scope at the
        // end of the test.
        QTimer::singleShot(5000, &limite, [] { QCoreApplication::exit(0); });
        // Exit code 1 shows that the error ended the loop; the safety exit would have returned 0.
        QCOMPARE(aplicacion->exec(), 1);
        // The first call raises the stored runtime_error again.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, aplicacion->relanzarError());
        // The second call must not raise anything: the stored error is used up by the first.
        aplicacion->relanzarError();
    }

    void segundaInstanciaActivaLaPrimera() {
        // The order matters: avisarInstanciaPrevia finds no server before escuchar runs, so it
        // returns false, and only then does the first instance listen.
        InstanciaUnica primera(nombreInstancia());
        QVERIFY(!primera.avisarInstanciaPrevia());
        QVERIFY(primera.escuchar());
        QSignalSpy activaciones(&primera, &InstanciaUnica::activacionPedida);
        InstanciaUnica segunda(nombreInstancia());
        // The second instance finds the first listening and returns true; the wait runs the event
        // loop so the first instance can receive the request and emit activacionPedida.
        QVERIFY(segunda.avisarInstanciaPrevia());
        QVERIFY(activaciones.wait(3000));
        QCOMPARE(activaciones.count(), 1);
    }

    // A socket left behind by an instance that ended abnormally does not block the next start.
    void socketAbandonadoNoImpideArrancar() {
        // The suffix gives this test a name of its own, so a socket left by another test cannot
        // interfere.
        const QString nombre = nombreInstancia() + QStringLiteral("b");
        QLocalServer sonda;
        QVERIFY(sonda.listen(nombre));
        // fullServerName is the filesystem path of the socket.
        const QString ruta = sonda.fullServerName();
        sonda.close();
        // The path is taken by an empty plain file, with no server behind it.
        QVERIFY(pruebas::escribir(ruta, {}));
        InstanciaUnica instancia(nombre);
        // The leftover file is not taken for a running instance, and escuchar still succeeds in
        // claiming the name.
        QVERIFY(!instancia.avisarInstanciaPrevia());
        QVERIFY(instancia.escuchar());
    }

    // A socket of our name owned by another user is not our earlier instance.
    void socketAjenoNoSeObedece() {
        const QString nombre = nombreInstancia() + QStringLiteral("d");
        QLocalServer ajeno;
        QVERIFY(ajeno.listen(nombre));
        // This hands the socket file to another user id. A process without permission to change
        // ownership cannot build this case, so the test skips.
        if (::chown(ajeno.fullServerName().toLocal8Bit().constData(), 65534, 65534) != 0) {
            QSKIP("hace falta poder cambiar el dueño de un archivo");
        }
        InstanciaUnica instancia(nombre);
        // A socket of the same name that belongs to another user is not reported as an earlier
        // instance.
        QVERIFY(!instancia.avisarInstanciaPrevia());
    }

    // The first window comes forward only while its caption is the bare "Tavisco 1.0".
    void activacionSoloSinProyecto_data() {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<bool>("alFrente");
        // tituloPrincipal() is the bare caption, "Tavisco 1.0", checked in versionYTitulo.
        QTest::newRow("sin proyecto") << tituloPrincipal() << true;
        QTest::newRow("con proyecto") << tituloPrincipal() + QStringLiteral(" - escuela") << false;
    }

    void activacionSoloSinProyecto() {
        QFETCH(QString, titulo);
        QFETCH(bool, alFrente);
        InstanciaUnica instancia(nombreInstancia() + QStringLiteral("c"));
        QWidget ventana;
        ventana.setWindowTitle(titulo);
        // The window starts minimised, so coming forward shows up as isMinimized turning false.
        ventana.showMinimized();
        // This connection must exist before the signal is emitted below.
        Arranque::atenderActivaciones(instancia, ventana);
        // The signal is emitted directly, without a second instance or socket traffic.
        emit instancia.activacionPedida();
        QCOMPARE(ventana.isMinimized(), !alFrente);
    }

    // An error of a build running on a worker thread reaches the user-interface thread as a box
    // with the caption "Error", and the build waits for it.
    void erroresDelMotorEnUnaCaja() {
        GuionUsuario guion;
        // The reporter lives until the end of the test, after the join, so it is still in place
        // for the whole build.
        const ReporteMotor reporte(guion);
        bool resultado = true;
        // The lambda captures resultado by reference; it is read only after join, so the two
        // threads never touch it at the same time.
        std::thread hilo([&resultado] { resultado = h_procesar(7); });
        // QTRY_COMPARE runs the event loop while it waits, which lets the box requested from the
        // worker appear on this thread. Calling join first would leave the worker waiting for a
        // box that the blocked main thread never shows.
        QTRY_COMPARE(guion.registros().size(), std::size_t(1));
        hilo.join();
        QVERIFY(!resultado);
        QCOMPARE(guion.registros()[0].titulo, std::string("Error"));
        QVERIFY(guion.registros()[0].icono == ui::Icono::error);
        QVERIFY(!guion.registros()[0].texto.empty());
    }

    void versionYTitulo() {
        QCOMPARE(tituloPrincipal(), QStringLiteral("Tavisco 1.0"));
        QCOMPARE(Version::delPrograma().completa(), QStringLiteral("1.0.0.0"));
    }

    // Without a PDF reader the notice comes first, and the document is asked to open anyway.
    void ayudaSinLectorPdf() {
        QTemporaryDir vacia;
        // PATH is pointed at an empty folder, so no PDF reader can be found on it.
        const QByteArray camino = qgetenv("PATH");
        qputenv("PATH", vacia.path().toLocal8Bit());
        Escritorio escritorio;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &escritorio, "abrir");
        GuionUsuario guion;
        Ayuda::abrirDocumento(guion);
        // The handler and PATH are restored before any check, because a failing QCOMPARE returns
        // early and would leave both changed for later tests.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        qputenv("PATH", camino);

        QCOMPARE(guion.registros().size(), std::size_t(1));
        // The notice box is a record of kind noticia, not a question or an error.
        QVERIFY(guion.registros()[0].tipo == GuionUsuario::Registro::Tipo::noticia);
        QCOMPARE(guion.registros()[0].titulo, std::string("Archivo de ayuda"));
        QVERIFY(QString::fromStdString(guion.registros()[0].texto)
                    .startsWith(QStringLiteral("Para poder acceder al documento de ayuda es "
                                               "necesario que esté instalado algún programa "
                                               "lector de archivos PDF.\r\n\r\nYo uso")));
        // A reader a Linux user has, not a Windows program.
        QVERIFY(guion.registros()[0].texto.find("Evince") != std::string::npos);
        QVERIFY(guion.registros()[0].texto.find("Sumatra") == std::string::npos);
        // The document is still passed to the desktop exactly once, after the notice.
        QCOMPARE(escritorio.abiertas.size(), 1);
        QCOMPARE(escritorio.abiertas[0].fileName(), QStringLiteral("Ayuda de Tavisco.pdf"));
    }

    void acercaDe() {
        TAboutBox caja(nullptr);
        // The dialog has a fixed size, compared to the pixel.
        QCOMPARE(caja.size(), QSize(503, 320));
        // Labels are found by object name; a renamed widget makes findChild return null, and the
        // test fails when that pointer is used.
        QCOMPARE(caja.findChild<QLabel*>(QStringLiteral("ProductName"))->text(),
                 QStringLiteral("Tavisco Brenwolde"));
        QCOMPARE(caja.findChild<QLabel*>(QStringLiteral("Version"))->text(),
                 QStringLiteral("Versión 1.0.0.0"));
        QVERIFY(!caja.findChild<QLabel*>(QStringLiteral("LblUserName"))->text().isEmpty());
        QCOMPARE(caja.findChild<QLabel*>(QStringLiteral("Label5"))->toolTip(),
                 QStringLiteral("Sitio Web del autor"));
        auto* ok = caja.findChild<QPushButton*>(QStringLiteral("OKButton"));
        // OK is the default button, so Enter accepts the box.
        QVERIFY(ok->isDefault());
        caja.show();
        // Clicking OK sets the dialog's result to Accepted.
        ok->click();
        QCOMPARE(caja.result(), int(QDialog::Accepted));
    }

    void dialogoNoticia() {
        // An empty title falls back to "Tavisco", and "\r\n" in the text becomes "\n" in texto().
        ui::DialogoNoticia sinTitulo(QStringLiteral("Primera línea\r\nSegunda"), {}, nullptr);
        QCOMPARE(sinTitulo.windowTitle(), QStringLiteral("Tavisco"));
        QCOMPARE(sinTitulo.size(), QSize(428, 169));
        QCOMPARE(sinTitulo.texto(), QStringLiteral("Primera línea\nSegunda"));
        QVERIFY(sinTitulo.findChild<QLabel*>(QStringLiteral("Label1"))->wordWrap());
        auto* aceptar = sinTitulo.findChild<QPushButton*>(QStringLiteral("Button1"));
        QCOMPARE(aceptar->text(), QStringLiteral("Aceptar"));
        sinTitulo.show();
        aceptar->click();
        // Aceptar closes the dialog.
        QVERIFY(!sinTitulo.isVisible());
        // A text longer than the label holds makes the dialog taller, never cut.
        const QString largo = QStringLiteral("Aunque los datos individuales no son incompatibles, "
                                             "un análisis global indica que no será posible "
                                             "organizar esta asignatura.\n\n")
                                  .repeated(4);
        ui::DialogoNoticia alto(largo, {}, nullptr);
        auto* texto = alto.findChild<QLabel*>(QStringLiteral("Label1"));
        // The width stays fixed; only the height grows to fit the text.
        QCOMPARE(alto.width(), 428);
        QVERIFY(alto.height() > 169);
        // The label is at least as tall as Qt needs for its text at its width, so no line is cut
        // off.
        QVERIFY(texto->height() >= texto->heightForWidth(texto->width()));
        // The button sits wholly below the label, so the two never overlap.
        QVERIFY(alto.findChild<QPushButton*>(QStringLiteral("Button1"))->geometry().top() >
                texto->geometry().bottom());
        ui::DialogoNoticia conTitulo(QStringLiteral("x"), QStringLiteral("Turno"), nullptr);
        QCOMPARE(conTitulo.windowTitle(), QStringLiteral("Turno"));
    }

    // Pictures of the about box and the notice dialog, as for the main window.
    void capturas() {
        // Without this variable the test is skipped, so pictures are saved only when a folder is
        // named.
        const QString destino = qEnvironmentVariable("TAVISCO_CAPTURAS");
        if (destino.isEmpty()) {
            QSKIP("TAVISCO_CAPTURAS no está definida");
        }
        // mkpath creates every missing parent of the target folder.
        QDir().mkpath(destino);
        TAboutBox caja(nullptr);
        caja.show();
        QVERIFY(caja.grab().save(destino + QStringLiteral("/acerca.png")));
        ui::DialogoNoticia noticia(
            QStringLiteral("Para poder acceder al documento de ayuda es necesario que esté "
                           "instalado algún programa lector de archivos PDF.\r\n\r\nYo uso "
                           "\"Evince\" (Visor de documentos), que se instala desde el gestor de "
                           "programas de su distribución o puede encontrarse en \r\n"
                           "https://apps.gnome.org/Evince/"),
            QStringLiteral("Archivo de ayuda"), nullptr);
        noticia.show();
        QVERIFY(noticia.grab().save(destino + QStringLiteral("/noticia.png")));
    }

    void filtrosDeArchivo() {
        // A "name|pattern" pair becomes "name (pattern)", and each further pair adds one more
        // entry.
        QCOMPARE(ui::InterfazQt::filtrosQt("Archivo de Tavisco|*.tav"),
                 QStringList{QStringLiteral("Archivo de Tavisco (*.tav)")});
        QCOMPARE(
            ui::InterfazQt::filtrosQt("Página Web|*.html|Todos|*.*"),
            (QStringList{QStringLiteral("Página Web (*.html)"), QStringLiteral("Todos (*.*)")}));
        // A name that already ends in parentheses is kept as it is, with no second pattern
        // appended.
        QCOMPARE(ui::InterfazQt::filtrosQt("Archivo de texto (*.txt)|*.txt"),
                 QStringList{QStringLiteral("Archivo de texto (*.txt)")});
    }

    // The extension a save dialog adds to a bare name follows the filter picked.
    void extensionDeFiltro() {
        // The first pattern decides the extension, as in "Hojas", where the result is "ods". A
        // bare "*", "*.*", a pattern with '?', or no pattern at all gives an empty extension.
        const std::pair<const char*, const char*> casos[] = {
            {"Libro de Excel (*.xlsx)", "xlsx"},
            {"Hojas (*.ods *.xlsx)", "ods"},
            {"Archivos CSV en una carpeta nueva (*)", ""},
            {"Todos (*.*)", ""},
            {"Copias (*.ba?)", ""},
            {"Sin patrones", ""},
        };
        // A loop instead of a data table: the first failing case ends the test and reports its
        // values.
        for (const auto& [filtro, extension] : casos) {
            QCOMPARE(ui::InterfazQt::extensionDeFiltro(QString::fromUtf8(filtro)),
                     QString::fromLatin1(extension));
        }
    }
};

// qExec runs every private slot of the test object in order, calling init before and cleanup after
// each one, and returns the number of failures.
int ejecutarPruebasShell(int argc, char** argv) {
    PruebaShell prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "PruebaShell.moc"
