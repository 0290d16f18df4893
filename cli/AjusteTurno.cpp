/*
 * Loads one shift's stored timetable and its locked classes for the hand-adjusting subcommands. It
 * turns --grupo or --profesor into a selection, finds that selection's row at a slot, and writes
 * the timetable and locks back. cargar must run first and return success, because seleccion, fila,
 * horario() and guardar dereference consultado_ and horario_ without checking. guardar writes into
 * the data folder and shift kept by cargar.
 */
#include "cli/AjusteTurno.h"

#include "cli/LecturaTurno.h"
#include "cli/Subcomando.h"
#include "model/Codificacion.h"
#include "model/EscrituraAtomica.h"
#include "model/FijacionesTurno.h"
#include "model/GrillaResultado.h"

#include <iostream>
#include <span>
#include <stdexcept>

namespace tavisco::cli {

namespace {

// Prints a heading and then one name per line on stderr, so an unknown name in seleccion is
// followed by the names the shift does have.
void listar(const char* que, const std::vector<std::u16string>& nombres) {
    std::cerr << que << " de este turno:";
    for (const std::u16string& n : nombres) {
        std::cerr << "\n  " << aUtf8(n);
    }
    std::cerr << "\n";
}

} // namespace

int AjusteTurno::cargar(const std::string& datos, Turno turno) {
    datos_ = datos;
    turno_ = turno;
    // Created before the read so that it exists even when the read fails; on that early return
    // this call does not fill horario_.
    consultado_.emplace(datos);
    if (const int estado = LecturaTurno::cargar(datos, turno, *consultado_);
        estado != kSalidaExito) {
        return estado;
    }
    std::vector<std::string> avisos;
    FijacionesTurno fijaciones = FijacionesTurno::cargar(datos, turno, consultado_->profesores(),
                                                         consultado_->asignaturas(), avisos);
    for (const std::string& aviso : avisos) {
        std::cerr << "Aviso: " << aviso << "\n";
    }
    horario_.emplace(consultado_->profesores(), consultado_->asignaturas(),
                     consultado_->resultado(), std::move(fijaciones));
    // A timetable that no longer matches the shift's data is refused here, so the adjusting
    // subcommands never edit it; the user is told to generate it again.
    if (!horario_->ajustable()) {
        std::cerr << "El horario del turno " << turno << " (" << aUtf8(nombreTurno(turno))
                  << ") ya no corresponde a sus datos: " << horario_->defecto()
                  << "\nGenérelo de nuevo antes de ajustarlo: tavisco-cli generar PROYECTO.tav "
                     "--turno "
                  << turno << "\n";
        return kSalidaSinHorario;
    }
    return kSalidaExito;
}

std::optional<AjusteTurno::Seleccion> AjusteTurno::seleccion(const Argumentos& leidos) const {
    const auto grupo = leidos.opcion("--grupo");
    const auto profesor = leidos.opcion("--profesor");
    // True both when neither option is given and when both are, so exactly one of them is
    // accepted.
    if (grupo.has_value() == profesor.has_value()) {
        std::cerr << "Error: indique un grupo (--grupo G) o un profesor (--profesor \"Apellido, "
                     "Nombre\"), uno solo.\n";
        return std::nullopt;
    }
    Seleccion s;
    if (grupo) {
        s.grupo = LecturaTurno::buscarGrupo(*consultado_, desdeUtf8(*grupo));
        if (!s.grupo) {
            std::cerr << "Error: no hay un grupo \"" << *grupo << "\" en el turno " << turno_
                      << ".\n";
            listar("Grupos", consultado_->nombresGrupos());
            return std::nullopt;
        }
        s.nombre = aUtf8(consultado_->nombreDeFila(*s.grupo));
        return s;
    }
    const Profesor* p = LecturaTurno::buscarProfesor(*consultado_, desdeUtf8(*profesor));
    if (p == nullptr) {
        std::cerr << "Error: no hay un profesor \"" << *profesor << "\" en el turno " << turno_
                  << ".\n";
        listar("Profesores", consultado_->etiquetasProfesores());
        return std::nullopt;
    }
    s.profesor = p->id;
    s.nombre = aUtf8(results::TurnoConsultado::etiqueta(*p));
    return s;
}

std::optional<std::size_t> AjusteTurno::fila(const Seleccion& seleccion, int casilla) const {
    if (seleccion.grupo) {
        // A group's row is the group itself, but only when it has a class at that slot; an empty
        // cell gives nothing.
        if (horario_->clase(*seleccion.grupo, casilla) == kCeldaVacia) {
            return std::nullopt;
        }
        return seleccion.grupo;
    }
    return horario_->filaDeProfesor(seleccion.profesor, casilla);
}

int AjusteTurno::guardar() const {
    const std::vector<std::int32_t>& grilla = horario_->grilla();
    try {
        // The grid of 32-bit values is written as its raw bytes in memory order, replacing the
        // timetable file in one step. The locks file is written afterwards, so if that fails the
        // timetable has already been replaced.
        escribirAtomico(datos_ + archivoHorario(turno_), std::as_bytes(std::span(grilla)));
        horario_->fijaciones().guardar(datos_, turno_, horario_->profesores(),
                                       horario_->asignaturas());
    } catch (const std::exception& e) {
        std::cerr << "Error: " << e.what() << "\n";
        return kSalidaUsoIncorrecto;
    }
    return kSalidaExito;
}

} // namespace tavisco::cli
