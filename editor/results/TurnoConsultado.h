#pragma once

#include "editor/store/HuellaHorario.h"
#include "model/Asignatura.h"
#include "model/Profesor.h"
#include "model/Semana.h"
#include "model/Turno.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavisco::results {

// The texts of one week, cell (dia, hora) at casilla(dia, hora). An empty text is a free slot.
using TextosSemana = std::array<std::u16string, kCasillas>;

// The shift the viewer shows: its teachers and subjects in file order, the group rows and the
// result grid, read from the data folder; and the week texts that the viewer, printing and the web
// pages build from them. Never writes a file. Qt-free, so tavisco-cli shares it with the editor.
//
// A load is all or nothing: the data of a shift are replaced only by a whole new set, so the
// teachers, subjects and grid always belong to one shift and one result file.
class TurnoConsultado {
public:
    enum class Carga {
        completa,   // teachers, subjects and a timetable were read
        sinHorario, // a file is missing, or the result is shorter than its rows: nothing to show
        fallida,    // a file could not be opened (see mensaje): the previous shift stays
        cancelada,  // the teacher file could not be read whole (see mensaje): close the viewer
    };

    explicit TurnoConsultado(std::string carpeta);

    // Loads shift `turno` (teachers, subjects, result), each record file through the bounded
    // reader. After `sinHorario` and `cancelada` everything is empty; after `fallida` the previous
    // data stay. What the user should be told about the load is left in `mensaje`.
    Carga cargar(Turno turno);
    // The message of the last load, naming the file and the reason (UTF-8); empty when there is
    // nothing to tell (a missing file is no error: the shift has no timetable).
    const std::string& mensaje() const { return mensaje_; }

    // The shift of the data held (0 before the first load that replaced them).
    Turno turno() const { return turno_; }
    const std::string& carpeta() const { return carpeta_; }
    const std::vector<Profesor>& profesores() const { return profesores_; }
    const std::vector<Asignatura>& asignaturas() const { return asignaturas_; }
    // The group rows: live group keys in ascending unsigned order, as the engine numbers them.
    const std::vector<std::uint64_t>& claves() const { return claves_; }
    bool hayHorario() const { return !resultado_.empty(); }
    // The result grid as read (G x 54 entries, rows in key order; entries not checked), for
    // adjusting by hand and the quality figures.
    const std::vector<std::int32_t>& resultado() const { return resultado_; }
    // Whether the timetable loaded was made from the data the shift holds now (HuellaHorario):
    // `anterior` when the data changed after it was made; `desconocido` when nothing can be said.
    HuellaHorario::Estado vigencia() const { return vigencia_; }

    // "Apellido, Nombre" (lists, look-ups) and "Nombre Apellido" (print and page headings).
    static std::u16string etiqueta(const Profesor& profesor);
    static std::u16string nombreCompleto(const Profesor& profesor);
    // "Turno Mañana", "Turno Tarde", and "Turno Noche" for any other value.
    static std::u16string nombreTurnoLargo(Turno turno);

    // The teacher list as the viewer shows it: the label of every teacher with a surname, sorted
    // as the editor's lists sort (a label that occurs twice is listed twice).
    std::vector<std::u16string> etiquetasProfesores() const;
    // The group list: the names of the subjects with a group key, each name once with letter case
    // ignored (the first one met is kept), sorted as the editor's lists sort.
    std::vector<std::u16string> nombresGrupos() const;
    // The first teacher (file order) whose label is `etiquetaBuscada`, or nullptr.
    const Profesor* profesorPorEtiqueta(std::u16string_view etiquetaBuscada) const;
    // The row of the group named exactly `nombre`: the key of the first subject (file order) with
    // a key and that group name, then its position among the rows. None without such a subject.
    std::optional<std::size_t> filaDeGrupo(std::u16string_view nombre) const;
    // The name of the group of row `fila`: the group of its first class, day by day and hour by
    // hour; without any class, the group of the first subject of that key; empty past the rows.
    std::u16string nombreDeFila(std::size_t fila) const;
    // Whether row `fila` holds at least one class.
    bool filaConClases(std::size_t fila) const;

    // The subject index placed in row `fila` at `casilla`, or -1. An entry that names no subject
    // of that row's group (outside the file, a free record, another group) counts as free, so a
    // damaged or stale result never shows a class where it does not belong.
    std::int32_t asignaturaEn(std::size_t fila, int casilla) const;

    // The subject index of a teacher in each slot (-1 where the teacher is free). When several
    // subjects meet in one slot the last in file order wins. `soloConNombre` leaves out subjects
    // without a name (the viewer's grid does).
    std::array<std::int32_t, kCasillas> clasesProfesor(std::int32_t id, bool soloConNombre) const;
    // A teacher's week: in each slot where one of the teacher's subjects is placed, its name,
    // `separador` and its group. When several subjects meet in one slot the last in file order
    // wins. `soloConNombre` leaves out subjects without a name (the viewer's grid does).
    TextosSemana semanaProfesor(std::int32_t id, std::u16string_view separador,
                                bool soloConNombre) const;
    // A group's week: the subject's name in each slot with a class.
    TextosSemana semanaGrupo(std::size_t fila) const;

private:
    void vaciar();

    std::string carpeta_;
    std::string mensaje_;
    Turno turno_ = 0;
    HuellaHorario::Estado vigencia_ = HuellaHorario::Estado::desconocido;
    std::vector<Profesor> profesores_;
    std::vector<Asignatura> asignaturas_;
    std::vector<std::uint64_t> claves_;
    std::vector<std::int32_t> resultado_;
};

} // namespace tavisco::results
