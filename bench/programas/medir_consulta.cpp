// tavisco-bench-consulta: how long the editor takes, after the engine's "done", to open the viewer
// on the new timetable. A generated school is written into a private data folder, the main window
// runs "Generar" through the engine library as the program does, and for each run it prints the
// time of the build, the time from the end of the build (the engine writes "done" right before
// it returns) to the loaded viewer, and to the viewer's first painted grid.

#include "bench/generador/EscritorEscuela.h"
#include "bench/generador/GeneradorEscuela.h"
#include "editor/generation/ControlGeneracion.h"
#include "editor/generation/MotorBiblioteca.h"
#include "editor/generation/PaginaHorarios.h"
#include "editor/results/qt/TFConsulta.h"
#include "editor/shell/AplicacionTavisco.h"
#include "editor/shell/ReporteMotor.h"
#include "editor/ui/InterfazUsuario.h"
#include "editor/ventana/TFEdit.h"

#include <QEvent>
#include <QEventLoop>
#include <QPushButton>
#include <QWidget>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

using namespace tavisco;
using Reloj = std::chrono::steady_clock;

constexpr const char* kAyuda =
    "Uso: tavisco-bench-consulta [opciones]\n"
    "Mide cuánto tarda la ficha de consulta en abrirse después del \"done\" del motor.\n"
    "  --grupos N     grupos de la escuela densa (por omisión 40)\n"
    "  --semilla S    semilla (por omisión 1040, la escuela de 40 grupos de tavisco-bench)\n"
    "  --veces N      corridas (por omisión 3)\n"
    "Sin DISPLAY corre con la plataforma offscreen de Qt.\n";

// The engine library, noting when each build returns.
class MotorCronometrado final : public generation::MotorGeneracion {
public:
    // The time is taken just after the library call returns. Every "done->" figure in main is
    // counted from this point.
    bool procesar(Turno turno) override {
        const bool r = motor_.procesar(turno);
        fin_ = Reloj::now();
        return r;
    }
    // The other calls go straight to the wrapped library, so only procesar behaves differently
    // from the real engine.
    void detener() override { motor_.detener(); }
    std::u16string progreso() override { return motor_.progreso(); }
    void fijarProgreso(std::u16string_view texto) override { motor_.fijarProgreso(texto); }

    Reloj::time_point fin() const { return fin_; }

private:
    generation::MotorBiblioteca motor_;
    // This stays default-constructed until the first build returns. main reads it only after
    // generacionTerminada has fired.
    Reloj::time_point fin_;
};

// Notes the first paint of the viewer's grid.
class VigiaPintura final : public QObject {
public:
    bool pintado = false;
    Reloj::time_point momento;

protected:
    // Only the first Paint is recorded. The base filter's result is returned, so the grid still
    // receives and paints the event.
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint && !pintado) {
            pintado = true;
            momento = Reloj::now();
        }
        return QObject::eventFilter(objeto, evento);
    }
};

double ms(Reloj::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Accepts only a number that fills the whole text and is above 0, so a 0 or negative group count,
// seed or run count is refused.
bool leerEntero(std::string_view texto, long long& valor) {
    const auto r = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    return r.ec == std::errc() && r.ptr == texto.data() + texto.size() && valor > 0;
}

} // namespace

int main(int argc, char** argv) {
    long long grupos = 40;
    long long semilla = 1040;
    long long veces = 3;
    for (int i = 1; i < argc; ++i) {
        const std::string_view opcion = argv[i];
        if (opcion == "--help" || opcion == "-h") {
            std::fputs(kAyuda, stdout);
            return 0;
        }
        long long* destino = opcion == "--grupos"    ? &grupos
                             : opcion == "--semilla" ? &semilla
                             : opcion == "--veces"   ? &veces
                                                     : nullptr;
        // Thanks to short-circuiting, ++i runs only for a known option that has a value after it.
        // So argv[i] in the message is the option itself when it is unknown or last, and its value
        // when that value did not parse.
        if (destino == nullptr || i + 1 >= argc || !leerEntero(argv[++i], *destino)) {
            std::fprintf(stderr, "Opción no válida: %s\n%s", argv[i], kAyuda);
            return 2;
        }
    }
    // The offscreen platform is chosen only when there is neither a display nor a platform set by
    // the caller. It is set before the application object below is built.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    // mkdtemp replaces the Xs in place, which is why the template is a mutable string; afterwards
    // it holds the created folder's path.
    std::string plantilla =
        (std::filesystem::temp_directory_path() / "tavisco-bench-consulta-XXXXXX").string();
    if (mkdtemp(plantilla.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path carpeta = plantilla;
    // The data folder is pointed at the private folder, with a trailing slash, before any window
    // exists.
    setenv("TAVISCO_DATA_DIR", (carpeta.string() + "/").c_str(), 1);

    shell::AplicacionTavisco aplicacion(argc, argv);
    int codigo = 0;
    {
        // The block makes sure the window, the control and the engine it owns are destroyed before
        // the data folder is removed at the end.
        banco::GeneradorEscuela generador(banco::PerfilEscuela::densa(
            static_cast<int>(grupos), static_cast<std::uint64_t>(semilla)));
        banco::escribirEscuela(generador.generar(), carpeta, 1);

        ui::GuionUsuario guion;
        const shell::ReporteMotor reporte(guion);
        ventana::TFEdit principal(guion, {});
        principal.show();
        auto motor = std::make_unique<MotorCronometrado>();
        // This raw pointer stays valid after ownership moves into `control`, because the control
        // keeps the engine for the whole block.
        MotorCronometrado* cronometro = motor.get();
        generation::ControlGeneracion& control = principal.generacion();
        control.fijarMotor(std::move(motor));

        std::printf("%lld grupos densos, semilla %lld\n", grupos, semilla);
        std::printf("%8s %14s %22s %24s %10s\n", "corrida", "motor (s)", "done->consulta (ms)",
                    "done->grilla pintada (ms)", "profesores");
        for (long long corrida = 1; corrida <= veces; ++corrida) {
            Reloj::time_point cargada{};
            VigiaPintura vigia;
            int profesores = -1;
            // This replaces how the viewer is shown. It notes when the viewer was loaded, watches
            // the grid named DrawGrid1, and shows the viewer. It then runs the event loop in 10 ms
            // slices until the first paint, and closes the viewer before generation goes on.
            control.fijarMostrarConsulta([&](results::TFConsulta& consulta) {
                cargada = Reloj::now();
                profesores = static_cast<int>(consulta.profesores().size());
                QWidget* rejilla = consulta.findChild<QWidget*>(QStringLiteral("DrawGrid1"));
                rejilla->installEventFilter(&vigia);
                consulta.show();
                while (!vigia.pintado) {
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                }
                consulta.close();
            });
            bool termino = false;
            bool resultado = false;
            // The connection is made anew for each run and removed after it, because the lambda
            // captures this run's local flags, which go out of scope at the end of the iteration.
            QObject::connect(&control, &generation::ControlGeneracion::generacionTerminada,
                             &principal, [&](bool r) {
                                 termino = true;
                                 resultado = r;
                             });
            // The engine time is fin minus this start, so it covers everything from the click
            // until the build returns.
            const Reloj::time_point inicio = Reloj::now();
            control.BtnGenerarClick();
            while (!termino) {
                // WaitForMoreEvents lets the loop sleep for up to 50 ms while nothing happens,
                // instead of spinning.
                QCoreApplication::processEvents(
                    QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
            }
            QObject::disconnect(&control, &generation::ControlGeneracion::generacionTerminada,
                                &principal, nullptr);
            // Without a timetable the viewer never opened, so the load and paint times are unset.
            // The run is reported as "sin horario", the exit code becomes 1, and the remaining
            // runs still go ahead.
            if (!resultado) {
                std::printf("%8lld %14.2f %22s %24s %10s\n", corrida,
                            ms(cronometro->fin() - inicio) / 1000, "sin horario", "-", "-");
                codigo = 1;
                continue;
            }
            // Both figures are counted from the build's end. For example, a build that ends at
            // 10.000 s with the viewer loaded at 10.120 s prints 120.0 ms for done->consulta.
            std::printf("%8lld %14.2f %22.1f %24.1f %10d\n", corrida,
                        ms(cronometro->fin() - inicio) / 1000, ms(cargada - cronometro->fin()),
                        ms(vigia.momento - cronometro->fin()), profesores);
        }
        // The messages the user script collected during all the runs are printed once, after the
        // table.
        for (const std::string& texto : guion.textos()) {
            std::printf("Mensaje: %s\n", texto.c_str());
        }
    }
    // The error_code overload keeps a failed cleanup from throwing, and the exit code does not
    // change.
    std::error_code ignorado;
    std::filesystem::remove_all(carpeta, ignorado);
    return codigo;
}
