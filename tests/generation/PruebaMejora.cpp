// The improvement in the editor: "Mejorar el horario" on the page "Horarios" reaches the engine
// before each run, the viewer shows the quality figures of a hand-made timetable (worked out
// below), and its "Mejorar el horario" runs the improvement and shows the viewer again, through a
// scripted engine and through the real one. The viewer is never shown modally: the opener's test
// hook reads it and returns.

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
#include "model/GrillaResultado.h"
#include "model/MedidorCalidad.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/LecturaArchivos.h"
#include "tests/support/ValidadorHorario.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>

using namespace tavisco;
using namespace tavisco::pruebas;
using generation::PaginaHorarios;
using ui::GuionUsuario;
using ventana::TFEdit;

namespace {

constexpr int kEspera = 120'000; // a real run and its improvement under the sanitizers

// What a viewer showed: its figures, and those of the teacher and group chosen by name.
struct Figuras {
    QString totales;
    QString profesor;
    QString grupo;
    CifrasCalidad cifras;
};

Figuras leerFiguras(results::TFConsulta& consulta, const QString& profesor, const QString& grupo) {
    Figuras f;
    f.totales = consulta.textoCalidad();
    f.cifras = consulta.calidad().total;
    auto* paginas = consulta.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    auto* profesores = consulta.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    auto* grupos = consulta.findChild<QComboBox*>(QStringLiteral("ComboBox2"));
    paginas->setCurrentIndex(0);
    if (const int i = profesores->findText(profesor); i >= 0) {
        profesores->setCurrentIndex(i);
        f.profesor = consulta.textoCalidadSeleccion();
    }
    paginas->setCurrentIndex(1);
    if (const int i = grupos->findText(grupo); i >= 0) {
        grupos->setCurrentIndex(i);
        f.grupo = consulta.textoCalidadSeleccion();
    }
    return f;
}

} // namespace

class PruebaMejora : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CarpetaPrueba> carpeta_;
    std::unique_ptr<GuionUsuario> guion_;
    std::unique_ptr<shell::ReporteMotor> reporte_;
    std::unique_ptr<TFEdit> ventana_;
    std::vector<Figuras> vistas_;
    // What the viewer's hook does besides reading: ask for the improvement on the first viewer.
    bool pedirMejora_ = false;

    std::string datos() const { return carpeta_->ruta().string() + "/"; }

    TFEdit& abrirVentana() {
        ventana_ = std::make_unique<TFEdit>(*guion_, QStringList());
        ventana_->generacion().fijarMostrarConsulta([this](results::TFConsulta& consulta) {
            vistas_.push_back(
                leerFiguras(consulta, QStringLiteral("Pérez, Ana"), QStringLiteral("2° B")));
            if (std::exchange(pedirMejora_, false)) {
                consulta.Mejorar1->trigger();
            }
        });
        ventana_->show();
        return *ventana_;
    }

    PaginaHorarios& pagina() { return *ventana_->findChild<PaginaHorarios*>(); }

private slots:
    void init() {
        carpeta_ = std::make_unique<CarpetaPrueba>(std::filesystem::path(TAVISCO_BINARY_DIR) /
                                                   "prueba-mejora");
        guion_ = std::make_unique<GuionUsuario>();
        reporte_ = std::make_unique<shell::ReporteMotor>(*guion_);
        vistas_.clear();
        pedirMejora_ = false;
    }

    void cleanup() {
        ventana_.reset();
        reporte_.reset();
        guion_.reset();
        carpeta_.reset();
    }

    void laCasillaLlegaAlMotorAntesDeCadaCorrida() {
        EscuelaUnica().escribir(datos(), 1);
        abrirVentana();
        auto estado = std::make_shared<MotorGuionado::Estado>();
        ventana_->generacion().fijarMotor(std::make_unique<MotorGuionado>(estado));
        QVERIFY(pagina().casillaMejorar()->isChecked());
        for (const bool activa : {true, false}) {
            pagina().casillaMejorar()->setChecked(activa);
            pagina().botonGenerar()->click();
            QTRY_VERIFY_WITH_TIMEOUT(MotorGuionado::procesando(*estado), 5000);
            // Locked with the rest of the window while the engine works.
            QVERIFY(!pagina().casillaMejorar()->isEnabled());
            QVERIFY(!pagina().botonSemana()->isEnabled());
            MotorGuionado::liberar(*estado, false);
            QTRY_VERIFY_WITH_TIMEOUT(!ventana_->generacion().enMarcha(), 5000);
            QVERIFY(pagina().casillaMejorar()->isEnabled());
        }
        QCOMPARE(estado->mejoraActiva, (std::vector<bool>{true, false}));
        QCOMPARE(estado->mejoras, 0);
    }

    void laConsultaMuestraLasCifras() {
        // The unique school with 2° B's Matemática moved to Monday's 3ª: 2° B waits at the 2ª
        // (its first class is at the 1ª), Ana teaches the 1ª and the 3ª on Monday (one gap) and
        // the 1ª on Tuesday. Every group has its classes on its own days, one a day.
        EscuelaUnica().escribir(datos(), 1);
        std::vector<std::int32_t> grilla(2 * kCasillas, kCeldaVacia);
        grilla[kCasillas + casilla(0, 0)] = 0;
        grilla[kCasillas + casilla(1, 0)] = 0;
        grilla[casilla(0, 2)] = 1;
        grilla[casilla(0, 0)] = 2;
        escribirRegistros(datos() + archivoHorario(1), grilla);
        abrirVentana();
        pagina().botonConsultar()->click();
        QCOMPARE(vistas_.size(), std::size_t(1));
        const Figuras& f = vistas_.front();
        QCOMPARE(f.totales, QStringLiteral("Turno: horas libres de los grupos 1 · desequilibrio de "
                                           "los días 0 · huecos de los profesores 1 · días "
                                           "partidos «Deseable» 0"));
        QCOMPARE(f.profesor, QStringLiteral("Huecos: 1 · Horas por día: Lun 2, Mar 1, Mié 0, Jue "
                                            "0, Vie 0, Sáb 0"));
        // 2° B's subjects may only be on Monday: the other days are not its own.
        QCOMPARE(f.grupo, QStringLiteral("Horas libres: 1 · Desequilibrio: 0 · Horas por día: Lun "
                                         "2, Mar –, Mié –, Jue –, Vie –, Sáb –"));
    }

    void mejorarDesdeLaConsultaLaVuelveAAbrir() {
        EscuelaUnica().escribir(datos(), 1);
        escribirRegistros(datos() + archivoHorario(1),
                          std::vector<std::int32_t>(2 * kCasillas, kCeldaVacia));
        abrirVentana();
        auto estado = std::make_shared<MotorGuionado::Estado>();
        ventana_->generacion().fijarMotor(std::make_unique<MotorGuionado>(estado));
        pedirMejora_ = true;
        pagina().botonConsultar()->click();
        QTRY_VERIFY_WITH_TIMEOUT(MotorGuionado::procesando(*estado), 5000);
        QCOMPARE(estado->mejoras, 1);
        QVERIFY(!pagina().panelProgreso()->isHidden());
        MotorGuionado::liberar(*estado, true);
        QTRY_COMPARE_WITH_TIMEOUT(vistas_.size(), std::size_t(2), 5000);
        QCOMPARE(ventana_->menu().Deshacer1->text(), QStringLiteral("Deshacer: Mejorar horario"));

        // Nothing better: the user is told, and sees the timetable again.
        pedirMejora_ = true;
        pagina().botonConsultar()->click();
        QTRY_VERIFY_WITH_TIMEOUT(MotorGuionado::procesando(*estado), 5000);
        MotorGuionado::liberar(*estado, false);
        QTRY_COMPARE_WITH_TIMEOUT(vistas_.size(), std::size_t(4), 5000);
        QCOMPARE(guion_->textos(),
                 std::vector<std::string>{"No se halló un horario mejor que el actual."});
        QCOMPARE(estado->mejoras, 2);
    }

    void laMejoraDelMotorBajaLasCifras() {
        const banco::Escuela escuela =
            banco::GeneradorEscuela(banco::PerfilEscuela::holgada(6, 66)).generar();
        banco::escribirEscuela(escuela, carpeta_->ruta(), 1);
        abrirVentana();
        // The timetable as the search finds it, then improved from the viewer.
        pagina().casillaMejorar()->setChecked(false);
        pedirMejora_ = true;
        pagina().botonGenerar()->click();
        QTRY_COMPARE_WITH_TIMEOUT(vistas_.size(), std::size_t(2), kEspera);
        QVERIFY(vistas_[1].cifras < vistas_[0].cifras);
        const auto grilla = leerGrilla(carpeta_->ruta() / archivoHorario(1));
        QVERIFY(grilla.has_value());
        QCOMPARE(ValidadorHorario(escuela.asignaturas).revisar(*grilla),
                 std::vector<std::string>{});
        QCOMPARE(MedidorCalidad(escuela.asignaturas).cifras(*grilla), vistas_[1].cifras);
        QVERIFY(guion_->registros().empty());
    }
};

int ejecutarPruebasMejora(int argc, char** argv) {
    PruebaMejora prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "PruebaMejora.moc"
