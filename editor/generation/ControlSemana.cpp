/*
 * Lets the user change the current shift's school week through a dialog, and tells once about a
 * damaged week file. abrir reads the shift and its week from the document, shows the dialog (or
 * the test function), asks first when the new week takes available hours from subjects, and hands
 * the week to the document, whose notices it shows. documentoCambiado reacts only to shift or
 * project changes and keeps the set of shifts already told, emptied when the project changes.
 */
#include "editor/generation/ControlSemana.h"

#include "editor/entry/DialogoSemana.h"
#include "editor/generation/PaginaHorarios.h"
#include "editor/store/DocumentoProyecto.h"
#include "editor/ui/MostrarAvisos.h"
#include "model/Codificacion.h"

#include <QPushButton>

namespace tavisco::generation {

namespace {

const std::string kTitulo = "Semana escolar";

} // namespace

ControlSemana::ControlSemana(PaginaHorarios& pagina, DocumentoProyecto& documento,
                             ui::InterfazUsuario& ui, QWidget* propietario)
    : QObject(nullptr), documento_(documento), ui_(ui), propietario_(propietario) {
    setObjectName(QStringLiteral("ControlSemana"));
    connect(pagina.botonSemana(), &QPushButton::clicked, this, &ControlSemana::abrir);
}

void ControlSemana::abrir() {
    const Turno turno = documento_.turno();
    const SemanaEscolar actual = documento_.semana();
    entry::DialogoSemana dialogo(turno, actual, propietario_);
    // The test function, when set, replaces the modal exec and supplies the dialog's result.
    const int respuesta = mostrarDialogo_ ? mostrarDialogo_(dialogo) : dialogo.exec();
    if (respuesta != QDialog::Accepted) {
        return;
    }
    const SemanaEscolar nueva = dialogo.semana();
    // Accepting an unchanged week does nothing, so no question or document change follows.
    if (nueva == actual) {
        return;
    }
    // A week that leaves some subject no room is refused (with names) before anything is asked.
    if (!nueva.vacia() && nueva.queNoCaben(documento_.asignaturas()).empty()) {
        // Builds singular or plural text from the count: 1 gives "una asignatura ... tiene", 3
        // gives "3 asignaturas ... tienen".
        const std::size_t recortadas = documento_.asignaturasFueraDe(nueva).size();
        if (recortadas > 0 &&
            ui_.mensaje("La semana nueva deja fuera horas que " +
                            (recortadas == 1 ? std::string("una asignatura")
                                             : std::to_string(recortadas) + " asignaturas") +
                            " del turno " + aUtf8(nombreTurno(turno)) + " tiene" +
                            (recortadas == 1 ? "" : "n") +
                            " disponibles; esas horas dejarán de estar disponibles.\n¿Desea "
                            "cambiar la semana?",
                        kTitulo, ui::Icono::pregunta, ui::Botones::siNo) != ui::Respuesta::si) {
            return;
        }
    }
    // An empty week, or one where some subject does not fit, arrives here without a question; the
    // document's notices say what happened.
    ui::mostrarAvisos(ui_, documento_.cambiarSemana(nueva).avisos);
}

// The set is emptied before the check below, so a new project tells again about its damaged files.
void ControlSemana::documentoCambiado(const CambiosDocumento& cambios) {
    if (cambios.contiene(CambiosDocumento::proyecto)) {
        avisados_.clear();
    }
    if (!cambios.contiene(CambiosDocumento::turno | CambiosDocumento::proyecto)) {
        return;
    }
    const Turno turno = documento_.turno();
    // The document fills this through the pointer; only danada leads to the message.
    SemanaEscolar::Lectura lectura = SemanaEscolar::Lectura::falta;
    documento_.semana(&lectura);
    // insert returns false for a shift already in the set, which keeps the notice to once per
    // shift and project.
    if (lectura != SemanaEscolar::Lectura::danada || !avisados_.insert(turno).second) {
        return;
    }
    ui_.noticia("El archivo de la semana escolar del turno " + aUtf8(nombreTurno(turno)) + " (" +
                    SemanaEscolar::archivo(turno) +
                    ") está dañado: se usan todas las horas de la semana. Puede indicarla de "
                    "nuevo en la página \"Horarios\", con \"Semana escolar...\".",
                kTitulo);
}

} // namespace tavisco::generation
