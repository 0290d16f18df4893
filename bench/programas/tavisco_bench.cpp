// tavisco-bench: times the engine on generated schools. Per school: one h_procesar through the
// engine library (the heuristic's race and the complete search together, as the editor runs
// them): wall and processor time, peak memory, whose timetable was written; the heuristic's race
// alone and the complete search alone (time to decide, the "Deseable" improvement); each variant
// alone (time, level, starts tried per second). Then schools made impossible in several ways:
// time to prove it and to explain it, and whether the explanation names the right subjects. Last,
// how long h_detener takes to bring a running build to "done". Each measurement runs in a child
// process of its own. Meant for a Release build.

#include "bench/generador/EscritorEscuela.h"
#include "bench/generador/EscuelaImposible.h"
#include "bench/generador/GeneradorEscuela.h"
#include "bench/medicion/ClavesSalida.h"
#include "bench/medicion/ListaNumeros.h"
#include "bench/medicion/Mediciones.h"
#include "bench/medicion/ProcesoHijo.h"
#include "model/GrillaResultado.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tavisco;
using namespace tavisco::banco;

// Printed for --help and after usage errors. Its defaults must match Opciones and the profile
// choice in main.
constexpr const char* kAyuda =
    "Uso: tavisco-bench [opciones]\n"
    "Mide el motor sobre escuelas generadas (cada medición en un proceso propio).\n"
    "  --grupos LISTA    tamaños separados por comas (por omisión 10,20,40,80,120)\n"
    "  --perfil P        densa, ligera, holgada o apretada; por omisión densa y apretada\n"
    "                    en cada tamaño y además ligera con 100 grupos (unas 1.400 horas)\n"
    "  --semilla S       semilla base (por omisión 1)\n"
    "  --limite SEG      tiempo máximo por medición (por omisión 300)\n"
    "  --sin-partes      no mide la búsqueda habitual ni la completa por separado\n"
    "  --sin-variantes   no mide cada variante por separado\n"
    "  --sin-imposibles  no mide las escuelas sin horario\n"
    "  --imposibles LISTA  tamaños de las escuelas sin horario (por omisión 10,40,80,120)\n"
    "  --sin-detener     no mide h_detener\n"
    "  --conservar DIR   deja las escuelas generadas en DIR\n";

// An empty perfil means the default profile set chosen in main.
struct Opciones {
    std::vector<int> grupos{10, 20, 40, 80, 120};
    // Sizes of the impossible schools. The first size also decides which explanations are printed
    // in full.
    std::vector<int> imposibles{10, 40, 80, 120};
    std::string perfil;
    std::uint64_t semilla = 1;
    int limite = 300;
    bool partes = true;
    bool variantes = true;
    bool conImposibles = true;
    bool detener = true;
    std::string conservar;
};

// One school to measure. Its folder name is perfil-grupos under the base folder.
struct Caso {
    std::string perfil;
    int grupos = 0;
};

// Succeeds only when the whole text parses as T. Trailing characters, empty text or an
// out-of-range value fail.
template <typename T>
bool leerNumero(std::string_view texto, T& valor) {
    const auto* fin = texto.data() + texto.size();
    const auto r = std::from_chars(texto.data(), fin, valor);
    return r.ec == std::errc() && r.ptr == fin;
}

// Seed is semilla * 1000 + grupos: seed 1 with 80 groups gives 1080. The result of porNombre is
// ignored, since names come from leerOpciones' check or are fixed in main.
PerfilEscuela perfilDe(const Caso& caso, std::uint64_t semilla) {
    PerfilEscuela p;
    PerfilEscuela::porNombre(caso.perfil, caso.grupos,
                             semilla * 1000 + static_cast<std::uint64_t>(caso.grupos), p);
    return p;
}

// Returns the variant's time as text and fills nivel and porSegundo. A timed-out child gives
// "límite" and two dashes. nivel is the number when a timetable was found with a positive level,
// "?" when found without one, and "no" otherwise. porSegundo rounds starts per second: 3000 starts
// in 1.5 s gives "2000".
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

// The key defaults to "segundos". Other callers ask for "decidir" or "explicar" from the
// complete-search child.
std::string segundosDe(const SalidaHijo& hijo, const char* clave = "segundos") {
    if (hijo.excedido) {
        return "límite";
    }
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.3f", numero(leerClaves(hijo.salida), clave));
    return texto;
}

// Peak memory with one decimal: 1536 KiB gives "1.5".
std::string mib(const SalidaHijo& hijo) {
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.1f", static_cast<double>(hijo.memoriaMaximaKiB) / 1024.0);
    return texto;
}

// Rows collected while the main table prints. They are shown afterwards as separate sections, so
// the tables don't interleave.
struct Tablas {
    std::vector<std::string> variantes;
    std::vector<std::string> textos;
    std::vector<std::string> explicaciones;
};

void medirEscuela(const Caso& caso, const Opciones& op, const std::filesystem::path& base,
                  Tablas& tablas) {
    const Escuela escuela = GeneradorEscuela(perfilDe(caso, op.semilla)).generar();
    const auto carpeta = base / (caso.perfil + "-" + std::to_string(caso.grupos));
    // Every school is written as shift 1 in its own folder.
    escribirEscuela(escuela, carpeta, 1);

    const SalidaHijo procesar = ejecutarHijo({"--medir-procesar", carpeta.string()}, op.limite);
    const Claves c = leerClaves(procesar.salida);
    const std::string hallado =
        procesar.excedido ? "límite" : (numero(c, "resultado") == 1 ? "sí" : "no");
    // Sums the violations and errors from every child of this school, counting a missing key as 0.
    // Any positive total prints "¡SÍ!".
    double faltas = numero(c, "faltas", 0) + numero(c, "errores", 0);

    // "-" stays in every column that --sin-partes skips.
    std::string heuristica = "-", memHeuristica = "-", completa = "-", decidir = "-",
                memCompleta = "-", partidas = "-";
    if (op.partes) {
        const SalidaHijo h =
            ejecutarHijo({"--medir-parte", carpeta.string(), "heuristica"}, op.limite);
        heuristica = segundosDe(h);
        memHeuristica = mib(h);
        faltas += numero(leerClaves(h.salida), "faltas", 0);
        const SalidaHijo k = ejecutarHijo({"--medir-completa", carpeta.string()}, op.limite);
        const Claves ck = leerClaves(k.salida);
        completa = segundosDe(k);
        decidir = segundosDe(k, "decidir");
        memCompleta = mib(k);
        faltas += numero(ck, "faltas", 0);
        // Split days before and after the complete search's improvement, e.g. "12→7".
        partidas = cadena(ck, "partidas_antes") + "→" + cadena(ck, "partidas_despues");
    }

    // Whose timetable the build wrote: a variant's (each alone finds the same one, being
    // deterministic) or else the complete search's.
    std::string gana = hallado == "sí" ? "completa" : "-";
    if (op.variantes) {
        std::string v[2], n[2], a[2];
        for (int k = 0; k < 2; ++k) {
            const SalidaHijo hijo =
                ejecutarHijo({"--medir-variante", carpeta.string(), std::to_string(k)}, op.limite);
            v[k] = variante(hijo, n[k], a[k]);
            faltas += numero(leerClaves(hijo.salida), "faltas", 0);
            // When a variant's huella equals the whole run's, the written timetable came from the
            // usual search. If neither matches, gana stays "completa".
            if (hallado == "sí" && !hijo.excedido &&
                cadena(leerClaves(hijo.salida), "huella") == cadena(c, "huella")) {
                gana = "habitual";
            }
        }
        // Fixed buffer. snprintf truncates rather than overflows if the names are long.
        char linea[256];
        std::snprintf(linea, sizeof linea, "%-8s %6d | %8s %5s %8s | %8s %5s %8s",
                      caso.perfil.c_str(), caso.grupos, v[0].c_str(), n[0].c_str(), a[0].c_str(),
                      v[1].c_str(), n[1].c_str(), a[1].c_str());
        tablas.variantes.push_back(linea);
    } else if (hallado == "sí") {
        // Without the variants' fingerprints there is no way to tell whose timetable was written.
        gana = "?";
    }
    // Columns follow the header printed in main. Horas and Prof come from the generated school,
    // not from a child.
    std::printf("%-8s %6d %6d %5zu %9s %7.3f %7s %7s %8s %6s | %9s %7s | %9s %8s %7s %9s\n",
                caso.perfil.c_str(), caso.grupos, escuela.horasTotales(), escuela.profesores.size(),
                segundosDe(procesar).c_str(), procesar.segundosCpu, hallado.c_str(),
                mib(procesar).c_str(), gana.c_str(), faltas > 0 ? "¡SÍ!" : "no", heuristica.c_str(),
                memHeuristica.c_str(), completa.c_str(), decidir.c_str(), memCompleta.c_str(),
                partidas.c_str());
    std::fflush(stdout);
    // The last progress text is kept for its own section after the tables.
    tablas.textos.push_back(caso.perfil + "-" + std::to_string(caso.grupos) + ": \"" +
                            cadena(c, "texto") + "\"");
}

void medirImposible(int grupos, Imposibilidad como, const Opciones& op,
                    const std::filesystem::path& base, Tablas& tablas) {
    const Caso caso{"densa", grupos};
    // The dense school of this size with one kind of impossibility added. culpables lists the
    // indices the explanation should name.
    EscuelaImposible imposible =
        hacerImposible(GeneradorEscuela(perfilDe(caso, op.semilla)).generar(), como);
    const std::string nombre =
        "imposible-" + std::string(nombreImposibilidad(como)) + "-" + std::to_string(grupos);
    const auto carpeta = base / nombre;
    escribirEscuela(imposible.escuela, carpeta, 1);
    {
        // The inner block closes the stream, so culpables.txt is complete before the children read
        // the folder.
        std::ofstream culpables(carpeta / "culpables.txt");
        for (const std::int32_t i : imposible.culpables) {
            culpables << i << "\n";
        }
    }
    const SalidaHijo procesar = ejecutarHijo({"--medir-procesar", carpeta.string()}, op.limite);
    const Claves c = leerClaves(procesar.salida);
    const SalidaHijo k = ejecutarHijo({"--medir-completa", carpeta.string()}, op.limite);
    const Claves ck = leerClaves(k.salida);
    // "¡horario!" flags a timetable found for a school built to have none.
    const std::string resultado =
        procesar.excedido ? "límite" : (numero(c, "resultado") == 1 ? "¡horario!" : "no");
    // Mínimo shows "-" when the child reports no largest reason ("mayor" is 0 or missing).
    std::printf("%-8s %6d %9s %7.3f %7s %8s | %9s %8s %8s %7s %5s %6s %7s %8s\n",
                std::string(nombreImposibilidad(como)).c_str(), grupos,
                segundosDe(procesar).c_str(), procesar.segundosCpu, resultado.c_str(),
                mib(procesar).c_str(), cadena(ck, "veredicto").c_str(),
                segundosDe(k, "decidir").c_str(), segundosDe(k, "explicar").c_str(),
                cadena(ck, "motivos").c_str(), cadena(ck, "mayor").c_str(),
                numero(ck, "mayor", 0) == 0 ? "-" : (numero(ck, "minimos") == 1 ? "sí" : "no"),
                numero(ck, "correcto") == 1 ? "sí" : "¡NO!", mib(k).c_str());
    std::fflush(stdout);
    // Only the first size's explanations are kept. This function runs only inside the loop over
    // op.imposibles, so front() always has an element.
    if (grupos == op.imposibles.front()) {
        std::string texto = cadena(ck, "explicacion");
        // The explanation arrives as one key value with '|' as the separator, and is split back
        // into lines for printing.
        for (char& ch : texto) {
            if (ch == '|') {
                ch = '\n';
            }
        }
        tablas.explicaciones.push_back(nombre + ":\n" + texto);
    }
}

// espera goes to the child as text. Three outcomes: the child exceeded the limit, the search ended
// before the wait, or a stop was timed.
void medirDetener(const Opciones& op, const std::filesystem::path& base, int grupos,
                  const char* espera) {
    const Caso caso{"densa", grupos};
    const auto carpeta = base / ("detener-densa-" + std::to_string(grupos));
    escribirEscuela(GeneradorEscuela(perfilDe(caso, op.semilla)).generar(), carpeta, 1);
    const SalidaHijo hijo =
        ejecutarHijo({"--medir-detencion", carpeta.string(), espera}, op.limite);
    const Claves c = leerClaves(hijo.salida);
    if (hijo.excedido) {
        std::printf("h_detener (densa, %d grupos): no terminó dentro del límite\n", grupos);
    } else if (numero(c, "antes") == 1) {
        std::printf("h_detener (densa, %d grupos): la búsqueda terminó antes de %s ms\n", grupos,
                    espera);
    } else {
        std::printf("h_detener tras %s ms de búsqueda (densa, %d grupos): \"done\" en %.3f ms, "
                    "h_procesar devolvió %s en %.3f ms\n",
                    espera, grupos, numero(c, "detener_ms"),
                    numero(c, "resultado") == 1 ? "true" : "false", numero(c, "retorno_ms"));
    }
}

// Prints the message and the help, and returns 2 so main can return it directly.
int errorDeUso(const std::string& mensaje) {
    std::fprintf(stderr, "%s\n%s", mensaje.c_str(), kAyuda);
    return 2;
}

// Flags without values may appear anywhere. Every other option consumes the next argument. The
// first error stops parsing and fills error.
bool leerOpciones(int argc, char** argv, Opciones& op, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view opcion = argv[i];
        if (opcion == "--sin-variantes") {
            op.variantes = false;
            continue;
        }
        if (opcion == "--sin-partes") {
            op.partes = false;
            continue;
        }
        if (opcion == "--sin-imposibles") {
            op.conImposibles = false;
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
        // Advances i past the value.
        const std::string valor = argv[++i];
        bool bien = true;
        if (opcion == "--grupos") {
            bien = leerLista(valor, op.grupos);
        } else if (opcion == "--imposibles") {
            bien = leerLista(valor, op.imposibles);
        } else if (opcion == "--perfil") {
            PerfilEscuela p;
            // Sizes and seed are placeholders. The call only checks that the name exists.
            bien = PerfilEscuela::porNombre(valor, 1, 1, p);
            // Stored even when invalid. The false result still ends the program before it is used.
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
    if (const int estado = ejecutarModoHijo(argc, argv); estado >= 0) {
        return estado;
    }
    // Help is recognised only as the first argument. Elsewhere "--help" is parsed as an option
    // needing a value.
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
    // Without --perfil, densa and apretada run at every size, and ligera is added once with 100
    // groups.
    const std::vector<std::string> perfiles = op.perfil.empty()
                                                  ? std::vector<std::string>{"densa", "apretada"}
                                                  : std::vector<std::string>{op.perfil};
    for (const std::string& perfil : perfiles) {
        for (int g : op.grupos) {
            casos.push_back({perfil, g});
        }
    }
    if (op.perfil.empty()) {
        casos.push_back({"ligera", 100});
    }

    std::filesystem::path base;
    if (op.conservar.empty()) {
        // mkdtemp fills in the XXXXXX. The folder is removed at the end unless --conservar was
        // given.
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
        std::printf("Escuelas con horario. \"Ambas\": h_procesar (búsqueda habitual y completa "
                    "juntas); \"Gana\": de quién es el horario escrito.\n");
        std::printf("%-8s %6s %6s %5s %9s %7s %7s %7s %8s %6s | %9s %7s | %9s %8s %7s %9s\n",
                    "Perfil", "Grupos", "Horas", "Prof", "Ambas (s)", "CPU (s)", "Hallado",
                    "Mem MiB", "Gana", "Faltas", "Habit (s)", "Mem MiB", "Compl (s)", "Decidir",
                    "Mem MiB", "Deseables");
        Tablas tablas;
        // Schools are measured one after another. Each row prints as soon as its children finish.
        for (const Caso& caso : casos) {
            medirEscuela(caso, op, base, tablas);
        }
        // Empty when --sin-variantes was given.
        if (!tablas.variantes.empty()) {
            std::printf("\nCada variante de la búsqueda habitual sola:\n");
            std::printf("%-8s %6s | %8s %5s %8s | %8s %5s %8s\n", "Perfil", "Grupos", "v0 (s)",
                        "Nivel", "Arr/s", "v1 (s)", "Nivel", "Arr/s");
            for (const std::string& linea : tablas.variantes) {
                std::printf("%s\n", linea.c_str());
            }
        }
        std::printf("\nÚltimo texto de progreso antes de \"done\":\n");
        for (const std::string& t : tablas.textos) {
            std::printf("  %s\n", t.c_str());
        }
        if (op.conImposibles) {
            std::printf("\nEscuelas sin horario (densa, hechas imposibles). \"Ambas\": h_procesar "
                        "hasta \"done\", con los motivos.\n");
            std::printf("%-8s %6s %9s %7s %7s %8s | %9s %8s %8s %7s %5s %6s %7s %8s\n", "Tipo",
                        "Grupos", "Ambas (s)", "CPU (s)", "Hallado", "Mem MiB", "Completa",
                        "Probar", "Explicar", "Motivos", "Mayor", "Mínimo", "Correcto", "Mem MiB");
            // Every kind of impossibility runs at every size in op.imposibles.
            for (const Imposibilidad como :
                 {Imposibilidad::grupoLleno, Imposibilidad::docenteLleno,
                  Imposibilidad::maximoDiario, Imposibilidad::cicloCruzado}) {
                for (int g : op.imposibles) {
                    medirImposible(g, como, op, base, tablas);
                }
            }
            for (const std::string& t : tablas.explicaciones) {
                std::printf("\n%s", t.c_str());
            }
        }
        // Three stop measurements: 40 groups stopped after 500 ms, and 120 groups after 300 and
        // after 1200 ms.
        if (op.detener) {
            std::printf("\n");
            medirDetener(op, base, 40, "500");
            medirDetener(op, base, 120, "300");
            medirDetener(op, base, 120, "1200");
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
