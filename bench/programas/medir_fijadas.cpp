// tavisco-bench-fijadas: "Generar" around classes locked by hand. For each generated school (seed
// semilla * 1000 + groups, as tavisco-bench) it times the run without the improvement, first with
// nothing locked (the race and the complete search, first timetable wins), then with a share of
// the classes of another valid timetable locked (the complete search alone, the locks fixed).
// Goal: the locked run within the time of the unlocked one. Every timetable is checked by the
// independent validator, and every locked class must be where it was locked.

#include "bench/generador/EscritorEscuela.h"
#include "bench/generador/GeneradorEscuela.h"
#include "bench/medicion/ListaNumeros.h"
#include "engine/interface/CanalProgreso.h"
#include "engine/interface/EstadoMotor.h"
#include "model/FijacionesTurno.h"
#include "model/GrillaResultado.h"
#include "tests/support/LecturaArchivos.h"
#include "tests/support/ValidadorHorario.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tavisco;
using Reloj = std::chrono::steady_clock;

// Printed for --help and for any option or value that cannot be read, with exit status 2.
constexpr const char* kAyuda =
    "Uso: tavisco-bench-fijadas [opciones]\n"
    "Mide \"Generar\" con clases fijadas en escuelas generadas.\n"
    "  --semilla S    semilla base (por omisión 1)\n"
    "  --parte P      porcentaje de clases fijadas (por omisión 50)\n"
    "  --grupos L     tamaños separados por comas (por omisión 40,80,120)\n";

// grilla stays empty if the result file cannot be read after the run.
struct Medida {
    bool hallado = false;
    double segundos = 0;
    std::vector<std::int32_t> grilla;
};

// Each call makes a fresh EstadoMotor on a local progress channel and times one procesar of shift
// 1. It then reads the grid from carpeta, which main also sets as TAVISCO_DATA_DIR.
Medida correr(const std::filesystem::path& carpeta, motor::ModoCorrida modo) {
    motor::EstadoMotor estado(motor::CanalProgreso::local());
    const auto inicio = Reloj::now();
    Medida m;
    m.hallado = estado.procesar(1, modo);
    m.segundos = std::chrono::duration<double>(Reloj::now() - inicio).count();
    if (const auto grilla = pruebas::leerGrilla(carpeta / archivoHorario(1))) {
        m.grilla = *grilla;
    }
    return m;
}

// Every locked class where it was locked.
bool fijadasEnSuLugar(const std::vector<Asignatura>& asignaturas,
                      const std::vector<std::int32_t>& grilla, const FijacionesTurno& fijas) {
    // The row of a locked class is found by binary search for its group key. This relies on
    // listarClaves returning keys in ascending order.
    const auto claves = listarClaves(asignaturas);
    return std::all_of(fijas.clases().begin(), fijas.clases().end(), [&](const FijacionClase& f) {
        const auto fila = static_cast<std::size_t>(
            std::lower_bound(claves.begin(), claves.end(),
                             asignaturas[static_cast<std::size_t>(f.asignatura)].claveGrupo) -
            claves.begin());
        // The cell index is row * kCasillas + slot. The bounds check makes a short or empty grid
        // count as a misplaced lock.
        const std::size_t i = fila * kCasillas + static_cast<std::size_t>(f.casilla);
        return i < grilla.size() && grilla[i] == f.asignatura;
    });
}

} // namespace

int main(int argc, char** argv) {
    std::uint64_t semilla = 1;
    int parte = 50;
    std::vector<int> tamanos = {40, 80, 120};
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
        bool leido = false;
        if (opcion == "--semilla") {
            // Only the error code is checked, so characters after the number are accepted.
            leido = std::from_chars(valor.data(), valor.data() + valor.size(), semilla).ec ==
                    std::errc{};
        } else if (opcion == "--parte") {
            leido = std::from_chars(valor.data(), valor.data() + valor.size(), parte).ec ==
                        std::errc{} &&
                    parte > 0 && parte <= 100;
        } else if (opcion == "--grupos") {
            leido = banco::leerLista(valor, tamanos);
        }
        if (!leido) {
            std::fputs(kAyuda, stderr);
            return 2;
        }
    }

    // The folder name is fixed rather than unique. It is removed at the end.
    const std::filesystem::path carpeta =
        std::filesystem::temp_directory_path() / "tavisco-bench-fijadas";
    std::filesystem::create_directories(carpeta);
    // The value gets a trailing slash because file names are appended to it directly.
    setenv("TAVISCO_DATA_DIR", (carpeta.string() + "/").c_str(), 1);

    std::printf("%-13s %7s %10s %10s %10s %8s\n", "escuela", "fijadas", "libre s", "fijada s",
                "relación", "válido");
    for (const char* nombre : {"densa", "apretada"}) {
        for (const int grupos : tamanos) {
            banco::PerfilEscuela perfil;
            banco::PerfilEscuela::porNombre(
                nombre, grupos, semilla * 1000 + static_cast<std::uint64_t>(grupos), perfil);
            const banco::Escuela escuela = banco::GeneradorEscuela(perfil).generar();
            // This deletes the previous school's lock file. Without it, the base run and the free
            // run would start with locks that do not belong to this school.
            std::filesystem::remove(carpeta / archivoFijaciones(1));
            banco::escribirEscuela(escuela, carpeta, 1);

            // The locks: every few classes of the complete search's own timetable.
            const Medida base = correr(carpeta, motor::ModoCorrida::soloCompleta());
            if (!base.hallado) {
                std::printf("%-8s %4d  sin horario de partida\n", nombre, grupos);
                continue;
            }
            FijacionesTurno fijas;
            int n = 0;
            for (std::size_t i = 0; i < base.grilla.size(); ++i) {
                // Occupied cells are counted in n, and a cell is locked when (n * parte) % 100 <
                // parte. Example: with parte 50, n = 0, 1, 2 give 0, 50, 0, so every other class
                // is locked. With parte 25, every fourth is locked. With parte 100, every class is
                // locked.
                if (base.grilla[i] != kCeldaVacia && (n++ * parte) % 100 < parte) {
                    fijas.fijar(base.grilla[i], static_cast<int>(i % kCasillas));
                }
            }

            // The free run happens before guardar writes the locks, so it still sees no lock file.
            const Medida libre = correr(carpeta, motor::ModoCorrida::sinMejora());
            fijas.guardar(carpeta.string() + "/", 1, escuela.profesores, escuela.asignaturas);
            const Medida fijada = correr(carpeta, motor::ModoCorrida::sinMejora());
            const bool valido =
                fijada.hallado &&
                pruebas::ValidadorHorario(escuela.asignaturas).revisar(fijada.grilla).empty() &&
                fijadasEnSuLugar(escuela.asignaturas, fijada.grilla, fijas);
            // The ratio is printed as 0 when the free run took no measurable time.
            std::printf("%-8s %4d %7zu %10.3f %10.3f %10.2f %8s\n", nombre, grupos,
                        fijas.clases().size(), libre.segundos, fijada.segundos,
                        libre.segundos > 0 ? fijada.segundos / libre.segundos : 0.0,
                        valido ? "sí" : "NO");
        }
    }
    std::filesystem::remove_all(carpeta);
    return 0;
}
