#include "cli/ResumenProyecto.h"

#include "cli/Argumentos.h"
#include "cli/CarpetaPrivada.h"
#include "cli/InterfazConsola.h"
#include "cli/LecturaTurno.h"
#include "cli/ProyectoLegible.h"
#include "cli/Subcomando.h"
#include "editor/results/ResumenDatos.h"
#include "editor/store/AlmacenProyecto.h"
#include "editor/store/Errores.h"

#include <array>
#include <iostream>
#include <string_view>

namespace tavisco::cli {

namespace {

int usoIncorrecto(const std::string& mensaje) {
    std::cerr << "tavisco-cli resumen: " << mensaje << "\n"
              << "Uso: tavisco-cli resumen PROYECTO.tav --turno N\n"
              << "Más información: tavisco-cli --help\n";
    return kSalidaUsoIncorrecto;
}

int ilegible(const std::string& mensaje) {
    std::cerr << "tavisco-cli resumen: " << mensaje << "\n";
    return kSalidaUsoIncorrecto;
}

// The summary of shift `turno` of the project unpacked into the store's data folder; false after
// a message on stderr when the shift's files cannot be read.
bool resumirTurno(AlmacenProyecto& almacen, Turno turno, std::string& bytes) {
    RegistrosTurno& registros = almacen.registros();
    registros.fijarTurno(turno);
    registros.abrirProfesores();
    registros.cargarProfesores();
    registros.abrirAsignaturas();
    registros.cargarAsignaturas();
    // A file that could not be read whole was reported and would close the editor's window.
    if (almacen.cierrePedido()) {
        return false;
    }
    const std::u16string texto =
        results::ResumenDatos::texto(registros.profesores(), registros.asignaturas());
    bytes = results::ResumenDatos::bytesGuardados(results::ResumenDatos::lineas(texto));
    return true;
}

} // namespace

bool ResumenProyecto::acepta(std::span<const std::string>) {
    return true;
}

int ResumenProyecto::ejecutar(std::span<const std::string> argumentos) {
    static constexpr std::array<std::string_view, 1> kOpciones = {"--turno"};
    std::string error;
    const auto leidos = Argumentos::leer(argumentos, kOpciones, error);
    if (!leidos) {
        return usoIncorrecto(error);
    }
    const auto proyectoYTurno = LecturaTurno::proyectoYTurno(*leidos, error);
    if (!proyectoYTurno) {
        return usoIncorrecto(error);
    }
    const std::string& proyecto = proyectoYTurno->proyecto;
    const Turno turno = proyectoYTurno->turno;
    if (const auto problema = ProyectoLegible::problema(proyecto)) {
        return ilegible(*problema);
    }

    const CarpetaPrivada carpeta;
    if (carpeta.datos().empty()) {
        return ilegible("No es posible crear una carpeta de datos temporal.");
    }
    InterfazConsola consola;
    std::string bytes;
    try {
        AlmacenProyecto almacen(consola);
        almacen.desempaquetarProyecto(proyecto);
        if (!resumirTurno(almacen, turno, bytes)) {
            return ilegible("No se pudieron leer los datos del turno " + std::to_string(turno) +
                            " de \"" + proyecto + "\".");
        }
    } catch (const Excepcion& e) {
        return ilegible("Error al intentar abrir el archivo de proyecto.\n\n" + e.mensaje());
    } catch (const std::exception& e) {
        return ilegible(std::string("Error: ") + e.what());
    }
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::cout.flush();
    if (!std::cout) {
        return ilegible("No se pudo escribir el resumen en la salida.");
    }
    return kSalidaExito;
}

} // namespace tavisco::cli
