/*
 * Edits a generated school so that no timetable exists, in one of four ways chosen in
 * hacerImposible. The school is moved into the result, and one private method edits or adds
 * records and sets culpables to the record indexes behind the clash. The witness grid is then
 * cleared. Slot masks here hold slot s at bit s; libres and fijarLibres convert between a mask and
 * a record's availability array.
 */
#include "bench/generador/EscuelaImposible.h"

#include "model/ClaveGrupo.h"
#include "model/Factibilidad.h"
#include "model/GrillaResultado.h"
#include "model/Semana.h"
#include "model/TextoFijo.h"

#include <algorithm>
#include <bit>
#include <map>
#include <stdexcept>

namespace tavisco::banco {

namespace {

// Records with a zero number or group key are not live and are skipped, the same test horasTotales
// uses.
bool viva(const Asignatura& a) {
    return a.numero != 0 && a.claveGrupo != 0;
}

std::uint64_t libres(const Asignatura& a) {
    std::uint64_t m = 0;
    for (int s = 0; s < kCasillas; ++s) {
        if (a.disponible[s] == kLibre) {
            m |= std::uint64_t{1} << s;
        }
    }
    return m;
}

// Also rewrites horasDisponibles so the count matches the new mask; slots off the mask get a zero
// character.
void fijarLibres(Asignatura& a, std::uint64_t m) {
    for (int s = 0; s < kCasillas; ++s) {
        a.disponible[s] = ((m >> s) & 1U) != 0 ? kLibre : u'\0';
    }
    a.horasDisponibles = std::popcount(m);
}

// One above the largest number among the teacher's records, so the new record repeats none; 1 when
// the teacher has none.
int siguienteNumero(const Escuela& e, std::int32_t profesor) {
    int mayor = 0;
    for (const Asignatura& a : e.asignaturas) {
        if (a.profesor == profesor) {
            mayor = std::max(mayor, a.numero);
        }
    }
    return mayor + 1;
}

// A daily maximum of kHoras and indifferent contiguity leave only the weekly hours and the slot
// mask to limit the new subject.
Asignatura nueva(std::u16string_view nombre, std::u16string_view grupo, std::int32_t profesor,
                 int numero, int horas, std::uint64_t casillas) {
    Asignatura a = asignaturaEnBlanco();
    copiarTexto(a.nombre, nombre);
    copiarTexto(a.grupo, grupo);
    a.profesor = profesor;
    a.numero = numero;
    a.claveGrupo = claveGrupo(grupo);
    fijarLibres(a, casillas);
    a.horasSemanales = horas;
    a.maxDiaria = kHoras;
    a.contiguidad = kIndiferente;
    return a;
}

Profesor docenteNuevo(std::int32_t id, std::u16string_view nombre, std::u16string_view apellido) {
    Profesor p = profesorEnBlanco();
    copiarTexto(p.nombre, nombre);
    copiarTexto(p.apellido, apellido);
    p.id = id;
    return p;
}

void grupoLleno(EscuelaImposible& r) {
    Escuela& e = r.escuela;
    // std::map visits group keys in ascending order, so the first breakable group by key is the
    // one taken.
    std::map<std::uint64_t, std::vector<std::int32_t>> porGrupo;
    for (std::size_t i = 0; i < e.asignaturas.size(); ++i) {
        if (viva(e.asignaturas[i])) {
            porGrupo[e.asignaturas[i].claveGrupo].push_back(static_cast<std::int32_t>(i));
        }
    }
    for (const auto& [clave, materias] : porGrupo) {
        int horas = 0;
        std::uint64_t usables = 0;
        for (const std::int32_t i : materias) {
            horas += e.asignaturas[static_cast<std::size_t>(i)].horasSemanales;
            usables |= libres(e.asignaturas[static_cast<std::size_t>(i)]);
        }
        // Only a full group counts: its weekly hours equal the slots any of its subjects may use,
        // e.g. hours 3 and 2 over a union of 5 slots.
        if (horas != std::popcount(usables)) {
            continue;
        }
        // One more hour cannot fit a full group, but the change is kept only if the subject alone
        // stays feasible, so the fault shows only at group level; otherwise the next subject is
        // tried.
        for (const std::int32_t i : materias) {
            Asignatura a = e.asignaturas[static_cast<std::size_t>(i)];
            ++a.horasSemanales;
            if (esFactible(a)) {
                e.asignaturas[static_cast<std::size_t>(i)] = a;
                r.culpables = materias;
                return;
            }
        }
    }
    throw std::invalid_argument("la escuela no tiene un grupo lleno que se pueda desbordar");
}

void docenteLleno(EscuelaImposible& r) {
    Escuela& e = r.escuela;
    std::map<std::int32_t, int> carga;
    std::map<std::int32_t, std::uint64_t> usables;
    for (const Asignatura& a : e.asignaturas) {
        if (viva(a)) {
            carga[a.profesor] += a.horasSemanales;
            usables[a.profesor] |= libres(a);
        }
    }
    if (carga.empty()) {
        throw std::invalid_argument("la escuela no tiene profesores con asignaturas");
    }
    // max_element returns the first of equal loads and the map orders by id, so ties go to the
    // lowest teacher id.
    const auto masCargado =
        std::max_element(carga.begin(), carga.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    const std::int32_t profesor = masCargado->first;
    // Sized so the teacher's total is one above the usable slots: 20 slots and load 18 give 3
    // hours, 21 in all.
    const int horas = std::popcount(usables[profesor]) - masCargado->second + 1;
    for (std::size_t i = 0; i < e.asignaturas.size(); ++i) {
        if (viva(e.asignaturas[i]) && e.asignaturas[i].profesor == profesor) {
            r.culpables.push_back(static_cast<std::int32_t>(i));
        }
    }
    r.culpables.push_back(static_cast<std::int32_t>(e.asignaturas.size()));
    e.grupos.push_back(u"Refuerzo");
    // The new subject may use every slot the teacher's live subjects use together, in its own new
    // group.
    e.asignaturas.push_back(nueva(u"Apoyo escolar", u"Refuerzo", profesor,
                                  siguienteNumero(e, profesor), horas, usables[profesor]));
}

void maximoDiario(EscuelaImposible& r) {
    Escuela& e = r.escuela;
    std::int32_t elegida = -1;
    for (std::size_t i = 0; i < e.asignaturas.size(); ++i) {
        const Asignatura& a = e.asignaturas[i];
        // Picks the live subject with the most weekly hours, at least two, keeping the first of
        // ties.
        if (viva(a) && a.horasSemanales >= 2 &&
            (elegida < 0 ||
             a.horasSemanales > e.asignaturas[static_cast<std::size_t>(elegida)].horasSemanales)) {
            elegida = static_cast<std::int32_t>(i);
        }
    }
    if (elegida < 0) {
        throw std::invalid_argument("la escuela no tiene asignaturas de dos horas o más");
    }
    Asignatura& a = e.asignaturas[static_cast<std::size_t>(elegida)];
    a.maxDiaria = 1;
    std::uint64_t m = libres(a);
    // One hour a day: keep fewer days with free slots than the subject has hours.
    int dias = 0;
    // Only days with free slots are counted; once the count reaches the weekly hours, that day and
    // every later one lose their slots. Example: 4 hours with free days 0-4 keeps days 0-2, 3
    // hours at one a day.
    for (int d = 0; d < kDias; ++d) {
        const std::uint64_t dia = std::uint64_t{0x1FF} << (d * kHoras);
        if ((m & dia) != 0 && ++dias >= a.horasSemanales) {
            m &= ~dia;
        }
    }
    fijarLibres(a, m);
    r.culpables = {elegida};
}

void cicloCruzado(EscuelaImposible& r) {
    Escuela& e = r.escuela;
    // New teacher ids start above the largest existing one, so they clash with none.
    std::int32_t id = 0;
    for (const Profesor& p : e.profesores) {
        id = std::max(id, p.id);
    }
    const std::int32_t a = id + 1;
    const std::int32_t b = id + 2;
    const std::int32_t c = id + 3;
    e.profesores.push_back(docenteNuevo(a, u"Irene", u"Ciclo Uno"));
    e.profesores.push_back(docenteNuevo(b, u"Óscar", u"Ciclo Dos"));
    e.profesores.push_back(docenteNuevo(c, u"Nuria", u"Ciclo Tres"));
    e.grupos.insert(e.grupos.end(), {u"Taller 1", u"Taller 2", u"Taller 3"});
    // Every new subject may use only these slots, so each new group and each new teacher has
    // exactly as many slots as hours.
    const std::uint64_t ambas = 0b11; // Lunes 1ª and 2ª
    // Three steps apart in a six-step alternation means the two need different slots, yet both may
    // only use the first.
    const std::uint64_t primera = 0b01;
    // The cycle Taller 1 - a - Taller 3 - c - Taller 2 - b - Taller 1: with two slots, its
    // subjects must alternate between them around the cycle, and the two that are fixed to the
    // first slot sit three steps apart either way.
    const Asignatura nuevas[] = {
        nueva(u"Robótica", u"Taller 1", a, 1, 1, primera),
        nueva(u"Robótica", u"Taller 3", a, 2, 1, ambas),
        nueva(u"Cerámica", u"Taller 3", c, 1, 1, ambas),
        nueva(u"Cerámica", u"Taller 2", c, 2, 1, primera),
        nueva(u"Teatro", u"Taller 2", b, 1, 1, ambas),
        nueva(u"Teatro", u"Taller 1", b, 2, 1, ambas),
    };
    for (const Asignatura& n : nuevas) {
        r.culpables.push_back(static_cast<std::int32_t>(e.asignaturas.size()));
        e.asignaturas.push_back(n);
    }
}

} // namespace

EscuelaImposible hacerImposible(Escuela escuela, Imposibilidad como) {
    EscuelaImposible r;
    r.escuela = std::move(escuela);
    switch (como) {
    case Imposibilidad::grupoLleno:
        grupoLleno(r);
        break;
    case Imposibilidad::docenteLleno:
        docenteLleno(r);
        break;
    case Imposibilidad::maximoDiario:
        maximoDiario(r);
        break;
    case Imposibilidad::cicloCruzado:
        cicloCruzado(r);
        break;
    }
    // The witness fit the school before the edit and no longer does, so it is cleared.
    r.escuela.testigo.clear();
    return r;
}

std::string_view nombreImposibilidad(Imposibilidad como) {
    switch (como) {
    case Imposibilidad::grupoLleno:
        return "grupo";
    case Imposibilidad::docenteLleno:
        return "docente";
    case Imposibilidad::maximoDiario:
        return "diario";
    case Imposibilidad::cicloCruzado:
        return "ciclo";
    }
    return {};
}

bool imposibilidadPorNombre(std::string_view nombre, Imposibilidad& como) {
    // Exact, case-sensitive match against each name; como is left unchanged on false.
    for (Imposibilidad c : {Imposibilidad::grupoLleno, Imposibilidad::docenteLleno,
                            Imposibilidad::maximoDiario, Imposibilidad::cicloCruzado}) {
        if (nombreImposibilidad(c) == nombre) {
            como = c;
            return true;
        }
    }
    return false;
}

} // namespace tavisco::banco
