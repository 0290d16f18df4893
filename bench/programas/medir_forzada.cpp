// tavisco-bench-forzada: "Ponerla aquí de todos modos" on generated schools (goal: within 2 s on
// 120 groups). For each school (seed semilla * 1000 + groups, as tavisco-bench) it picks classes
// and, for each, the first slot of the week the subject is available in that no direct move
// reaches, and forces the class there: once with the solver's first guess set to the current
// timetable (chosen) and once with its default guess (the alternative). Every timetable found is
// checked by the independent validator.

#include "bench/generador/GeneradorEscuela.h"
#include "editor/results/ajuste/HorarioAjustable.h"
#include "engine/complete/ReubicacionForzada.h"
#include "model/GrillaResultado.h"
#include "tests/support/ValidadorHorario.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tavisco;
using Reloj = std::chrono::steady_clock;

constexpr const char* kAyuda =
    "Uso: tavisco-bench-forzada [opciones]\n"
    "Mide \"Ponerla aquí de todos modos\" (una clase puesta donde ningún cambio directo la\n"
    "lleva) en escuelas generadas.\n"
    "  --semilla S    semilla base (por omisión 1)\n"
    "  --clases N     clases forzadas por escuela (por omisión 8)\n";

// Processor time of this thread: on a shared machine it tells the work apart from the wait.
double segundosCpu() {
    // Uses the calling thread's CPU clock, with seconds and nanoseconds folded into one double.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One forced move: the subject's index, the slot it now occupies in its row, and the slot it is
// forced into.
struct Pedido {
    std::int32_t asignatura;
    int desde;
    int hasta;
};

// Classes spread over the school, each with the first available slot no direct move reaches.
std::vector<Pedido> elegir(const ajuste::HorarioAjustable& horario, int cuantas) {
    // Walks the grid's cells in stride order until cuantas requests are found or every cell has
    // been visited. For each occupied cell, it takes the first slot where moving that class is
    // ilegal, the subject is kLibre, and the row does not already hold the same subject. A cell
    // with no such slot gives no request, so fewer than cuantas may be returned.
    std::vector<Pedido> pedidos;
    const std::size_t filas = horario.filas();
    for (std::size_t k = 0; k < filas * kCasillas && static_cast<int>(pedidos.size()) < cuantas;
         ++k) {
        // A stride prime to the grid's size visits rows and days evenly.
        const std::size_t i = (k * 7919) % (filas * kCasillas);
        const std::size_t fila = i / kCasillas;
        const int desde = static_cast<int>(i % kCasillas);
        const std::int32_t s = horario.clase(fila, desde);
        if (s == kCeldaVacia) {
            continue;
        }
        const Asignatura& a = horario.asignaturas()[static_cast<std::size_t>(s)];
        // There is one verdict per slot of the week for moving the class at desde in this row.
        const auto semana = horario.horasLegales(fila, desde);
        for (int c = 0; c < kCasillas; ++c) {
            if (semana[static_cast<std::size_t>(c)].tipo == ajuste::Veredicto::Tipo::ilegal &&
                a.disponible[c] == kLibre && horario.clase(fila, c) != s) {
                pedidos.push_back({s, desde, c});
                break;
            }
        }
    }
    return pedidos;
}

struct Cuenta {
    std::vector<double> segundos;
    std::vector<double> cpu;
    std::vector<double> codificacion;
    std::vector<double> primera;
    std::vector<double> llamadas;
    int reubicadas = 0, imposibles = 0, indecisas = 0, minimas = 0, faltas = 0;
    std::vector<int> cambios;

    // Sorts a copy and takes the element at size / 2, so an even count gives the upper middle:
    // {1,2,3,4} gives 3. An empty list gives 0.
    static double mediana(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
    static double maximo(const std::vector<double>& v) {
        return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
    }
    void imprimir(const char* como) const {
        // The counts of changes are copied into doubles so the same median and maximum can be
        // used.
        std::vector<double> c(cambios.begin(), cambios.end());
        std::printf("  %-8s cpu med %5.3f max %5.3f s | reloj med %5.3f max %5.3f s (cláusulas "
                    "%5.3f, primera %5.3f, llamadas %2.0f) | reubicadas %2d (mínimas %2d, cambios "
                    "med %4.1f max %3.0f)  imposibles %2d  indecisas %2d  faltas %d\n",
                    como, mediana(cpu), maximo(cpu), mediana(segundos), maximo(segundos),
                    mediana(codificacion), mediana(primera), mediana(llamadas), reubicadas, minimas,
                    mediana(c), maximo(c), imposibles, indecisas, faltas);
    }
};

} // namespace

int main(int argc, char** argv) {
    std::uint64_t semilla = 1;
    int cuantas = 8;
    for (int i = 1; i < argc; ++i) {
        const std::string_view opcion = argv[i];
        if (opcion == "--help" || opcion == "-h") {
            std::fputs(kAyuda, stdout);
            return 0;
        }
        if (i + 1 >= argc) {
            std::fputs(kAyuda, stderr);
            return 2;
        }
        const std::string_view valor = argv[++i];
        // An unknown option produces an invalid_argument result, which leads to the help text and
        // exit status 2.
        const auto leido = opcion == "--semilla"
                               ? std::from_chars(valor.data(), valor.data() + valor.size(), semilla)
                           : opcion == "--clases"
                               ? std::from_chars(valor.data(), valor.data() + valor.size(), cuantas)
                               : std::from_chars_result{valor.data(), std::errc::invalid_argument};
        if (leido.ec != std::errc{}) {
            std::fputs(kAyuda, stderr);
            return 2;
        }
    }

    for (const char* nombre : {"densa", "apretada"}) {
        for (const int grupos : {40, 80, 120}) {
            banco::PerfilEscuela perfil;
            banco::PerfilEscuela::porNombre(
                nombre, grupos, semilla * 1000 + static_cast<std::uint64_t>(grupos), perfil);
            const banco::Escuela escuela = banco::GeneradorEscuela(perfil).generar();
            // The adjustable timetable starts from the school's testigo. Its verdicts decide which
            // slots elegir picks.
            const ajuste::HorarioAjustable horario(escuela.profesores, escuela.asignaturas,
                                                   escuela.testigo);
            const pruebas::ValidadorHorario validador(escuela.asignaturas);
            const std::vector<Pedido> pedidos = elegir(horario, cuantas);
            std::printf("%s %d grupos: %zu clases forzadas\n", nombre, grupos, pedidos.size());
            // Both modes force exactly the same requests, guided first, so their rows compare like
            // for like.
            for (const bool guiada : {true, false}) {
                Cuenta cuenta;
                for (const Pedido& p : pedidos) {
                    // The flag is never set here, so each forced placement runs to its own end.
                    const std::atomic<bool> detener{false};
                    motor::ReubicacionForzada::Opciones opciones;
                    opciones.guiarConHorario = guiada;
                    motor::ReubicacionForzada forzar(escuela.asignaturas, escuela.testigo,
                                                     {p.asignatura, p.hasta}, p.desde, {}, detener,
                                                     opciones);
                    const auto t0 = Reloj::now();
                    const double cpu0 = segundosCpu();
                    const auto r = forzar.ejecutar();
                    // CPU and wall time cover only ejecutar, not building the solver.
                    cuenta.cpu.push_back(segundosCpu() - cpu0);
                    cuenta.segundos.push_back(
                        std::chrono::duration<double>(Reloj::now() - t0).count());
                    cuenta.codificacion.push_back(forzar.medidas().segundosCodificacion);
                    cuenta.primera.push_back(forzar.medidas().segundosPrimera);
                    cuenta.llamadas.push_back(forzar.medidas().llamadas);
                    switch (r) {
                    case motor::ReubicacionForzada::Resultado::reubicada:
                        ++cuenta.reubicadas;
                        cuenta.minimas += forzar.minima() ? 1 : 0;
                        cuenta.cambios.push_back(forzar.cambios());
                        // Only relocated grids are validated. A grid the validator rejects counts
                        // once in faltas.
                        cuenta.faltas += validador.revisar(forzar.grilla()).empty() ? 0 : 1;
                        break;
                    case motor::ReubicacionForzada::Resultado::imposible:
                        ++cuenta.imposibles;
                        break;
                    case motor::ReubicacionForzada::Resultado::indecisa:
                        ++cuenta.indecisas;
                        break;
                    }
                }
                // One summary line per mode, flushed so it appears before the next school starts.
                cuenta.imprimir(guiada ? "guiada" : "sin guía");
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
