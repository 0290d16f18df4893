// tavisco-bench-mejora: measures the improvement of committed timetables on generated schools and
// on the example school. Per school: the timetable the default run commits (without the
// improvement), its four quality figures, and for each method of improvement the figures after
// it, its time, the process's peak memory, and the lower bounds it proved. Each measurement runs
// in a child process of its own. Meant for a Release build.

#include "bench/generador/EscritorEscuela.h"
#include "bench/generador/GeneradorEscuela.h"
#include "bench/medicion/ProcesoHijo.h"
#include "cli/ProyectoPrivado.h"
#include "engine/improve/MejoraHorario.h"
#include "engine/interface/CanalProgreso.h"
#include "engine/interface/EstadoMotor.h"
#include "model/Turno.h"
#include "tests/support/LecturaArchivos.h"
#include "tests/support/ValidadorHorario.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using namespace tavisco;
using namespace tavisco::banco;
using Reloj = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Every generated school is written as shift 1, and each shift of the example is copied under
// shift 1's file names, so every child mode works on this one shift.
constexpr Turno kTurno = 1;
// The committed timetable is kept under this separate name. preparar writes it and mejorar reads
// it, so medir must see preparar report "hallado=1" before it starts any mejorar child. mejorar
// then reads this copy rather than archivoHorario, which the later --corrida child works in the
// same folder with.
constexpr const char* kComprometido = "comprometido1.dat";

// Printed for --help and after every usage error. The defaults it lists must match the
// initializers in Opciones.
constexpr const char* kAyuda =
    "Uso: tavisco-bench-mejora [opciones]\n"
    "Mide la mejora de los horarios (cada medición en un proceso propio).\n"
    "  --grupos LISTA     tamaños separados por comas (por omisión 10,20,40,80,120)\n"
    "  --perfil LISTA     perfiles separados por comas (por omisión densa,apretada,holgada)\n"
    "  --semillas LISTA   semillas base (por omisión 1)\n"
    "  --metodos LISTA    combinado, vecindarios, local (por omisión los tres)\n"
    "  --presupuesto MS   tiempo de la mejora (por omisión 10000)\n"
    "  --ejemplo ARCHIVO  también los tres turnos de ese proyecto\n"
    "  --limite SEG       tiempo máximo por medición (por omisión 300)\n"
    "  --conservar DIR    deja las escuelas en DIR\n"
    "  --sin-detener      no mide h_detener durante la mejora\n";

using Claves = std::map<std::string, std::string>;

// Parses a child's standard output as key=value lines, splitting at the first '='. The value may
// hold spaces or further '=' signs: "antes=3 0 2 1" gives key "antes" and value "3 0 2 1". Lines
// without '=' are skipped, and a repeated key keeps its last value.
Claves leerClaves(const std::string& salida) {
    Claves claves;
    std::istringstream lineas(salida);
    std::string linea;
    while (std::getline(lineas, linea)) {
        const auto igual = linea.find('=');
        if (igual != std::string::npos) {
            claves[linea.substr(0, igual)] = linea.substr(igual + 1);
        }
    }
    return claves;
}

// Gives "?" for a missing key. So a child that stopped early or printed nothing shows "?" in the
// table, and it fails every comparison against "1" or "0".
std::string valor(const Claves& c, const std::string& clave) {
    const auto it = c.find(clave);
    return it == c.end() ? "?" : it->second;
}

// Succeeds only when the whole text is one number. "12ms" fails because parsing stops at 'm', and
// empty text fails too. A value out of T's range fails through errc::result_out_of_range.
template <typename T>
bool leerNumero(std::string_view texto, T& v) {
    const auto* fin = texto.data() + texto.size();
    const auto r = std::from_chars(texto.data(), fin, v);
    return r.ec == std::errc() && r.ptr == fin;
}

// Splits at commas. "10,,20" yields an empty element, which the numeric checks reject. A trailing
// comma adds nothing, because getline stops at the end. An empty value yields an empty list, which
// passes every check in main and measures no sizes.
std::vector<std::string> partir(const std::string& texto) {
    std::vector<std::string> partes;
    std::istringstream entrada(texto);
    std::string parte;
    while (std::getline(entrada, parte, ',')) {
        partes.push_back(parte);
    }
    return partes;
}

// The four figures, separated by spaces, in the order of the legend printed in main: free hours,
// imbalance, gaps, split days. The parent receives them as one value.
std::string cifras(const CifrasCalidad& c) {
    return std::to_string(c.horasLibres) + " " + std::to_string(c.desequilibrio) + " " +
           std::to_string(c.huecos) + " " + std::to_string(c.partidas);
}

// Child: the default run without the improvement; its timetable is kept as the committed one.
int preparar(const std::string& carpeta) {
    // Set in the child's own process before EstadoMotor is built, so only this run uses the school
    // in carpeta; the parent and later children are unaffected.
    setenv("TAVISCO_DATA_DIR", (carpeta + "/").c_str(), 1);
    motor::EstadoMotor estado(motor::CanalProgreso::local());
    const auto inicio = Reloj::now();
    // sinMejora, so the committed timetable is what the searches alone produce. Each method in
    // mejorar then starts from that same timetable.
    const bool hallado = estado.procesar(kTurno, motor::ModoCorrida::sinMejora());
    const double segundos = std::chrono::duration<double>(Reloj::now() - inicio).count();
    // Copied only when a timetable was found. With overwrite_existing, a folder reused through
    // --conservar gets the fresh copy.
    if (hallado) {
        fs::copy_file(fs::path(carpeta) / archivoHorario(kTurno), fs::path(carpeta) / kComprometido,
                      fs::copy_options::overwrite_existing);
    }
    // The exit status is 0 whether or not a timetable was found. The parent decides from the
    // "hallado" key.
    std::printf("hallado=%d\nsegundos=%.3f\n", hallado ? 1 : 0, segundos);
    return 0;
}

// Child: the whole default run, as h_procesar makes it (the searches, then the improvement), for
// its time and peak memory together.
int corrida(const std::string& carpeta, int presupuesto) {
    setenv("TAVISCO_DATA_DIR", (carpeta + "/").c_str(), 1);
    motor::EstadoMotor estado(motor::CanalProgreso::local());
    // Uses the same budget as the mejorar children, so the whole run's final figures are
    // comparable with each method's.
    estado.fijarMejora(true, std::chrono::milliseconds(presupuesto));
    const auto inicio = Reloj::now();
    const bool hallado = estado.procesar(kTurno, estado.modoNormal());
    const double segundos = std::chrono::duration<double>(Reloj::now() - inicio).count();
    // despues is the summary's figures after the improvement. The parent prints it beside the
    // run's wall time and the child's CPU time and peak memory.
    std::printf("hallado=%d\nsegundos=%.3f\ndespues=%s\n", hallado ? 1 : 0, segundos,
                cifras(estado.resumenMejora().despues).c_str());
    return 0;
}

// Child: one improvement of the committed timetable.
int mejorar(const std::string& carpeta, const std::string& metodo, int presupuesto) {
    // Reads the school and the committed copy straight from carpeta, so this mode needs no
    // TAVISCO_DATA_DIR.
    const auto asignaturas =
        pruebas::leerAsignaturas(fs::path(carpeta) / archivoAsignaturas(kTurno));
    const auto grilla = pruebas::leerGrilla(fs::path(carpeta) / kComprometido);
    if (!asignaturas || !grilla) {
        // Exits 2 with no output. The parent then reads valida as "?" and reports the committed
        // timetable as not valid.
        return 2;
    }
    motor::OpcionesMejora opciones;
    opciones.presupuesto = std::chrono::milliseconds(presupuesto);
    // Any other name falls back to combinado. main accepts only the three names, so here the
    // fallback is reached only for "combinado".
    opciones.metodo = metodo == "local"         ? motor::OpcionesMejora::Metodo::local
                      : metodo == "vecindarios" ? motor::OpcionesMejora::Metodo::vecindarios
                                                : motor::OpcionesMejora::Metodo::combinado;
    // Nothing sets this flag, so the improvement ends on its own or at the budget.
    std::atomic<bool> detener{false};
    motor::MejoraHorario mejora(*asignaturas, *grilla, {}, detener, opciones);
    // Printing "valida=0" with status 0 lets the parent tell a timetable the improvement rejects
    // apart from a child that failed.
    if (!mejora.valida()) {
        std::printf("valida=0\n");
        return 0;
    }
    // When each figure reached its final value.
    double cuando[CifrasCalidad::kObjetivos] = {};
    // Starts from the initial figures, so a figure that never changes keeps cuando at 0.
    CifrasCalidad ultima = mejora.inicial();
    const auto inicio = Reloj::now();
    // Each call compares the current figures with the last ones seen. Every figure that changed
    // records the elapsed time, so cuando[j] ends as the time of figure j's last change. For
    // example, changes at 0.4 s and 2.1 s leave 2.10.
    mejora.ejecutar([&](const CifrasCalidad&, const CifrasCalidad& actual) {
        const double ahora = std::chrono::duration<double>(Reloj::now() - inicio).count();
        for (int j = 0; j < CifrasCalidad::kObjetivos; ++j) {
            if (actual[j] != ultima[j]) {
                cuando[j] = ahora;
            }
        }
        ultima = actual;
    });
    // Read after ejecutar has returned, so the counters and bounds are final.
    const auto& m = mejora.medidas();
    // The number of rule violations the validator finds in the improved grid. The parent prints
    // "¡SÍ!" for anything but "0".
    const std::size_t faltas =
        pruebas::ValidadorHorario(*asignaturas).revisar(mejora.grilla()).size();
    // One key per line, for leerClaves. medir shows antes, despues, segundos, global, cota_a,
    // cota_b, vecindarios, mejoras, faltas and cuando. The optima, variable, clause and move keys
    // are printed but not tabulated.
    std::printf("valida=1\nantes=%s\ndespues=%s\nsegundos=%.3f\nglobal=%.3f\nvecindarios=%lld\n"
                "mejoras=%lld\ncota_a=%lld\ncota_b=%lld\noptima_a=%d\noptima_b=%d\nfaltas=%zu\n"
                "cuando=%.2f %.2f %.2f %.2f\nvariables=%lld\nclausulas=%lld\nmovimientos=%lld\n",
                cifras(mejora.inicial()).c_str(), cifras(mejora.actual()).c_str(), m.segundos,
                m.segundosGlobal, static_cast<long long>(m.vecindarios),
                static_cast<long long>(m.mejoras), static_cast<long long>(m.cotaHorasLibres),
                static_cast<long long>(m.cotaDesequilibrio), mejora.horasLibresOptimas() ? 1 : 0,
                mejora.desequilibrioOptimo() ? 1 : 0, faltas, cuando[0], cuando[1], cuando[2],
                cuando[3], static_cast<long long>(m.variablesGlobal),
                static_cast<long long>(m.clausulasGlobal), static_cast<long long>(m.movimientos));
    return 0;
}

// Child: a whole run (as h_procesar makes it) stopped `espera` ms after its improvement began:
// how long "done" takes to come, and whether the file then holds a valid timetable.
int detener(const std::string& carpeta, int espera) {
    // As in preparar, the data folder is set before the engine state is built.
    setenv("TAVISCO_DATA_DIR", (carpeta + "/").c_str(), 1);
    motor::EstadoMotor estado(motor::CanalProgreso::local());
    // Set once procesar returns. It releases the watcher when the improvement message never
    // appears, for example when the searches find nothing.
    std::atomic<bool> fin{false};
    // Stays at -1 when no stop was sent, so "done_ms=-1.000" means nothing was measured. The main
    // thread reads it only after join.
    double ms = -1;
    std::thread vigia([&] {
        // Polls the progress text every 100 µs until it starts with the improvement message.
        while (!fin && !estado.canal().leer().starts_with(u"Mejorando el horario...")) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        if (fin) {
            return;
        }
        // Lets the improvement run for espera ms. It then times the span from detener until the
        // channel reads "done".
        std::this_thread::sleep_for(std::chrono::milliseconds(espera));
        const auto inicio = Reloj::now();
        estado.detener();
        while (estado.canal().leer() != u"done") {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        ms = std::chrono::duration<double, std::milli>(Reloj::now() - inicio).count();
    });
    // The build runs on this thread while the watcher stops it from the other one. fin is raised
    // after procesar returns and before join, so the watcher's first loop can end.
    const bool hallado = estado.procesar(kTurno, estado.modoNormal());
    fin = true;
    vigia.join();
    const auto asignaturas =
        pruebas::leerAsignaturas(fs::path(carpeta) / archivoAsignaturas(kTurno));
    const auto grilla = pruebas::leerGrilla(fs::path(carpeta) / archivoHorario(kTurno));
    // When either file cannot be read, faltas is 1, so the parent shows a non-zero count rather
    // than 0.
    const std::size_t faltas =
        asignaturas && grilla ? pruebas::ValidadorHorario(*asignaturas).revisar(*grilla).size() : 1;
    std::printf("hallado=%d\ndone_ms=%.3f\nfaltas=%zu\n", hallado ? 1 : 0, ms, faltas);
    return 0;
}

// Defaults match kAyuda. Each list is replaced, not extended, when its option is given.
struct Opciones {
    std::vector<int> grupos{10, 20, 40, 80, 120};
    std::vector<std::string> perfiles{"densa", "apretada", "holgada"};
    std::vector<std::uint64_t> semillas{1};
    std::vector<std::string> metodos{"combinado", "vecindarios", "local"};
    int presupuesto = 10'000;
    std::string ejemplo;
    int limite = 300;
    std::string conservar;
    // True unless --sin-detener, so the stop measurements run by default.
    bool detener = true;
};

// For one school: preparar, then the whole run, then one child per method. Each child gets
// op.limite seconds. A failed or timed-out preparar skips the rest for this school, since mejorar
// needs kComprometido.
void medir(const std::string& nombre, const fs::path& carpeta, const Opciones& op) {
    const SalidaHijo prep = ejecutarHijo({"--preparar", carpeta.string()}, op.limite);
    const Claves cp = leerClaves(prep.salida);
    // A child that printed no "hallado" key is reported as "no hallado", not as a timeout.
    if (prep.excedido || valor(cp, "hallado") != "1") {
        std::printf("%-16s sin horario comprometido (%s)\n", nombre.c_str(),
                    prep.excedido ? "límite" : "no hallado");
        return;
    }
    const SalidaHijo toda =
        ejecutarHijo({"--corrida", carpeta.string(), std::to_string(op.presupuesto)}, op.limite);
    const Claves ct = leerClaves(toda.salida);
    // Wall time comes from the child's own key. CPU time and peak memory come from SalidaHijo. The
    // integer division truncates, so 1535 KiB prints as 1 MiB.
    std::printf("%-16s corrida entera (búsquedas y mejora): %s s, %.2f s de CPU, %ld MiB, %s\n",
                nombre.c_str(), toda.excedido ? "límite" : valor(ct, "segundos").c_str(),
                toda.segundosCpu, toda.memoriaMaximaKiB / 1024, valor(ct, "despues").c_str());
    for (const std::string& metodo : op.metodos) {
        const SalidaHijo h = ejecutarHijo(
            {"--mejorar", carpeta.string(), metodo, std::to_string(op.presupuesto)}, op.limite);
        const Claves c = leerClaves(h.salida);
        if (h.excedido || valor(c, "valida") != "1") {
            std::printf("%-16s %-11s %s\n", nombre.c_str(), metodo.c_str(),
                        h.excedido ? "límite" : "horario comprometido no válido");
            continue;
        }
        // Formatted into a string so the CPU time fits the same %6s column as the other text
        // values.
        char cpu[32];
        std::snprintf(cpu, sizeof cpu, "%.2f", h.segundosCpu);
        // Columns follow the header printed in main. "Gen s" is preparar's time, and the same
        // value repeats on every method's row.
        std::printf(
            "%-16s %5s %-11s | %-16s | %-16s | %6s %6s %6s %7s | %4s %4s | %5s %5s | %7s | %s\n",
            nombre.c_str(), valor(cp, "segundos").c_str(), metodo.c_str(),
            valor(c, "antes").c_str(), valor(c, "despues").c_str(), valor(c, "segundos").c_str(),
            cpu, valor(c, "global").c_str(), std::to_string(h.memoriaMaximaKiB / 1024).c_str(),
            valor(c, "cota_a").c_str(), valor(c, "cota_b").c_str(), valor(c, "vecindarios").c_str(),
            valor(c, "mejoras").c_str(), valor(c, "faltas") == "0" ? "no" : "¡SÍ!",
            valor(c, "cuando").c_str());
        // Flushed after each row, so results appear as each child finishes even when output is
        // piped.
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv) {
    // A child mode is recognised only with a folder in argv[2]. A child mode missing its later
    // arguments (e.g. "--corrida DIR" without a budget) falls through to option parsing and ends
    // as an unknown option.
    const std::string_view modo = argc > 2 ? argv[1] : "";
    if (modo == "--preparar") {
        return preparar(argv[2]);
    }
    if (modo == "--corrida" && argc > 3) {
        return corrida(argv[2], std::atoi(argv[3]));
    }
    if (modo == "--detener" && argc > 3) {
        return detener(argv[2], std::atoi(argv[3]));
    }
    if (modo == "--mejorar" && argc > 4) {
        return mejorar(argv[2], argv[3], std::atoi(argv[4]));
    }
    Opciones op;
    for (int i = 1; i < argc; ++i) {
        const std::string_view opcion = argv[i];
        if (opcion == "--help" || opcion == "-h") {
            std::fputs(kAyuda, stdout);
            return 0;
        }
        if (opcion == "--sin-detener") {
            op.detener = false;
            continue;
        }
        // Every option other than --help and --sin-detener takes a value. A trailing option
        // without one is a usage error.
        if (i + 1 >= argc) {
            std::fprintf(stderr, "Falta el valor de %s.\n%s", argv[i], kAyuda);
            return 2;
        }
        // Advances i past the value, so from here argv[i - 1] names the option.
        const std::string v = argv[++i];
        bool bien = true;
        if (opcion == "--grupos") {
            op.grupos.clear();
            for (const std::string& p : partir(v)) {
                int n = 0;
                // Each size must be a whole number from 1 to 1000. bien stays false after the
                // first bad element, while the loop still appends the rest.
                bien = bien && leerNumero(std::string_view(p), n) && n >= 1 && n <= 1000;
                op.grupos.push_back(n);
            }
        } else if (opcion == "--perfil") {
            op.perfiles = partir(v);
            for (const std::string& p : op.perfiles) {
                PerfilEscuela perfil;
                // The sizes and seed 1 are placeholders. The call only checks that the profile
                // name exists.
                bien = bien && PerfilEscuela::porNombre(p, 1, 1, perfil);
            }
        } else if (opcion == "--semillas") {
            op.semillas.clear();
            for (const std::string& p : partir(v)) {
                std::uint64_t n = 0;
                bien = bien && leerNumero(std::string_view(p), n);
                op.semillas.push_back(n);
            }
        } else if (opcion == "--metodos") {
            op.metodos = partir(v);
            for (const std::string& p : op.metodos) {
                bien = bien && (p == "combinado" || p == "vecindarios" || p == "local");
            }
        } else if (opcion == "--presupuesto") {
            // The improvement's budget in milliseconds, at least 1.
            bien = leerNumero(std::string_view(v), op.presupuesto) && op.presupuesto >= 1;
        } else if (opcion == "--ejemplo") {
            op.ejemplo = v;
        } else if (opcion == "--limite") {
            bien = leerNumero(std::string_view(v), op.limite) && op.limite >= 1;
        } else if (opcion == "--conservar") {
            op.conservar = v;
        } else {
            // argv[i - 1] is the unknown option itself, because i already points at its value.
            std::fprintf(stderr, "Opción desconocida: %s\n%s", argv[i - 1], kAyuda);
            return 2;
        }
        if (!bien) {
            std::fprintf(stderr, "Valor no válido para %s: %s\n", argv[i - 1], v.c_str());
            return 2;
        }
    }
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
    std::printf("Aviso: esta compilación no es Release (o lleva sanitizadores); los tiempos no "
                "sirven de referencia.\n\n");
#endif
    fs::path base;
    if (op.conservar.empty()) {
        // mkdtemp replaces the XXXXXX in the writable buffer. On success, plantilla holds the
        // created folder's path.
        std::string plantilla = (fs::temp_directory_path() / "tavisco-mejora-XXXXXX").string();
        if (mkdtemp(plantilla.data()) == nullptr) {
            std::fprintf(stderr, "No se pudo crear una carpeta temporal.\n");
            return 2;
        }
        base = plantilla;
    } else {
        // A --conservar folder is used as given and kept at the end. Schools already in it are
        // rewritten by escribirEscuela.
        base = op.conservar;
    }
    std::printf("Cifras: horas libres de los grupos, desequilibrio, huecos de los profesores, días "
                "partidos «Deseable».\n");
    std::printf(
        "%-16s %5s %-11s | %-16s | %-16s | %6s %6s %6s %7s | %4s %4s | %5s %5s | %7s | %s\n",
        "Escuela", "Gen s", "Método", "Comprometido", "Mejorado", "Seg", "CPU", "Global", "MiB",
        "CotA", "CotB", "Vecin", "Mejor", "Faltas", "Última mejora de cada cifra (s)");
    // An exception from generating, writing or copying ends the program with status 2. On that
    // path the temporary folder is not removed.
    try {
        for (const std::uint64_t semilla : op.semillas) {
            for (const std::string& perfil : op.perfiles) {
                for (const int grupos : op.grupos) {
                    PerfilEscuela p;
                    PerfilEscuela::porNombre(
                        perfil, grupos, semilla * 1000 + static_cast<std::uint64_t>(grupos), p);
                    // The seed is appended to the printed name only when several seeds are
                    // measured. The folder name below always includes it, so runs with different
                    // seeds never share a folder.
                    const std::string nombre =
                        perfil + "-" + std::to_string(grupos) +
                        (op.semillas.size() > 1 ? "/" + std::to_string(semilla) : "");
                    const fs::path carpeta = base / (perfil + "-" + std::to_string(grupos) + "-" +
                                                     std::to_string(semilla));
                    escribirEscuela(GeneradorEscuela(p).generar(), carpeta, kTurno);
                    medir(nombre, carpeta, op);
                }
            }
        }
        if (!op.ejemplo.empty()) {
            // Each shift's teachers and subjects are copied under shift kTurno's file names, so
            // every child treats that shift as shift 1.
            for (Turno turno = kPrimerTurno; turno <= kUltimoTurno; ++turno) {
                const fs::path carpeta = base / ("ejemplo-" + std::to_string(turno));
                fs::create_directories(carpeta);
                const int estado =
                    cli::consultarProyecto(op.ejemplo, [&](const std::string& datos) {
                        fs::copy_file(fs::path(datos) / archivoProfesores(turno),
                                      carpeta / archivoProfesores(kTurno),
                                      fs::copy_options::overwrite_existing);
                        fs::copy_file(fs::path(datos) / archivoAsignaturas(turno),
                                      carpeta / archivoAsignaturas(kTurno),
                                      fs::copy_options::overwrite_existing);
                        return 0;
                    });
                // A non-zero status from consultarProyecto ends the whole program, after any rows
                // already printed.
                if (estado != 0) {
                    std::fprintf(stderr, "No se pudo abrir %s\n", op.ejemplo.c_str());
                    return 2;
                }
                medir("ejemplo-t" + std::to_string(turno), carpeta, op);
            }
        }
        if (op.detener) {
            std::printf("\nh_detener durante la mejora (densa):\n");
            // Two sizes by two waits make four children. Each size reuses one folder, rewritten
            // before every child.
            for (const int grupos : {40, 120}) {
                for (const int espera : {200, 1500}) {
                    PerfilEscuela p;
                    PerfilEscuela::porNombre("densa", grupos,
                                             1000 + static_cast<std::uint64_t>(grupos), p);
                    const fs::path carpeta = base / ("detener-" + std::to_string(grupos));
                    escribirEscuela(GeneradorEscuela(p).generar(), carpeta, kTurno);
                    const SalidaHijo h = ejecutarHijo(
                        {"--detener", carpeta.string(), std::to_string(espera)}, op.limite);
                    const Claves c = leerClaves(h.salida);
                    std::printf("  %3d grupos, %4d ms después de empezar: \"done\" en %s ms, "
                                "hallado %s, faltas %s\n",
                                grupos, espera, valor(c, "done_ms").c_str(),
                                valor(c, "hallado").c_str(), valor(c, "faltas").c_str());
                }
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Error: %s\n", e.what());
        return 2;
    }
    if (op.conservar.empty()) {
        fs::remove_all(base);
    }
    return 0;
}
