#include "cli/ProyectoPrivado.h"

#include "cli/CarpetaPrivada.h"
#include "cli/DestinoArchivo.h"
#include "cli/ProyectoLegible.h"
#include "cli/SenalTerminacion.h"
#include "cli/Subcomando.h"
#include "editor/store/DocumentoProyecto.h"

#include <cerrno>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <sys/stat.h>

namespace tavisco::cli {

namespace {

// A job on the open project, told whether the project is to be saved after it.
using TrabajoFin =
    std::function<FinTrabajo(DocumentoProyecto& documento, const std::string& datos)>;

// Opens `entrada` in a private data folder (or, with `crearSiFalta` and no such file, starts a new
// project there) and runs `trabajo` there; with `salida`, a trabajo that asks for it is followed
// by saving the folder as that project.
int enCarpetaPrivada(const std::string& entrada, const std::optional<std::string>& salida,
                     bool crearSiFalta, const TrabajoFin& trabajo) {
    struct stat estado {};
    const bool nuevo = crearSiFalta && ::stat(entrada.c_str(), &estado) != 0 && errno == ENOENT;
    if (!nuevo) {
        if (const auto problema = ProyectoLegible::problema(entrada)) {
            std::cerr << "Error: " << *problema << "\n";
            return kSalidaUsoIncorrecto;
        }
    }
    if (salida) {
        if (const auto problema =
                DestinoArchivo::problema(*salida, "No se puede guardar el proyecto en")) {
            std::cerr << "Error: " << *problema << "\n";
            return kSalidaUsoIncorrecto;
        }
    }
    const CarpetaPrivada carpeta;
    if (carpeta.datos().empty()) {
        std::cerr << "Error: No es posible crear una carpeta de datos temporal.\n";
        return kSalidaUsoIncorrecto;
    }
    // The document's messages (each naming the file and the reason) go to stderr.
    const auto informar = [](const Avisos& avisos) {
        for (const Aviso& a : avisos) {
            std::cerr << a.texto << "\n";
        }
    };
    FinTrabajo fin;
    try {
        DocumentoProyecto documento;
        // A signal abandons the save at its next step; the target keeps its old content.
        documento.fijarInterrupcion([](std::string_view) {
            if (SenalTerminacion::recibida() != 0) {
                throw std::runtime_error(
                    "Guardado interrumpido; el archivo de proyecto no cambió.");
            }
        });
        if (nuevo) {
            // A new project: its index and nothing else, as "Nuevo" leaves it.
            std::ofstream indice(carpeta.datos() + std::string(kArchivoIndice),
                                 std::ios::binary | std::ios::trunc);
            indice << ArbolIndice::textoInicial();
            if (!indice.flush()) {
                std::cerr << "Error: No es posible escribir en la carpeta de datos temporal.\n";
                return kSalidaUsoIncorrecto;
            }
        } else {
            const Resultado abierto = documento.desempaquetarProyecto(entrada);
            informar(abierto.avisos);
            if (!abierto) {
                return kSalidaUsoIncorrecto;
            }
        }
        if (SenalTerminacion::recibida() != 0) {
            return SenalTerminacion::codigoSalida();
        }
        fin = trabajo(documento, carpeta.datos());
        // A work that ended before the signal and has nothing left to save is done; a save is
        // not begun after a signal.
        if (SenalTerminacion::recibida() != 0 &&
            (fin.estado != kSalidaExito || (salida && fin.guardar))) {
            return SenalTerminacion::codigoSalida();
        }
        if (!fin.guardar || !salida) {
            return fin.estado;
        }
        // The group lists the work loaded go to their files; a project only unpacked and packed
        // again keeps its bytes.
        const Resultado guardado = documento.guardarComo(*salida);
        for (const Aviso& a : guardado.avisos) {
            std::cerr << "Error: " << a.texto << "\n";
        }
        if (!guardado) {
            return SenalTerminacion::recibida() != 0 ? SenalTerminacion::codigoSalida()
                                                     : kSalidaUsoIncorrecto;
        }
    } catch (const std::exception& e) {
        std::cerr << "Error: " << e.what() << "\n";
        return kSalidaUsoIncorrecto;
    }
    std::cout << "Proyecto guardado en " << *salida << "." << std::endl;
    return fin.estado;
}

// A job on the data folder alone; `guardarSiSale` saves the project after a successful one.
TrabajoFin enCarpeta(const std::function<int(const std::string& datos)>& trabajo,
                     bool guardarSiSale) {
    return [&trabajo, guardarSiSale](DocumentoProyecto&, const std::string& datos) {
        const int estado = trabajo(datos);
        return FinTrabajo{estado, guardarSiSale && estado == kSalidaExito};
    };
}

} // namespace

int trabajarEnProyecto(const std::string& entrada, const std::string& salida,
                       const std::function<int(const std::string& datos)>& trabajo) {
    return enCarpetaPrivada(entrada, salida, false, enCarpeta(trabajo, true));
}

int consultarProyecto(const std::string& entrada,
                      const std::function<int(const std::string& datos)>& trabajo) {
    return enCarpetaPrivada(entrada, std::nullopt, false, enCarpeta(trabajo, false));
}

int modificarProyecto(const std::string& entrada, const std::string& salida,
                      const std::function<FinTrabajo(const std::string& datos)>& trabajo) {
    return enCarpetaPrivada(
        entrada, salida, false,
        [&trabajo](DocumentoProyecto&, const std::string& datos) { return trabajo(datos); });
}

int trabajarEnDocumento(const std::string& entrada, const std::optional<std::string>& salida,
                        bool crearSiFalta, const TrabajoDocumento& trabajo) {
    return enCarpetaPrivada(entrada, salida, crearSiFalta,
                            [&trabajo](DocumentoProyecto& documento, const std::string& datos) {
                                const int estado = trabajo(documento, datos);
                                return FinTrabajo{estado, estado == kSalidaExito};
                            });
}

} // namespace tavisco::cli
