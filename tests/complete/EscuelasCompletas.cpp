/*
 * Builds the small hand-made schools used by the complete-search tests. cuatroDocentes gives four
 * fixed teachers numbered 1 to 4. comoEscuela puts them beside a given subject list in a
 * banco::Escuela. escuelaCadena passes six subject records through comoEscuela.
 */
#include "tests/complete/EscuelasCompletas.h"

#include "tests/support/RegistrosPrueba.h"

namespace tavisco::pruebas {

std::vector<Profesor> cuatroDocentes() {
    return {profesorPrueba(u"Ana", u"García López", 1), profesorPrueba(u"José", u"Pérez Ruiz", 2),
            profesorPrueba(u"Lucía", u"Martín Sanz", 3),
            profesorPrueba(u"Carlos", u"Vega Torres", 4)};
}

banco::Escuela comoEscuela(std::vector<Asignatura> asignaturas) {
    banco::Escuela e;
    e.profesores = cuatroDocentes();
    // The list is moved in rather than copied, since the parameter is taken by value.
    e.asignaturas = std::move(asignaturas);
    return e;
}

banco::Escuela escuelaCadena() {
    // Records 0 to 3 list only slots 0 and 1, so their clash stays inside those two slots.
    return comoEscuela({
        materiaPrueba(u"Matemática", u"1º A", 1, 1, 1, 1, kIndiferente, {0}),
        materiaPrueba(u"Lengua", u"1º A", 2, 1, 1, 1, kIndiferente, {0, 1}),
        materiaPrueba(u"Lengua", u"1º B", 2, 2, 1, 1, kIndiferente, {0, 1}),
        materiaPrueba(u"Inglés", u"1º B", 3, 1, 1, 1, kIndiferente, {0}),
        materiaPrueba(u"Historia", u"2º A", 4, 1, 3, 3, kIndiferente, {0, 1, 2, 3, 4, 5, 6, 7, 8}),
        materiaPrueba(u"Música", u"2º A", 1, 2, 2, 2, kIndiferente,
                      {9, 10, 11, 12, 13, 14, 15, 16, 17}),
    });
}

} // namespace tavisco::pruebas
