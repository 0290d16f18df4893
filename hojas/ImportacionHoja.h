#pragma once

#include "hojas/TablaHoja.h"
#include "model/Asignatura.h"
#include "model/Profesor.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tavisco::hojas {

// Reading a school's subjects from a table, one row per subject, and checking every row with the
// rules of the subject page before anything is stored: all or nothing.
//
// Columns are found by their header (the first row that names a known column; rows above it are
// titles), with letter case, accents and blanks ignored, in any order:
//   "Profesor" ("Apellido, Nombre") or "Apellido" and "Nombre"; "Asignatura"; "Grupo";
//   "Horas semanales" (1 to 99); "Máximo por día" (1 to 9); optional "Horas seguidas"
//   ("Indiferente", "Deseable", "Imperativa"; empty: "Indiferente") and "Horas disponibles"
//   (HorasDisponibles; empty: every hour of the week).
// A row with a teacher and nothing else adds the teacher alone, a row with a group and nothing
// else adds the group to the list, so a shift's whole data travel (teachers without subjects,
// groups without subjects).
//
// Every row is checked as "Aplicar" checks a subject, in the order of the file, against the
// shift's data and the rows before it: names that a record can hold (at most 29 characters, no
// line breaks or tabs, no "º" or "·" in a subject's name, no comma in a surname: the tree splits
// there), weekly hours and the daily maximum, available hours enough and the feasibility rule,
// no subject twice for one teacher and group, at most 54 subjects per teacher, and the global
// slot analysis with the subjects already there.

// One refusal: the line (0 when it concerns the whole file), the column as its header names it
// (empty when it concerns the whole row) and the reason, in Spanish.
struct ErrorImportacion {
    std::size_t linea = 0;
    std::u16string columna;
    std::string motivo; // UTF-8

    // "Línea 5, columna «Horas semanales»: «cuatro» no es un número entero." (UTF-8)
    std::string texto() const;
};

// How the rows meet the shift's data: added to them, or replacing them (teachers, subjects and
// the group list of the shift).
enum class ModoImportacion { agregar, reemplazar };

// The shift the rows go into, as the store holds it.
struct TurnoActual {
    const std::vector<Profesor>& profesores;
    const std::vector<Asignatura>& asignaturas;
    const std::vector<std::u16string>& grupos;
};

struct ProfesorImportado {
    std::u16string apellido;
    std::u16string nombre;
};

struct AsignaturaImportada {
    std::size_t linea = 0;
    ProfesorImportado profesor; // as stored when the teacher exists already
    std::u16string grupo;       // the list's spelling when the group exists already
    // Filled as "Aplicar" fills it; `profesor` is a provisional id, `numero` 0.
    Asignatura registro = asignaturaEnBlanco();
};

struct Importacion {
    std::vector<ProfesorImportado> profesoresNuevos; // in the order of the rows
    std::vector<std::u16string> gruposNuevos;        // in the order of the rows
    std::vector<AsignaturaImportada> asignaturas;    // in the order of the rows
    std::vector<ErrorImportacion> errores;           // empty when the import may be applied

    bool correcta() const { return errores.empty(); }
};

// At most this many errors are listed; the last entry then says that there are more.
inline constexpr std::size_t kMaximoErrores = 200;

Importacion importar(const TablaHoja& tabla, const TurnoActual& turno, ModoImportacion modo);

} // namespace tavisco::hojas
