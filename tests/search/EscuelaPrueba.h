#pragma once

#include "engine/run/Coordinacion.h"
#include "engine/search/Amasadora.h"
#include "model/Asignatura.h"
#include "model/Profesor.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace tavisco::prueba {

struct Escuela {
    std::vector<Profesor> profesores;
    std::vector<Asignatura> asignaturas;
};

// How full a generated school is.
enum class Llenado {
    holgado,    // some hours to spare in each group
    lleno,      // every group has as many hours as slots
    restringido // full, and each subject may use only about 70 % of its group's slots
};

// A small deterministic school: `grupos` groups with `dias` days of `horas` hours, 5 to 12
// subjects per group, teachers shared across groups, some teacher unavailability, "Imperativa"
// 2-hour blocks. The same seed always gives the same records (own generator, no library
// distribution).
Escuela generarEscuela(int grupos, int dias, int horas, std::uint32_t semilla,
                       Llenado llenado = Llenado::holgado);

// A live subject record for hand-built states: free slots given as slot indexes.
Asignatura materia(std::int32_t profesor, std::int32_t numero, const std::u16string& grupo,
                   std::int32_t horasSemanales, std::int32_t maxDiaria, std::int32_t contiguidad,
                   std::initializer_list<int> libres);
Asignatura materia(std::int32_t profesor, std::int32_t numero, const std::u16string& grupo,
                   std::int32_t horasSemanales, std::int32_t maxDiaria, std::int32_t contiguidad,
                   const std::vector<int>& libres);
Profesor profesor(std::int32_t id);

// The hard rules of a timetable grid over the input records, checked without the engine: every
// cell in its group's row and in an available slot, no teacher in two rows at one slot, every
// live subject exactly its weekly hours, at most maxDiaria a day, "Imperativa" hours of a day
// in one block. Empty when the grid is a timetable, else one line per fault.
std::vector<std::string> faltasReglas(const std::vector<Asignatura>& asignaturas,
                                      const std::vector<std::int32_t>& grilla);

// A data folder of its own under the build tree, set as TAVISCO_DATA_DIR.
std::string carpetaPrueba(const std::string& nombre);

} // namespace tavisco::prueba

namespace tavisco::motor {

// Test-only access to the search's operations on a prepared state.
struct AmasadoraPrueba {
    static void preparar(Amasadora& a, std::int32_t nivel) {
        a.preparar();
        a.nivel_ = nivel;
    }
    static bool ubicarDesde(Amasadora& a, int dia, int hora, std::uint64_t clave) {
        return a.ubicarDesde(dia, hora, clave);
    }
    static bool completar(Amasadora& a) { return a.completar(); }
    static void ajustarDia(Amasadora& a, int i, int dia) { a.ajustarDia(i, dia); }
    static int valorar(Amasadora& a, int i, int dia, int hora, std::vector<std::int32_t> lista) {
        return a.valorar(i, dia, hora, a.trabajo_[static_cast<std::size_t>(i)].claveGrupo, lista);
    }
    static int elegir(Amasadora& a, int dia, int hora, std::vector<std::int32_t> lista) {
        return a.elegir(dia, hora, lista);
    }
    static bool revisarGrupo(Amasadora& a, int i, int dia, int hora,
                             std::vector<std::int32_t> lista) {
        return a.revisarGrupo(i, a.trabajo_[static_cast<std::size_t>(i)].claveGrupo, dia, hora,
                              lista);
    }
    static bool revisarProfesor(Amasadora& a, int i, int dia, int hora) {
        return a.revisarProfesor(i, dia, hora);
    }
    static bool bloqueAdmite(const RegistroTrabajo& r, int dia, int hora) {
        return Amasadora::bloqueAdmite(r, dia, hora);
    }
    static std::int32_t puntuar(const Amasadora& a) { return a.puntuar(); }
    static RegistroTrabajo& registro(Amasadora& a, int i) {
        return a.trabajo_[static_cast<std::size_t>(i)];
    }
    static std::vector<std::int32_t>& grilla(Amasadora& a) { return a.grilla_; }
    static const std::vector<std::uint64_t>& claves(const Amasadora& a) { return a.claves_; }
    static const std::vector<std::int32_t>& ordenHoras(const Amasadora& a) { return a.ordenHoras_; }
};

} // namespace tavisco::motor
