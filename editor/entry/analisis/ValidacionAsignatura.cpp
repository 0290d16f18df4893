/*
 * Checks the subject page's fields one step at a time, filling a subject record as each step
 * passes and stopping at the first failure. validarCampos reads the number boxes through
 * leerEntero, counts the ticked slots, and leaves the final check to esFactible on the record
 * built so far. avisoValidacion turns a step into its caption and text by indexing a table kept in
 * the enum's order.
 */
#include "editor/entry/analisis/ValidacionAsignatura.h"

#include "model/ClaveGrupo.h"
#include "model/Factibilidad.h"
#include "model/TextoFijo.h"

#include <algorithm>
#include <limits>

namespace tavisco::analisis {

namespace {

// Indexed directly by the PasoValidacion value, so the entries must keep the enum's order: entry 0
// is correcto's blank notice, and each later entry belongs to the step of the same number (entry
// 6, for example, is maxDiariaExcesiva).
const Aviso kAvisos[] = {
    {"", ""},
    {"Nueva Asignatura", "Se debe indicar a qué profesor pertenece esta nueva asignatura."},
    {"Nombre de la asignatura", "Se debe escribir el nombre de esta nueva asignatura."},
    {"Grupo", "Debe seleccionar un Grupo de la lista de Grupos.\n\nSi no hubiera ninguno para "
              "seleccionar debe ingresarlos en la página de \"Grupos\"."},
    {"Horas Semanales", "No ha ingresado un número de horas semanales válido."},
    {"Cantidad máxima de horas consecutivas",
     "Debe ingresar un número máximo de horas de clase consecutivas."},
    {"Cantidad máxima de horas consecutivas",
     "La cantidad máxima de horas de clase consecutivas no puede ser superior a la cantidad de "
     "horas en el turno."},
    {"Horas Disponibles",
     "Horas Disponibles de la asignatura\r\n\r\nPara ingresar las Horas Disponibles de esta "
     "asignatura, pulse el botón \"Ingresar horas disponibles\" e indíquelas tildando las "
     "casillas correspondientes."},
    {"Horas Disponibles Insuficientes",
     "El número de horas disponibles de esta asignatura es menor que su número de horas "
     "semanales.\r\nIngrese alguna hora disponible más."},
    {"Horas Disponibles",
     "La cantidad de horas disponibles que ha indicado para esta asignatura es suficiente; pero el "
     "número máximo de horas de clases consecutivas (Máx. Diaria), junto con el tipo de "
     "contigüidad seleccionada, no permitirán ordenarla."},
    {"Profesor", "Antes de ingresar una nueva asignatura, debe indicar a qué profesor pertenece."},
    {"Horas Disponibles", "Aunque los datos individuales no son incompatibles, un análisis global "
                          "indica que no será posible organizar esta asignatura."},
};

} // namespace

const Aviso& avisoValidacion(PasoValidacion paso) {
    return kAvisos[static_cast<int>(paso)];
}

// The value is built in 64 bits and checked after each digit, so it cannot wrap: before a digit is
// added it is at most the 32-bit maximum, and that times ten plus nine still fits. "123" gives
// 123; "12a", "-3" and " 5" give 0; "2147483648" gives 0 because it passes the 32-bit maximum.
std::int32_t leerEntero(std::u16string_view texto) {
    if (texto.empty()) {
        return 0;
    }
    std::int64_t valor = 0;
    for (const char16_t c : texto) {
        if (c < u'0' || c > u'9') {
            return 0;
        }
        valor = valor * 10 + (c - u'0');
        if (valor > std::numeric_limits<std::int32_t>::max()) {
            return 0;
        }
    }
    return static_cast<std::int32_t>(valor);
}

ResultadoValidacion validarCampos(const CamposAsignatura& campos) {
    ResultadoValidacion r;
    Asignatura& a = r.registro;
    // Records the failing step and returns a copy of the whole result, so the caller gets the
    // record filled by the steps that passed before the failure.
    const auto falla = [&r](PasoValidacion paso) {
        r.paso = paso;
        return r;
    };

    if (campos.profesor < 1) {
        return falla(PasoValidacion::sinProfesor);
    }
    if (campos.nombre.empty()) {
        return falla(PasoValidacion::sinNombre);
    }
    // The name is stored before the group check, so a sinGrupo result already carries it.
    copiarTexto(a.nombre, campos.nombre);
    if (!campos.grupo) {
        return falla(PasoValidacion::sinGrupo);
    }
    copiarTexto(a.grupo, *campos.grupo);
    a.claveGrupo = claveGrupo(*campos.grupo);
    // A box holding anything but digits reads as 0, so it fails here just like an empty box.
    a.horasSemanales = leerEntero(campos.horasSemanales);
    if (a.horasSemanales == 0) {
        return falla(PasoValidacion::sinHorasSemanales);
    }
    a.maxDiaria = leerEntero(campos.maxDiaria);
    if (a.maxDiaria == 0) {
        return falla(PasoValidacion::sinMaxDiaria);
    }
    // Values from 10 upward are refused; only 1 to 9 reach the availability steps.
    if (a.maxDiaria >= 10) {
        return falla(PasoValidacion::maxDiariaExcesiva);
    }
    std::int32_t marcadas = 0;
    // Every slot is written, ticked or not, so the record's availability follows the ticks
    // exactly. With 5 weekly hours and 4 ticked boxes, marcadas ends at 4 and the result is
    // pocasDisponibles.
    for (int s = 0; s < kCasillas; ++s) {
        const bool marcada = campos.marcadas[static_cast<std::size_t>(s)];
        a.disponible[s] = marcada ? kLibre : u'\0';
        marcadas += marcada ? 1 : 0;
    }
    if (marcadas == 0) {
        return falla(PasoValidacion::sinDisponibles);
    }
    if (marcadas < a.horasSemanales) {
        return falla(PasoValidacion::pocasDisponibles);
    }
    a.horasDisponibles = marcadas;
    // The list offers only its three items; with none chosen the record keeps its blank value.
    if (campos.contiguidad >= kIndiferente && campos.contiguidad <= kImperativa) {
        a.contiguidad = campos.contiguidad;
    }
    // Runs only after every single-field check has passed, on a record that by then holds its
    // availability, available count and contiguity.
    if (!esFactible(a)) {
        return falla(PasoValidacion::capacidadDiaria);
    }
    // The teacher id is written only when every step passed, so a failed result keeps the blank
    // record's teacher.
    a.profesor = campos.profesor;
    return r;
}

} // namespace tavisco::analisis
