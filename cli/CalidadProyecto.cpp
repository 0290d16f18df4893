/*
 * Implements the calidad subcommand. It reads --turno and the project, loads the shift inside the
 * project's data folder, reads its stored timetable, measures the timetable's quality and prints
 * the report on stdout.
 */
#include "cli/CalidadProyecto.h"

#include "cli/Argumentos.h"
#include "cli/InformeCalidad.h"
#include "cli/LecturaTurno.h"
#include "cli/ProyectoPrivado.h"
#include "cli/Subcomando.h"
#include "editor/results/TurnoConsultado.h"
#include "model/LecturaHorario.h"
#include "model/MedidorCalidad.h"
#include "model/TextoErrorSistema.h"

#include <array>
#include <iostream>
#include <string_view>

namespace tavisco::cli {

namespace {

// Prints the message with the subcommand's usage on stderr and returns the bad-usage status.
int usoIncorrecto(const std::string& mensaje) {
    std::cerr << "tavisco-cli calidad: " << mensaje << "\n"
              << "Uso: tavisco-cli calidad PROYECTO.tav --turno N\n"
              << "Más información: tavisco-cli --help\n";
    return kSalidaUsoIncorrecto;
}

} // namespace

// Accepts any arguments; all checking happens in ejecutar.
bool CalidadProyecto::acepta(std::span<const std::string>) {
    return true;
}

int CalidadProyecto::ejecutar(std::span<const std::string> argumentos) {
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
    const Turno turno = proyectoYTurno->turno;
    return consultarProyecto(proyectoYTurno->proyecto, [&](const std::string& datos) {
        results::TurnoConsultado consultado(datos);
        // A failed load has already printed its message, and its status is returned unchanged.
        if (const int estado = LecturaTurno::cargar(datos, turno, consultado);
            estado != kSalidaExito) {
            return estado;
        }
        const std::string ruta = datos + archivoHorario(turno);
        const LecturaHorario lectura = leerArchivoHorario(ruta);
        if (!lectura.leido()) {
            // When the read fails without an errno, EFBIG is passed instead, so the message still
            // names a system error.
            std::cerr << "Error: "
                      << mensajeErrorArchivo("No se pudo leer el horario", ruta,
                                             lectura.error != 0 ? lectura.error : EFBIG)
                      << "\n";
            return kSalidaUsoIncorrecto;
        }
        const CalidadHorario calidad =
            MedidorCalidad(consultado.asignaturas()).medir(lectura.grilla);
        std::cout << InformeCalidad::turno(consultado, calidad) << std::flush;
        // The stream is checked after the flush, so a failed write of the report ends with a
        // failure status instead of success.
        return std::cout ? kSalidaExito : kSalidaUsoIncorrecto;
    });
}

} // namespace tavisco::cli
