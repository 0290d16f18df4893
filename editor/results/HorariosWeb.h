#pragma once

#include "editor/results/PaginaWeb.h"
#include "editor/results/TurnoConsultado.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tavisco::results {

// A page ready to be saved: its title, the file name the save dialog proposes and its blocks.
struct PaginaHorario {
    std::u16string titulo;          // the page's title, HTML (names escaped)
    std::u16string nombrePropuesto; // a bare file name, never a path
    PaginaWeb pagina;

    // The bytes of the page file.
    std::string bytes() const { return PaginaWeb::bytes(pagina.texto(titulo)); }
};

// The web pages of the shift the viewer shows: "Este profesor", "Todos los profesores", "Este
// grupo" and "Todos los grupos", with their cells, headings, titles and orders. Names from the
// data are escaped in the page; the file names proposed keep them as they are, less any path
// separator, so a proposal never points into another folder.
class HorariosWeb {
public:
    // `fechaHora`: the date and time every block shows.
    HorariosWeb(const TurnoConsultado& turno, std::u16string fechaHora);

    // The teacher whose list label is `etiqueta` (the first in file order): subject and group
    // joined by "&nbsp;", proposed as the full name. None when no teacher has that label.
    std::optional<PaginaHorario> profesor(std::u16string_view etiqueta) const;
    // One block per label of the viewer's list, in its order: subject and group joined by a space.
    PaginaHorario profesores(std::span<const std::u16string> etiquetas) const;
    // The group named exactly `nombre`, its row found through the key order. When no subject has
    // that name the page has no block.
    PaginaHorario grupo(std::u16string_view nombre) const;
    // The group of row `fila`; its name is the group of the row's first class (empty without one).
    PaginaHorario grupoDeFila(std::size_t fila) const;
    // Every row with a class, sorted by group name as UTF-16 code units (capitals first).
    PaginaHorario grupos() const;

    // The file name proposed for a name from the data: `nombre` without '/' and '\\', and a name
    // made only of dots ("..") proposes nothing.
    static std::u16string nombreSinCarpetas(std::u16string_view nombre);

private:
    TextosSemana celdasProfesor(std::int32_t id, std::u16string_view separador) const;
    TextosSemana celdasGrupo(std::size_t fila) const;
    std::u16string nombreGrupoDeFila(std::size_t fila) const;

    const TurnoConsultado& turno_;
    std::u16string fechaHora_;
    std::u16string nombreTurno_;
};

} // namespace tavisco::results
