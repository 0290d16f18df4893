// tavisco-bench: times the engine on generated schools. Per school: the wall time of one
// h_procesar through the engine library, whether it found a timetable and the last progress
// text, each variant alone (time, level, starts tried per second) and the peak memory of the
// h_procesar process; then how long h_detener takes to bring a running 40-group search to "done".
// Each measurement runs in a child process of its own. Meant for a Release build.

#include "bench/generador/EscritorEscuela.h"
#include "bench/generador/GeneradorEscuela.h"
#include "bench/medicion/Mediciones.h"
#include "bench/medicion/ProcesoHijo.h"
#include "model/GrillaResultado.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tavisco;
using namespace tavisco::banco;

constexpr const char* kAyuda =
    "Uso: tavisco-bench [opciones]\n"
    "Mide el motor sobre escuelas generadas (cada medición en un proceso propio).\n"
    "  --grupos LISTA    tamaños separados por comas (por omisión 5,10,20,40,100)\n"
    "  --perfil P        densa, ligera, holgada o apretada; por omisión densa en cada\n"
    "                    tamaño y además ligera con 100 grupos (unas 1.400 horas)\n"
    "  --semilla S       semilla base (por omisión 1)\n"
    "  --limite SEG      tiempo máximo por medición (por omisión 600)\n"
    "  --sin-variantes   no mide cada variante por separado\n"
    "  --sin-detener     no mide h_detener\n"
    "  --conservar DIR   deja las escuelas generadas en DIR\n";

struct Opciones {
    std::vector<int> grupos{5, 10, 20, 40, 100};
    std::string perfil;
    std::uint64_t semilla = 1;
    int limite = 600;
    bool variantes = true;
    bool detener = true;
    std::string conservar;
};

struct Caso {
    std::string perfil;
    int grupos = 0;
};

using Claves = std::map<std::string, std::string>;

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

double numero(const Claves& c, const std::string& clave, double siFalta = -1) {
    const auto it = c.find(clave);
    return it == c.end() || it->second.empty() ? siFalta : std::atof(it->second.c_str());
}

template <typename T>
bool leerNumero(std::string_view texto, T& valor) {
    const auto* fin = texto.data() + texto.size();
    const auto r = std::from_chars(texto.data(), fin, valor);
    return r.ec == std::errc() && r.ptr == fin;
}

// Starts of one level pass: every (group, day, hour) at which some subject of the group is
// available.
long arranquesPorPasada(const std::vector<Asignatura>& asignaturas) {
    std::map<std::uint64_t, std::uint64_t> casillas;
    for (const Asignatura& a : asignaturas) {
        if (a.numero == 0 || a.claveGrupo == 0) {
            continue;
        }
        for (int s = 0; s < kCasillas; ++s) {
            if (a.disponible[s] == kLibre) {
                casillas[a.claveGrupo] |= std::uint64_t{1} << s;
            }
        }
    }
    long total = 0;
    for (const auto& [clave, m] : casillas) {
        total += std::popcount(m);
    }
    return total;
}

PerfilEscuela perfilDe(const Caso& caso, std::uint64_t semilla) {
    PerfilEscuela p;
    PerfilEscuela::porNombre(caso.perfil, caso.grupos, semilla * 1000 + caso.grupos, p);
    return p;
}

std::string variante(const SalidaHijo& hijo, std::string& nivel, std::string& porSegundo) {
    if (hijo.excedido) {
        nivel = "-";
        porSegundo = "-";
        return "límite";
    }
    const Claves c = leerClaves(hijo.salida);
    const double segundos = numero(c, "segundos");
    const double arranques = numero(c, "arranques");
    const bool hallado = numero(c, "resultado") == 1;
    nivel = hallado && numero(c, "nivel") > 0 ? std::to_string(static_cast<int>(numero(c, "nivel")))
                                              : (hallado ? "?" : "no");
    char texto[32];
    if (arranques >= 0 && segundos > 0) {
        std::snprintf(texto, sizeof texto, "%.0f", arranques / segundos);
        porSegundo = texto;
    } else {
        porSegundo = "?";
    }
    std::snprintf(texto, sizeof texto, "%.3f", segundos);
    return texto;
}

void medirEscuela(const Caso& caso, const Opciones& op, const std::filesystem::path& base,
                  std::vector<std::string>& textos) {
    const Escuela escuela = GeneradorEscuela(perfilDe(caso, op.semilla)).generar();
    const auto carpeta = base / (caso.perfil + "-" + std::to_string(caso.grupos));
    escribirEscuela(escuela, carpeta, 1);

    const SalidaHijo procesar = ejecutarHijo({"--medir-procesar", carpeta.string()}, op.limite);
    const Claves c = leerClaves(procesar.salida);
    std::string hallado =
        procesar.excedido ? "límite" : (numero(c, "resultado") == 1 ? "sí" : "no");
    const double faltas = numero(c, "faltas", 0) + numero(c, "errores", 0);

    std::string v0 = "-", n0 = "-", a0 = "-", v1 = "-", n1 = "-", a1 = "-";
    if (op.variantes) {
        v0 = variante(ejecutarHijo({"--medir-variante", carpeta.string(), "0"}, op.limite), n0, a0);
        v1 = variante(ejecutarHijo({"--medir-variante", carpeta.string(), "1"}, op.limite), n1, a1);
    }
    char tiempo[32];
    std::snprintf(tiempo, sizeof tiempo, "%.3f", numero(c, "segundos"));
    std::printf("%-8s %6d %6d %5zu %6ld %10s %7.3f %7s %8.1f %6s | %8s %5s %8s | %8s %5s %8s\n",
                caso.perfil.c_str(), caso.grupos, escuela.horasTotales(), escuela.profesores.size(),
                arranquesPorPasada(escuela.asignaturas), procesar.excedido ? "límite" : tiempo,
                procesar.segundosCpu, hallado.c_str(),
                static_cast<double>(procesar.memoriaMaximaKiB) / 1024.0, faltas > 0 ? "¡SÍ!" : "no",
                v0.c_str(), n0.c_str(), a0.c_str(), v1.c_str(), n1.c_str(), a1.c_str());
    std::fflush(stdout);
    const auto texto = c.find("texto");
    textos.push_back(caso.perfil + "-" + std::to_string(caso.grupos) + ": \"" +
                     (texto == c.end() ? std::string() : texto->second) + "\"");
}

void medirDetener(const Opciones& op, const std::filesystem::path& base) {
    const Caso caso{"densa", 40};
    const auto carpeta = base / "detener-densa-40";
    escribirEscuela(GeneradorEscuela(perfilDe(caso, op.semilla)).generar(), carpeta, 1);
    constexpr const char* kEspera = "500";
    const SalidaHijo hijo =
        ejecutarHijo({"--medir-detencion", carpeta.string(), kEspera}, op.limite);
    const Claves c = leerClaves(hijo.salida);
    if (hijo.excedido) {
        std::printf("\nh_detener (densa, 40 grupos): no terminó dentro del límite\n");
    } else if (numero(c, "antes") == 1) {
        std::printf("\nh_detener (densa, 40 grupos): la búsqueda terminó antes de %s ms\n",
                    kEspera);
    } else {
        std::printf("\nh_detener tras %s ms de búsqueda (densa, 40 grupos): \"done\" en %.3f ms, "
                    "h_procesar devolvió %s en %.3f ms\n",
                    kEspera, numero(c, "detener_ms"),
                    numero(c, "resultado") == 1 ? "true" : "false", numero(c, "retorno_ms"));
    }
}

int errorDeUso(const std::string& mensaje) {
    std::fprintf(stderr, "%s\n%s", mensaje.c_str(), kAyuda);
    return 2;
}

bool leerOpciones(int argc, char** argv, Opciones& op, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view opcion = argv[i];
        if (opcion == "--sin-variantes") {
            op.variantes = false;
            continue;
        }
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
            op.grupos.clear();
            std::istringstream partes(valor);
            std::string parte;
            while (bien && std::getline(partes, parte, ',')) {
                int n = 0;
                bien = leerNumero(parte, n) && n >= 1 && n <= 1000;
                op.grupos.push_back(n);
            }
            bien = bien && !op.grupos.empty();
        } else if (opcion == "--perfil") {
            PerfilEscuela p;
            bien = PerfilEscuela::porNombre(valor, 1, 1, p);
            op.perfil = valor;
        } else if (opcion == "--semilla") {
            bien = leerNumero(std::string_view(valor), op.semilla);
        } else if (opcion == "--limite") {
            bien = leerNumero(std::string_view(valor), op.limite) && op.limite >= 1;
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
    // The child processes' modes.
    const std::string_view modo = argc > 2 ? argv[1] : "";
    if (modo == "--medir-procesar") {
        return medirProcesar(argv[2]);
    }
    if (modo == "--medir-variante" && argc > 3) {
        return medirVariante(argv[2], static_cast<std::uint32_t>(std::atoi(argv[3])));
    }
    if (modo == "--medir-detencion" && argc > 3) {
        return medirDetencion(argv[2], std::atoi(argv[3]));
    }
    if (argc > 1 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::fputs(kAyuda, stdout);
        return 0;
    }

    Opciones op;
    std::string error;
    if (!leerOpciones(argc, argv, op, error)) {
        return errorDeUso(error);
    }
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
    std::printf("Aviso: esta compilación no es Release (o lleva sanitizadores); los tiempos no "
                "sirven de referencia.\n\n");
#endif

    std::vector<Caso> casos;
    for (int g : op.grupos) {
        casos.push_back({op.perfil.empty() ? "densa" : op.perfil, g});
    }
    if (op.perfil.empty()) {
        casos.push_back({"ligera", 100});
    }

    std::filesystem::path base;
    if (op.conservar.empty()) {
        std::string plantilla =
            (std::filesystem::temp_directory_path() / "tavisco-bench-XXXXXX").string();
        if (mkdtemp(plantilla.data()) == nullptr) {
            std::fprintf(stderr, "No se pudo crear una carpeta temporal.\n");
            return 2;
        }
        base = plantilla;
    } else {
        base = op.conservar;
    }

    try {
        std::printf("%-8s %6s %6s %5s %6s %10s %7s %7s %8s %6s | %8s %5s %8s | %8s %5s %8s\n",
                    "Perfil", "Grupos", "Horas", "Prof", "Arr/p", "h_proc (s)", "CPU (s)",
                    "Hallado", "Mem MiB", "Faltas", "v0 (s)", "Nivel", "Arr/s", "v1 (s)", "Nivel",
                    "Arr/s");
        std::vector<std::string> textos;
        for (const Caso& caso : casos) {
            medirEscuela(caso, op, base, textos);
        }
        std::printf("\nÚltimo texto de progreso antes de \"done\":\n");
        for (const std::string& t : textos) {
            std::printf("  %s\n", t.c_str());
        }
        if (op.detener) {
            medirDetener(op, base);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Error: %s\n", e.what());
        return 2;
    }
    if (op.conservar.empty()) {
        std::filesystem::remove_all(base);
    }
    return 0;
}
