// Micro-benchmarks of the guards against faults (Google Benchmark):
// - the check every timetable goes through before it is written (ComprobacionHorario: teachers
//   numbered densely, one pass over the grid, one over the records), against the same rules
//   checked with an ordered map of teachers per slot, as the tests' validator does;
// - the search for folders of dead tavisco-cli calls in a temporary folder that holds many other
//   entries, the cost every call of the tool pays when it starts.
#include "bench/generador/GeneradorEscuela.h"
#include "cli/CarpetaPrivada.h"
#include "engine/run/ComprobacionHorario.h"
#include "tests/support/ValidadorHorario.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

using namespace tavisco;

const banco::Escuela& escuela(int grupos) {
    static std::map<int, banco::Escuela> escuelas;
    auto it = escuelas.find(grupos);
    if (it == escuelas.end()) {
        it = escuelas
                 .emplace(
                     grupos,
                     banco::GeneradorEscuela(banco::PerfilEscuela::densa(grupos, 1040)).generar())
                 .first;
    }
    return it->second;
}

void comprobacion(benchmark::State& estado) {
    const banco::Escuela& e = escuela(static_cast<int>(estado.range(0)));
    const motor::ComprobacionHorario comprobacion(e.profesores, e.asignaturas);
    for (auto _ : estado) {
        benchmark::DoNotOptimize(comprobacion.falta(e.testigo));
    }
    estado.counters["celdas"] = static_cast<double>(e.testigo.size());
}
BENCHMARK(comprobacion)->Arg(40)->Arg(100)->Unit(benchmark::kMicrosecond);

// The construction is counted too: the engine builds its check for every grid it writes.
void comprobacionConstruida(benchmark::State& estado) {
    const banco::Escuela& e = escuela(static_cast<int>(estado.range(0)));
    for (auto _ : estado) {
        benchmark::DoNotOptimize(
            motor::ComprobacionHorario(e.profesores, e.asignaturas).falta(e.testigo));
    }
}
BENCHMARK(comprobacionConstruida)->Arg(40)->Arg(100)->Unit(benchmark::kMicrosecond);

// The alternative: an ordered map of the teachers seen at each slot.
void validadorConMapa(benchmark::State& estado) {
    const banco::Escuela& e = escuela(static_cast<int>(estado.range(0)));
    const pruebas::ValidadorHorario validador(e.asignaturas);
    for (auto _ : estado) {
        benchmark::DoNotOptimize(validador.revisar(e.testigo));
    }
}
BENCHMARK(validadorConMapa)->Arg(40)->Arg(100)->Unit(benchmark::kMicrosecond);

// A temporary folder with `range(0)` unrelated entries and 10 folders of calls that died.
void limpiarAbandonadas(benchmark::State& estado) {
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path() / "bench-fallas-tmp";
    fs::remove_all(base);
    fs::create_directories(base);
    for (std::int64_t i = 0; i < estado.range(0); ++i) {
        std::ofstream(base / ("otro-" + std::to_string(i))).put('x');
    }
    for (auto _ : estado) {
        estado.PauseTiming();
        for (int i = 0; i < 10; ++i) {
            const fs::path muerta = base / ("tavisco-cli.Muert" + std::to_string(i));
            fs::create_directories(muerta / "datos");
            std::ofstream(muerta / "vivo").put('x');
            std::ofstream(muerta / "datos" / "mat1.dat").put('x');
        }
        estado.ResumeTiming();
        benchmark::DoNotOptimize(cli::CarpetaPrivada::limpiarAbandonadas(base.string()));
    }
    fs::remove_all(base);
}
BENCHMARK(limpiarAbandonadas)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
