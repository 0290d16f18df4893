// The editor's spreadsheet commands through the main window and the viewer, with the scripted user
// interface: "Archivo" -> "Importar hoja de cálculo..." (rows added, a refused sheet listed and
// nothing changed, replace / add / cancel when the shift has data, the import undone and redone)
// and the viewer's "Guardar como hoja de cálculo..." (each format read back with the library's
// readers, the project's unsaved group list in "Datos", the refusals and failures). Widgets are
// found by object name; no dialog opens.

#include "Hijo.h"
#include "editor/generation/ControlGeneracion.h"
#include "editor/results/qt/TFConsulta.h"
#include "editor/shell/AplicacionTavisco.h"
#include "editor/store/DocumentoProyecto.h"
#include "editor/ui/InterfazUsuario.h"
#include "editor/ventana/TFEdit.h"
#include "hojas/LectorOds.h"
#include "hojas/LectorXlsx.h"
#include "hojas/LecturaHoja.h"
#include "model/TextoFijo.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/EscuelaMinima.h"

#include <QAction>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tavisco::pruebas::CarpetaPrueba;
using tavisco::pruebas::hijo;
using tavisco::ui::GuionUsuario;
using tavisco::ui::Respuesta;
using tavisco::ventana::TFEdit;
using Registro = GuionUsuario::Registro;

const std::string kCabecera = "Profesor;Asignatura;Grupo;Horas semanales;Máximo por día\r\n";

// Two teachers, two groups, three subjects.
const std::string kEscuela = kCabecera + "Pérez, Ana;Matemática;1° A;4;2\r\n"
                                         "Pérez, Ana;Historia;2° B;3;1\r\n"
                                         "Gómez, Luis;Física;1° A;2;1\r\n";
// One teacher, group and subject that the school does not have.
const std::string kOtra = kCabecera + "Sanz, Eva;Química;3° C;2;1\r\n";
// The same, plus a subject the school has already: fine alone, a duplicate when added.
const std::string kRepetida = kOtra + "Pérez, Ana;Matemática;1° A;4;2\r\n";

std::string leer(const fs::path& ruta) {
    std::ifstream entrada(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
}

QStringList hijos(const QTreeWidgetItem* item) {
    QStringList textos;
    for (int i = 0; item != nullptr && i < item->childCount(); ++i) {
        textos << item->child(i)->text(0);
    }
    textos.sort();
    return textos;
}

QStringList items(const QListWidget* lista) {
    QStringList textos;
    for (int i = 0; i < lista->count(); ++i) {
        textos << lista->item(i)->text();
    }
    return textos;
}

// The rows of a table as texts, trailing empty cells dropped.
std::vector<std::vector<std::u16string>> filas(const tavisco::hojas::TablaHoja& tabla) {
    std::vector<std::vector<std::u16string>> salida;
    for (const auto& f : tabla.filas) {
        std::vector<std::u16string> textos;
        for (const auto& c : f.celdas) {
            textos.push_back(c.texto);
        }
        while (!textos.empty() && textos.back().empty()) {
            textos.pop_back();
        }
        salida.push_back(std::move(textos));
    }
    return salida;
}

bool contiene(const std::vector<std::vector<std::u16string>>& filas,
              const std::vector<std::u16string>& fila) {
    return std::find(filas.begin(), filas.end(), fila) != filas.end();
}

class PruebaHojasEditor : public QObject {
    Q_OBJECT

    std::unique_ptr<CarpetaPrueba> carpeta_;
    std::unique_ptr<CarpetaPrueba> archivos_; // the user's files, apart from the data folder
    GuionUsuario guion_;

    std::string ruta(const std::string& nombre) const {
        return (archivos_->ruta() / nombre).string();
    }

    std::string escribir(const std::string& nombre, const std::string& bytes) {
        std::ofstream(ruta(nombre), std::ios::binary) << bytes;
        return ruta(nombre);
    }

    std::unique_ptr<TFEdit> ventana() {
        auto v = std::make_unique<TFEdit>(guion_, QStringList{});
        v->show();
        return v;
    }

    // Chooses `archivo` in the open dialog, queues `respuestas` and picks the menu item.
    void importar(TFEdit& v, const std::string& archivo, std::vector<Respuesta> respuestas = {}) {
        guion_.elegirArchivo(archivo);
        for (Respuesta r : respuestas) {
            guion_.responder(r);
        }
        hijo<QAction>(v, QStringLiteral("Importarhojadecalculo1"))->trigger();
    }

    QStringList profesoresEnArbol(const TFEdit& v, int turno = 0) const {
        return hijos(hijo<QTreeWidget>(v, QStringLiteral("TreeView1"))->topLevelItem(turno));
    }

    const Registro& ultimo() const { return guion_.registros().back(); }

    // Opens the viewer from "Consultar" and picks its "Guardar como hoja de cálculo...".
    void guardarDesdeConsulta(TFEdit& v) {
        bool abierta = false;
        v.generacion().fijarMostrarConsulta([&abierta](tavisco::results::TFConsulta& consulta) {
            abierta = true;
            hijo<QAction>(consulta, QStringLiteral("Guardarcomohojadecalculo1"))->trigger();
        });
        v.menu().Horarios1->trigger();
        QVERIFY(abierta);
    }

private slots:
    void init() {
        const fs::path base = fs::path(TAVISCO_BINARY_DIR) / "pruebas-hojas-editor";
        archivos_ = std::make_unique<CarpetaPrueba>(base);
        // Declared second: its folder is the data folder the window uses.
        carpeta_ = std::make_unique<CarpetaPrueba>(base);
        guion_ = GuionUsuario();
    }

    void cleanup() {
        carpeta_.reset();
        archivos_.reset();
    }

    void unaImportacionAgregaAlTurno() {
        auto v = ventana();
        importar(*v, escribir("escuela.csv", kEscuela));

        QCOMPARE(guion_.dialogos().size(), std::size_t{1});
        for (const char* patron : {"*.csv", "*.xlsx", "*.ods"}) {
            QVERIFY(guion_.dialogos()[0].filtro.find(patron) != std::string::npos);
        }
        QCOMPARE(ultimo().titulo, std::string("Importar hoja de cálculo"));
        QCOMPARE(
            ultimo().texto,
            std::string("Se agregaron al turno Mañana 2 profesores, 2 grupos y 3 asignaturas."));
        QCOMPARE(guion_.registros().size(), std::size_t{2}); // the dialog and the summary

        // The tree, the groups page and the menu follow the document.
        QCOMPARE(profesoresEnArbol(*v), (QStringList{"Gómez, Luis", "Pérez, Ana"}));
        auto* arbol = hijo<QTreeWidget>(*v, QStringLiteral("TreeView1"));
        QTreeWidgetItem* turno = arbol->topLevelItem(0);
        QCOMPARE(arbol->currentItem(), turno);
        QVERIFY(turno->isExpanded());
        const QTreeWidgetItem* ana =
            turno->child(0)->text(0) == "Pérez, Ana" ? turno->child(0) : turno->child(1);
        QCOMPARE(hijos(ana), (QStringList{"Historia · 2° B", "Matemática · 1° A"}));
        QCOMPARE(items(hijo<QListWidget>(*v, QStringLiteral("ListBox1"))),
                 (QStringList{"1° A", "2° B"}));
        QVERIFY(v->documento().modificado());
        QCOMPARE(v->menu().Deshacer1->text(), QStringLiteral("Deshacer: Importar hoja"));
        QCOMPARE(v->documento().asignaturas().size(), std::size_t{3});
    }

    // A sheet that cannot be read, or whose rows break the subject page's rules, is refused with
    // its reasons; the project does not change and there is nothing to undo.
    void unaHojaRechazadaNoCambiaNada_data() {
        QTest::addColumn<QByteArray>("contenido"); // null: the file is missing
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("detalles"); // empty: a plain message, no list
        QTest::newRow("horas no numéricas")
            << QByteArray::fromStdString(kCabecera + "Pérez, Ana;Matemática;1° A;cuatro;2\r\n")
            << "No se importó nada: la hoja tiene un error. El proyecto no cambió."
            << "Línea 2, columna «Horas semanales»";
        QTest::newRow("dos filas malas")
            << QByteArray::fromStdString(kCabecera + "Pérez, Ana;Matemática;1° A;4;2\r\n" +
                                         "Pérez, Ana;Matemática;1° A;3;1\r\n" +
                                         "Gómez, Luis;Física;;2;1\r\n")
            << "la hoja tiene 2 errores"
            << "Línea 4, columna «Grupo»";
        QTest::newRow("sin columna Grupo")
            << QByteArray("Profesor;Asignatura;Horas semanales;Máximo por día\r\n"
                          "Pérez, Ana;Matemática;4;2\r\n")
            << "No se importó nada"
            << "Grupo";
        QTest::newRow("solo la cabecera")
            << QByteArray::fromStdString(kCabecera) << "No se importó nada"
            << "ninguna fila de datos";
        QTest::newRow("vacío") << QByteArray("") << "El archivo está vacío"
                               << "";
        QTest::newRow("no existe") << QByteArray() << "no.csv"
                                   << "";
    }

    void unaHojaRechazadaNoCambiaNada() {
        QFETCH(QByteArray, contenido);
        QFETCH(QString, texto);
        QFETCH(QString, detalles);
        auto v = ventana();
        const std::string archivo =
            contenido.isNull() ? ruta("no.csv") : escribir("mala.csv", contenido.toStdString());
        importar(*v, archivo);

        QCOMPARE(guion_.registros().size(), std::size_t{2});
        QVERIFY(ultimo().tipo == Registro::Tipo::mensaje);
        QVERIFY(ultimo().icono == tavisco::ui::Icono::error);
        QVERIFY2(QString::fromStdString(ultimo().texto).contains(texto), ultimo().texto.c_str());
        QVERIFY2(QString::fromStdString(ultimo().detalles).contains(detalles),
                 ultimo().detalles.c_str());
        QCOMPARE(ultimo().detalles.empty(), detalles.isEmpty());
        QVERIFY(profesoresEnArbol(*v).isEmpty());
        QVERIFY(std::none_of(v->documento().profesores().begin(), v->documento().profesores().end(),
                             [](const tavisco::Profesor& p) { return p.id != 0; }));
        QVERIFY(v->documento().grupos().empty());
        QVERIFY(!v->documento().modificado());
        QVERIFY(!v->documento().textoDeshacer());
    }

    // A second sheet into a shift with data: "Sí" replaces the shift's data, "No" adds to them,
    // "Cancelar" imports nothing. A sheet fine alone but clashing with the data is refused when
    // added, saying so.
    void conDatosSeReemplazaOSeAgrega_data() {
        QTest::addColumn<QString>("hoja");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<QStringList>("profesores");
        QTest::addColumn<QStringList>("grupos");
        QTest::addColumn<QString>("mensaje"); // the last one; empty: none after the question
        QTest::addColumn<bool>("importada");
        const QStringList escuela{"Gómez, Luis", "Pérez, Ana"};
        QTest::newRow("Sí") << "otra" << int(Respuesta::si) << QStringList{"Sanz, Eva"}
                            << QStringList{"3° C"}
                            << "Los datos del turno Mañana se reemplazaron por los de la hoja: 1 "
                               "profesor, 1 grupo y 1 asignatura."
                            << true;
        QTest::newRow("No") << "otra" << int(Respuesta::no)
                            << QStringList{"Gómez, Luis", "Pérez, Ana", "Sanz, Eva"}
                            << QStringList{"1° A", "2° B", "3° C"}
                            << "Se agregaron al turno Mañana 1 profesor, 1 grupo y 1 asignatura."
                            << true;
        QTest::newRow("Cancelar") << "otra" << int(Respuesta::cancelar) << escuela
                                  << QStringList{"1° A", "2° B"} << "" << false;
        QTest::newRow("repetida, Sí")
            << "repetida" << int(Respuesta::si) << QStringList{"Pérez, Ana", "Sanz, Eva"}
            << QStringList{"1° A", "3° C"}
            << "Los datos del turno Mañana se reemplazaron por los de la hoja: 2 profesores, 2 "
               "grupos y 2 asignaturas."
            << true;
        QTest::newRow("repetida, No")
            << "repetida" << int(Respuesta::no) << escuela << QStringList{"1° A", "2° B"}
            << "La hoja es correcta por sí sola: los errores vienen de agregarla a los datos del "
               "turno Mañana."
            << false;
    }

    void conDatosSeReemplazaOSeAgrega() {
        QFETCH(QString, hoja);
        QFETCH(int, respuesta);
        QFETCH(QStringList, profesores);
        QFETCH(QStringList, grupos);
        QFETCH(QString, mensaje);
        QFETCH(bool, importada);
        auto v = ventana();
        const QStringList escuela{"Gómez, Luis", "Pérez, Ana"};
        importar(*v, escribir("escuela.csv", kEscuela));
        guion_.olvidar();

        importar(*v, escribir(hoja.toStdString() + ".csv", hoja == "otra" ? kOtra : kRepetida),
                 {static_cast<Respuesta>(respuesta)});
        QVERIFY(guion_.registros().size() >= 2);
        const Registro& pregunta = guion_.registros()[1];
        QVERIFY(pregunta.botones == tavisco::ui::Botones::siNoCancelar);
        QVERIFY2(pregunta.texto.starts_with("El turno Mañana ya tiene datos: 2 profesores, 2 "
                                            "grupos y 3 asignaturas.\n\n¿Desea reemplazarlos"),
                 pregunta.texto.c_str());
        if (mensaje.isEmpty()) {
            QCOMPARE(guion_.registros().size(), std::size_t{2});
        } else {
            QCOMPARE(guion_.registros().size(), std::size_t{3});
            QVERIFY2(QString::fromStdString(ultimo().texto).contains(mensaje),
                     ultimo().texto.c_str());
        }
        QCOMPARE(profesoresEnArbol(*v), profesores);
        QCOMPARE(items(hijo<QListWidget>(*v, QStringLiteral("ListBox1"))), grupos);
        // Each import that went through is one step of its own.
        v->menu().Deshacer1->trigger();
        QCOMPARE(profesoresEnArbol(*v), importada ? escuela : QStringList());
    }

    // The import is one step: "Deshacer" takes all of it back (the project unchanged again),
    // "Rehacer" brings it back.
    void deshacerUnaImportacion() {
        auto v = ventana();
        importar(*v, escribir("escuela.csv", kEscuela));
        QCOMPARE(profesoresEnArbol(*v).size(), 2);

        v->menu().Deshacer1->trigger();
        QVERIFY(profesoresEnArbol(*v).isEmpty());
        QVERIFY(items(hijo<QListWidget>(*v, QStringLiteral("ListBox1"))).isEmpty());
        QVERIFY(std::none_of(v->documento().profesores().begin(), v->documento().profesores().end(),
                             [](const tavisco::Profesor& p) { return p.id != 0; }));
        QVERIFY(!v->documento().modificado());
        QVERIFY(v->menu().Rehacer1->isEnabled());

        v->menu().Rehacer1->trigger();
        QCOMPARE(profesoresEnArbol(*v), (QStringList{"Gómez, Luis", "Pérez, Ana"}));
        QCOMPARE(items(hijo<QListWidget>(*v, QStringLiteral("ListBox1"))),
                 (QStringList{"1° A", "2° B"}));
        QVERIFY(v->documento().modificado());
    }

    // The viewer's workbook in each format, read back with the library's readers: "Datos" first,
    // with the project's group list as it is now (a group added and not saved included), then a
    // timetable sheet per teacher (3) and per group (5).
    void guardarComoHojaEnCadaFormato_data() {
        QTest::addColumn<QString>("nombre");
        QTest::newRow("xlsx") << "horario.xlsx";
        QTest::newRow("ods") << "horario.ods";
        QTest::newRow("csv") << "horario csv";
    }

    void guardarComoHojaEnCadaFormato() {
        QFETCH(QString, nombre);
        tavisco::pruebas::EscuelaMinima::escribir(carpeta_->ruta().string() + "/", 1);
        auto v = ventana();
        QVERIFY(v->documento().agregarGrupo(u"3° C").resultado);
        const std::string destino = ruta(nombre.toStdString());
        guion_.elegirArchivo(destino);
        guardarDesdeConsulta(*v);

        QCOMPARE(guion_.dialogos().size(), std::size_t{1});
        const auto& dialogo = guion_.dialogos()[0];
        QCOMPARE(dialogo.titulo, std::string("Guardar como hoja de cálculo"));
        QCOMPARE(dialogo.nombrePropuesto, std::string("Horarios Turno Mañana"));
        QCOMPARE(dialogo.extension, std::string("xlsx"));
        QVERIFY(dialogo.filtro.find("*.xlsx") != std::string::npos &&
                dialogo.filtro.find("*.ods") != std::string::npos &&
                dialogo.filtro.find("CSV") != std::string::npos);
        QVERIFY(ultimo().icono == tavisco::ui::Icono::informacion);
        QVERIFY2(QString::fromStdString(ultimo().texto)
                     .contains("los horarios de 3 profesores y 5 grupos"),
                 ultimo().texto.c_str());

        using namespace tavisco::hojas;
        std::vector<TablaHoja> hojas;
        if (nombre.endsWith(".xlsx") || nombre.endsWith(".ods")) {
            const std::string bytes = leer(destino);
            const bool xlsx = nombre.endsWith(".xlsx");
            for (std::size_t i = 0;; ++i) {
                try {
                    hojas.push_back(xlsx ? LectorXlsx::leer(bytes, i) : LectorOds::leer(bytes, i));
                } catch (const ErrorHoja&) {
                    break;
                }
            }
        } else {
            QVERIFY(fs::is_directory(destino));
            hojas.push_back(LecturaHoja::leerArchivo(destino + "/datos.csv"));
            std::size_t archivos = 0;
            for (const auto& e : fs::directory_iterator(destino)) {
                ++archivos;
                QVERIFY(e.path().extension() == ".csv");
            }
            QCOMPARE(archivos, std::size_t{9});
        }
        if (nombre.endsWith(".xlsx") || nombre.endsWith(".ods")) {
            QCOMPARE(hojas.size(), std::size_t{9});
        }
        const auto datos = filas(hojas[0]);
        QVERIFY(!datos.empty());
        QCOMPARE(datos[0].front(), std::u16string(u"Profesor"));
        QVERIFY(std::any_of(datos.begin(), datos.end(), [](const auto& f) {
            return f.size() > 2 && f[0] == u"Pérez, Ana" && f[1] == u"Matemática" &&
                   f[2] == u"1° A";
        }));
        QVERIFY(contiene(datos, {u"", u"", u"3° C"}));
        QVERIFY(contiene(datos, {u"Sanz, Eva"}));
        // Saving is no change to the project.
        QCOMPARE(v->documento().textoDeshacer(), std::optional<std::string>("Añadir grupo"));
    }

    // Nothing to save without a timetable; a folder with files is used only after "Sí"; a file
    // that cannot be written is reported, naming it.
    void guardarComoHojaRechazos() {
        auto vacia = ventana();
        guardarDesdeConsulta(*vacia);
        QVERIFY(guion_.dialogos().empty());
        QVERIFY(ultimo().tipo == Registro::Tipo::noticia);
        QCOMPARE(ultimo().titulo, std::string("Guardar como hoja de cálculo"));
        vacia.reset();

        tavisco::pruebas::EscuelaMinima::escribir(carpeta_->ruta().string() + "/", 1);
        auto v = ventana();
        const std::string ocupada = ruta("ocupada");
        fs::create_directory(ocupada);
        escribir("ocupada/notas.txt", "mías");
        for (const Respuesta r : {Respuesta::no, Respuesta::si}) {
            guion_.olvidar();
            guion_.elegirArchivo(ocupada);
            guion_.responder(r);
            guardarDesdeConsulta(*v);
            QVERIFY(guion_.registros()[1].texto.starts_with("La carpeta \"" + ocupada +
                                                            "\" ya existe y tiene archivos."));
            QCOMPARE(fs::exists(ocupada + "/datos.csv"), r == Respuesta::si);
            QCOMPARE(leer(ocupada + "/notas.txt"), std::string("mías"));
        }

        // Below a file, no folder can be made.
        const std::string imposible = escribir("archivo", "x") + "/horario.xlsx";
        guion_.olvidar();
        guion_.elegirArchivo(imposible);
        guardarDesdeConsulta(*v);
        QVERIFY(ultimo().icono == tavisco::ui::Icono::error);
        QVERIFY2(ultimo().texto.starts_with("No se pudo guardar la hoja de cálculo.\n\n") &&
                     ultimo().texto.find(imposible) != std::string::npos,
                 ultimo().texto.c_str());
    }
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    tavisco::shell::AplicacionTavisco aplicacion(argc, argv);
    PruebaHojasEditor prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "HojasEditorTest.moc"
