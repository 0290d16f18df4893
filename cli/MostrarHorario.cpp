/*
 * Runs the `mostrar` subcommand. It reads the options, opens the project through consultarProyecto
 * with no output file, so nothing is ever saved, and loads the shift with LecturaTurno::cargar. It
 * then prints the group's week, then the teacher's week, as text grids sized by anchoTerminal. A
 * name that is not in the shift prints the shift's available names to stderr and ends with the
 * bad-usage status.
 */
#include "cli/MostrarHorario.h"

#include "cli/Argumentos.h"
#include "cli/LecturaTurno.h"
#include "cli/ProyectoPrivado.h"
#include "cli/Subcomando.h"
#include "cli/TablaTexto.h"
#include "model/Codificacion.h"

#include <array>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <sys/ioctl.h>
#include <unistd.h>

namespace tavisco::cli {

namespace {

using results::TurnoConsultado;

// Without a terminal (a pipe, a file) the grid keeps to this width unless COLUMNS says otherwise.
constexpr int kAnchoSinTerminal = 100;

// Prints the message and the usage line to stderr and returns the bad-usage status, so each caller
// can simply end with `return usoIncorrecto(error)`.
int usoIncorrecto(const std::string& mensaje) {
    std::cerr << "tavisco-cli mostrar: " << mensaje << "\n"
              << "Uso: tavisco-cli mostrar PROYECTO.tav --turno N [--grupo NOMBRE] [--profesor "
                 "\"Apellido, Nombre\"]\n"
              << "Más información: tavisco-cli --help\n";
    return kSalidaUsoIncorrecto;
}

// Width for the grid: the terminal's column count when stdout is a terminal that reports one, else
// a positive COLUMNS, else kAnchoSinTerminal. For example, output piped to a file with COLUMNS=80
// gives 80, while COLUMNS=abc makes atoi return 0 and gives 100.
int anchoTerminal() {
    winsize tamano{};
    if (::isatty(STDOUT_FILENO) != 0 && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &tamano) == 0 &&
        tamano.ws_col > 0) {
        return tamano.ws_col;
    }
    if (const char* columnas = std::getenv("COLUMNS")) {
        const int n = std::atoi(columnas);
        if (n > 0) {
            return n;
        }
    }
    return kAnchoSinTerminal;
}

// Lists the shift's names on stderr, one per indented line, after a failed lookup, so the user
// sees what can be written instead.
void listar(const char* que, const std::vector<std::u16string>& nombres) {
    std::cerr << que << " de este turno:";
    for (const std::u16string& n : nombres) {
        std::cerr << "\n  " << aUtf8(n);
    }
    std::cerr << "\n";
}

// The heading is the title, a dash and the shift's long name; the grid follows on the next lines.
void mostrarSemana(const std::u16string& titulo, const TurnoConsultado& turno,
                   const results::TextosSemana& semana) {
    std::cout << aUtf8(titulo) << " - " << aUtf8(TurnoConsultado::nombreTurnoLargo(turno.turno()))
              << "\n"
              << TablaTexto::semana(semana, anchoTerminal()) << "\n";
}

} // namespace

bool MostrarHorario::acepta(std::span<const std::string>) {
    return true;
}

int MostrarHorario::ejecutar(std::span<const std::string> argumentos) {
    static constexpr std::array<std::string_view, 3> kOpciones = {"--turno", "--grupo",
                                                                  "--profesor"};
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
    auto grupo = leidos->opcion("--grupo");
    auto profesor = leidos->opcion("--profesor");

    return consultarProyecto(proyectoYTurno->proyecto, [&](const std::string& datos) {
        TurnoConsultado consultado(datos);
        if (const int estado = LecturaTurno::cargar(datos, turno, consultado);
            estado != kSalidaExito) {
            return estado;
        }
        const std::vector<std::u16string> grupos = consultado.nombresGrupos();
        const std::vector<std::u16string> profesores = consultado.etiquetasProfesores();
        // With neither option, the first group and the first teacher are shown. When the shift has
        // no groups or no teachers, that part is skipped; with both lists empty, nothing is
        // printed and the status is still success.
        if (!grupo && !profesor) {
            if (!grupos.empty()) {
                grupo = aUtf8(grupos.front());
            }
            if (!profesores.empty()) {
                profesor = aUtf8(profesores.front());
            }
        }
        // The group is handled before the teacher, so a bad group name ends the run before the
        // teacher is even looked up, even when the teacher's week was already printable.
        if (grupo) {
            const std::u16string nombre = desdeUtf8(*grupo);
            const auto fila = consultado.filaDeGrupo(nombre);
            if (!fila) {
                std::cerr << "Error: no hay un grupo \"" << *grupo << "\" en el turno " << turno
                          << ".\n";
                listar("Grupos", grupos);
                return kSalidaUsoIncorrecto;
            }
            mostrarSemana(u"Grupo " + nombre, consultado, consultado.semanaGrupo(*fila));
        }
        if (profesor) {
            const Profesor* p = LecturaTurno::buscarProfesor(consultado, desdeUtf8(*profesor));
            if (p == nullptr) {
                std::cerr << "Error: no hay un profesor \"" << *profesor << "\" en el turno "
                          << turno << ".\n";
                listar("Profesores", profesores);
                return kSalidaUsoIncorrecto;
            }
            mostrarSemana(TurnoConsultado::nombreCompleto(*p), consultado,
                          consultado.semanaProfesor(p->id, u" ", false));
        }
        return kSalidaExito;
    });
}

} // namespace tavisco::cli
