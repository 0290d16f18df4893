/*
 * Builds the generator profile of the example school, one per shift. Fixed curricula per school
 * year are listed as subjects with weekly hours, a daily maximum and a contiguity kind. grupos
 * pairs each year of a curriculum with a group name for each division letter. perfil wraps that
 * group list with a seed, the week's shape, a teacher load cap and two fixed percentages, and
 * perfilEjemplo picks the shift's groups and numbers.
 */
#include "examples/generador/PlanEjemplo.h"

#include "model/Asignatura.h"

#include <string>
#include <vector>

namespace tavisco::ejemplo {

namespace {

using banco::GrupoPlan;
using banco::MateriaPlan;
using Plan = std::vector<MateriaPlan>;

// Subjects whose hours may fall anywhere in the day, one or two a day.
MateriaPlan indiferente(std::u16string nombre, int horas, int maxDiaria) {
    // The fields go in order: name, weekly hours, daily maximum, contiguity.
    return {std::move(nombre), horas, maxDiaria, kIndiferente};
}
// Subjects that go best in consecutive hours.
MateriaPlan deseable(std::u16string nombre, int horas, int maxDiaria) {
    return {std::move(nombre), horas, maxDiaria, kDeseable};
}
// Subjects given in blocks of two consecutive hours (workshops, the gym, the computer room).
MateriaPlan imperativa(std::u16string nombre, int horas) {
    // The daily maximum is fixed at 2.
    return {std::move(nombre), horas, 2, kImperativa};
}

// The six years of the day school.
const std::vector<Plan>& planesDiurnos() {
    // Built once on first use and returned by reference, so every call shares the same curricula;
    // index 0 is the first year. The first year adds up to 30 weekly hours, within a week of 5 × 7
    // = 35 slots.
    static const std::vector<Plan> planes = {
        {deseable(u"Matemática", 5, 2), deseable(u"Lengua y Literatura", 5, 2),
         indiferente(u"Inglés", 3, 1), indiferente(u"Historia", 3, 2),
         indiferente(u"Geografía", 3, 2), deseable(u"Biología", 3, 2),
         imperativa(u"Educación Física", 2), imperativa(u"Educación Artística", 2),
         imperativa(u"Tecnología", 2), indiferente(u"Construcción de Ciudadanía", 2, 1)},
        {deseable(u"Matemática", 5, 2), deseable(u"Lengua y Literatura", 5, 2),
         indiferente(u"Inglés", 3, 1), indiferente(u"Historia", 3, 2),
         indiferente(u"Geografía", 3, 2), deseable(u"Fisicoquímica", 3, 2),
         imperativa(u"Educación Física", 2), imperativa(u"Educación Artística", 2),
         imperativa(u"Tecnología", 2), indiferente(u"Construcción de Ciudadanía", 2, 1)},
        {deseable(u"Matemática", 5, 2), deseable(u"Lengua y Literatura", 4, 2),
         indiferente(u"Inglés", 3, 1), indiferente(u"Historia", 3, 2),
         indiferente(u"Geografía", 3, 2), deseable(u"Biología", 3, 2),
         deseable(u"Fisicoquímica", 3, 2), imperativa(u"Educación Física", 2),
         imperativa(u"Informática", 2), indiferente(u"Construcción de Ciudadanía", 2, 1)},
        {deseable(u"Matemática", 5, 2), deseable(u"Literatura", 4, 2), indiferente(u"Inglés", 3, 1),
         indiferente(u"Historia", 3, 2), indiferente(u"Geografía", 2, 1),
         deseable(u"Química", 3, 2), deseable(u"Biología", 3, 2),
         imperativa(u"Educación Física", 2), imperativa(u"Informática", 2),
         indiferente(u"Salud y Adolescencia", 2, 1)},
        {deseable(u"Matemática", 5, 2), deseable(u"Literatura", 4, 2), indiferente(u"Inglés", 3, 1),
         indiferente(u"Historia", 3, 2), deseable(u"Física", 4, 2), deseable(u"Química", 3, 2),
         deseable(u"Economía", 3, 2), imperativa(u"Educación Física", 2),
         indiferente(u"Psicología", 2, 1)},
        {deseable(u"Matemática", 4, 2), deseable(u"Literatura", 4, 2), indiferente(u"Inglés", 3, 1),
         indiferente(u"Historia", 3, 2), deseable(u"Filosofía", 3, 2), deseable(u"Física", 3, 2),
         deseable(u"Economía", 3, 2), imperativa(u"Educación Física", 2),
         indiferente(u"Trabajo y Ciudadanía", 2, 1), imperativa(u"Proyecto de Investigación", 2)},
    };
    return planes;
}

// The three years of the evening school for adults.
const std::vector<Plan>& planesNocturnos() {
    // The first evening year adds up to 19 hours, within the evening week of 5 × 5 = 25 slots.
    static const std::vector<Plan> planes = {
        {deseable(u"Matemática", 4, 2), deseable(u"Lengua y Literatura", 4, 2),
         indiferente(u"Inglés", 2, 1), indiferente(u"Historia", 3, 2),
         indiferente(u"Geografía", 2, 1), deseable(u"Biología", 2, 2),
         imperativa(u"Informática", 2)},
        {deseable(u"Matemática", 4, 2), deseable(u"Lengua y Literatura", 4, 2),
         indiferente(u"Inglés", 2, 1), indiferente(u"Historia", 3, 2),
         deseable(u"Fisicoquímica", 3, 2), deseable(u"Economía", 2, 2),
         imperativa(u"Informática", 2)},
        {deseable(u"Matemática", 4, 2), deseable(u"Literatura", 3, 2), indiferente(u"Inglés", 2, 1),
         indiferente(u"Historia", 2, 1), deseable(u"Filosofía", 2, 2), deseable(u"Economía", 3, 2),
         indiferente(u"Derecho", 2, 1)},
    };
    return planes;
}

// `1° "A"`: the year and the division, as schools write them.
std::u16string nombreGrupo(int anio, char16_t division) {
    // The digit is u'0' + anio, so only years 0 to 9 print as one character; nombreGrupo(3, u'B')
    // gives 3° "B".
    return std::u16string(1, static_cast<char16_t>(u'0' + anio)) + u"° \"" + division + u"\"";
}

// The groups of `divisiones` for the years 1..`anios` of `planes` (year after year).
std::vector<GrupoPlan> grupos(const std::vector<Plan>& planes, int anios,
                              std::u16string_view divisiones) {
    // Division is the outer loop: "AB" over 6 years yields 1° to 6° "A", then 1° to 6° "B".
    std::vector<GrupoPlan> lista;
    for (const char16_t division : divisiones) {
        for (int anio = 1; anio <= anios; ++anio) {
            // Year anio uses planes[anio - 1], so anios must not exceed the number of curricula.
            lista.push_back(
                {nombreGrupo(anio, division), planes[static_cast<std::size_t>(anio - 1)]});
        }
    }
    return lista;
}

banco::PerfilEscuela perfil(std::uint64_t semilla, int dias, int horasPorDia, int cargaMaxima,
                            std::vector<GrupoPlan> plan) {
    banco::PerfilEscuela p;
    p.semilla = semilla;
    p.dias = dias;
    p.horasPorDia = horasPorDia;
    // Both percentages are the same for every shift; only the seed, the week, the load cap and the
    // groups vary.
    p.porcentajeLlenos = 50;
    p.porcentajeProfesoresIndisponibles = 60;
    p.cargaMaximaProfesor = cargaMaxima;
    p.plan = std::move(plan);
    return p;
}

} // namespace

// Shift 1 gets 6 years of "A" and "B" plus the first 2 years of "C": 14 groups, 5 days of 7 hours,
// load cap 18. Shift 2 gets 6 "D" groups with cap 16. Any other shift gets the 3 evening "N"
// groups on 5 days of 5 hours with cap 14.
banco::PerfilEscuela perfilEjemplo(Turno turno) {
    switch (turno) {
    case 1: {
        std::vector<GrupoPlan> manana = grupos(planesDiurnos(), 6, u"AB");
        const std::vector<GrupoPlan> terceras = grupos(planesDiurnos(), 2, u"C");
        // The "C" groups come after all the "A" and "B" groups.
        manana.insert(manana.end(), terceras.begin(), terceras.end());
        return perfil(20241, 5, 7, 18, std::move(manana));
    }
    case 2:
        return perfil(20242, 5, 7, 16, grupos(planesDiurnos(), 6, u"D"));
    default:
        return perfil(20243, 5, 5, 14, grupos(planesNocturnos(), 3, u"N"));
    }
}

} // namespace tavisco::ejemplo
