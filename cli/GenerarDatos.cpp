#include "cli/GenerarDatos.h"

#include "cli/Argumentos.h"
#include "cli/DestinoArchivo.h"
#include "cli/InformeCalidad.h"
#include "cli/SenalTerminacion.h"
#include "cli/Subcomando.h"
#include "engine/interface/CanalProgreso.h"
#include "engine/interface/EstadoMotor.h"
#include "model/CarpetaDatos.h"
#include "model/Codificacion.h"
#include "model/FijacionesTurno.h"
#include "model/LecturaHorario.h"
#include "model/LecturaRegistros.h"
#include "model/MedidorCalidad.h"
#include "model/TextoErrorSistema.h"
#include "model/Turno.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <iostream>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace tavisco::cli {

namespace {

using motor::CanalProgreso;
using motor::EstadoMotor;

constexpr auto kIntervaloProgreso = std::chrono::milliseconds(100);

// The engine names the files of the data folder by their path; inside a project, the tool's
// private folder means nothing to the user, so such a file is named within the project instead:
// "/tmp/tavisco-cli.Ab12Cd/datos/mat1.dat" becomes "mat1.dat" del proyecto "escuela.tav".
std::string nombrarArchivos(std::string texto, const std::string& carpeta,
                            const std::string& proyecto) {
    if (proyecto.empty() || carpeta.empty()) {
        return texto;
    }
    const std::string buscado = "\"" + carpeta;
    std::size_t desde = 0;
    while (true) {
        const std::size_t inicio = texto.find(buscado, desde);
        const std::size_t fin =
            inicio == std::string::npos ? inicio : texto.find('"', inicio + buscado.size());
        if (fin == std::string::npos) {
            return texto;
        }
        const std::string nombre =
            texto.substr(inicio + buscado.size(), fin - inicio - buscado.size());
        const std::string nuevo = "\"" + nombre + "\" del proyecto \"" + proyecto + "\"";
        texto.replace(inicio, fin + 1 - inicio, nuevo);
        desde = inicio + nuevo.size();
    }
}

// The engine's error reports of one run: shown at once on stderr and remembered for the exit
// status. The run's own messages about its files do not say which file or why: the file and, when
// it cannot be opened, the cause follow them.
struct ErroresRun {
    std::mutex cerrojo;
    bool hubo = false;
    std::string carpeta;  // the data folder, as the engine names it
    std::string proyecto; // the project the folder is a private copy of, if any
    Turno turno = 0;

    std::string nombrar(const std::string& archivo) const {
        return nombrarArchivos("\"" + carpeta + archivo + "\"", carpeta, proyecto);
    }

    // The file a message of the run is about and whether the message is about opening it.
    std::optional<std::pair<std::string, bool>> archivoDe(std::string_view texto) const {
        if (texto == "Fallo al abrir el archivo de profesores") {
            return std::pair{archivoProfesores(turno), true};
        }
        if (texto == "Error al abrir el archivo de las asignaturas.") {
            return std::pair{archivoAsignaturas(turno), true};
        }
        if (texto == "Error durante la lectura del archivo con los datos de los profesores de "
                     "este turno.") {
            return std::pair{archivoProfesores(turno), false};
        }
        if (texto == "Error durante la lectura del archivo con los datos de las asignaturas de "
                     "este turno.") {
            return std::pair{archivoAsignaturas(turno), false};
        }
        if (texto == "Fallo al abrir el archivo de Horarios" ||
            texto == "Error al escribir el archivo de horarios") {
            return std::pair{archivoHorario(turno), false};
        }
        return std::nullopt;
    }

    static void informar(const char* textoUtf8, void* contexto) {
        auto* errores = static_cast<ErroresRun*>(contexto);
        std::lock_guard<std::mutex> cerrojo(errores->cerrojo);
        errores->hubo = true;
        std::string linea = std::string("Error: ") + textoUtf8;
        if (const auto archivo = errores->archivoDe(textoUtf8)) {
            std::string detalle = errores->nombrar(archivo->first);
            if (archivo->second) {
                int error = 0;
                std::FILE* abierto = abrirArchivoComun(errores->carpeta + archivo->first, error);
                if (abierto != nullptr) {
                    std::fclose(abierto);
                } else {
                    detalle += ": " + causaError(error);
                }
            }
            if (linea.back() == '.') {
                linea.pop_back();
            }
            linea += " (" + detalle + ").";
        }
        std::fprintf(stderr, "%s\n", linea.c_str());
        std::fflush(stderr);
    }
};

int usoIncorrecto(const std::string& mensaje) {
    std::cerr << "tavisco-cli generar: " << mensaje << "\n"
              << "Uso: tavisco-cli generar --datos CARPETA --turno N [--sin-mejora] [--variante "
                 "0|1 | --solo-heuristica | --solo-completa]\n"
              << "Más información: tavisco-cli --help\n";
    return kSalidaUsoIncorrecto;
}

std::optional<std::uint32_t> numeroEntre(const std::string& texto, std::uint32_t minimo,
                                         std::uint32_t maximo) {
    if (texto.size() != 1 || texto[0] < '0' || texto[0] > '9') {
        return std::nullopt;
    }
    const auto valor = static_cast<std::uint32_t>(texto[0] - '0');
    if (valor < minimo || valor > maximo) {
        return std::nullopt;
    }
    return valor;
}

// Prints the run's progress text on stderr whenever it differs from the last one printed; the
// channel's closing "done" is not shown.
void mostrarProgreso(const CanalProgreso& canal, std::u16string& ultimo) {
    const std::u16string texto = canal.leer();
    if (texto == ultimo) {
        return;
    }
    ultimo = texto;
    if (!texto.empty() && texto != u"done") {
        std::cerr << aUtf8(texto) << std::endl;
    }
}

// The classes locked by hand that the run keeps, and those it drops because they no longer fit
// the data (the engine drops the same ones), on stderr before the run starts. Files that cannot
// be read are left to the run's own messages.
void avisarFijaciones(const std::string& carpeta, Turno turno, const motor::ModoCorrida& modo) {
    if (!modo.completa) {
        return;
    }
    const auto profesores = leerArchivoRegistros<Profesor>(carpeta + archivoProfesores(turno));
    const auto asignaturas = leerArchivoRegistros<Asignatura>(carpeta + archivoAsignaturas(turno));
    if (!profesores.leido() || !asignaturas.leido()) {
        return;
    }
    std::vector<std::string> avisos;
    const FijacionesTurno fijaciones = FijacionesTurno::cargar(carpeta, turno, profesores.registros,
                                                               asignaturas.registros, avisos);
    for (const std::string& aviso : avisos) {
        std::cerr << "Aviso: " << aviso << "\n";
    }
    if (const std::size_t n = fijaciones.clases().size(); n > 0) {
        std::cerr << (n == 1 ? std::string("Se mantiene en su hora 1 clase fijada.")
                             : "Se mantienen en su hora " + std::to_string(n) + " clases fijadas.")
                  << "\n";
    }
    std::cerr << std::flush;
}

} // namespace

bool GenerarDatos::acepta(std::span<const std::string> argumentos) {
    return Argumentos::contiene(argumentos, "--datos");
}

const std::array<std::string_view, 3> GenerarDatos::kBanderasModo = {
    "--solo-heuristica", "--solo-completa", "--sin-mejora"};

std::optional<motor::ModoCorrida> GenerarDatos::leerModo(const Argumentos& leidos,
                                                         std::string& error) {
    const bool soloHeuristica = leidos.bandera("--solo-heuristica");
    const bool soloCompleta = leidos.bandera("--solo-completa");
    const auto textoVariante = leidos.opcion("--variante");
    if (static_cast<int>(soloHeuristica) + static_cast<int>(soloCompleta) +
            static_cast<int>(textoVariante.has_value()) >
        1) {
        error = "--variante, --solo-heuristica y --solo-completa no pueden usarse juntas.";
        return std::nullopt;
    }
    if (textoVariante) {
        const auto variante = numeroEntre(*textoVariante, 0, 1);
        if (!variante) {
            error = "La variante debe ser 0 o 1.";
            return std::nullopt;
        }
        return motor::ModoCorrida::variante(*variante);
    }
    if (soloHeuristica) {
        return motor::ModoCorrida::soloHeuristica();
    }
    if (soloCompleta) {
        return motor::ModoCorrida::soloCompleta();
    }
    return leidos.bandera("--sin-mejora") ? motor::ModoCorrida::sinMejora()
                                          : motor::ModoCorrida::normal();
}

int GenerarDatos::ejecutar(std::span<const std::string> argumentos) {
    static constexpr std::array<std::string_view, 3> kOpciones = {"--datos", "--turno",
                                                                  "--variante"};
    std::string error;
    const auto leidos = Argumentos::leer(argumentos, kOpciones, error, kBanderasModo);
    if (!leidos) {
        return usoIncorrecto(error);
    }
    if (!leidos->palabras().empty()) {
        return usoIncorrecto("Argumento inesperado: " + leidos->palabras().front());
    }
    const auto datos = leidos->opcion("--datos");
    const auto textoTurno = leidos->opcion("--turno");
    if (!datos || datos->empty()) {
        return usoIncorrecto("Falta la carpeta de datos (--datos CARPETA).");
    }
    if (!textoTurno) {
        return usoIncorrecto("Falta el turno (--turno N).");
    }
    const auto turno = numeroEntre(*textoTurno, kPrimerTurno, kUltimoTurno);
    if (!turno) {
        return usoIncorrecto("El turno debe ser 1 (Mañana), 2 (Tarde) o 3 (Noche).");
    }
    const auto modo = leerModo(*leidos, error);
    if (!modo) {
        return usoIncorrecto(error);
    }
    std::error_code errorCarpeta;
    if (!std::filesystem::is_directory(*datos, errorCarpeta)) {
        std::cerr << "Error: No existe la carpeta de datos \"" << *datos << "\".\n";
        return kSalidaUsoIncorrecto;
    }
    // A result file that cannot be written is told before the search, not after it.
    const std::string horario = (std::filesystem::path(*datos) / archivoHorario(*turno)).string();
    if (const auto problema =
            DestinoArchivo::problema(horario, "No se puede escribir el horario en")) {
        std::cerr << "Error: " << *problema << "\n";
        return kSalidaUsoIncorrecto;
    }
    const int estado = generar(*datos, *turno, *modo);
    if (estado == kSalidaExito) {
        const std::filesystem::path ruta = std::filesystem::path(*datos) / archivoHorario(*turno);
        std::error_code errorTamano;
        const auto bytes = std::filesystem::file_size(ruta, errorTamano);
        std::cout << "Horario generado en " << ruta.string();
        if (!errorTamano) {
            std::cout << " (" << bytes / (54 * sizeof(std::int32_t)) << " grupos)";
        }
        std::cout << "." << std::endl;
    }
    return estado;
}

// The figures of the timetable written: before and after the improvement when it ran, else as
// the search left it.
std::string GenerarDatos::textoCalidad(const std::string& datos, Turno turno,
                                       const motor::ResumenMejora& resumen) {
    if (resumen.hubo) {
        return InformeCalidad::mejora(resumen);
    }
    const std::string carpeta = datos.ends_with('/') ? datos : datos + "/";
    const auto asignaturas = leerArchivoRegistros<Asignatura>(carpeta + archivoAsignaturas(turno));
    const LecturaHorario horario = leerArchivoHorario(carpeta + archivoHorario(turno));
    if (!asignaturas.leido() || !horario.leido()) {
        return {};
    }
    return InformeCalidad::cifras(MedidorCalidad(asignaturas.registros).cifras(horario.grilla));
}

int GenerarDatos::generar(const std::string& datos, Turno turno, motor::ModoCorrida modo,
                          const std::string& proyecto, std::string* calidad) {
    // The engine finds its data folder through this variable, as it does under the tests.
    setenv("TAVISCO_DATA_DIR", datos.c_str(), 1);
    if (SenalTerminacion::recibida() != 0) {
        return SenalTerminacion::codigoSalida();
    }
    const std::string carpeta = carpetaDatos();
    avisarFijaciones(carpeta, turno, modo);

    EstadoMotor estado(CanalProgreso::local());
    ErroresRun errores;
    errores.carpeta = carpeta;
    errores.proyecto = proyecto;
    errores.turno = turno;
    estado.informador().establecer(&ErroresRun::informar, &errores);
    auto resultado = std::async(std::launch::async,
                                [&estado, turno, modo] { return estado.procesar(turno, modo); });
    std::u16string ultimo;
    bool detenido = false;
    do {
        mostrarProgreso(estado.canal(), ultimo);
        // Asked to end: the run is stopped as the editor's "Detener" stops it, and no result is
        // written unless a search had already committed one.
        if (!detenido && SenalTerminacion::recibida() != 0) {
            estado.detener();
            detenido = true;
        }
    } while (resultado.wait_for(kIntervaloProgreso) != std::future_status::ready);
    mostrarProgreso(estado.canal(), ultimo);
    const bool hallado = resultado.get();

    if (errores.hubo) {
        return kSalidaUsoIncorrecto;
    }
    if (!hallado && SenalTerminacion::recibida() != 0) {
        return SenalTerminacion::codigoSalida();
    }
    if (hallado) {
        const std::string texto = textoCalidad(datos, turno, estado.resumenMejora());
        if (calidad != nullptr) {
            *calidad = texto;
        } else {
            std::cout << texto << std::flush;
        }
    }
    if (!hallado && estado.explicacion().faltanDatos()) {
        // The files give nothing to place: that is what the user must mend, not the timetable.
        std::cerr << nombrarArchivos(estado.explicacion().leer(), carpeta, proyecto) << std::endl;
        return kSalidaSinHorario;
    }
    if (!hallado) {
        std::cerr << "No se encontró una solución para esta distribución de asignaturas.\n";
        const std::string motivos = estado.explicacion().leer();
        if (!motivos.empty()) {
            std::cerr << "\n" << motivos;
        }
        std::cerr << std::flush;
        return kSalidaSinHorario;
    }
    return kSalidaExito;
}

} // namespace tavisco::cli
