#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavisco::banco {

// One subject of a fixed curriculum (see PerfilEscuela::plan).
struct MateriaPlan {
    std::u16string nombre;
    int horas = 1;       // weekly hours
    int maxDiaria = 1;   // "Imperativa" subjects are laid out as 2-hour blocks: 2 or more
    int contiguidad = 0; // 0 "Indiferente", 1 "Deseable", 2 "Imperativa"
};

// A group of a fixed curriculum: its name and the subjects it takes (distinct names).
struct GrupoPlan {
    std::u16string nombre;
    std::vector<MateriaPlan> materias;
};

// What kind of school the generator builds. Every figure is a whole number so that a seed gives
// the same school everywhere.
struct PerfilEscuela {
    int grupos = 10;
    std::uint64_t semilla = 1;
    int dias = 0;          // days of the week, 5 or 6; 0: drawn from the seed
    int horasPorDia = 0;   // class hours a day, 5..9; 0: drawn so that the week holds the groups
    int horasMinimas = 25; // weekly hours of a group, drawn in [horasMinimas, horasMaximas]
    int horasMaximas = 40;
    int porcentajeLlenos = 60; // groups whose weekly hours are exactly their available slots
    int materiasMinimas = 6;   // subjects of a group
    int materiasMaximas = 12;
    int porcentajeImperativas = 45;             // subjects given as 2-hour "Imperativa" blocks
    int porcentajeProfesoresIndisponibles = 30; // teachers with slots they cannot teach in
    int cargaMaximaProfesor = 24;               // weekly hours of one teacher
    int registrosLibres = 0; // free (deleted) subject records spread over the file
    // A fixed curriculum. When not empty the school has exactly these groups, in this order, with
    // exactly these subjects, and `grupos`, the hour and subject figures and
    // `porcentajeImperativas` are not used; `dias` and `horasPorDia` must then be given. Teachers,
    // their unavailable slots, the full groups and the timetable are drawn as for any school.
    std::vector<GrupoPlan> plan;

    // 25 to 40 weekly hours per group, most groups exactly full: the hard schools.
    static PerfilEscuela densa(int grupos, std::uint64_t semilla);
    // About 14 weekly hours per group over a 5-day week: 100 groups make some 1,400 hours.
    static PerfilEscuela ligera(int grupos, std::uint64_t semilla);
    // Groups with hours to spare and lightly loaded teachers: schools a greedy search should
    // timetable, for tests that need a result.
    static PerfilEscuela holgada(int grupos, std::uint64_t semilla);

    // Every group exactly full, heavily loaded teachers, many blocks and unavailable teachers:
    // schools on which a greedy search has to go down the levels or fails.
    static PerfilEscuela apretada(int grupos, std::uint64_t semilla);

    // "densa", "ligera", "holgada" or "apretada"; false for any other name.
    static bool porNombre(std::string_view nombre, int grupos, std::uint64_t semilla,
                          PerfilEscuela& perfil);
};

} // namespace tavisco::banco
