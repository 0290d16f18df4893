/*
 * Each child mode measures one run of the engine and prints "clave=valor" lines for the parent to
 * read with leerClaves. A mode first points the engine at a folder through TAVISCO_DATA_DIR. It
 * then times one of four runs: the library's C entry point, one engine part through EstadoMotor,
 * the complete search, or one search variant. A timetable it finds is checked by reading it back
 * and counting hard-rule violations with ValidadorHorario. A hash of the grid lets runs be
 * compared for identical results. Every mode works on shift 1.
 */
#include "bench/medicion/Mediciones.h"

#include "engine/complete/BusquedaCompleta.h"
#include "engine/interface/CanalProgreso.h"
#include "engine/interface/EstadoMotor.h"
#include "engine/run/Coordinacion.h"
#include "engine/search/Amasadora.h"
#include "model/Codificacion.h"
#include "model/Turno.h"
#include "tests/support/LecturaArchivos.h"
#include "tests/support/ValidadorHorario.h"

#include <brenwolde_tavisco.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <thread>

namespace tavisco::banco {

namespace {

// All modes read and write the files of shift 1.
constexpr Turno kTurno = 1;
using Reloj = std::chrono::steady_clock;

double segundosDesde(Reloj::time_point inicio) {
    return std::chrono::duration<double>(Reloj::now() - inicio).count();
}

// Copies the engine's progress text up to its first zero unit.
std::u16string progreso() {
    std::uint16_t buffer[1024];
    get_process_info(buffer, 1024);
    std::u16string texto;
    for (const std::uint16_t* u = buffer; *u != 0; ++u) {
        texto += static_cast<char16_t>(*u);
    }
    return texto;
}

// Error-reporter callback: `errores` is the int passed along at registration, and each report
// increments it.
void contarError(const char* texto, void* errores) {
    std::fprintf(stderr, "Error: %s\n", texto);
    ++*static_cast<int*>(errores);
}

std::filesystem::path usarCarpeta(const std::string& carpeta) {
    // The path is given with a trailing slash, and setenv overwrites any earlier value.
    setenv("TAVISCO_DATA_DIR", (carpeta + "/").c_str(), 1);
    return carpeta;
}

// The teacher and subject records of the folder's shift; nothing, after a message, when a file
// cannot be read.
struct Registros {
    std::vector<Profesor> profesores;
    std::vector<Asignatura> asignaturas;
};
std::optional<Registros> leerRegistros(const std::filesystem::path& carpeta) {
    auto profesores = pruebas::leerProfesores(carpeta / archivoProfesores(kTurno));
    auto asignaturas = pruebas::leerAsignaturas(carpeta / archivoAsignaturas(kTurno));
    if (!profesores || !asignaturas) {
        std::fprintf(stderr, "No se pudieron leer los archivos de %s\n", carpeta.c_str());
        return std::nullopt;
    }
    return Registros{std::move(*profesores), std::move(*asignaturas)};
}

// Hard-rule violations of `grilla` against the subject file of the folder.
std::size_t faltasDe(const std::filesystem::path& carpeta,
                     const std::vector<std::int32_t>& grilla) {
    const auto asignaturas = pruebas::leerAsignaturas(carpeta / archivoAsignaturas(kTurno));
    // An unreadable subject file counts as one violation, so a result is never reported faultless
    // without a check.
    return asignaturas ? pruebas::ValidadorHorario(*asignaturas).revisar(grilla).size() : 1;
}

// FNV-1a 64 of a grid's values: equal grids, equal prints.
unsigned long long huella(const std::vector<std::int32_t>& grilla) {
    // These are the FNV-1a offset basis and prime. Each value is folded in whole, as its 32-bit
    // pattern, rather than byte by byte.
    unsigned long long h = 0xcbf29ce484222325ULL;
    for (const std::int32_t v : grilla) {
        h = (h ^ static_cast<std::uint32_t>(v)) * 0x100000001b3ULL;
    }
    return h;
}

unsigned long long huellaArchivo(const std::filesystem::path& ruta) {
    const auto grilla = pruebas::leerGrilla(ruta / archivoHorario(kTurno));
    // 0 when the written timetable cannot be read.
    return grilla ? huella(*grilla) : 0;
}

// The search reports its level and its starts through getters when it has them.
template <typename A>
long long nivelDe(const A& a) {
    // The requires-expression lets this compile for a search type with or without the getter;
    // without it the result is -1.
    if constexpr (requires { a.nivel(); }) {
        return static_cast<long long>(a.nivel());
    } else {
        return -1;
    }
}

template <typename A>
long long arranquesDe(const A& a) {
    if constexpr (requires { a.arranques(); }) {
        return static_cast<long long>(a.arranques());
    } else {
        return -1;
    }
}

} // namespace

int medirProcesar(const std::string& carpeta) {
    const auto ruta = usarCarpeta(carpeta);
    int errores = 0;
    tavisco_set_error_reporter(&contarError, &errores);
    // The time to a timetable; the improvement that follows is measured by tavisco-bench-mejora.
    tavisco_set_improvement(false, 0);

    // The last search text before "done" tells how many timetables were found and at which level.
    std::atomic<bool> fin{false};
    std::u16string ultimo;
    // A watcher polls the progress text every millisecond and keeps the last one that is neither
    // "done" nor the generic searching message.
    std::thread vigia([&] {
        while (!fin) {
            const std::u16string texto = progreso();
            if (texto != u"done" && texto != u"Buscando una solución...") {
                ultimo = texto;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    const auto inicio = Reloj::now();
    const bool resultado = h_procesar(kTurno);
    const double segundos = segundosDesde(inicio);
    // The flag is set only after the timing, and `ultimo` is read only after the join, so the
    // watcher is no longer writing it.
    fin = true;
    vigia.join();

    std::size_t faltas = 0;
    if (resultado) {
        const auto grilla = pruebas::leerGrilla(ruta / archivoHorario(kTurno));
        // A grid that cannot be read back counts as one violation.
        faltas = grilla ? faltasDe(ruta, *grilla) : 1;
    }
    // Called with no buffer; its return is printed as "motivos".
    const int motivos = tavisco_get_explanation(nullptr, 0);
    std::printf("segundos=%.6f\nresultado=%d\nfaltas=%zu\nerrores=%d\ntexto=%s\nhuella=%llu\n"
                "motivos=%d\n",
                segundos, resultado ? 1 : 0, faltas, errores, aUtf8(ultimo).c_str(),
                resultado ? huellaArchivo(ruta) : 0ULL, motivos);
    return 0;
}

int medirParte(const std::string& carpeta, bool completa) {
    const auto ruta = usarCarpeta(carpeta);
    // Runs a single part of the engine through a local progress channel, with no watcher, so only
    // the time and the result are reported.
    motor::EstadoMotor estado(motor::CanalProgreso::local());
    int errores = 0;
    estado.informador().establecer(&contarError, &errores);
    const auto inicio = Reloj::now();
    const bool resultado = estado.procesar(kTurno, completa ? motor::ModoCorrida::soloCompleta()
                                                            : motor::ModoCorrida::soloHeuristica());
    const double segundos = segundosDesde(inicio);
    std::size_t faltas = 0;
    if (resultado) {
        const auto grilla = pruebas::leerGrilla(ruta / archivoHorario(kTurno));
        faltas = grilla ? faltasDe(ruta, *grilla) : 1;
    }
    std::printf("segundos=%.6f\nresultado=%d\nfaltas=%zu\nerrores=%d\nhuella=%llu\n", segundos,
                resultado ? 1 : 0, faltas, errores, resultado ? huellaArchivo(ruta) : 0ULL);
    return 0;
}

int medirCompleta(const std::string& carpeta) {
    const auto ruta = usarCarpeta(carpeta);
    const auto registros = leerRegistros(ruta);
    if (!registros) {
        // Exit status 2 when the folder's files cannot be read; the parent then gets no keys.
        return 2;
    }
    motor::Coordinacion coordinacion;
    motor::BusquedaCompleta completa(registros->profesores, registros->asignaturas, coordinacion);
    const auto inicio = Reloj::now();
    completa.ejecutar();
    const double segundos = segundosDesde(inicio);
    const auto& m = completa.medidas();
    const char* veredicto = "indeciso";
    std::size_t faltas = 0;
    // Violations are counted only when the verdict is a timetable; "imposible" and any other
    // verdict leave 0.
    switch (completa.veredicto()) {
    case motor::BusquedaCompleta::Veredicto::horario:
        veredicto = "horario";
        faltas = faltasDe(ruta, completa.grilla());
        break;
    case motor::BusquedaCompleta::Veredicto::imposible:
        veredicto = "imposible";
        break;
    default:
        break;
    }
    std::printf("recuentos=%.6f\ncodificacion=%.6f\ncpu_decidir=%.6f\npartes=%zu\n"
                "memoria_estimada=%zu\n",
                m.segundosRecuentos, m.segundosCodificacion, m.segundosCpuDecision, m.partes,
                m.memoriaEstimada >> 20);
    std::printf("segundos=%.6f\nveredicto=%s\ndecidir=%.6f\nmejora=%.6f\nexplicar=%.6f\n"
                "variables=%d\nclausulas=%lld\npartidas_antes=%d\npartidas_despues=%d\n"
                "faltas=%zu\nmotivos=%zu\nmayor=%zu\nminimos=%d\n",
                segundos, veredicto, m.segundosDecision, m.segundosMejora, m.segundosExplicacion,
                m.variables, static_cast<long long>(m.clausulas), m.deseablesPartidasAntes,
                m.deseablesPartidasDespues, faltas, completa.motivos().size(), m.mayorNucleo,
                m.nucleosMinimos ? 1 : 0);
    // An optional file of the record numbers that should be blamed. "correcto" is 1 only when
    // there is at least one reason and every record of every reason is in that set.
    std::ifstream archivoCulpables(ruta / "culpables.txt");
    if (archivoCulpables) {
        std::set<std::int32_t> culpables;
        for (std::int32_t i; archivoCulpables >> i;) {
            culpables.insert(i);
        }
        bool correcto = !completa.motivos().empty();
        for (const auto& motivo : completa.motivos()) {
            for (const std::int32_t r : motivo.registros) {
                correcto = correcto && culpables.contains(r);
            }
        }
        std::printf("correcto=%d\n", correcto ? 1 : 0);
    }
    if (!completa.explicacion().empty()) {
        std::string texto = completa.explicacion();
        // Newlines become '|' so the explanation stays on one line, which leerClaves reads as a
        // single value.
        for (char& c : texto) {
            if (c == '\n') {
                c = '|';
            }
        }
        std::printf("explicacion=%s\n", texto.c_str());
    }
    return 0;
}

int medirVariante(const std::string& carpeta, std::uint32_t variante) {
    const auto ruta = usarCarpeta(carpeta);
    const auto registros = leerRegistros(ruta);
    if (!registros) {
        return 2;
    }
    motor::Coordinacion coordinacion;
    // The variant number comes straight from the command line; level and starts print as -1 when
    // this search type has no getters for them.
    motor::Amasadora amasadora(kTurno, registros->profesores, registros->asignaturas, variante,
                               coordinacion);
    const auto inicio = Reloj::now();
    const bool resultado = amasadora.ordenar();
    const double segundos = segundosDesde(inicio);
    const std::size_t faltas = resultado ? faltasDe(ruta, amasadora.grilla()) : 0;
    std::printf("segundos=%.6f\nresultado=%d\nnivel=%lld\narranques=%lld\nfaltas=%zu\n"
                "huella=%llu\n",
                segundos, resultado ? 1 : 0, nivelDe(amasadora), arranquesDe(amasadora), faltas,
                resultado ? huella(amasadora.grilla()) : 0ULL);
    return 0;
}

// Measures how fast a stop request takes effect. The build runs on a thread, and this thread waits
// `esperaMs`. If the build has already ended, it reports antes=1. Otherwise it times h_detener
// until the progress reads "done" and until the thread returns.
int medirDetencion(const std::string& carpeta, int esperaMs) {
    usarCarpeta(carpeta);
    int errores = 0;
    tavisco_set_error_reporter(&contarError, &errores);
    std::atomic<bool> terminado{false};
    bool resultado = false;
    std::thread construccion([&] {
        resultado = h_procesar(kTurno);
        terminado = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(esperaMs));
    // `terminado` is atomic because the build thread writes it while this thread reads it.
    // `resultado` is read only after the join.
    if (terminado) {
        construccion.join();
        std::printf("antes=1\nresultado=%d\n", resultado ? 1 : 0);
        return 0;
    }
    const auto inicio = Reloj::now();
    h_detener();
    // Polling every 50 µs keeps the measured stop time fine-grained.
    while (progreso() != u"done") {
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    const double hastaDone = segundosDesde(inicio);
    construccion.join();
    const double hastaRetorno = segundosDesde(inicio);
    std::printf("antes=0\nresultado=%d\ndetener_ms=%.3f\nretorno_ms=%.3f\n", resultado ? 1 : 0,
                hastaDone * 1000, hastaRetorno * 1000);
    return 0;
}

} // namespace tavisco::banco
