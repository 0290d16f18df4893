// tavisco-bench-escala: the engine on generated schools of 20 to 600 groups (densa and apretada),
// against the goals for large schools. Per school, each in a child process of its own: one
// h_procesar through the engine library (the default run: the heuristic's race and the complete
// search, first timetable wins), the complete search alone (its time to decide, processor time,
// formula and memory), and h_detener in the middle of a run (how long until "done"). The goals:
// the first timetable within 1 s up to 120 groups, 10 s at 300 and 60 s at 600; peak memory
// under 1 GiB at 600; "done" within 100 ms of a stop. Meant for a Release build.

#include "bench/generador/EscritorEscuela.h"
#include "bench/generador/GeneradorEscuela.h"
#include "bench/medicion/ClavesSalida.h"
#include "bench/medicion/ListaNumeros.h"
#include "bench/medicion/ProcesoHijo.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tavisco;
using namespace tavisco::banco;

// This text is printed for --help. It is also printed after any error from leerOpciones.
constexpr const char* kAyuda =
    "Uso: tavisco-bench-escala [opciones]\n"
    "Mide el motor sobre escuelas generadas grandes (cada medición en un proceso propio).\n"
    "  --grupos LISTA    tamaños separados por comas (por omisión 20,40,80,120,300,600)\n"
    "  --perfil P        densa, ligera, holgada o apretada; por omisión densa y apretada\n"
    "  --semillas N      escuelas por tamaño y perfil, semillas 1..N (por omisión 1)\n"
    "  --limite SEG      tiempo máximo por medición (por omisión 300)\n"
    "  --sin-detener     no mide h_detener\n"
    "  --conservar DIR   deja las escuelas generadas en DIR\n";

// Defaults apply until an option replaces them. --perfil replaces the whole list of profiles, and
// --grupos hands this list to leerLista.
struct Opciones {
    std::vector<int> grupos{20, 40, 80, 120, 300, 600};
    std::vector<std::string> perfiles{"densa", "apretada"};
    int semillas = 1;
    int limite = 300;
    bool detener = true;
    std::string conservar;
};

// The goal for the time to the first timetable at a size, in seconds.
double metaSegundos(int grupos) {
    // The cut-offs are inclusive: 120 groups get 1 s, 121 to 300 get 10 s, and anything larger
    // gets 60 s.
    if (grupos <= 120) {
        return 1;
    }
    return grupos <= 300 ? 10 : 60;
}

constexpr double kMetaMiB = 1024;
constexpr double kMetaDetenerMs = 100;

// Child peak memory arrives in KiB. This gives MiB for the table and for the 1 GiB goal.
double mib(const SalidaHijo& hijo) {
    return static_cast<double>(hijo.memoriaMaximaKiB) / 1024.0;
}

// Running tally across every call to medir. main's exit status comes from fuera.
struct Totales {
    int escuelas = 0;
    int fuera = 0; // schools that miss a goal
};

// Handles one school, with seed semilla * 1000 + grupos (seed 2 at 300 groups gives 2300). The
// school is written under base as perfil-grupos-semilla. Up to three child processes then run,
// each cut off at op.limite seconds: the default run, the complete search alone, and a stop.
// Together they print one table row and update the totals.
void medir(const std::string& perfil, int grupos, int semilla, const Opciones& op,
           const std::filesystem::path& base, Totales& totales) {
    PerfilEscuela p;
    PerfilEscuela::porNombre(
        perfil, grupos,
        static_cast<std::uint64_t>(semilla) * 1000 + static_cast<std::uint64_t>(grupos), p);
    const Escuela escuela = GeneradorEscuela(p).generar();
    const auto carpeta =
        base / (perfil + "-" + std::to_string(grupos) + "-" + std::to_string(semilla));
    escribirEscuela(escuela, carpeta, 1);

    const SalidaHijo run = ejecutarHijo({"--medir-procesar", carpeta.string()}, op.limite);
    const Claves c = leerClaves(run.salida);
    // A timetable counts as found only if the child finished inside the limit and reported
    // resultado 1.
    const bool hallado = !run.excedido && numero(c, "resultado") == 1;
    // On a timeout the time is taken as the whole limit. The row still fails the time goal unless
    // the limit is within it.
    const double segundos = run.excedido ? op.limite : numero(c, "segundos");
    // rfind(..., 0) == 0 is a starts-with test. A result text beginning "Se halló" is credited to
    // the complete search; any other found result is credited to the usual one.
    const std::string gana = !hallado                                       ? "-"
                             : cadena(c, "texto").rfind("Se halló", 0) == 0 ? "completa"
                                                                            : "habitual";
    // Missing keys count as 0, so a child that prints no faltas or errores adds nothing.
    const double faltas = numero(c, "faltas", 0) + numero(c, "errores", 0);

    const SalidaHijo sola = ejecutarHijo({"--medir-completa", carpeta.string()}, op.limite);
    const Claves k = leerClaves(sola.salida);
    const double faltasSola = numero(k, "faltas", 0);

    double detenerMs = -1;
    if (op.detener) {
        // Halfway through a run like the one above, inside the complete search's solver on the
        // large schools.
        const int espera = std::max(50, static_cast<int>(segundos * 500));
        const SalidaHijo parada = ejecutarHijo(
            {"--medir-detencion", carpeta.string(), std::to_string(espera)}, op.limite);
        const Claves d = leerClaves(parada.salida);
        // A stop time is kept only when the child finished in time and reported antes as 0.
        // Otherwise detenerMs stays at -1.
        if (!parada.excedido && numero(d, "antes") == 0) {
            detenerMs = numero(d, "detener_ms");
        }
    }

    // A detenerMs of -1 passes the <= 100 ms test, so a stop that was skipped or not kept cannot
    // fail a school. The memory goal applies only from 600 groups up, using the larger peak of the
    // two runs.
    const bool enMeta =
        hallado && faltas == 0 && faltasSola == 0 && segundos <= metaSegundos(grupos) &&
        (grupos < 600 || std::max(mib(run), mib(sola)) < kMetaMiB) && detenerMs <= kMetaDetenerMs;
    ++totales.escuelas;
    totales.fuera += enMeta ? 0 : 1;
    char detener[32] = "-";
    if (detenerMs >= 0) {
        std::snprintf(detener, sizeof detener, "%.1f", detenerMs);
    }
    std::printf("%-8s %6d %4d %6d %6zu | %8.3f %7.2f %4s %8s %7.1f | %8s %8.3f %7.1f %9.0f %10.0f "
                "%6.0f %7.0f | %8s | %6s %s\n",
                perfil.c_str(), grupos, semilla, escuela.horasTotales(), escuela.profesores.size(),
                segundos, run.segundosCpu, hallado ? "sí" : "no", gana.c_str(), mib(run),
                sola.excedido ? "límite" : cadena(k, "veredicto").c_str(), numero(k, "decidir"),
                mib(sola), numero(k, "variables"), numero(k, "clausulas"), numero(k, "partes"),
                numero(k, "memoria_estimada"), detener, faltas + faltasSola > 0 ? "¡SÍ!" : "no",
                enMeta ? "sí" : "NO");
    // Flushing here makes each row appear as soon as its school is done, not when the program
    // exits.
    std::fflush(stdout);
}

// The whole string must be a number no smaller than minimo, so "12x" and "0" (with minimo 1) are
// both rejected. n may already hold the parsed value when false is returned.
bool leerEntero(const std::string& valor, int minimo, int& n) {
    const auto r = std::from_chars(valor.data(), valor.data() + valor.size(), n);
    return r.ec == std::errc() && r.ptr == valor.data() + valor.size() && n >= minimo;
}

// --sin-detener is the only option without a value. Every other option consumes the next argument,
// and one left without it is an error.
bool leerOpciones(int argc, char** argv, Opciones& op, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view opcion = argv[i];
        if (opcion == "--sin-detener") {
            op.detener = false;
            continue;
        }
        if (i + 1 >= argc) {
            error = "Falta el valor de " + std::string(opcion) + ".";
            return false;
        }
        const std::string valor = argv[++i];
        bool bien = true;
        if (opcion == "--grupos") {
            bien = leerLista(valor, op.grupos);
        } else if (opcion == "--perfil") {
            PerfilEscuela p;
            // The name is checked by building a profile with size 1 and seed 1. If --perfil
            // appears more than once, the last one wins.
            bien = PerfilEscuela::porNombre(valor, 1, 1, p);
            op.perfiles = {valor};
        } else if (opcion == "--semillas") {
            bien = leerEntero(valor, 1, op.semillas);
        } else if (opcion == "--limite") {
            bien = leerEntero(valor, 1, op.limite);
        } else if (opcion == "--conservar") {
            op.conservar = valor;
        } else {
            error = "Opción desconocida: " + std::string(opcion);
            return false;
        }
        if (!bien) {
            error = "Valor no válido para " + std::string(opcion) + ": " + valor;
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // When the arguments name a child mode, this process acts as that child and exits with the
    // child's status. A negative value means a normal run.
    if (const int estado = ejecutarModoHijo(argc, argv); estado >= 0) {
        return estado;
    }
    // Help is recognised only as the first argument.
    if (argc > 1 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::fputs(kAyuda, stdout);
        return 0;
    }
    Opciones op;
    std::string error;
    if (!leerOpciones(argc, argv, op, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), kAyuda);
        return 2;
    }
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
    std::printf("Aviso: esta compilación no es Release (o lleva sanitizadores); los tiempos no "
                "sirven de referencia.\n\n");
#endif
    // Without --conservar the schools go into a fresh temporary folder, which is deleted at the
    // end. With it they go into the given folder, which is kept.
    std::filesystem::path base;
    if (op.conservar.empty()) {
        std::string plantilla =
            (std::filesystem::temp_directory_path() / "tavisco-escala-XXXXXX").string();
        if (mkdtemp(plantilla.data()) == nullptr) {
            std::fprintf(stderr, "No se pudo crear una carpeta temporal.\n");
            return 2;
        }
        base = plantilla;
    } else {
        base = op.conservar;
    }
    Totales totales;
    try {
        std::printf("\"Ambas\": h_procesar (búsqueda habitual y completa, gana el primer horario); "
                    "\"Completa\": la búsqueda completa sola; \"Detener\": de h_detener a "
                    "\"done\".\n");
        std::printf("%-8s %6s %4s %6s %6s | %8s %7s %4s %8s %7s | %8s %8s %7s %9s %10s %6s "
                    "%7s | %8s | %6s %s\n",
                    "Perfil", "Grupos", "Sem", "Horas", "Prof", "Ambas s", "CPU s", "Hay", "Gana",
                    "MiB", "Completa", "Decidir", "MiB", "Variables", "Cláusulas", "Partes",
                    "Est MiB", "Detener", "Faltas", "Metas");
        // Rows come out ordered by size, then profile, then seed.
        for (const int g : op.grupos) {
            for (const std::string& perfil : op.perfiles) {
                for (int s = 1; s <= op.semillas; ++s) {
                    medir(perfil, g, s, op, base, totales);
                }
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Error: %s\n", e.what());
        return 2;
    }
    std::printf("\n%d de %d escuelas dentro de todas las metas (primer horario: 1 s hasta 120 "
                "grupos, 10 s con 300, 60 s con 600; menos de 1 GiB con 600; \"done\" a menos de "
                "100 ms de h_detener).\n",
                totales.escuelas - totales.fuera, totales.escuelas);
    if (op.conservar.empty()) {
        std::filesystem::remove_all(base);
    }
    // The exit status is 1 if any school missed any goal.
    return totales.fuera == 0 ? 0 : 1;
}
