#pragma once

#include "editor/results/HojaImpresion.h"
#include "editor/results/TurnoConsultado.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavisco::results {

// The pages of the three "Imprimir" commands for the shift the viewer shows, and their job titles
// (the name the print queue shows). The pages are built before anything is drawn.
class ImpresionTurno {
public:
    // "all" prints every teacher of the list or every group row; "selection" only the one selected
    // in the viewer's list.
    enum class Alcance { todo, seleccion };

    explicit ImpresionTurno(const TurnoConsultado& turno) : turno_(turno) {}

    // "Profesores": with `todo` one page per label of `lista` (the viewer's teacher list, in its
    // order), with `seleccion` the page of the teacher labelled `seleccionado`. Each page shows the
    // teacher's full name and, in each slot, subject and group joined by a space.
    std::vector<HojaImpresion> profesores(Alcance alcance, std::span<const std::u16string> lista,
                                          std::u16string_view seleccionado) const;
    // "Grupos": with `todo` one page per group row in key order (not the list's order), with
    // `seleccion` the page of the group named `seleccionado`, its row found through the keys.
    std::vector<HojaImpresion> grupos(Alcance alcance, std::u16string_view seleccionado) const;
    // "Ficha en blanco": one page with nothing on it but the grid and its day and hour names.
    static std::vector<HojaImpresion> fichaEnBlanco();

    // "Profesores - Turno Mañana", "Grupos - Turno Tarde", "Ficha en blanco".
    std::u16string tituloProfesores() const;
    std::u16string tituloGrupos() const;
    static std::u16string tituloFicha();

private:
    HojaImpresion hojaProfesor(const Profesor& profesor) const;
    HojaImpresion hojaGrupo(std::size_t fila) const;

    const TurnoConsultado& turno_;
};

} // namespace tavisco::results
