/*
 * Builds the schools the end-to-end tests search: generated ones from the "holgada" and "densa"
 * profiles, and small hand-made ones that no search can timetable. The hand-made ones share a
 * 5-day, 4-hour week with two teachers. In each kind one group, teacher or subject has more hours
 * than slots it can use.
 */
#include "tests/endtoend/EscuelasPrueba.h"

#include "bench/generador/GeneradorEscuela.h"
#include "model/ClaveGrupo.h"
#include "model/GrillaResultado.h"
#include "tests/support/RegistrosPrueba.h"

#include <initializer_list>
#include <string_view>

namespace tavisco::pruebas {

namespace {

// Shorthand for materiaPrueba that always passes kIndiferente before the slot list; casillas lists
// the slot indices the subject may use.
Asignatura materia(std::u16string_view nombre, std::u16string_view grupo, int profesor, int numero,
                   int horas, int maxDiaria, std::initializer_list<int> casillas) {
    return materiaPrueba(nombre, grupo, profesor, numero, horas, maxDiaria, kIndiferente, casillas);
}

} // namespace

// Starts from the holgada profile and overrides only registrosLibres; group count and seed still
// decide everything else.
banco::Escuela escuelaResoluble(int grupos, std::uint64_t semilla, int registrosLibres) {
    banco::PerfilEscuela perfil = banco::PerfilEscuela::holgada(grupos, semilla);
    perfil.registrosLibres = registrosLibres;
    return banco::GeneradorEscuela(perfil).generar();
}

banco::Escuela escuelaDensa(int grupos, std::uint64_t semilla) {
    return banco::GeneradorEscuela(banco::PerfilEscuela::densa(grupos, semilla)).generar();
}

// gtest looks up this overload to print an Imposible parameter by name in test output.
void PrintTo(Imposible caso, std::ostream* salida) {
    switch (caso) {
    case Imposible::grupoConMasHorasQueCasillas:
        *salida << "grupoConMasHorasQueCasillas";
        break;
    case Imposible::profesorConMasHorasQueCasillas:
        *salida << "profesorConMasHorasQueCasillas";
        break;
    case Imposible::grupoSinCasillas:
        *salida << "grupoSinCasillas";
        break;
    }
}

banco::Escuela escuelaImposible(Imposible caso) {
    banco::Escuela e;
    e.dias = 5;
    e.horasPorDia = 4;
    e.profesores = {profesorPrueba(u"Ana", u"García López", 1),
                    profesorPrueba(u"José", u"Pérez Ruiz", 2)};
    switch (caso) {
    case Imposible::grupoConMasHorasQueCasillas:
        e.grupos = {u"1º A"};
        // 1º A needs 3 + 2 = 5 hours, but both subjects may use only slots 0, 1 and 2.
        e.asignaturas = {materia(u"Matemática", u"1º A", 1, 1, 3, 3, {0, 1, 2}),
                         materia(u"Lengua", u"1º A", 2, 1, 2, 2, {0, 1, 2})};
        break;
    case Imposible::profesorConMasHorasQueCasillas:
        e.grupos = {u"1º A", u"1º B"};
        // Teacher 1 needs 3 + 3 = 6 hours across both groups, but both subjects may use only slots
        // 0 to 3. Lengua for 1º B uses other slots and does not relieve this.
        e.asignaturas = {materia(u"Matemática", u"1º A", 1, 1, 3, 3, {0, 1, 2, 3}),
                         materia(u"Matemática", u"1º B", 1, 2, 3, 3, {0, 1, 2, 3}),
                         materia(u"Lengua", u"1º B", 2, 1, 1, 1, {9, 10})};
        break;
    case Imposible::grupoSinCasillas:
        e.grupos = {u"1º A", u"1º B"};
        // Matemática fits on its own: 2 hours at most 1 a day in 3 slots. Lengua for 1º B needs 2
        // hours with an empty slot list.
        e.asignaturas = {materia(u"Matemática", u"1º A", 1, 1, 2, 1, {0, 9, 18}),
                         materia(u"Lengua", u"1º B", 2, 1, 2, 1, {})};
        break;
    }
    return e;
}

} // namespace tavisco::pruebas
