#pragma once

#include "editor/results/TurnoConsultado.h"
#include "model/Asignatura.h"
#include "model/Profesor.h"
#include "model/Turno.h"

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace tavisco::hojas {

// What an export of a shift holds, before any file format: the sheet "Datos" in the import's
// format (ImportacionHoja.h), so that the export imports back to the same data, and, when the
// shift has a timetable, one sheet per teacher (in the viewer's list order) and per group (by
// name) with the grid of the printed pages.

struct HojaLibro {
    enum class Tipo { datos, profesor, grupo };
    Tipo tipo = Tipo::datos;
    // The sheet's name: unique in the workbook (letter case aside), at most 31 characters, none
    // of [ ] : * ? / \ and no apostrophe at either end, as every spreadsheet program requires.
    std::u16string nombre;
    // The name behind the sheet, whole: "Pérez, Ana", "1° A", "Datos".
    std::u16string titulo;
    std::vector<std::vector<std::u16string>> filas; // an empty text is an empty cell
    std::size_t primeraFilaTabla = 0; // rows above it are headings, not part of the table
    std::size_t filasFijas = 0;       // rows frozen at the top (headings and the table's header)
    std::size_t columnasFijas = 0;    // columns frozen at the left
    std::vector<std::size_t> filasNegrita;
    bool primeraColumnaNegrita = false;
    std::vector<std::size_t> columnasNumericas; // columns whose digits are written as numbers
    bool columnasIguales = false; // every column but the first as wide as the widest (the days)

    bool esNegrita(std::size_t fila, std::size_t columna) const;
    bool esNumero(std::size_t fila, std::size_t columna) const;
    // Width of each column in characters: the longest text of the table (headings aside) plus a
    // margin, between 4 and 60; with columnasIguales the days share the widest one's.
    std::vector<double> anchos() const;
};

struct LibroTurno {
    std::vector<HojaLibro> hojas; // "Datos" first, so that an import reads it
};

// The shift's records as the store holds them.
struct DatosTurno {
    Turno turno = 1;
    const std::vector<Profesor>& profesores;
    const std::vector<Asignatura>& asignaturas;
    const std::vector<std::u16string>& grupos; // the shift's group list
};

// A valid sheet name for `titulo` (see HojaLibro::nombre), distinct (letter case aside) from the
// names in `usados`, where it is then added. Names too long are cut; a repeated one gets " (2)",
// " (3)"...
std::u16string nombreHoja(std::u16string_view titulo, std::set<std::u16string>& usados);

// The headers of the sheet "Datos", in its column order.
const std::vector<std::u16string>& cabeceraDatos();

// The workbook of a shift. `horario` is the shift loaded as the viewer loads it; without a
// timetable (nullptr, or one that holds none) the workbook has the sheet "Datos" alone.
LibroTurno construirLibro(const DatosTurno& datos, const results::TurnoConsultado* horario);

// "Datos": one row per live subject (teacher by teacher, in file order), a row with the teacher
// alone for a teacher without subjects and a row with the group alone for a listed group without
// subjects.
HojaLibro hojaDatos(const DatosTurno& datos);

} // namespace tavisco::hojas
