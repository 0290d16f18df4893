// Generation from the main window: a run on a small school opens the viewer on the right cells,
// the run lock list, the progress text and bar, a stale "done" that must not end a new run,
// "Detener" and its "Generación detenida", the engine's error box (with no "Horario imposible"
// after it), shifts with nothing to timetable, closing or destroying the window during a run.
// Runs through the real engine where its outcome matters and through a scripted engine where
// the test must hold the run in a given state. The viewer is never shown modally: the opener's
// test hook reads it and returns.

#include "ArchivosTurno.h"
#include "MotorGuionado.h"
#include "bench/generador/EscritorEscuela.h"
#include "bench/generador/GeneradorEscuela.h"
#include "editor/generation/ControlGeneracion.h"
#include "editor/generation/PaginaHorarios.h"
#include "editor/results/qt/TFConsulta.h"
#include "editor/shell/ReporteMotor.h"
#include "editor/store/DocumentoProyecto.h"
#include "editor/ui/InterfazUsuario.h"
#include "editor/ventana/MenuPrincipal.h"
#include "editor/ventana/TFEdit.h"
#include "model/ClaveGrupo.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/RegistrosPrueba.h"

#include <QAction>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>

using namespace tavisco;
using namespace tavisco::pruebas;
using generation::ControlGeneracion;
using generation::PaginaHorarios;
using ui::GuionUsuario;
using ventana::TFEdit;

namespace {

constexpr int kEsperaCorta = 60'000;  // a small school under the sanitizers
constexpr int kEsperaLarga = 120'000; // the end of a stopped run of a large school

const std::string kDetenida =
    "Generación detenida.\nEl turno conserva el horario que tenía antes, si lo había.";
const std::string kHorarioImposible =
    "No se encontró una solución para esta distribución de asignaturas.\nPruebe modificando "
    "alguna de ellas.";

int hilosDelProceso() {
    return static_cast<int>(QDir(QStringLiteral("/proc/self/task"))
                                .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                                .size());
}

} // namespace

class PruebaGeneracion : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CarpetaPrueba> carpeta_;
    std::unique_ptr<GuionUsuario> guion_;
    std::unique_ptr<shell::ReporteMotor> reporte_;
    std::unique_ptr<TFEdit> ventana_;
    std::vector<VistaConsulta> consultas_;

    std::string datos() const { return carpeta_->ruta().string() + "/"; }

    TFEdit& abrirVentana() {
        ventana_ = std::make_unique<TFEdit>(*guion_, QStringList());
        ventana_->generacion().fijarMostrarConsulta([this](results::TFConsulta& consulta) {
            consultas_.push_back(leerConsulta(consulta));
        });
        ventana_->show();
        return *ventana_;
    }

    std::shared_ptr<MotorGuionado::Estado> usarMotorGuionado() {
        auto estado = std::make_shared<MotorGuionado::Estado>();
        ventana_->generacion().fijarMotor(std::make_unique<MotorGuionado>(estado));
        return estado;
    }

    // A school the engine cannot finish in a test's time: 100 dense groups.
    void escribirEscuelaGrande() {
        banco::GeneradorEscuela generador(banco::PerfilEscuela::densa(100, 1100));
        banco::escribirEscuela(generador.generar(), carpeta_->ruta(), 1);
    }

    ControlGeneracion& control() { return ventana_->generacion(); }
    PaginaHorarios& pagina() { return *ventana_->findChild<PaginaHorarios*>(); }

    // The messages shown with caption `titulo`.
    std::vector<GuionUsuario::Registro> mensajes(const std::string& titulo) const {
        std::vector<GuionUsuario::Registro> r;
        for (const auto& registro : guion_->registros()) {
            if (registro.titulo == titulo) {
                r.push_back(registro);
            }
        }
        return r;
    }

    bool mostroDetenida() const {
        const auto textos = guion_->textos();
        return !textos.empty() && textos.back() == kDetenida;
    }

    bool mostroHorarioImposible() const {
        const auto textos = guion_->textos();
        return !textos.empty() && textos.back() == kHorarioImposible &&
               mensajes("Horario imposible").size() == 1;
    }

    // The run lock list and the controls that stay live, as a user sees them.
    void verificarBloqueo(bool bloqueado) {
        const ventana::MenuPrincipal& menu = ventana_->menu();
        for (const char* nombre : {"Panel2", "Panel4", "TabSheet1", "TabSheet2"}) {
            QVERIFY2(ventana_->findChild<QWidget*>(QString::fromLatin1(nombre))->isEnabled() ==
                         !bloqueado,
                     nombre);
        }
        QCOMPARE(pagina().botonConsultar()->isEnabled(), !bloqueado);
        QCOMPARE(pagina().botonGenerar()->isEnabled(), !bloqueado);
        for (QAction* a : {menu.Nuevo1, menu.Abrir1, menu.Guardar1, menu.Guardarcomo1,
                           menu.Importarhojadecalculo1, menu.Nuevoprofesor1, menu.Nuevaasignatura1,
                           menu.Borrar1, menu.Horarios1, menu.Generar1}) {
            QVERIFY2(a->isEnabled() == !bloqueado, qPrintable(a->objectName()));
        }
        QVERIFY(ventana_->findChild<QWidget*>(QStringLiteral("TreeView1"))->isEnabled());
        QVERIFY(ventana_->findChild<QWidget*>(QStringLiteral("TabSheet4"))->isEnabled());
        QVERIFY(menu.Salir1->isEnabled());
        QVERIFY(menu.Contenido1->isEnabled());
        QCOMPARE(pagina().panelProgreso()->isHidden(), !bloqueado);
    }

private slots:
    void init() {
        carpeta_ = std::make_unique<CarpetaPrueba>(std::filesystem::path(TAVISCO_BINARY_DIR) /
                                                   "prueba-generacion");
        guion_ = std::make_unique<GuionUsuario>();
        reporte_ = std::make_unique<shell::ReporteMotor>(*guion_);
        consultas_.clear();
    }

    void cleanup() {
        ventana_.reset();
        reporte_.reset();
        guion_.reset();
        carpeta_.reset();
    }

    void generarAbreLaConsultaEnElHorarioNuevo() {
        QVERIFY(claveGrupo(u"2° B") < claveGrupo(u"2° A"));
        EscuelaUnica().escribir(datos(), 1);
        abrirVentana();
        QVERIFY(!ventana_->documento().modificado());
        pagina().botonGenerar()->click();
        QTRY_COMPARE_WITH_TIMEOUT(consultas_.size(), std::size_t(1), kEsperaCorta);

        const VistaConsulta vista = consultas_.front();
        QCOMPARE(vista.titulo, ventana_->windowTitle() + QStringLiteral(" - Turno mañana"));
        QCOMPARE(vista.profesores, (QStringList{"Gómez, Luis", "Pérez, Ana"}));
        QCOMPARE(vista.grupos, (QStringList{"2° A", "2° B"}));
        QCOMPARE(ocupadas(vista.semanasProfesores[0]), QStringList{"0,0=Historia 2° B"});
        QCOMPARE(
            ocupadas(vista.semanasProfesores[1]),
            (QStringList{"0,0=Matemática 2° A", "0,1=Matemática 2° B", "1,0=Matemática 2° A"}));
        // "2° B" is listed second but holds row 0 of the result.
        QCOMPARE(ocupadas(vista.semanasGrupos[0]),
                 (QStringList{"0,0=Matemática", "1,0=Matemática"}));
        QCOMPARE(ocupadas(vista.semanasGrupos[1]), (QStringList{"0,0=Historia", "0,1=Matemática"}));

        QVERIFY(!control().enMarcha());
        QVERIFY(guion_->registros().empty());
        verificarBloqueo(false);
        QCOMPARE(pagina().barraProgreso()->value(), 0);
        QVERIFY(ventana_->documento().modificado());
        // The timetable knows the data it was made from, and is one step of the history.
        QCOMPARE(ventana_->documento().estadoHorario(1), HuellaHorario::Estado::vigente);
        QCOMPARE(ventana_->menu().Deshacer1->text(), QStringLiteral("Deshacer: Generar horario"));

        QVERIFY(vista.avisoDesactualizado.isEmpty());

        // "Consultar" opens the same timetable again; once a subject is updated in place the
        // viewer says that the timetable predates the data.
        Asignatura cambiada = ventana_->documento().asignaturas().front();
        cambiada.horasSemanales = 1;
        QVERIFY(!ventana_->documento().guardarAsignatura(cambiada).nueva);
        pagina().botonConsultar()->click();
        QCOMPARE(consultas_.size(), std::size_t(2));
        QCOMPARE(ocupadas(consultas_[1].semanasGrupos[1]), ocupadas(vista.semanasGrupos[1]));
        QVERIFY(consultas_[1].avisoDesactualizado.contains(
            QStringLiteral("se generó antes del último cambio de los datos")));

        // The run takes the shift of the selector, and the viewer shows that shift.
        EscuelaUnica().escribir(datos(), 2);
        ventana_->findChild<QRadioButton*>(QStringLiteral("RadioButton2"))->click();
        pagina().botonGenerar()->click();
        QTRY_COMPARE_WITH_TIMEOUT(consultas_.size(), std::size_t(3), kEsperaCorta);
        QCOMPARE(consultas_[2].titulo, ventana_->windowTitle() + QStringLiteral(" - Turno tarde"));
        QCOMPARE(ocupadas(consultas_[2].semanasGrupos[1]), ocupadas(vista.semanasGrupos[1]));
        QVERIFY(std::filesystem::exists(datos() + archivoHorario(2)));
    }

    void consultarSinCarpetaDeDatosAvisaYSigue() {
        EscuelaUnica().escribir(datos(), 1);
        abrirVentana();
        std::filesystem::remove_all(carpeta_->ruta());
        ventana_->menu().Horarios1->trigger();
        QVERIFY(consultas_.empty());
        QCOMPARE(mensajes("Error").size(), std::size_t(1));
        QVERIFY(mensajes("Error")[0].texto.starts_with("No es posible acceder al directorio de "
                                                       "trabajo:\n"));
        QVERIFY(ventana_->isVisible());
        std::filesystem::create_directories(carpeta_->ruta());
    }

    void unaCorridaBloqueaLosControlesYMuestraElProgreso() {
        EscuelaUnica().escribir(datos(), 1);
        abrirVentana();
        auto estado = usarMotorGuionado();
        auto* paginas = ventana_->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        paginas->setCurrentIndex(int(entry::Pagina::grupos));

        // From the menu the page "Horarios" comes to the front.
        ventana_->menu().Generar1->trigger();
        QCOMPARE(paginas->currentIndex(), int(entry::Pagina::horarios));
        QTRY_VERIFY(MotorGuionado::procesando(*estado));
        verificarBloqueo(true);
        QCOMPARE(pagina().textoProgreso()->text(), QStringLiteral("Procesando la información..."));
        QVERIFY(control().findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());

        // A stage of unknown length: a busy bar; one that says how far it has got: a measuring
        // bar. The time the run has taken is shown too.
        QCOMPARE(pagina().barraProgreso()->maximum(), 0);
        MotorGuionado::escribir(*estado, u"Optimizando... (2)");
        {
            std::lock_guard<std::mutex> cerrojo(estado->cerrojo);
            estado->avance = 250;
        }
        QTRY_COMPARE(pagina().textoProgreso()->text(), QStringLiteral("Optimizando... (2)"));
        QTRY_COMPARE(pagina().barraProgreso()->value(), 250);
        QCOMPARE(pagina().barraProgreso()->maximum(), 1000);
        QTRY_VERIFY(pagina().tiempo()->text().startsWith(QStringLiteral("Tiempo transcurrido")));

        MotorGuionado::liberar(*estado, false);
        QTRY_VERIFY(!control().enMarcha());
        verificarBloqueo(false);
        QVERIFY(!control().findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
        QVERIFY(mostroHorarioImposible());
        const auto caja = mensajes("Horario imposible").front();
        QVERIFY(caja.icono == ui::Icono::informacion);
        QVERIFY(caja.botones == ui::Botones::aceptar);
        // "done" never reaches the label.
        QCOMPARE(pagina().textoProgreso()->text(), QStringLiteral("Optimizando... (2)"));

        // From the button the page stays where it is.
        paginas->setCurrentIndex(int(entry::Pagina::grupos));
        pagina().botonGenerar()->click();
        QCOMPARE(paginas->currentIndex(), int(int(entry::Pagina::grupos)));
        QTRY_VERIFY(MotorGuionado::procesando(*estado));
        MotorGuionado::liberar(*estado, false);
        QTRY_VERIFY(!control().enMarcha());
    }

    void laAnimacionRecorreLosOchoDibujos() {
        abrirVentana();
        PaginaHorarios& p = pagina();
        QCOMPARE(p.codigoCarita(), 1);
        QStringList vistos;
        for (int i = 0; i < 9; ++i) {
            p.avanzarAnimacion();
            vistos << p.carita()->text();
        }
        QCOMPARE(vistos.join(QString()), QStringLiteral("☻♥♦♣♠•◘☺☻"));
        // The bar measures what the engine says, and is back empty at rest.
        p.mostrarAvance(1500);
        QCOMPARE(p.barraProgreso()->value(), 1000);
        p.mostrarTiempo(125);
        QCOMPARE(p.tiempo()->text(), QStringLiteral("Tiempo transcurrido: 2 min 05 s"));
        p.reposar();
        QCOMPARE(p.barraProgreso()->value(), 0);
        QVERIFY(p.tiempo()->text().isEmpty());
    }

    void unDoneAnteriorNoTerminaLaCorridaNueva() {
        EscuelaUnica().escribir(datos(), 1);
        abrirVentana();
        auto estado = usarMotorGuionado();
        estado->texto = u"done"; // left by the last run, and the channel is not cleared
        estado->conservarTexto = true;
        pagina().botonGenerar()->click();
        QTRY_VERIFY(MotorGuionado::procesando(*estado));
        QTest::qWait(1000); // several reads of the channel
        QVERIFY(control().enMarcha());
        verificarBloqueo(true);
        QCOMPARE(pagina().textoProgreso()->text(), QStringLiteral("Procesando la información..."));

        MotorGuionado::liberar(*estado, false);
        QTRY_VERIFY(!control().enMarcha());
        QVERIFY(mostroHorarioImposible());
    }

    void detenerDuranteUnaCorridaLarga() {
        escribirEscuelaGrande();
        abrirVentana();
        pagina().botonGenerar()->click();
        QTRY_VERIFY_WITH_TIMEOUT(pagina().textoProgreso()->text() !=
                                     QStringLiteral("Procesando la información..."),
                                 kEsperaCorta);

        // "No" changes nothing.
        guion_->responder(ui::Respuesta::no);
        pagina().botonDetener()->click();
        QVERIFY(control().enMarcha());
        QVERIFY(!pagina().panelProgreso()->isHidden());

        // "Sí": the panel goes at once, the controls come back when the engine has ended.
        guion_->responder(ui::Respuesta::si);
        pagina().botonDetener()->click();
        QVERIFY(pagina().panelProgreso()->isHidden());
        QVERIFY(!pagina().botonGenerar()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!control().enMarcha(), kEsperaLarga);
        verificarBloqueo(false);

        const auto preguntas = mensajes("Ordenar");
        QCOMPARE(preguntas.size(), std::size_t(2));
        QCOMPARE(preguntas[0].texto, std::string("¿Desea suspender el proceso?"));
        QVERIFY(preguntas[0].icono == ui::Icono::pregunta);
        QVERIFY(preguntas[0].botones == ui::Botones::siNo);
        // A stop says so; "Horario imposible" is for a shift without timetable.
        QVERIFY(mostroDetenida() || consultas_.size() == 1);
        QVERIFY(mensajes("Horario imposible").empty());
    }

    void unaDetencionOlvidadaSePideOtraVez() {
        EscuelaUnica().escribir(datos(), 1);
        abrirVentana();
        auto estado = usarMotorGuionado();
        pagina().botonGenerar()->click();
        QTRY_VERIFY(MotorGuionado::procesando(*estado));
        estado->olvidar = 2; // the engine is still loading: it drops the first stops
        guion_->responder(ui::Respuesta::si);
        pagina().botonDetener()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!control().enMarcha(), 5000);
        QVERIFY(estado->detenido);
        QVERIFY(mostroDetenida());
        QVERIFY(mensajes("Horario imposible").empty());
    }

    void errorDelMotorEnUnaCajaError() {
        const struct {
            const char* nombre;
            void (*danar)(const std::string& datos);
            const char* mensaje;
        } casos[] = {
            {"sin archivo de profesores",
             [](const std::string& datos) { std::filesystem::remove(datos + "acmañana.dat"); },
             "Fallo al abrir el archivo de profesores"},
            {"asignaturas ilegibles",
             [](const std::string& datos) {
                 std::filesystem::remove(datos + "mat1.dat");
                 std::filesystem::create_directory(datos + "mat1.dat");
             },
             "Error al abrir el archivo de las asignaturas."},
        };
        for (const auto& caso : casos) {
            cleanup();
            init();
            EscuelaUnica().escribir(datos(), 1);
            abrirVentana();
            caso.danar(datos()); // after the window opened the shift's files
            pagina().botonGenerar()->click();
            QTRY_VERIFY_WITH_TIMEOUT(!control().enMarcha(), kEsperaCorta);
            const auto errores = mensajes("Error");
            QVERIFY2(errores.size() == 1, caso.nombre);
            QCOMPARE(errores[0].texto, std::string(caso.mensaje));
            QVERIFY(errores[0].icono == ui::Icono::error);
            // The error box said why: no "Horario imposible" follows it.
            QVERIFY2(mensajes("Horario imposible").empty(), caso.nombre);
            QVERIFY(consultas_.empty());
        }
    }

    // A shift with nothing to timetable is not run: the user is told so, with no error and no
    // "Horario imposible".
    void turnoSinDatosDiceQueNoHayNadaQueOrdenar() {
        const struct {
            const char* nombre;
            bool profesores;
        } casos[] = {{"sin profesores ni asignaturas", false}, {"sin asignaturas", true}};
        for (const auto& caso : casos) {
            cleanup();
            init();
            if (caso.profesores) {
                escribirRegistros(datos() + archivoProfesores(1), EscuelaUnica().profesores);
            }
            abrirVentana();
            pagina().botonGenerar()->click();
            QVERIFY(!control().enMarcha());
            QCOMPARE(guion_->textos(),
                     std::vector<std::string>{"El turno Mañana no tiene asignaturas cargadas: no "
                                              "hay nada que ordenar.\nIngrese sus profesores y "
                                              "asignaturas antes de generar el horario."});
            QVERIFY2(mensajes("Error").empty(), caso.nombre);
            QVERIFY2(!ventana_->documento().modificado(), caso.nombre);
        }
    }

    void unHorarioImposibleMuestraSusMotivos() {
        // Historia and Matemática of 2° B can only take the same hour.
        EscuelaUnica escuela;
        escuela.asignaturas[2] =
            materiaPrueba(u"Historia", u"2° B", 2, 1, 1, 1, 0, {casilla(0, 1)});
        escuela.escribir(datos(), 1);
        abrirVentana();
        pagina().botonGenerar()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!control().enMarcha(), kEsperaCorta);
        QVERIFY(mostroHorarioImposible());
        const std::string detalles = mensajes("Horario imposible").front().detalles;
        for (const char* nombre : {"Historia", "Matemática", "2° B", "Gómez, Luis", "Pérez, Ana"}) {
            QVERIFY2(detalles.find(nombre) != std::string::npos, nombre);
        }
        QVERIFY2(detalles.find("2° A") == std::string::npos, detalles.c_str());
    }

    void consultarUnTurnoSinHorarioMuestraListasVacias() {
        EscuelaUnica().escribir(datos(), 1);
        abrirVentana();
        ventana_->menu().Horarios1->trigger();
        QCOMPARE(consultas_.size(), std::size_t(1));
        QVERIFY(consultas_[0].profesores.isEmpty());
        QVERIFY(consultas_[0].grupos.isEmpty());
        QCOMPARE(consultas_[0].titulo, ventana_->windowTitle());
        QVERIFY(guion_->registros().empty());
    }

    void cerrarLaVentanaDuranteUnaCorrida() {
        escribirEscuelaGrande();
        abrirVentana();
        const int hilosAntes = hilosDelProceso();
        pagina().botonGenerar()->click();
        QTRY_VERIFY_WITH_TIMEOUT(pagina().textoProgreso()->text() !=
                                     QStringLiteral("Procesando la información..."),
                                 kEsperaCorta);

        // "No": the window stays and the run goes on.
        guion_->responder(ui::Respuesta::no);
        ventana_->close();
        QVERIFY(ventana_->isVisible());
        QVERIFY(control().enMarcha());
        const auto pregunta = mensajes("Tavisco");
        QCOMPARE(pregunta.size(), std::size_t(1));
        QCOMPARE(pregunta[0].texto,
                 std::string("Se está generando un horario.\n¿Desea detener el proceso y cerrar "
                             "Tavisco?"));

        // "Sí": the engine stops, then the window asks about the unsaved run and closes.
        guion_->responder(ui::Respuesta::si);
        guion_->responder(ui::Respuesta::no);
        ventana_->close();
        QVERIFY(ventana_->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!ventana_->isVisible(), kEsperaLarga);
        QVERIFY(!control().enMarcha());
        QVERIFY(mensajes("Horario imposible").empty());
        QVERIFY(consultas_.empty());
        QTRY_COMPARE(hilosDelProceso(), hilosAntes);
    }

    void destruirLaVentanaDuranteUnaCorridaEsperaAlMotor() {
        EscuelaUnica().escribir(datos(), 1);
        abrirVentana();
        auto estado = usarMotorGuionado();
        pagina().botonGenerar()->click();
        QTRY_VERIFY(MotorGuionado::procesando(*estado));
        ventana_.reset();
        QCOMPARE(estado->terminadas, 1);
        QVERIFY(estado->detenido);
        QVERIFY(guion_->registros().empty());
    }
};

int ejecutarPruebasGeneracion(int argc, char** argv) {
    PruebaGeneracion prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "PruebaGeneracion.moc"
