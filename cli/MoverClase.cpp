#include "cli/MoverClase.h"

#include "cli/AjusteTurno.h"
#include "cli/Argumentos.h"
#include "cli/LecturaTurno.h"
#include "cli/ProyectoPrivado.h"
#include "cli/Subcomando.h"
#include "model/LecturaCasilla.h"
#include "model/NombresClase.h"

#include <array>
#include <iostream>
#include <string_view>

namespace tavisco::cli {

namespace {

constexpr std::string_view kUso =
    "Uso: tavisco-cli mover PROYECTO.tav --turno N (--grupo G | --profesor \"Apellido, "
    "Nombre\") --desde \"Lunes 1ª\" --hasta \"Martes 3ª\" [--salida OTRO.tav]";

int usoIncorrecto(const std::string& mensaje) {
    std::cerr << "tavisco-cli mover: " << mensaje << "\n"
              << kUso << "\nMás información: tavisco-cli --help\n";
    return kSalidaUsoIncorrecto;
}

} // namespace

bool MoverClase::acepta(std::span<const std::string>) {
    return true;
}

int MoverClase::ejecutar(std::span<const std::string> argumentos) {
    static constexpr std::array<std::string_view, 6> kOpciones = {
        "--turno", "--grupo", "--profesor", "--desde", "--hasta", "--salida"};
    std::string error;
    const auto leidos = Argumentos::leer(argumentos, kOpciones, error);
    if (!leidos) {
        return usoIncorrecto(error);
    }
    const auto proyectoYTurno = LecturaTurno::proyectoYTurno(*leidos, error);
    if (!proyectoYTurno) {
        return usoIncorrecto(error);
    }
    const auto textoDesde = leidos->opcion("--desde");
    const auto textoHasta = leidos->opcion("--hasta");
    if (!textoDesde || !textoHasta) {
        return usoIncorrecto("Faltan la hora de la clase (--desde) y la hora a la que se lleva "
                             "(--hasta).");
    }
    const auto desde = LecturaCasilla::casilla(*textoDesde);
    const auto hasta = LecturaCasilla::casilla(*textoHasta);
    for (const auto& [texto, casilla] :
         {std::pair(*textoDesde, desde), std::pair(*textoHasta, hasta)}) {
        if (!casilla) {
            return usoIncorrecto("No se reconoce la hora \"" + texto +
                                 "\": escriba el día y la hora, como \"Lunes 1ª\" o \"martes 3\".");
        }
    }
    const std::string salida = leidos->opcion("--salida").value_or(proyectoYTurno->proyecto);
    if (salida.empty()) {
        return usoIncorrecto("Falta el nombre del archivo de salida (--salida OTRO.tav).");
    }

    return modificarProyecto(
        proyectoYTurno->proyecto, salida, [&](const std::string& datos) -> FinTrabajo {
            AjusteTurno ajuste;
            if (const int estado = ajuste.cargar(datos, proyectoYTurno->turno);
                estado != kSalidaExito) {
                return {estado, false};
            }
            const auto seleccion = ajuste.seleccion(*leidos);
            if (!seleccion) {
                return {kSalidaUsoIncorrecto, false};
            }
            const auto fila = ajuste.fila(*seleccion, *desde);
            if (!fila) {
                std::cerr << "Error: " << seleccion->nombre << " no tiene clase el "
                          << LecturaCasilla::nombreUtf8(*desde) << ".\n";
                return {kSalidaUsoIncorrecto, false};
            }
            ajuste::HorarioAjustable& horario = ajuste.horario();
            const Asignatura& clase =
                horario.asignaturas()[static_cast<std::size_t>(horario.clase(*fila, *desde))];
            const ajuste::Veredicto veredicto = horario.evaluar(*fila, *desde, *hasta);
            if (veredicto.tipo == ajuste::Veredicto::Tipo::origen) {
                std::cout << NombresClase::asignatura(clase) << " ya está el "
                          << LecturaCasilla::nombreUtf8(*desde) << ": no hay nada que mover.\n";
                return {kSalidaExito, false};
            }
            if (!veredicto.legal()) {
                std::cerr << "No se puede llevar " << NombresClase::asignatura(clase) << " del "
                          << LecturaCasilla::nombreUtf8(*desde) << " al "
                          << LecturaCasilla::nombreUtf8(*hasta) << ". " << veredicto.motivo << "\n";
                return {kSalidaNoPermitida, false};
            }
            horario.aplicar(veredicto.movimiento);
            for (const std::string& linea :
                 veredicto.movimiento.descripcion(horario.profesores(), horario.asignaturas())) {
                std::cout << linea << "\n";
            }
            const int guardado = ajuste.guardar();
            return {guardado, guardado == kSalidaExito};
        });
}

} // namespace tavisco::cli
