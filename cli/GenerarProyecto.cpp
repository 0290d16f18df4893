#include "cli/GenerarProyecto.h"

#include "cli/Argumentos.h"
#include "cli/GenerarDatos.h"
#include "cli/LecturaTurno.h"
#include "cli/PaginasHtml.h"
#include "cli/ProyectoPrivado.h"
#include "cli/Subcomando.h"
#include "editor/store/HuellaHorario.h"

#include <array>
#include <iostream>
#include <string_view>
#include <vector>

namespace tavisco::cli {

namespace {

int usoIncorrecto(const std::string& mensaje) {
    std::cerr << "tavisco-cli generar: " << mensaje << "\n"
              << "Uso: tavisco-cli generar PROYECTO.tav --turno N [--salida OTRO.tav] [--html "
                 "CARPETA] [--sin-mejora] [--variante 0|1 | --solo-heuristica | --solo-completa]\n"
              << "Más información: tavisco-cli --help\n";
    return kSalidaUsoIncorrecto;
}

} // namespace

bool GenerarProyecto::acepta(std::span<const std::string> argumentos) {
    return !Argumentos::contiene(argumentos, "--datos");
}

int GenerarProyecto::ejecutar(std::span<const std::string> argumentos) {
    static constexpr std::array<std::string_view, 4> kOpciones = {"--turno", "--salida", "--html",
                                                                  "--variante"};
    std::string error;
    const auto leidos = Argumentos::leer(argumentos, kOpciones, error, GenerarDatos::kBanderasModo);
    if (!leidos) {
        return usoIncorrecto(error);
    }
    const auto proyectoYTurno = LecturaTurno::proyectoYTurno(*leidos, error);
    if (!proyectoYTurno) {
        return usoIncorrecto(error);
    }
    const std::string& proyecto = proyectoYTurno->proyecto;
    const Turno turno = proyectoYTurno->turno;
    const auto modo = GenerarDatos::leerModo(*leidos, error);
    if (!modo) {
        return usoIncorrecto(error);
    }
    const std::string salida = leidos->opcion("--salida").value_or(proyecto);
    if (salida.empty()) {
        return usoIncorrecto("Falta el nombre del archivo de salida (--salida OTRO.tav).");
    }
    const auto html = leidos->opcion("--html");
    if (html && html->empty()) {
        return usoIncorrecto("Falta la carpeta de las páginas web (--html CARPETA).");
    }
    // A folder that cannot be made fails before the engine runs, not after.
    if (html && !PaginasHtml::prepararCarpeta(*html)) {
        return kSalidaUsoIncorrecto;
    }

    // The pages are written from the private folder before it goes; a page that cannot be
    // written does not cost the timetable: the project is saved and the status says it.
    int estadoPaginas = kSalidaExito;
    // The figures are printed once the project is saved: nothing on stdout comes before it.
    std::string calidad;
    const int estado = trabajarEnProyecto(proyecto, salida, [&](const std::string& datos) {
        // The timetable goes into the project: the private folder is not worth naming.
        const int generado = GenerarDatos::generar(datos, turno, *modo, proyecto, &calidad);
        // The project remembers which data its timetable was made from, as the editor's does.
        if (generado == kSalidaExito) {
            HuellaHorario::escribir(datos, turno);
        }
        if (generado == kSalidaExito && html) {
            results::TurnoConsultado consultado(datos);
            estadoPaginas = LecturaTurno::cargar(datos, turno, consultado);
            if (estadoPaginas == kSalidaExito) {
                estadoPaginas = PaginasHtml::escribir(consultado, *html, LecturaTurno::fechaHora());
            }
        }
        return generado;
    });
    if (estado == kSalidaExito && !calidad.empty()) {
        std::cout << calidad << std::flush;
    }
    return estado != kSalidaExito ? estado : estadoPaginas;
}

} // namespace tavisco::cli
