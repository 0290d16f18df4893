#include "editor/results/ImpresionTurno.h"

namespace tavisco::results {

HojaImpresion ImpresionTurno::hojaProfesor(const Profesor& profesor) const {
    return HojaImpresion::deSemana(TurnoConsultado::nombreCompleto(profesor),
                                   TurnoConsultado::nombreTurnoLargo(turno_.turno()),
                                   turno_.semanaProfesor(profesor.id, u" ", false));
}

HojaImpresion ImpresionTurno::hojaGrupo(std::size_t fila) const {
    // A row without any class takes its name from the subjects of its key.
    return HojaImpresion::deSemana(turno_.nombreDeFila(fila),
                                   TurnoConsultado::nombreTurnoLargo(turno_.turno()),
                                   turno_.semanaGrupo(fila));
}

std::vector<HojaImpresion> ImpresionTurno::profesores(Alcance alcance,
                                                      std::span<const std::u16string> lista,
                                                      std::u16string_view seleccionado) const {
    std::vector<HojaImpresion> hojas;
    // A selected label or group that matches nothing gives an empty vector, so nothing is printed.
    if (alcance == Alcance::seleccion) {
        if (const Profesor* p = turno_.profesorPorEtiqueta(seleccionado)) {
            hojas.push_back(hojaProfesor(*p));
        }
        return hojas;
    }
    // Labels with no matching teacher are skipped, so the page count can be smaller than the list.
    for (const std::u16string& etiqueta : lista) {
        if (const Profesor* p = turno_.profesorPorEtiqueta(etiqueta)) {
            hojas.push_back(hojaProfesor(*p));
        }
    }
    return hojas;
}

std::vector<HojaImpresion> ImpresionTurno::grupos(Alcance alcance,
                                                  std::u16string_view seleccionado) const {
    std::vector<HojaImpresion> hojas;
    if (alcance == Alcance::seleccion) {
        if (const auto fila = turno_.filaDeGrupo(seleccionado)) {
            hojas.push_back(hojaGrupo(*fila));
        }
        return hojas;
    }
    // Every key row gets a page, including rows without classes, which the web "Grupos" page
    // leaves out.
    for (std::size_t fila = 0; fila < turno_.claves().size(); ++fila) {
        hojas.push_back(hojaGrupo(fila));
    }
    return hojas;
}

std::vector<HojaImpresion> ImpresionTurno::fichaEnBlanco() {
    return {HojaImpresion::enBlanco()};
}

std::u16string ImpresionTurno::tituloProfesores() const {
    return u"Profesores - " + TurnoConsultado::nombreTurnoLargo(turno_.turno());
}

std::u16string ImpresionTurno::tituloGrupos() const {
    return u"Grupos - " + TurnoConsultado::nombreTurnoLargo(turno_.turno());
}

std::u16string ImpresionTurno::tituloFicha() {
    return u"Ficha en blanco";
}

} // namespace tavisco::results
