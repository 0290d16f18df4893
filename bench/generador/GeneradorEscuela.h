#pragma once

#include "bench/generador/Azar.h"
#include "bench/generador/Escuela.h"
#include "bench/generador/PerfilEscuela.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavisco::banco {

// Builds a realistic school from a profile, the same school for the same profile and seed.
//
// The school is built around a timetable: each group's week is laid out first (subjects split
// into day pieces, "Imperativa" subjects as 2-hour blocks), then teachers are given subjects of
// their own field whose hours do not clash, and last each subject's available slots are the
// group's slots minus what its teacher cannot teach. So every subject passes the feasibility
// rule, every teacher's load fits in the week, and a timetable exists (`Escuela::testigo`). With a
// fixed curriculum (PerfilEscuela::plan) the groups and their subjects are the curriculum's and the
// rest is built the same way.
class GeneradorEscuela {
public:
    // Raises std::invalid_argument when a figure of the profile is outside its range.
    explicit GeneradorEscuela(const PerfilEscuela& perfil);

    Escuela generar();

private:
    struct Materia {
        int nombre = 0; // index into nombres_
        int grupo = 0;  // index of the group
        int horas = 0;  // weekly hours
        int maxDiaria = 1;
        int contiguidad = 0;
        std::uint64_t ubicadas = 0; // the slots it has in the built timetable
        std::uint64_t quitadas = 0; // slots taken from it alone (a room it shares, say)
        int profesor = -1;          // index of the teacher
    };
    struct Grupo {
        std::uint64_t casillas = 0; // the slots the group may have classes in
        std::vector<int> materias;
    };
    struct Docente {
        int campo = 0; // the subject name the teacher teaches
        std::uint64_t ocupadas = 0;
        std::uint64_t indisponibles = 0;
        int carga = 0;
        std::vector<int> materias;
    };
    struct Pieza {
        int materia = 0;
        int horas = 0;
    };

    int cantidadGrupos() const;
    void elegirSemana();
    void crearGrupo(int indice);
    bool repartirMaterias(int horasGrupo, std::vector<Materia>& materias);
    std::vector<Materia> materiasDelPlan(int indice) const;
    int tope(const Materia& m, bool ampliado) const;
    std::vector<Pieza> trocear(const std::vector<Materia>& materias);
    bool acomodar(const std::vector<int>& largos, std::vector<Materia>& materias);
    void asignarProfesores();
    void marcarIndisponibles();
    void restringirMaterias();
    Escuela volcar();

    PerfilEscuela perfil_;
    // The subject names: nombresMaterias(), or those of the curriculum in order of appearance.
    // Materia::nombre and Docente::campo index it.
    std::vector<std::u16string> nombres_;
    Azar azar_;
    int dias_ = 0;
    int horasPorDia_ = 0;
    std::vector<Grupo> grupos_;
    std::vector<Materia> materias_;
    std::vector<Docente> docentes_;
};

} // namespace tavisco::banco
