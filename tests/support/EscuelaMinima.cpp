/*
 * Builds the minimal results school in memory and writes its teacher, subject and result files.
 * The grid is filled by subject index, with rows found through fila, which searches the key list
 * derived from the subjects. Because of this, rows follow key order rather than the order of
 * subjects or names.
 */
#include "tests/support/EscuelaMinima.h"

#include "model/ClaveGrupo.h"
#include "model/GrillaResultado.h"
#include "tests/support/RegistrosPrueba.h"

#include <algorithm>

namespace tavisco::pruebas {

std::vector<Profesor> EscuelaMinima::profesores() {
    return {profesorPrueba(u"Ana", u"Pérez", 1), profesorPrueba(u"Luis", u"Gómez", 2),
            profesorPrueba(u"Eva", u"Sanz", 3)};
}

std::vector<Asignatura> EscuelaMinima::asignaturas() {
    // The same five free slots are given to every subject, so only the grid decides where classes
    // fall.
    const std::initializer_list<int> semana = {0, 1, 10, 20, 30};
    // Dibujo gets 0 weekly hours, so group Z has a key and a row but no class. 2° B is named
    // twice, so the six subjects give five groups.
    return {materiaPrueba(u"Matemática", u"1° A", 1, 1, 2, 1, 0, semana),
            materiaPrueba(u"Historia", u"2° B", 1, 2, 1, 1, 0, semana),
            materiaPrueba(u"Lengua", u"b", 2, 1, 1, 1, 0, semana),
            materiaPrueba(u"Física", u"2° B", 2, 2, 1, 1, 0, semana),
            materiaPrueba(u"Química", u"C", 2, 3, 1, 1, 0, semana),
            materiaPrueba(u"Dibujo", u"Z", 2, 4, 0, 1, 0, semana)};
}

// A group that is not in this school gives the key count (5), one past the last row.
std::size_t EscuelaMinima::fila(std::u16string_view grupo) {
    const std::vector<Asignatura> todas = asignaturas();
    const std::vector<std::uint64_t> claves = listarClaves(todas);
    return static_cast<std::size_t>(std::find(claves.begin(), claves.end(), claveGrupo(grupo)) -
                                    claves.begin());
}

std::vector<std::int32_t> EscuelaMinima::grilla() {
    // Every cell starts as kCeldaVacia, and each value written is a subject index in file order.
    std::vector<std::int32_t> g(5 * kCasillas, kCeldaVacia);
    g[indiceCelda(fila(u"1° A"), 0, 0)] = 0;
    g[indiceCelda(fila(u"1° A"), 1, 1)] = 0;
    g[indiceCelda(fila(u"2° B"), 0, 1)] = 1;
    g[indiceCelda(fila(u"b"), 2, 2)] = 2;
    g[indiceCelda(fila(u"2° B"), 0, 0)] = 3;
    g[indiceCelda(fila(u"C"), 3, 3)] = 4;
    return g;
}

void EscuelaMinima::escribir(const std::string& carpeta, Turno turno) {
    escribirRegistros(carpeta + archivoProfesores(turno), profesores());
    escribirRegistros(carpeta + archivoAsignaturas(turno), asignaturas());
    escribirRegistros(carpeta + archivoHorario(turno), grilla());
}

} // namespace tavisco::pruebas
