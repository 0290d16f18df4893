// tavisco-bench-ajuste: how long the legal hours of a picked class take (the viewer highlights
// them as soon as a class is picked; the goal is 50 ms on 120 groups), measured against the plain
// alternative: try each target by applying the change to a copy of the whole timetable and
// checking that copy in full.
//
// For each generated school (seed semilla * 1000 + groups, as tavisco-bench) it times building
// the adjustable timetable (once per load of the viewer), then the legal hours of every class of
// every group (or of --muestra classes spread over the week), and the plain alternative on a
// smaller sample. It checks that both give the same verdict on the single-hour moves.

#include "bench/generador/GeneradorEscuela.h"
#include "editor/results/ajuste/HorarioAjustable.h"
#include "model/GrillaResultado.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace tavisco;
using Reloj = std::chrono::steady_clock;

constexpr const char* kAyuda =
    "Uso: tavisco-bench-ajuste [opciones]\n"
    "Mide las horas legales de una clase elegida contra la alternativa de probar cada hora\n"
    "sobre una copia del horario revisada entera.\n"
    "  --semilla S    semilla base (por omisión 1)\n"
    "  --simple N     clases medidas con la alternativa por escuela (por omisión 40)\n";

double ms(Reloj::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Cifras {
    std::vector<double> tiempos;
    double mediana() {
        std::sort(tiempos.begin(), tiempos.end());
        return tiempos.empty() ? 0 : tiempos[tiempos.size() / 2];
    }
    double percentil(double p) {
        std::sort(tiempos.begin(), tiempos.end());
        return tiempos.empty() ? 0
                               : tiempos[std::min(tiempos.size() - 1,
                                                  static_cast<std::size_t>(
                                                      p * static_cast<double>(tiempos.size())))];
    }
    double maximo() const {
        return tiempos.empty() ? 0 : *std::max_element(tiempos.begin(), tiempos.end());
    }
};

// The plain alternative: every target tried as the picked hour moved or swapped alone, on a copy
// of the grid checked whole (the check a new adjustable timetable runs when it is built).
std::vector<bool> legalesSimples(const ajuste::HorarioAjustable& horario, std::size_t fila,
                                 int desde) {
    std::vector<bool> legales(kCasillas, false);
    for (int hasta = 0; hasta < kCasillas; ++hasta) {
        if (hasta == desde) {
            continue;
        }
        std::vector<std::int32_t> copia = horario.grilla();
        std::swap(copia[fila * kCasillas + static_cast<std::size_t>(desde)],
                  copia[fila * kCasillas + static_cast<std::size_t>(hasta)]);
        const ajuste::HorarioAjustable probado(horario.profesores(), horario.asignaturas(),
                                               std::move(copia));
        legales[static_cast<std::size_t>(hasta)] = probado.ajustable();
    }
    return legales;
}

} // namespace

int main(int argc, char** argv) {
    std::uint64_t semilla = 1;
    int simples = 40;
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
        const auto leido = opcion == "--semilla"
                               ? std::from_chars(valor.data(), valor.data() + valor.size(), semilla)
                           : opcion == "--simple"
                               ? std::from_chars(valor.data(), valor.data() + valor.size(), simples)
                               : std::from_chars_result{valor.data(), std::errc::invalid_argument};
        if (leido.ec != std::errc{}) {
            std::fputs(kAyuda, stderr);
            return 2;
        }
    }

    std::printf("%-9s %6s %7s %8s | %7s %9s %9s %9s | %7s %9s %9s | %s\n", "perfil", "grupos",
                "clases", "armar", "elegidas", "med ms", "p99 ms", "max ms", "simples", "med ms",
                "max ms", "acuerdo");
    for (const char* nombre : {"densa", "apretada"}) {
        for (const int grupos : {10, 20, 40, 80, 120}) {
            banco::PerfilEscuela perfil;
            banco::PerfilEscuela::porNombre(
                nombre, grupos, semilla * 1000 + static_cast<std::uint64_t>(grupos), perfil);
            const banco::Escuela escuela = banco::GeneradorEscuela(perfil).generar();

            const auto inicio = Reloj::now();
            const ajuste::HorarioAjustable horario(escuela.profesores, escuela.asignaturas,
                                                   escuela.testigo);
            const double armar = ms(Reloj::now() - inicio);
            if (!horario.ajustable()) {
                std::fprintf(stderr, "%s %d: %s\n", nombre, grupos, horario.defecto().c_str());
                return 1;
            }

            std::vector<std::pair<std::size_t, int>> clases;
            for (std::size_t f = 0; f < horario.filas(); ++f) {
                for (int c = 0; c < kCasillas; ++c) {
                    if (horario.clase(f, c) != kCeldaVacia) {
                        clases.emplace_back(f, c);
                    }
                }
            }
            Cifras incremental;
            std::size_t legalesVistas = 0;
            for (const auto& [fila, desde] : clases) {
                const auto t0 = Reloj::now();
                const auto semana = horario.horasLegales(fila, desde);
                incremental.tiempos.push_back(ms(Reloj::now() - t0));
                for (const auto& v : semana) {
                    legalesVistas += v.legal() ? 1u : 0u;
                }
            }

            // The alternative on an even sample; where the picked hour alone is legal both must
            // say so (the incremental check also finds block moves the alternative does not try).
            Cifras simple;
            int desacuerdos = 0;
            const std::size_t paso = std::max<std::size_t>(
                1, clases.size() / static_cast<std::size_t>(std::max(simples, 1)));
            for (std::size_t i = 0;
                 i < clases.size() && simple.tiempos.size() < static_cast<std::size_t>(simples);
                 i += paso) {
                const auto [fila, desde] = clases[i];
                const auto t0 = Reloj::now();
                const std::vector<bool> legales = legalesSimples(horario, fila, desde);
                simple.tiempos.push_back(ms(Reloj::now() - t0));
                const auto semana = horario.horasLegales(fila, desde);
                for (int c = 0; c < kCasillas; ++c) {
                    const auto& v = semana[static_cast<std::size_t>(c)];
                    const auto& t = v.movimiento.traslados();
                    const bool soloLaHora =
                        v.legal() && t.front().desde == desde && t.front().hasta == c &&
                        (t.size() == 1 ||
                         (t.size() == 2 && t[1].desde == c && t[1].hasta == desde));
                    const bool mismaAsignatura =
                        horario.clase(fila, c) == horario.clase(fila, desde);
                    if (legales[static_cast<std::size_t>(c)] && !v.legal() && !mismaAsignatura) {
                        ++desacuerdos;
                    }
                    if (soloLaHora && !legales[static_cast<std::size_t>(c)]) {
                        ++desacuerdos;
                    }
                }
            }
            std::printf("%-9s %6d %7zu %8.2f | %7zu %9.3f %9.3f %9.3f | %7zu %9.2f %9.2f | %s "
                        "(%zu legales)\n",
                        nombre, grupos, clases.size(), armar, incremental.tiempos.size(),
                        incremental.mediana(), incremental.percentil(0.99), incremental.maximo(),
                        simple.tiempos.size(), simple.mediana(), simple.maximo(),
                        desacuerdos == 0 ? "sí" : "NO", legalesVistas);
            std::fflush(stdout);
        }
    }
    return 0;
}
