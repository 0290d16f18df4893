/*
 * Helpers shared by the commands that read one shift. They parse the shift number, and take the
 * project word plus --turno. cargar loads a shift's timetable into a TurnoConsultado, reports on
 * stderr, and maps the load outcome to an exit status. The two lookups resolve teacher and group
 * names as a user types them, trying an exact match first.
 */
#include "cli/LecturaTurno.h"

#include "cli/Subcomando.h"
#include "model/Codificacion.h"
#include "model/FechaHora.h"
#include "model/Mayusculas.h"

#include <iostream>

namespace tavisco::cli {

std::optional<Turno> LecturaTurno::turno(const std::string& texto) {
    if (texto == "1" || texto == "2" || texto == "3") {
        // The digit's value, 1, 2 or 3, is cast straight to Turno. Texts such as "01" or " 1" are
        // rejected by the exact comparison above.
        return static_cast<Turno>(texto[0] - '0');
    }
    return std::nullopt;
}

std::optional<LecturaTurno::ProyectoYTurno> LecturaTurno::proyectoYTurno(const Argumentos& leidos,
                                                                         std::string& error) {
    // The checks run in order (one project word, --turno present, a valid number), and only the
    // first problem found is reported.
    if (leidos.palabras().size() != 1) {
        error = "Se espera un archivo de proyecto (PROYECTO.tav).";
        return std::nullopt;
    }
    const auto texto = leidos.opcion("--turno");
    if (!texto) {
        error = "Falta el turno (--turno N).";
        return std::nullopt;
    }
    const auto numero = turno(*texto);
    if (!numero) {
        error = "El turno debe ser 1 (Mañana), 2 (Tarde) o 3 (Noche).";
        return std::nullopt;
    }
    return ProyectoYTurno{leidos.palabras().front(), *numero};
}

int LecturaTurno::cargar(const std::string& datos, Turno turno, results::TurnoConsultado& destino) {
    // destino is replaced by a fresh view on `datos`, so nothing loaded into it earlier survives.
    destino = results::TurnoConsultado(datos);
    const auto carga = destino.cargar(turno);
    if (!destino.mensaje().empty()) {
        std::cerr << destino.mensaje() << "\n";
    }
    switch (carga) {
    case results::TurnoConsultado::Carga::completa:
        // A timetable older than the last data change still loads with status success; the user
        // only gets a warning and the command to regenerate it.
        if (destino.vigencia() == HuellaHorario::Estado::anterior) {
            std::cerr << "Aviso: el horario del turno " << turno << " ("
                      << aUtf8(nombreTurno(turno))
                      << ") se generó antes del último cambio de sus datos; genérelo de nuevo con: "
                         "tavisco-cli generar PROYECTO.tav --turno "
                      << turno << "\n";
        }
        return kSalidaExito;
    case results::TurnoConsultado::Carga::sinHorario:
        std::cerr << "El turno " << turno << " (" << aUtf8(nombreTurno(turno))
                  << ") del proyecto no tiene horario. Genérelo antes con: tavisco-cli generar "
                     "PROYECTO.tav --turno "
                  << turno << "\n";
        return kSalidaSinHorario;
    // fallida and cancelada fall through to kSalidaUsoIncorrecto below; their cause was already
    // printed from mensaje().
    case results::TurnoConsultado::Carga::fallida:
    case results::TurnoConsultado::Carga::cancelada:
        break;
    }
    return kSalidaUsoIncorrecto;
}

const Profesor* LecturaTurno::buscarProfesor(const results::TurnoConsultado& turno,
                                             std::u16string_view nombre) {
    if (const Profesor* p = turno.profesorPorEtiqueta(nombre)) {
        return p;
    }
    // Falls back to comparing full names across the listed teachers, and the first match in list
    // order wins.
    for (const std::u16string& etiqueta : turno.etiquetasProfesores()) {
        const Profesor* p = turno.profesorPorEtiqueta(etiqueta);
        if (p != nullptr && results::TurnoConsultado::nombreCompleto(*p) == nombre) {
            return p;
        }
    }
    return nullptr;
}

std::optional<std::size_t> LecturaTurno::buscarGrupo(const results::TurnoConsultado& turno,
                                                     std::u16string_view nombre) {
    if (const auto fila = turno.filaDeGrupo(nombre)) {
        return fila;
    }
    // Falls back to a case-insensitive match through mayusculas. "1a" finds "1A" when no group is
    // named exactly "1a", and the first such group in list order wins.
    const std::u16string buscado = mayusculas(nombre);
    for (const std::u16string& grupo : turno.nombresGrupos()) {
        if (mayusculas(grupo) == buscado) {
            return turno.filaDeGrupo(grupo);
        }
    }
    return std::nullopt;
}

// The current date and time, converted to UTF-16, as the page writer takes them.
std::u16string LecturaTurno::fechaHora() {
    return desdeUtf8(fechaHoraActual());
}

} // namespace tavisco::cli
