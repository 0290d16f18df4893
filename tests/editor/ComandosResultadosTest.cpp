// The viewer's save and print commands on a tiny school, with the scripted user interface and the
// print dialog and browser replaced: notices, the save dialog's settings, the page written and
// opened, the printer check, the print dialog's options and the pages printed to PDF.

#include "editor/results/qt/ComandosImpresion.h"
#include "editor/results/qt/ComandosWeb.h"
#include "editor/results/qt/MenuResultados.h"
#include "editor/results/qt/TFConsulta.h"
#include "editor/ui/InterfazUsuario.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/EscuelaMinima.h"

#include <QAction>
#include <QDateTime>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tavisco::pruebas::CarpetaPrueba;
using tavisco::pruebas::EscuelaMinima;
using tavisco::results::ComandosImpresion;
using tavisco::results::ComandosWeb;
using tavisco::results::ImpresionTurno;
using tavisco::results::MenuResultados;
using tavisco::results::TurnoConsultado;
using tavisco::ui::GuionUsuario;
using Alcance = ImpresionTurno::Alcance;

// Binary read, so pages and PDFs compare byte for byte. A file that cannot be opened yields an
// empty string.
std::string leer(const fs::path& ruta) {
    std::ifstream entrada(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
}

// Pages of a PDF written by Qt: its page tree's count.
int paginasPdf(const fs::path& ruta) {
    const std::string bytes = leer(ruta);
    // Parses the number after the first "/Count " (7 characters), so "/Count 5 /Kids" gives 5.
    // Without that text, including for a missing file, the result is -1.
    const auto p = bytes.find("/Count ");
    return p == std::string::npos ? -1 : std::stoi(bytes.substr(p + 7));
}

// init gives each test slot a fresh data folder, loads shift 1 and routes the page opener into
// abiertas_. cleanup clears every replaced hook, so one test's replacements do not reach the next.
class PruebaComandosResultados : public QObject {
    Q_OBJECT

    std::unique_ptr<CarpetaPrueba> carpeta_;
    // Ends with '/' so file names are appended by plain concatenation.
    std::string datos_;
    // The loaded shift every command object reads from. Each cargar replaces it.
    std::unique_ptr<TurnoConsultado> turno_;
    // Records notices, messages and save dialogs in order, and hands out queued file choices.
    GuionUsuario guion_;
    // Paths given to the replaced page opener, in call order.
    std::vector<std::string> abiertas_;

    // QCOMPARE inside a helper returns only from the helper, so a failed load is recorded but the
    // calling test goes on.
    void cargar(tavisco::Turno turno) {
        EscuelaMinima::escribir(datos_, turno);
        turno_ = std::make_unique<TurnoConsultado>(datos_);
        QCOMPARE(turno_->cargar(turno), TurnoConsultado::Carga::completa);
    }
    ComandosWeb web() {
        // A fixed clock text keeps saved pages equal to the stored expected files whenever the
        // test runs.
        return ComandosWeb(*turno_, guion_, [] { return std::u16string(u"02/03/2024 10:11:12"); });
    }

    // The printer "Oficina" is there and the print dialog prints everything to `pdf`, noting in
    // padreImpresion_ the window it was opened over.
    QWidget* padreImpresion_ = nullptr;
    void imprimirTodoEn(const fs::path& pdf) {
        // Cleared so a test can tell whether the dialog was reached at all.
        padreImpresion_ = nullptr;
        ComandosImpresion::reemplazarConsulta([] {
            return ComandosImpresion::Impresoras{QStringLiteral("Oficina"), false};
        });
        ComandosImpresion::reemplazarDialogo([this, pdf](QPrinter& impresora,
                                                         QAbstractPrintDialog::PrintDialogOptions,
                                                         int, QWidget* padre) {
            padreImpresion_ = padre;
            // PDF output with a file name makes QPrinter write there, so the pages can be counted
            // afterwards.
            impresora.setOutputFormat(QPrinter::PdfFormat);
            impresora.setOutputFileName(QString::fromStdString(pdf.string()));
            // Returning an Alcance accepts the dialog. The other tests return an empty optional to
            // cancel it.
            return std::optional<Alcance>(Alcance::todo);
        });
    }

private slots:
    void init() {
        carpeta_ =
            std::make_unique<CarpetaPrueba>(fs::path(TAVISCO_BINARY_DIR) / "prueba-comandos");
        datos_ = carpeta_->ruta().string() + "/";
        guion_ = GuionUsuario();
        abiertas_.clear();
        // The opener is replaced before loading, so no command can launch a real browser.
        ComandosWeb::reemplazarAbridor(
            [this](const std::string& ruta) { abiertas_.push_back(ruta); });
        // Shift 1 is the default; tests needing shift 2 call cargar again.
        cargar(1);
    }
    void cleanup() {
        ComandosWeb::reemplazarAbridor({});
        ComandosImpresion::reemplazarDialogo({});
        ComandosImpresion::reemplazarConsulta({});
        // Released in the reverse order of their creation in init.
        turno_.reset();
        carpeta_.reset();
    }

    // Empty teacher, empty list and empty selections: each of the four commands must post exactly
    // its own notice, in call order, and open nothing.
    void sinProfesoresCadaOrdenMuestraSuAviso() {
        ComandosWeb w = web();
        w.esteProfesor(u"");
        w.todosLosProfesores(u"", {});
        w.esteGrupo(u"", u"1° A");
        w.todosLosGrupos(u"");
        const std::vector<std::pair<std::string, std::string>> esperados = {
            {"Horario del profesor",
             "Debe seleccionar el profesor del que se desee guardar su horario de clase."},
            {"Horario de los profesores", "No hay profesores en este turno de los que se pueda "
                                          "guardar los horarios de clase."},
            {"Horario del grupo", "No hay un grupo seleccionado del que se pueda guardar su "
                                  "horario."},
            {"Horario de los grupos", "No hay grupos en este turno de los que se pueda guardar "
                                      "los horarios de clase."}};
        // The size is checked first so the index loop cannot read past the records.
        QCOMPARE(guion_.registros().size(), esperados.size());
        for (std::size_t i = 0; i < esperados.size(); ++i) {
            QVERIFY(guion_.registros()[i].tipo == GuionUsuario::Registro::Tipo::noticia);
            QCOMPARE(guion_.registros()[i].titulo, esperados[i].first);
            QCOMPARE(guion_.registros()[i].texto, esperados[i].second);
        }
        QVERIFY(abiertas_.empty());
    }

    void esteProfesorGuardaLaPaginaYLaAbre() {
        const std::string ruta = datos_ + "ana.html";
        // Queues the path the next save dialog returns.
        guion_.elegirArchivo(ruta);
        web().esteProfesor(u"Pérez, Ana");
        QCOMPARE(guion_.dialogos().size(), std::size_t{1});
        QCOMPARE(guion_.dialogos()[0].filtro, std::string("Página Web|*.html"));
        QCOMPARE(guion_.dialogos()[0].extension, std::string("html"));
        // The "Apellido, Nombre" label is proposed as "Nombre Apellido".
        QCOMPARE(guion_.dialogos()[0].nombrePropuesto, std::string("Ana Pérez"));
        QCOMPARE(leer(ruta), leer(fs::path(TAVISCO_TEST_DATA) / "web" / "profesor.html"));
        QCOMPARE(abiertas_, std::vector<std::string>{ruta});
    }

    // Answers are consumed in call order. The first dialog gets the path and the next two are
    // cancelled, so only the groups page is written and opened. All three dialogs are still
    // recorded with their proposed names.
    void todosLosGruposYLasPropuestas() {
        cargar(2);
        const std::string ruta = datos_ + "grupos.html";
        guion_.elegirArchivo(ruta);
        guion_.elegirArchivo(std::nullopt); // "Este grupo": cancelled
        guion_.elegirArchivo(std::nullopt); // "Todos los profesores": cancelled
        ComandosWeb w = web();
        w.todosLosGrupos(u"Gómez, Luis");
        w.esteGrupo(u"Gómez, Luis", u"2° B");
        const std::vector<std::u16string> lista = turno_->etiquetasProfesores();
        w.todosLosProfesores(u"Gómez, Luis", lista);
        QCOMPARE(leer(ruta), leer(fs::path(TAVISCO_TEST_DATA) / "web" / "grupos.html"));
        QCOMPARE(guion_.dialogos().size(), std::size_t{3});
        QCOMPARE(guion_.dialogos()[0].nombrePropuesto, std::string("Horario de los Grupos.html"));
        QCOMPARE(guion_.dialogos()[1].nombrePropuesto, std::string("2° B"));
        QCOMPARE(guion_.dialogos()[2].nombrePropuesto,
                 std::string("Horario de los Profesores.html"));
        QCOMPARE(abiertas_, std::vector<std::string>{ruta});
    }

    void unaPaginaQueNoSePuedeEscribirSeAvisaYNoSeAbre() {
        // Folders that do not exist make the write fail. The last record must be that error, and
        // nothing opens.
        guion_.elegirArchivo(datos_ + "no/existe/ana.html");
        web().esteProfesor(u"Pérez, Ana");
        QCOMPARE(guion_.registros().back().titulo, std::string("Error"));
        QVERIFY(guion_.registros().back().texto.find("No se pudo guardar la página web") == 0);
        QVERIFY(abiertas_.empty());
    }

    void laFechaEstaEnEspanolYSinZonaHoraria() {
        // The test program runs with the C locale: pages and prints still get a Spanish date.
        const QString fecha = QString::fromStdU16String(ComandosWeb::fechaHoraLocal());
        // The date must be today's dd/MM/yyyy followed by a time with a one- or two-digit hour and
        // no zone suffix.
        QVERIFY2(QRegularExpression(
                     QStringLiteral("^%1 \\d{1,2}:\\d\\d:\\d\\d$")
                         .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))))
                     .match(fecha)
                     .hasMatch(),
                 qPrintable(fecha));
    }

    void revisionDeImpresora() {
        using R = ComandosImpresion::Revision;
        // A named printer gives impresora whatever the flag. Without a name, the flag alone
        // decides between soloPdf and ninguna.
        QCOMPARE(ComandosImpresion::revisar({QStringLiteral("Oficina"), false}), R::impresora);
        QCOMPARE(ComandosImpresion::revisar({QStringLiteral("Oficina"), true}), R::impresora);
        QCOMPARE(ComandosImpresion::revisar({QString(), true}), R::soloPdf);
        QCOMPARE(ComandosImpresion::revisar({QString(), false}), R::ninguna);
    }

    void sinImpresoraNiPdfSoloElMensaje() {
        bool dialogoMostrado = false;
        // A default-built Impresoras reports neither a printer nor PDF.
        ComandosImpresion::reemplazarConsulta([] { return ComandosImpresion::Impresoras{}; });
        ComandosImpresion::reemplazarDialogo(
            [&](QPrinter&, QAbstractPrintDialog::PrintDialogOptions, int, QWidget*) {
                dialogoMostrado = true;
                return std::optional<Alcance>();
            });
        // The replaced dialog would set dialogoMostrado if fichaEnBlanco reached it.
        ComandosImpresion(*turno_, guion_, nullptr, QString()).fichaEnBlanco();
        QVERIFY(!dialogoMostrado);
        QCOMPARE(guion_.registros().size(), std::size_t{1});
        QCOMPARE(guion_.registros()[0].texto,
                 std::string("El sistema no tiene configurada una impresora por defecto"));
        QCOMPARE(guion_.registros()[0].titulo, std::string("Impresora"));
        QVERIFY(guion_.registros()[0].icono == tavisco::ui::Icono::informacion);
    }

    void imprimeAPdf_data() {
        QTest::addColumn<int>("orden"); // 0 teachers, 1 groups, 2 blank sheet
        QTest::addColumn<bool>("seleccion");
        QTest::addColumn<bool>("hayImpresora");
        QTest::addColumn<int>("paginas");
        QTest::addColumn<QString>("titulo");
        // A row choosing selection gets Alcance::seleccion from the dialog and one page. The
        // others print every teacher (3) or every group page (5) of shift 1, or the single blank
        // sheet.
        QTest::newRow("all teachers") << 0 << false << false << 3 << "Profesores - Turno Mañana";
        QTest::newRow("the selected teacher")
            << 0 << true << true << 1 << "Profesores - Turno Mañana";
        QTest::newRow("all group rows") << 1 << false << true << 5 << "Grupos - Turno Mañana";
        QTest::newRow("the selected group") << 1 << true << false << 1 << "Grupos - Turno Mañana";
        QTest::newRow("blank sheet") << 2 << false << false << 1 << "Ficha en blanco";
    }
    void imprimeAPdf() {
        QFETCH(int, orden);
        QFETCH(bool, seleccion);
        QFETCH(bool, hayImpresora);
        QFETCH(int, paginas);
        QFETCH(QString, titulo);
        const fs::path pdf = carpeta_->ruta() / "impreso.pdf";
        // PDF is always offered here, so only the printer name decides whether PrintToFile
        // appears.
        ComandosImpresion::reemplazarConsulta([hayImpresora] {
            return ComandosImpresion::Impresoras{
                hayImpresora ? QStringLiteral("Oficina") : QString(), true};
        });
        // Filled in by the replaced dialog with exactly what the command passed it.
        QAbstractPrintDialog::PrintDialogOptions vistas;
        int maximo = 0;
        QPrinter* usada = nullptr;
        ComandosImpresion::reemplazarDialogo([&](QPrinter& impresora,
                                                 QAbstractPrintDialog::PrintDialogOptions opciones,
                                                 int max, QWidget*) {
            vistas = opciones;
            maximo = max;
            usada = &impresora;
            impresora.setOutputFormat(QPrinter::PdfFormat);
            impresora.setOutputFileName(QString::fromStdString(pdf.string()));
            return std::optional<Alcance>(seleccion ? Alcance::seleccion : Alcance::todo);
        });
        ComandosImpresion comandos(*turno_, guion_, nullptr, QStringLiteral("02/03/2024 10:11"));
        const std::vector<std::u16string> lista = turno_->etiquetasProfesores();
        if (orden == 0) {
            comandos.profesores(lista, u"Pérez, Ana");
        } else if (orden == 1) {
            comandos.grupos(u"C");
        } else {
            comandos.fichaEnBlanco();
        }
        QVERIFY(usada != nullptr);
        // Selection is offered and page ranges are not. Printing to file is offered only without a
        // printer name. The maximum passed is 3 in every row.
        QVERIFY(vistas.testFlag(QAbstractPrintDialog::PrintSelection));
        QVERIFY(!vistas.testFlag(QAbstractPrintDialog::PrintPageRange));
        QCOMPARE(vistas.testFlag(QAbstractPrintDialog::PrintToFile), !hayImpresora);
        QCOMPARE(maximo, 3);
        QCOMPARE(paginasPdf(pdf), paginas);
        // The job title is the document's title (UTF-16 in the PDF's information).
        const QByteArray bytes = QByteArray::fromStdString(leer(pdf));
        // Either encoding of the title is accepted: UTF-16 big-endian after the FE FF mark, or
        // single-byte. For "Ficha", 'F' becomes the bytes 00 46.
        QByteArray utf16("\xFE\xFF", 2);
        for (const QChar c : titulo) {
            utf16 += static_cast<char>(c.unicode() >> 8);
            utf16 += static_cast<char>(c.unicode() & 0xFF);
        }
        QVERIFY(bytes.contains(utf16) || bytes.contains(titulo.toLatin1()));
        // A print that went through posts no message.
        QVERIFY(guion_.registros().empty());
    }

    void elMenuLlevaACadaOrden() {
        QWidget ventana;
        MenuResultados::Acciones acciones;
        // Only these eight actions are created, all owned by ventana.
        for (QAction** a : {&acciones.Esteprofesor1, &acciones.Profesores2, &acciones.Estegrupo1,
                            &acciones.Cursos2, &acciones.Profesores1, &acciones.Cursos1,
                            &acciones.Fichaenblanco1, &acciones.Guardarcomohojadecalculo1}) {
            *a = new QAction(&ventana);
        }
        QString profesor = QStringLiteral("Pérez, Ana");
        // The callbacks supply the shift, the current teacher, the group "C", a two-name teacher
        // list and a group list. Each command reads them when triggered.
        MenuResultados::conectar(
            &ventana, guion_, acciones,
            {turno_.get(), [&] { return profesor; }, [] { return QStringLiteral("C"); },
             [] {
                 return QStringList{QStringLiteral("Gómez, Luis"), QStringLiteral("Pérez, Ana")};
             },
             [] {
                 return std::vector<std::u16string>{u"1° A", u"Sin clases"};
             }});

        const std::string pagina = datos_ + "grupo.html";
        guion_.elegirArchivo(pagina);
        acciones.Estegrupo1->trigger();
        QCOMPARE(abiertas_, std::vector<std::string>{pagina});
        // The saved page carries the group text the callback returned.
        QVERIFY(leer(pagina).find("<b> C</b>") != std::string::npos);

        const fs::path pdf = carpeta_->ruta() / "menu.pdf";
        imprimirTodoEn(pdf);
        acciones.Profesores1->trigger();
        // The print dialog is opened over the window passed to conectar.
        QCOMPARE(padreImpresion_, &ventana);
        // Two pages, matching the two names the list callback returns rather than the three
        // teachers of the shift.
        QCOMPARE(paginasPdf(pdf), 2);

        // With the teacher text cleared, the groups save command posts its notice instead of
        // saving.
        profesor.clear();
        acciones.Cursos2->trigger();
        QCOMPARE(guion_.registros().back().titulo, std::string("Horario de los grupos"));

        // The workbook's "Datos" lists the shift's groups as the view gives them.
        const std::string hoja = datos_ + "menu.csv.d";
        // A name like this becomes a folder holding one CSV per sheet, with datos.csv among them.
        guion_.elegirArchivo(hoja);
        acciones.Guardarcomohojadecalculo1->trigger();
        // The group comes from the view's list callback, in the third column after two empty ones.
        QVERIFY(leer(fs::path(hoja) / "datos.csv").find(";;Sin clases") != std::string::npos);
    }

    void elVisorGuardaEImprimeLoQueMuestra() {
        // Built on its own. Marking shift 1 selects its first teacher, Gómez, Luis.
        tavisco::results::TFConsulta visor(guion_, nullptr);
        visor.marcarTurno(1);
        QCOMPARE(visor.textoProfesor(), QStringLiteral("Gómez, Luis"));

        const std::string pagina = datos_ + "luis.html";
        guion_.elegirArchivo(pagina);
        // Actions are reached by object name, as a user would reach them through the viewer's own
        // menus.
        auto* esteProfesor = visor.findChild<QAction*>(QStringLiteral("Esteprofesor1"));
        QVERIFY(esteProfesor != nullptr);
        esteProfesor->trigger();
        QCOMPARE(guion_.dialogos().back().nombrePropuesto, std::string("Luis Gómez"));
        QCOMPARE(abiertas_, std::vector<std::string>{pagina});
        // The accented letters in the expected title are single bytes, so the page is checked in
        // that single-byte form rather than UTF-8.
        QVERIFY(leer(pagina).find("<title>Luis G\xF3mez - Turno Ma\xF1"
                                  "ana</title>") != std::string::npos);

        const fs::path pdf = carpeta_->ruta() / "visor.pdf";
        imprimirTodoEn(pdf);
        auto* grupos = visor.findChild<QAction*>(QStringLiteral("Cursos1"));
        QVERIFY(grupos != nullptr);
        grupos->trigger();
        // The print dialog is parented to the viewer, and all five group pages are printed.
        QCOMPARE(padreImpresion_, &visor);
        QCOMPARE(paginasPdf(pdf), 5);
    }

    void cancelarElDialogoNoImprime() {
        const fs::path pdf = carpeta_->ruta() / "nada.pdf";
        ComandosImpresion::reemplazarConsulta([] {
            return ComandosImpresion::Impresoras{QStringLiteral("Oficina"), true};
        });
        ComandosImpresion::reemplazarDialogo(
            [&](QPrinter& impresora, QAbstractPrintDialog::PrintDialogOptions, int, QWidget*) {
                impresora.setOutputFormat(QPrinter::PdfFormat);
                impresora.setOutputFileName(QString::fromStdString(pdf.string()));
                // An empty optional cancels the dialog, so no PDF is written even though the
                // printer was pointed at a file.
                return std::optional<Alcance>();
            });
        ComandosImpresion(*turno_, guion_, nullptr, QString()).grupos(u"");
        QVERIFY(!fs::exists(pdf));
    }
};

} // namespace

// Creates the application and runs every private slot. The moc include is needed because the
// Q_OBJECT class lives in this .cpp.
QTEST_MAIN(PruebaComandosResultados)
#include "ComandosResultadosTest.moc"
