#pragma once

#include "model/Asignatura.h"
#include "model/Semana.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavisco::analisis {

// The checks of "Aplicar" that need only the subject page's fields, in their order, and the
// record they fill while they pass. The page runs the two checks that need more (the tree's
// selection, the global analysis) and asks the existing-subject question in between.

// The steps of the validation; each failure has its notice (avisoValidacion).
enum class PasoValidacion {
    correcto = 0,
    sinProfesor = 1,   // no current teacher (id below 1)
    sinNombre,         // the trimmed name is empty
    sinGrupo,          // no group selected
    sinHorasSemanales, // weekly hours read as 0
    sinMaxDiaria,      // largest daily block read as 0
    maxDiariaExcesiva, // largest daily block 10 or more
    sinDisponibles,    // no box ticked
    pocasDisponibles,  // fewer boxes ticked than weekly hours
    capacidadDiaria,   // the feasibility rule fails
    sinNodoProfesor,   // no tree node, or a shift node, is selected
    analisisGlobal,    // no slot is possible for the subject
};

struct Aviso {
    std::string_view titulo;
    std::string_view texto;
};

// The notice of a failed step (UTF-8, caption and text as the user sees them).
const Aviso& avisoValidacion(PasoValidacion paso);

// The page's fields as they are when "Aplicar" is pressed.
struct CamposAsignatura {
    std::int32_t profesor = 0;              // the current teacher id
    std::u16string nombre;                  // already trimmed
    std::optional<std::u16string> grupo;    // the selected group's text; none when none
    std::u16string horasSemanales;          // text of the weekly hours box
    std::u16string maxDiaria;               // text of the largest daily block box
    std::array<bool, kCasillas> marcadas{}; // the ticks of the 54 boxes, slot order
    int contiguidad = kDeseable;            // the contiguity list's index (-1: none)
};

struct ResultadoValidacion {
    PasoValidacion paso = PasoValidacion::correcto;
    // Filled as far as the steps passed: name, group and key, weekly hours, largest daily block,
    // availability, available count, contiguity, teacher id; number 0.
    Asignatura registro = asignaturaEnBlanco();
};

// Steps 1 to 9, from a blank record.
ResultadoValidacion validarCampos(const CamposAsignatura& campos);

// A number box read as an integer: its decimal digits, or 0 when it holds anything else (empty,
// not a number, too large for 32 bits).
std::int32_t leerEntero(std::u16string_view texto);

} // namespace tavisco::analisis
