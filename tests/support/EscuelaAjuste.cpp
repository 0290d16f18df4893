/*
 * Builds the school used for hand-adjusting timetables in memory and writes it as three binary
 * files. profesores and asignaturas return fixed records. grilla places subject indices into a
 * grid with one row per group, and fila decides the row order by finding each group's key in
 * listarClaves of the subjects. escribir writes all three through escribirRegistros.
 */
#include "tests/support/EscuelaAjuste.h"

#include "model/ClaveGrupo.h"
#include "model/GrillaResultado.h"
#include "tests/support/RegistrosPrueba.h"

#include <algorithm>

namespace tavisco::pruebas {

std::vector<Profesor> EscuelaAjuste::profesores() {
    return {profesorPrueba(u"Luis", u"Pérez", 1), profesorPrueba(u"Ana", u"Gómez", 2),
            profesorPrueba(u"Eva", u"Sanz", 3)};
}

std::vector<Asignatura> EscuelaAjuste::asignaturas() {
    // semana holds the twelve slots Monday to Wednesday, hours 0 to 3. sinMie4 leaves out mie(3),
    // so Matemática is never free on Wednesday 4th.
    const std::initializer_list<int> semana = {lun(0), lun(1), lun(2), lun(3), mar(0), mar(1),
                                               mar(2), mar(3), mie(0), mie(1), mie(2), mie(3)};
    const std::initializer_list<int> sinMie4 = {lun(0), lun(1), lun(2), lun(3), mar(0), mar(1),
                                                mar(2), mar(3), mie(0), mie(1), mie(2)};
    return {materiaPrueba(u"Matemática", u"2° A", 1, 1, 2, 1, kIndiferente, sinMie4),
            materiaPrueba(u"Física", u"2° A", 2, 1, 2, 2, kImperativa, semana),
            materiaPrueba(u"Historia", u"2° A", 3, 1, 1, 1, kIndiferente, semana),
            materiaPrueba(u"Química", u"2° B", 1, 2, 1, 1, kIndiferente, semana),
            materiaPrueba(u"Dibujo", u"2° B", 3, 2, 1, 1, kIndiferente, semana)};
}

// Recomputes the keys on every call. A group whose key is not found gives the key count (2 here),
// one past the last row.
std::size_t EscuelaAjuste::fila(std::u16string_view grupo) {
    const std::vector<std::uint64_t> claves = listarClaves(asignaturas());
    return static_cast<std::size_t>(std::find(claves.begin(), claves.end(), claveGrupo(grupo)) -
                                    claves.begin());
}

std::vector<std::int32_t> EscuelaAjuste::grilla() {
    // Two rows, because the subjects name two groups. Every cell starts empty, and each value
    // written is an index into asignaturas(): 0 Matemática, 1 Física, 2 Historia, 3 Química, 4
    // Dibujo.
    std::vector<std::int32_t> g(2 * kCasillas, kCeldaVacia);
    // Row offsets: fila times kCasillas is the first cell of that group's row, and a slot is added
    // to it.
    const std::size_t a = fila(u"2° A") * kCasillas;
    const std::size_t b = fila(u"2° B") * kCasillas;
    g[a + lun(0)] = 0;
    g[a + lun(1)] = 1;
    g[a + lun(2)] = 1;
    g[a + lun(3)] = 2;
    g[a + mar(0)] = 0;
    // Dibujo (4) and Química (3) are both on 2° B's row. Química is on Tuesday 2nd, when Pérez
    // teaches nothing in 2° A.
    g[b + lun(0)] = 4;
    g[b + mar(1)] = 3;
    return g;
}

void EscuelaAjuste::escribir(const std::string& carpeta, Turno turno) {
    escribirRegistros(carpeta + archivoProfesores(turno), profesores());
    escribirRegistros(carpeta + archivoAsignaturas(turno), asignaturas());
    escribirRegistros(carpeta + archivoHorario(turno), grilla());
}

} // namespace tavisco::pruebas
