/*
 * Builds the in-memory workbook for a shift's export. hojaDatos writes the records as the "Datos"
 * sheet. When a timetable is loaded, construirLibro adds one sheet per teacher page and one per
 * group page from ImpresionTurno. Every sheet name goes through nombreHoja with one shared set of
 * upper-cased names, so names stay unique across the workbook and "Datos" is reserved first.
 * HojaLibro's methods derive bold cells, numeric cells and column widths from its fields for
 * whatever writer turns the workbook into a file.
 */
#include "hojas/LibroTurno.h"

#include "editor/entry/analisis/GruposTurno.h"
#include "editor/results/ImpresionTurno.h"
#include "editor/store/ArbolIndice.h"
#include "hojas/HorasDisponibles.h"
#include "model/ClaveGrupo.h"
#include "model/Codificacion.h"
#include "model/Mayusculas.h"
#include "model/TextoFijo.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace tavisco::hojas {

namespace {

// Counted in UTF-16 units, the 31-character limit stated on HojaLibro::nombre.
constexpr std::size_t kLargoNombreHoja = 31;
// Indexed by a subject's contiguidad after clamping it to 0..2.
constexpr std::array<std::u16string_view, 3> kContiguidad = {u"Indiferente", u"Deseable",
                                                             u"Imperativa"};

std::u16string numero(int n) {
    return desdeUtf8(std::to_string(n));
}

} // namespace

// Forbidden characters and controls become '_'. Apostrophes and blanks are then trimmed from both
// ends. Suffixes are tried from n = 1 (none) upward until the upper-cased name is new. Example:
// "1° A/B" gives "1° A_B", and if that name, in any letter case, is taken, "1° A_B (2)".
std::u16string nombreHoja(std::u16string_view texto, std::set<std::u16string>& usados) {
    std::u16string base;
    for (const char16_t c : texto) {
        const bool prohibido = c == u'[' || c == u']' || c == u':' || c == u'*' || c == u'?' ||
                               c == u'/' || c == u'\\' || c < 0x20;
        base.push_back(prohibido ? u'_' : c);
    }
    // Trimming runs after the replacement, so a title made only of forbidden characters gives
    // underscores. Only an empty title, or one of apostrophes and blanks alone, falls back to
    // "Hoja".
    while (!base.empty() && (base.front() == u'\'' || base.front() == u' ')) {
        base.erase(base.begin());
    }
    while (!base.empty() && (base.back() == u'\'' || base.back() == u' ')) {
        base.pop_back();
    }
    if (base.empty()) {
        base = u"Hoja";
    }
    for (int n = 1;; ++n) {
        const std::u16string sufijo = n == 1 ? u"" : u" (" + numero(n) + u")";
        // The base is cut to leave room for the suffix: with " (2)", 4 units, at most 27 units of
        // the base are kept.
        std::u16string nombre = base.substr(0, kLargoNombreHoja - sufijo.size());
        // A cut must not leave half of a surrogate pair, a blank or an apostrophe at the end.
        while (!nombre.empty() && ((nombre.back() >= 0xD800 && nombre.back() <= 0xDBFF) ||
                                   nombre.back() == u' ' || nombre.back() == u'\'')) {
            nombre.pop_back();
        }
        nombre += sufijo;
        // The upper-cased form is what goes into usados, so a later call sees this name in any
        // case. The loop ends once an insert succeeds, and each n gives a distinct suffix.
        if (usados.insert(mayusculas(nombre)).second) {
            return nombre;
        }
    }
}

namespace {

// A timetable sheet: the printed page's headings, then its 7 x 10 grid.
HojaLibro hojaHorario(HojaLibro::Tipo tipo, std::u16string titulo,
                      const results::HojaImpresion& pagina, std::set<std::u16string>& usados) {
    HojaLibro hoja;
    hoja.tipo = tipo;
    hoja.nombre = nombreHoja(titulo, usados);
    hoja.titulo = std::move(titulo);
    // A cell holding exactly one space becomes empty text, which HojaLibro treats as an empty
    // cell.
    const auto sinBlanco = [](const std::u16string& t) { return t == u" " ? std::u16string() : t; };
    hoja.filas.push_back({sinBlanco(pagina.encabezado1)});
    hoja.filas.push_back({sinBlanco(pagina.encabezado2)});
    // Layout: row 0 and row 1 hold the headings, row 2 is blank, and the grid starts at row 3
    // (primeraFilaTabla).
    hoja.filas.push_back({});
    hoja.primeraFilaTabla = hoja.filas.size();
    for (int f = 0; f < results::HojaImpresion::kFilas; ++f) {
        std::vector<std::u16string> fila;
        for (int c = 0; c < results::HojaImpresion::kColumnas; ++c) {
            // pagina.columnas is indexed column first, so each sheet row f gathers entry f of
            // every column.
            fila.push_back(sinBlanco(
                pagina.columnas[static_cast<std::size_t>(c)][static_cast<std::size_t>(f)]));
        }
        hoja.filas.push_back(std::move(fila));
    }
    // The rows frozen are the three heading rows plus the grid's first row (4 in all), and its
    // first column is frozen too.
    hoja.filasFijas = hoja.primeraFilaTabla + 1;
    hoja.columnasFijas = 1;
    // Bold: the first heading, the grid's header row, and, through primeraColumnaNegrita, the
    // grid's first column below the headings.
    hoja.filasNegrita = {0, hoja.primeraFilaTabla};
    hoja.primeraColumnaNegrita = true;
    hoja.columnasIguales = true;
    return hoja;
}

} // namespace

bool HojaLibro::esNegrita(std::size_t fila, std::size_t columna) const {
    // The first-column rule starts at primeraFilaTabla so that the headings above the table stay
    // out of it.
    if (primeraColumnaNegrita && columna == 0 && fila >= primeraFilaTabla) {
        return true;
    }
    return std::find(filasNegrita.begin(), filasNegrita.end(), fila) != filasNegrita.end();
}

bool HojaLibro::esNumero(std::size_t fila, std::size_t columna) const {
    // Rows up to primeraFilaTabla are never numeric, so the table's header row is excluded with
    // the headings. In "Datos", primeraFilaTabla is 0 and row 0 holds the column names.
    if (fila <= primeraFilaTabla || fila >= filas.size() || columna >= filas[fila].size() ||
        std::find(columnasNumericas.begin(), columnasNumericas.end(), columna) ==
            columnasNumericas.end()) {
        return false;
    }
    const std::u16string& t = filas[fila][columna];
    // At most nine ASCII digits, so the value stays below 10^9 and fits an int. "007" counts,
    // while "-3", "2.5" and "" do not.
    return !t.empty() && t.size() <= 9 &&
           std::all_of(t.begin(), t.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// Lengths are measured in UTF-16 units over the rows from primeraFilaTabla on. A column missing
// from shorter rows keeps 0 there. Example: a longest text "Profesor" (8) gives 10, an empty
// column 4, and a 70-unit text 60.
std::vector<double> HojaLibro::anchos() const {
    std::vector<double> anchos;
    for (std::size_t f = primeraFilaTabla; f < filas.size(); ++f) {
        if (filas[f].size() > anchos.size()) {
            anchos.resize(filas[f].size(), 0);
        }
        for (std::size_t c = 0; c < filas[f].size(); ++c) {
            anchos[c] = std::max(anchos[c], static_cast<double>(filas[f][c].size()));
        }
    }
    for (double& a : anchos) {
        a = std::clamp(a + 2, 4.0, 60.0);
    }
    // The first column is left out of the maximum and keeps its own width.
    if (columnasIguales && anchos.size() > 1) {
        const double mayor = *std::max_element(anchos.begin() + 1, anchos.end());
        std::fill(anchos.begin() + 1, anchos.end(), mayor);
    }
    return anchos;
}

const std::vector<std::u16string>& cabeceraDatos() {
    // Built once on first call, and a reference to it is returned, so callers share one vector.
    static const std::vector<std::u16string> kCabecera = {
        u"Profesor",       u"Asignatura",       u"Grupo", u"Horas semanales", u"Máximo por día",
        u"Horas seguidas", u"Horas disponibles"};
    return kCabecera;
}

HojaLibro hojaDatos(const DatosTurno& datos) {
    HojaLibro hoja;
    hoja.tipo = HojaLibro::Tipo::datos;
    hoja.nombre = hoja.titulo = u"Datos";
    hoja.filas.push_back(cabeceraDatos());
    hoja.filasNegrita = {0};
    hoja.filasFijas = 1;
    // Columns 3 and 4 are the weekly hours and the maximum per day, which esNumero writes as
    // numbers.
    hoja.columnasNumericas = {3, 4};

    // A subject's group is written with the name of the list that has its key (the record keeps
    // only 29 characters of it), else as the record has it.
    const auto nombreGrupo = [&](const Asignatura& a) {
        for (const std::u16string& g : datos.grupos) {
            if (claveGrupo(g) == a.claveGrupo) {
                return g;
            }
        }
        return textoDe(a.grupo);
    };
    std::set<std::u16string> gruposUsados;
    for (const Profesor& p : datos.profesores) {
        // Teachers with id 0 get no row at all.
        if (p.id == 0) {
            continue;
        }
        const std::u16string profesor = results::TurnoConsultado::etiqueta(p);
        bool conAsignaturas = false;
        for (const Asignatura& a : datos.asignaturas) {
            // Every subject is scanned for each teacher, so rows follow the subjects' file order
            // within a teacher. Subjects with numero 0 or claveGrupo 0 are never written.
            if (a.numero == 0 || a.claveGrupo == 0 || a.profesor != p.id) {
                continue;
            }
            // A slot is marked available only when its value is kLibre; HorasDisponibles::escribir
            // turns the marks into the cell's text.
            HorasDisponibles::Casillas casillas{};
            for (int s = 0; s < kCasillas; ++s) {
                casillas[static_cast<std::size_t>(s)] = a.disponible[s] == kLibre;
            }
            const std::u16string grupo = nombreGrupo(a);
            // Kept upper-cased, so a listed group that differs only in case from one already
            // written gets no row of its own.
            gruposUsados.insert(mayusculas(grupo));
            // Out-of-range values are clamped: -1 is written as "Indiferente" and 5 as
            // "Imperativa".
            const auto contiguidad = static_cast<std::size_t>(std::clamp(a.contiguidad, 0, 2));
            hoja.filas.push_back({profesor, textoDe(a.nombre), grupo, numero(a.horasSemanales),
                                  numero(a.maxDiaria), std::u16string(kContiguidad[contiguidad]),
                                  HorasDisponibles::escribir(casillas)});
            conAsignaturas = true;
        }
        if (!conAsignaturas) {
            hoja.filas.push_back({profesor});
        }
    }
    for (const std::u16string& g : datos.grupos) {
        if (!gruposUsados.contains(mayusculas(g))) {
            // Inserting here also keeps a group that appears twice in the list, in any case, to
            // one row.
            gruposUsados.insert(mayusculas(g));
            hoja.filas.push_back({u"", u"", g});
        }
    }
    return hoja;
}

LibroTurno construirLibro(const DatosTurno& datos, const results::TurnoConsultado* horario) {
    LibroTurno libro;
    // "Datos" is reserved before any timetable sheet is named, so a teacher or group called
    // "datos" becomes "datos (2)".
    std::set<std::u16string> usados = {mayusculas(u"Datos")};
    libro.hojas.push_back(hojaDatos(datos));
    if (horario == nullptr || !horario->hayHorario()) {
        return libro;
    }
    const results::ImpresionTurno impresion(*horario);
    const std::vector<std::u16string> etiquetas = horario->etiquetasProfesores();
    const auto paginasProfesores =
        impresion.profesores(results::ImpresionTurno::Alcance::todo, etiquetas, u"");
    // Page i takes title i of etiquetas; a page past the end of that list uses its first heading
    // instead.
    for (std::size_t i = 0; i < paginasProfesores.size(); ++i) {
        libro.hojas.push_back(
            hojaHorario(HojaLibro::Tipo::profesor,
                        i < etiquetas.size() ? etiquetas[i] : paginasProfesores[i].encabezado1,
                        paginasProfesores[i], usados));
    }
    // Group pages come in key order, as printed; the sheets go by name.
    const auto paginasGrupos = impresion.grupos(results::ImpresionTurno::Alcance::todo, u"");
    std::vector<std::size_t> orden(paginasGrupos.size());
    std::iota(orden.begin(), orden.end(), std::size_t{0});
    // Indices are sorted rather than pages, and the sort is stable, so groups that compare equal
    // keep their key order.
    std::stable_sort(orden.begin(), orden.end(), [&](std::size_t a, std::size_t b) {
        return ArbolIndice::compararTextos(paginasGrupos[a].encabezado1,
                                           paginasGrupos[b].encabezado1) < 0;
    });
    for (const std::size_t i : orden) {
        libro.hojas.push_back(hojaHorario(HojaLibro::Tipo::grupo, paginasGrupos[i].encabezado1,
                                          paginasGrupos[i], usados));
    }
    return libro;
}

} // namespace tavisco::hojas
