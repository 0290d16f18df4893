/*
 * Builds the saveable teacher and group pages from the `TurnoConsultado` it holds by reference, so
 * that object must outlive this one. Each public method first resolves a teacher by label or a
 * group row. It then builds the week through `celdasProfesor` or `celdasGrupo`, which escape data
 * names and fill free slots with the `&nbsp;` entity. Each block added to the `PaginaWeb` is
 * headed by the escaped name and the shift's long name. Titles are escaped HTML, while proposed
 * file names keep the raw name minus path separators.
 */
#include "editor/results/HorariosWeb.h"

#include "model/TextoFijo.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tavisco::results {

namespace {

// Inserted as is, never escaped, so the page holds the entity itself.
constexpr std::u16string_view kCeldaLibre = u"&nbsp;";

} // namespace

HorariosWeb::HorariosWeb(const TurnoConsultado& turno, std::u16string fechaHora)
    : turno_(turno), fechaHora_(std::move(fechaHora)),
      nombreTurno_(TurnoConsultado::nombreTurnoLargo(turno.turno())) {}

// For example, "a/b\c" gives "abc", while ".." and an empty name both give an empty proposal.
std::u16string HorariosWeb::nombreSinCarpetas(std::u16string_view nombre) {
    std::u16string limpio;
    for (const char16_t c : nombre) {
        if (c != u'/' && c != u'\\') {
            limpio += c;
        }
    }
    if (std::all_of(limpio.begin(), limpio.end(), [](char16_t c) { return c == u'.'; })) {
        limpio.clear();
    }
    return limpio;
}

// A negative class index marks a free slot. Otherwise it indexes `asignaturas()`. The subject and
// group are escaped separately, and the separator is inserted raw, so "&nbsp;" stays an entity.
TextosSemana HorariosWeb::celdasProfesor(std::int32_t id, std::u16string_view separador) const {
    const auto clases = turno_.clasesProfesor(id, false);
    TextosSemana celdas;
    for (std::size_t c = 0; c < celdas.size(); ++c) {
        if (clases[c] < 0) {
            celdas[c] = kCeldaLibre;
            continue;
        }
        const Asignatura& a = turno_.asignaturas()[static_cast<std::size_t>(clases[c])];
        celdas[c] = PaginaWeb::escapar(textoDe(a.nombre)) + std::u16string(separador) +
                    PaginaWeb::escapar(textoDe(a.grupo));
    }
    return celdas;
}

TextosSemana HorariosWeb::celdasGrupo(std::size_t fila) const {
    // The group week arrives as plain text. Only non-empty cells are escaped, and empty ones
    // become the free-slot entity.
    TextosSemana celdas = turno_.semanaGrupo(fila);
    for (std::u16string& celda : celdas) {
        celda = celda.empty() ? std::u16string(kCeldaLibre) : PaginaWeb::escapar(celda);
    }
    return celdas;
}

std::u16string HorariosWeb::nombreGrupoDeFila(std::size_t fila) const {
    // The name comes from the classes of the row; a row without any has none.
    return turno_.filaConClases(fila) ? turno_.nombreDeFila(fila) : std::u16string();
}

std::optional<PaginaHorario> HorariosWeb::profesor(std::u16string_view etiqueta) const {
    const Profesor* p = turno_.profesorPorEtiqueta(etiqueta);
    if (p == nullptr) {
        return std::nullopt;
    }
    const std::u16string nombre = TurnoConsultado::nombreCompleto(*p);
    // The proposed name is the raw full name with no extension added. Only the title and heading
    // are escaped.
    PaginaHorario h{PaginaWeb::escapar(nombre) + u" - " + nombreTurno_, nombreSinCarpetas(nombre),
                    PaginaWeb(fechaHora_)};
    h.pagina.agregarBloque(PaginaWeb::escapar(nombre), nombreTurno_,
                           celdasProfesor(p->id, u"&nbsp;"));
    return h;
}

PaginaHorario HorariosWeb::profesores(std::span<const std::u16string> etiquetas) const {
    // Labels that match no teacher are skipped without a block, so the page can end up with fewer
    // blocks than labels.
    PaginaHorario h{u"Profesores - " + nombreTurno_, u"Horario de los Profesores.html",
                    PaginaWeb(fechaHora_)};
    for (const std::u16string& etiqueta : etiquetas) {
        if (const Profesor* p = turno_.profesorPorEtiqueta(etiqueta)) {
            h.pagina.agregarBloque(PaginaWeb::escapar(TurnoConsultado::nombreCompleto(*p)),
                                   nombreTurno_, celdasProfesor(p->id, u" "));
        }
    }
    return h;
}

PaginaHorario HorariosWeb::grupoDeFila(std::size_t fila) const {
    const std::u16string nombre = nombreGrupoDeFila(fila);
    std::u16string propuesto;
    // Double quotes are dropped from the proposal before path separators are removed. For example,
    // `1° "A"` proposes `1° A`. A row without classes gives an empty name, so the title is " - "
    // plus the shift name.
    std::copy_if(nombre.begin(), nombre.end(), std::back_inserter(propuesto),
                 [](char16_t c) { return c != u'"'; });
    PaginaHorario h{PaginaWeb::escapar(nombre) + u" - " + nombreTurno_,
                    nombreSinCarpetas(propuesto), PaginaWeb(fechaHora_)};
    h.pagina.agregarBloque(PaginaWeb::escapar(nombre), nombreTurno_, celdasGrupo(fila));
    return h;
}

PaginaHorario HorariosWeb::grupo(std::u16string_view nombre) const {
    if (const auto fila = turno_.filaDeGrupo(nombre)) {
        return grupoDeFila(*fila);
    }
    // For an unknown group, the title has no name, the proposed name is empty and the page has no
    // block.
    return PaginaHorario{u" - " + nombreTurno_, {}, PaginaWeb(fechaHora_)};
}

PaginaHorario HorariosWeb::grupos() const {
    std::vector<std::pair<std::u16string, std::size_t>> filas;
    for (std::size_t fila = 0; fila < turno_.claves().size(); ++fila) {
        // Rows without any class have no group name, so they are left out of this page.
        if (turno_.filaConClases(fila)) {
            filas.emplace_back(turno_.nombreDeFila(fila), fila);
        }
    }
    // Code units, not the locale: "B" before "a". Groups of one name keep their key order.
    std::stable_sort(filas.begin(), filas.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    PaginaHorario h{u"Grupos - " + nombreTurno_, u"Horario de los Grupos.html",
                    PaginaWeb(fechaHora_)};
    for (const auto& [nombre, fila] : filas) {
        h.pagina.agregarBloque(PaginaWeb::escapar(nombre), nombreTurno_, celdasGrupo(fila));
    }
    return h;
}

} // namespace tavisco::results
