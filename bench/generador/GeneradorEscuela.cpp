/*
 * Builds a random school known to be timetabled: every subject is first placed on concrete slots,
 * and every later step only adds limits those slots still meet. The constructor checks the profile
 * and gathers subject names. generar draws the week, builds each group's subjects and placement,
 * gives subjects to teachers without overlapping slots, and marks absences and removed slots away
 * from the placement. It then writes records whose placed slots become the witness grid. All draws
 * go through azar_ in a fixed order, so a seed fixes the whole school.
 */
#include "bench/generador/GeneradorEscuela.h"

#include "bench/generador/NombresEscuela.h"
#include "model/ClaveGrupo.h"
#include "model/Factibilidad.h"
#include "model/GrillaResultado.h"
#include "model/Semana.h"
#include "model/TextoFijo.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <set>
#include <stdexcept>
#include <string>

namespace tavisco::banco {

namespace {

constexpr int kMaximoMateriasProfesor = 54; // `numero` runs from 1 to 54 within a teacher
constexpr int kPorcentajeMasCargado = 85;   // how often a subject goes to the busiest free teacher
constexpr int kPorcentajeRestringidas = 10; // subjects with a few slots of their own removed

std::uint64_t bit(int dia, int hora) {
    return std::uint64_t{1} << casilla(dia, hora);
}

// Mask of the day's first `horas` hours; 0 hours gives an empty mask.
std::uint64_t diaEntero(int dia, int horas) {
    std::uint64_t m = 0;
    for (int h = 0; h < horas; ++h) {
        m |= bit(dia, h);
    }
    return m;
}

// Set bits in ascending order, clearing the lowest each turn: 0b1010 gives {1, 3}.
std::vector<int> casillasDe(std::uint64_t m) {
    std::vector<int> lista;
    while (m != 0) {
        lista.push_back(std::countr_zero(m));
        m &= m - 1;
    }
    return lista;
}

// Names compare as the editor compares them: a-z equal to A-Z, everything else only to itself.
std::u16string claveNombre(std::u16string nombre) {
    for (char16_t& c : nombre) {
        if (c >= u'a' && c <= u'z') {
            c = static_cast<char16_t>(c - u'a' + u'A');
        }
    }
    return nombre;
}

void exigir(bool condicion, const char* que) {
    if (!condicion) {
        throw std::invalid_argument(std::string("perfil de escuela fuera de rango: ") + que);
    }
}

// A curriculum must be one the generator can lay out: named groups (distinct, case aside, as the
// editor's group list tells them apart) that fit in the week, and subjects whose hours fit in
// their days.
void exigirPlan(const PerfilEscuela& perfil) {
    exigir(perfil.plan.size() <= 1000, "plan");
    // A plan needs the week given, as its hour checks below multiply by dias and horasPorDia; the
    // constructor later bounds both by kDias and kHoras.
    exigir(perfil.dias >= 1 && perfil.horasPorDia >= 1, "dias y horasPorDia de un plan");
    std::set<std::u16string> grupos;
    for (const GrupoPlan& g : perfil.plan) {
        // insert(...).second is false for a repeated folded key, so a group named like an earlier
        // one in another case fails.
        exigir(!g.nombre.empty() && grupos.insert(claveNombre(g.nombre)).second,
               "nombre de un grupo del plan");
        exigir(!g.materias.empty(), "materias de un grupo del plan");
        std::set<std::u16string> materias;
        int horas = 0;
        for (const MateriaPlan& m : g.materias) {
            exigir(!m.nombre.empty() && materias.insert(claveNombre(m.nombre)).second,
                   "nombre de una materia del plan");
            // A required-contiguity subject needs a daily maximum of at least 2, the size of its
            // blocks.
            exigir(m.contiguidad >= kIndiferente && m.contiguidad <= kImperativa &&
                       m.maxDiaria >= (m.contiguidad == kImperativa ? 2 : 1) &&
                       m.maxDiaria <= kHoras,
                   "maxDiaria o contiguidad de una materia del plan");
            // A required-contiguity subject takes at most one 2-hour block a day, so with 5 days
            // it holds at most 10 hours.
            const int porDia = m.contiguidad == kImperativa ? 2 : m.maxDiaria;
            exigir(m.horas >= 1 && m.horas <= porDia * perfil.dias,
                   "horas de una materia del plan");
            horas += m.horas;
        }
        // A group's subjects must fit the week: 5 days of 6 hours hold 30.
        exigir(horas <= perfil.dias * perfil.horasPorDia, "horas de un grupo del plan");
    }
}

} // namespace

// Only records with a nonzero number and group key count.
int Escuela::horasTotales() const {
    int total = 0;
    for (const Asignatura& a : asignaturas) {
        if (a.numero != 0 && a.claveGrupo != 0) {
            total += a.horasSemanales;
        }
    }
    return total;
}

// A plan is checked first and its group count replaces grupos, which is then not checked; every
// later check applies with or without a plan.
GeneradorEscuela::GeneradorEscuela(const PerfilEscuela& perfil)
    : perfil_(perfil), azar_(perfil.semilla) {
    const auto porcentaje = [](int p) { return p >= 0 && p <= 100; };
    if (perfil.plan.empty()) {
        exigir(perfil.grupos >= 1 && perfil.grupos <= 1000, "grupos");
        // Without a plan the names are the fixed table, so a subject's name index addresses
        // nombresMaterias.
        nombres_.assign(nombresMaterias().begin(), nombresMaterias().end());
    } else {
        exigirPlan(perfil);
        for (const GrupoPlan& g : perfil.plan) {
            for (const MateriaPlan& m : g.materias) {
                // Names are collected once each, by exact match, in order of first appearance; the
                // index into nombres_ becomes a subject's field for teacher matching.
                if (std::find(nombres_.begin(), nombres_.end(), m.nombre) == nombres_.end()) {
                    nombres_.push_back(m.nombre);
                }
            }
        }
    }
    // A zero dias or horasPorDia asks elegirSemana to draw the value.
    exigir(perfil.dias >= 0 && perfil.dias <= kDias, "dias");
    exigir(perfil.horasPorDia >= 0 && perfil.horasPorDia <= kHoras, "horasPorDia");
    exigir(perfil.horasMinimas >= 1 && perfil.horasMinimas <= perfil.horasMaximas, "horas");
    exigir(perfil.materiasMinimas >= 1 && perfil.materiasMinimas <= perfil.materiasMaximas,
           "materias");
    exigir(porcentaje(perfil.porcentajeLlenos) && porcentaje(perfil.porcentajeImperativas) &&
               porcentaje(perfil.porcentajeProfesoresIndisponibles),
           "porcentajes");
    exigir(perfil.cargaMaximaProfesor >= 1, "cargaMaximaProfesor");
    exigir(perfil.registrosLibres >= 0 && perfil.registrosLibres <= 1000, "registrosLibres");
}

int GeneradorEscuela::cantidadGrupos() const {
    return perfil_.plan.empty() ? perfil_.grupos : static_cast<int>(perfil_.plan.size());
}

// Each step reads what the one before set: teachers need placed slots, absences need teachers'
// busy slots, removals need absences.
Escuela GeneradorEscuela::generar() {
    elegirSemana();
    for (int g = 0; g < cantidadGrupos(); ++g) {
        crearGrupo(g);
    }
    asignarProfesores();
    marcarIndisponibles();
    restringirMaterias();
    return volcar();
}

void GeneradorEscuela::elegirSemana() {
    // Five days with 70% chance, six otherwise, unless the profile fixes them.
    dias_ = perfil_.dias != 0 ? perfil_.dias : (azar_.porcentaje(70) ? 5 : 6);
    if (perfil_.horasPorDia != 0) {
        horasPorDia_ = perfil_.horasPorDia;
    } else {
        // Hours a day needed to reach horasMinimas: 28 hours over 5 days give 6, then clamped to
        // 5..kHoras and drawn up to kHoras.
        const int justas = (perfil_.horasMinimas + dias_ - 1) / dias_;
        horasPorDia_ = azar_.entre(std::clamp(justas, 5, kHoras), kHoras);
    }
}

void GeneradorEscuela::crearGrupo(int indice) {
    const bool conPlan = !perfil_.plan.empty();
    const std::vector<Materia> delPlan = conPlan ? materiasDelPlan(indice) : std::vector<Materia>{};
    int horas = 0;
    if (conPlan) {
        for (const Materia& m : delPlan) {
            horas += m.horas;
        }
    } else {
        const int capacidad = dias_ * horasPorDia_;
        // Both bounds are capped by the week's capacity: capacity 30 with 25..40 draws from
        // 25..30, and a minimum above capacity yields capacity.
        horas = azar_.entre(std::min(perfil_.horasMinimas, capacidad),
                            std::min(perfil_.horasMaximas, capacidad));
    }
    const bool lleno = azar_.porcentaje(perfil_.porcentajeLlenos);

    // The group's hours spread evenly over the days; the longer days drawn.
    std::vector<int> largos(static_cast<std::size_t>(dias_), horas / dias_);
    std::vector<int> orden(static_cast<std::size_t>(dias_));
    std::iota(orden.begin(), orden.end(), 0);
    azar_.mezclar(orden);
    for (int i = 0; i < horas % dias_; ++i) {
        ++largos[static_cast<std::size_t>(orden[static_cast<std::size_t>(i)])];
    }

    Grupo grupo;
    for (int d = 0; d < dias_; ++d) {
        // A full group has exactly its hours as slots; the others the whole school week.
        grupo.casillas |= diaEntero(d, lleno ? largos[static_cast<std::size_t>(d)] : horasPorDia_);
    }

    // Without a plan each attempt redraws the subjects; a plan's subjects are reused and only
    // their split is redrawn. Fifty failures raise std::runtime_error.
    constexpr int kIntentos = 50;
    for (int intento = 0; intento < kIntentos; ++intento) {
        std::vector<Materia> materias = delPlan;
        if ((!conPlan && !repartirMaterias(horas, materias)) || !acomodar(largos, materias)) {
            continue;
        }
        for (Materia& m : materias) {
            m.grupo = indice;
            // grupo.materias holds indexes into materias_, the list every later step walks.
            grupo.materias.push_back(static_cast<int>(materias_.size()));
            materias_.push_back(m);
        }
        grupos_.push_back(grupo);
        return;
    }
    throw std::runtime_error("no se pudo armar la semana de un grupo");
}

// Caps a subject's weekly hours while hours are added. The usual cap is 6 or days times the daily
// maximum (2 for required contiguity), whichever is less; the widened one drops the 6 and uses 3 a
// day for the others. Example: 5 days, maxDiaria 1 give 5, widened 15.
int GeneradorEscuela::tope(const Materia& m, bool ampliado) const {
    constexpr int kTopeHabitual = 6;
    if (m.contiguidad == kImperativa) {
        return ampliado ? 2 * dias_ : std::min(2 * dias_, kTopeHabitual);
    }
    return ampliado ? 3 * dias_ : std::min(m.maxDiaria * dias_, kTopeHabitual);
}

bool GeneradorEscuela::repartirMaterias(int horasGrupo, std::vector<Materia>& materias) {
    std::vector<int> nombres(nombresMaterias().size());
    std::iota(nombres.begin(), nombres.end(), 0);
    azar_.mezclar(nombres);
    const int cantidad = std::min({azar_.entre(perfil_.materiasMinimas, perfil_.materiasMaximas),
                                   horasGrupo, static_cast<int>(nombres.size())});
    // A one-hour subject with desirable or indifferent contiguity and a daily maximum of 1 to 3.
    const auto comun = [&](int nombre) {
        Materia m;
        m.nombre = nombre;
        m.horas = 1;
        m.contiguidad = azar_.porcentaje(50) ? kDeseable : kIndiferente;
        m.maxDiaria = azar_.entre(1, 3);
        return m;
    };
    int suma = 0;
    for (int i = 0; i < cantidad; ++i) {
        Materia m = comun(nombres[static_cast<std::size_t>(i)]);
        if (azar_.porcentaje(perfil_.porcentajeImperativas)) {
            m.horas = 2;
            m.maxDiaria = 2;
            m.contiguidad = kImperativa;
        }
        suma += m.horas;
        materias.push_back(m);
    }
    // Odd hours need a subject that is not made of 2-hour blocks.
    if (std::all_of(materias.begin(), materias.end(),
                    [](const Materia& m) { return m.contiguidad == kImperativa; })) {
        // Only the last one changes, its hours dropping to 1, so an all-block start of 2+2 becomes
        // 2+1.
        suma -= materias.back().horas - 1;
        materias.back() = comun(materias.back().nombre);
    }
    // Too many hours: each pass turns the first 2-hour block into a one-hour subject, minus one,
    // or with no block left drops the last subject. Example: 2 hours with a block and a one-hour
    // subject, sum 3, end as two one-hour subjects.
    while (suma > horasGrupo) {
        auto bloque = std::find_if(materias.begin(), materias.end(),
                                   [](const Materia& m) { return m.contiguidad == kImperativa; });
        if (bloque != materias.end()) {
            *bloque = comun(bloque->nombre);
            suma -= 1;
        } else {
            suma -= materias.back().horas;
            materias.pop_back();
        }
    }

    // Names past the first `cantidad` in the shuffled list are still unused and feed new subjects.
    std::size_t siguienteNombre = materias.size();
    while (suma < horasGrupo) {
        const int resto = horasGrupo - suma;
        std::vector<std::size_t> candidatas;
        for (bool ampliado : {false, true}) {
            for (std::size_t i = 0; i < materias.size(); ++i) {
                const Materia& m = materias[i];
                const int paso = m.contiguidad == kImperativa ? 2 : 1;
                // A block subject grows by a whole block, so with one hour left only the others
                // qualify; widened caps are tried only when no subject fits the usual ones.
                if (paso <= resto && m.horas + paso <= tope(m, ampliado)) {
                    candidatas.push_back(i);
                }
            }
            if (!candidatas.empty()) {
                break;
            }
        }
        // No subject can grow: a new one-hour subject is added, and the attempt fails once the
        // names run out.
        if (candidatas.empty()) {
            if (siguienteNombre >= nombres.size()) {
                return false;
            }
            materias.push_back(comun(nombres[siguienteNombre++]));
            suma += 1;
            continue;
        }
        Materia& m = materias[candidatas[static_cast<std::size_t>(
            azar_.entre(0, static_cast<int>(candidatas.size()) - 1))]];
        const int paso = m.contiguidad == kImperativa ? 2 : 1;
        m.horas += paso;
        suma += paso;
    }
    for (Materia& m : materias) {
        if (m.contiguidad != kImperativa) {
            // Raises the daily maximum to ceil(hours / days) so the hours fit the week: 7 hours
            // over 5 days need at least 2.
            m.maxDiaria = std::max(m.maxDiaria, (m.horas + dias_ - 1) / dias_);
        }
    }
    return true;
}

// Copies a plan group's subjects; find always succeeds, since the constructor put every plan name
// into nombres_.
std::vector<GeneradorEscuela::Materia> GeneradorEscuela::materiasDelPlan(int indice) const {
    std::vector<Materia> materias;
    for (const MateriaPlan& p : perfil_.plan[static_cast<std::size_t>(indice)].materias) {
        Materia m;
        m.nombre = static_cast<int>(std::find(nombres_.begin(), nombres_.end(), p.nombre) -
                                    nombres_.begin());
        m.horas = p.horas;
        m.maxDiaria = p.maxDiaria;
        m.contiguidad = p.contiguidad;
        materias.push_back(m);
    }
    return materias;
}

// Splits each subject into day-sized pieces, one per day it will use.
std::vector<GeneradorEscuela::Pieza>
GeneradorEscuela::trocear(const std::vector<Materia>& materias) {
    std::vector<Pieza> piezas;
    for (std::size_t i = 0; i < materias.size(); ++i) {
        const Materia& m = materias[i];
        const int indice = static_cast<int>(i);
        if (m.contiguidad == kImperativa) {
            // Blocks of 2 plus one single hour when odd: 5 hours give 2, 2, 1.
            for (int k = 0; k < m.horas / 2; ++k) {
                piezas.push_back({indice, 2});
            }
            if (m.horas % 2 != 0) {
                piezas.push_back({indice, 1});
            }
            continue;
        }
        // Parts lie between ceil(hours / maxDiaria) and min(hours, days); the daily maximum fitted
        // earlier or checked in the plan keeps the lower bound within reach.
        const int minimo = (m.horas + m.maxDiaria - 1) / m.maxDiaria;
        const int partes = azar_.entre(minimo, std::min(m.horas, dias_));
        std::vector<int> tamanos(static_cast<std::size_t>(partes), 1);
        // Each remaining hour goes to a random piece still under the daily maximum; enough parts
        // exist, so one always qualifies. Example: 5 hours, maxDiaria 2 and 3 parts grow from
        // 1,1,1 to 2,2,1.
        for (int resto = m.horas - partes; resto > 0; --resto) {
            std::vector<std::size_t> crecen;
            for (std::size_t k = 0; k < tamanos.size(); ++k) {
                if (tamanos[k] < m.maxDiaria) {
                    crecen.push_back(k);
                }
            }
            ++tamanos[crecen[static_cast<std::size_t>(
                azar_.entre(0, static_cast<int>(crecen.size()) - 1))]];
        }
        for (int t : tamanos) {
            piezas.push_back({indice, t});
        }
    }
    return piezas;
}

bool GeneradorEscuela::acomodar(const std::vector<int>& largos, std::vector<Materia>& materias) {
    // Largest pieces first, each into the emptiest day that has room and does not hold the
    // subject yet; the days are then laid out from their first hour in a drawn order.
    constexpr int kIntentos = 200;
    // Two hundred tries, each with a fresh split and order; false sends crearGrupo to its next
    // attempt.
    for (int intento = 0; intento < kIntentos; ++intento) {
        std::vector<Pieza> piezas = trocear(materias);
        azar_.mezclar(piezas);
        // stable_sort after the shuffle keeps a random order among pieces of equal size.
        std::stable_sort(piezas.begin(), piezas.end(),
                         [](const Pieza& a, const Pieza& b) { return a.horas > b.horas; });
        std::vector<int> libres = largos;
        // One bit per day per subject, so a subject gets at most one piece a day and its daily
        // hours stay one contiguous run.
        std::vector<unsigned> diasDe(materias.size(), 0);
        std::vector<std::vector<Pieza>> porDia(static_cast<std::size_t>(dias_));
        bool cabe = true;
        for (const Pieza& p : piezas) {
            std::vector<int> mejores;
            int mejor = -1;
            for (int d = 0; d < dias_; ++d) {
                const int libre = libres[static_cast<std::size_t>(d)];
                if (libre < p.horas || (diasDe[static_cast<std::size_t>(p.materia)] >> d & 1u)) {
                    continue;
                }
                // Tracks the days with the most room left; equal days are collected and one is
                // drawn.
                if (libre > mejor) {
                    mejor = libre;
                    mejores.clear();
                }
                if (libre == mejor) {
                    mejores.push_back(d);
                }
            }
            if (mejores.empty()) {
                cabe = false;
                break;
            }
            const int d = mejores[static_cast<std::size_t>(
                azar_.entre(0, static_cast<int>(mejores.size()) - 1))];
            libres[static_cast<std::size_t>(d)] -= p.horas;
            diasDe[static_cast<std::size_t>(p.materia)] |= 1u << d;
            porDia[static_cast<std::size_t>(d)].push_back(p);
        }
        if (!cabe) {
            continue;
        }
        // The bits are OR-ed in below, so any earlier value is cleared first.
        for (Materia& m : materias) {
            m.ubicadas = 0;
        }
        // The pieces sum to the group's hours, so each day is filled exactly to its largo from
        // hour 0, inside a full group's slots as well.
        for (int d = 0; d < dias_; ++d) {
            auto& deHoy = porDia[static_cast<std::size_t>(d)];
            azar_.mezclar(deHoy);
            int hora = 0;
            for (const Pieza& p : deHoy) {
                for (int k = 0; k < p.horas; ++k) {
                    materias[static_cast<std::size_t>(p.materia)].ubicadas |= bit(d, hora++);
                }
            }
        }
        return true;
    }
    return false;
}

// Subjects are visited in random order; a teacher qualifies only within the subject's field, with
// no slot in common with it, load within cargaMaximaProfesor and fewer than 54 subjects, so no
// teacher holds two placed hours at once.
void GeneradorEscuela::asignarProfesores() {
    std::vector<int> orden(materias_.size());
    std::iota(orden.begin(), orden.end(), 0);
    azar_.mezclar(orden);
    std::vector<std::vector<int>> porCampo(nombres_.size());
    for (int i : orden) {
        Materia& m = materias_[static_cast<std::size_t>(i)];
        auto& campo = porCampo[static_cast<std::size_t>(m.nombre)];
        std::vector<int> libres;
        for (int t : campo) {
            const Docente& d = docentes_[static_cast<std::size_t>(t)];
            if ((d.ocupadas & m.ubicadas) == 0 &&
                d.carga + m.horas <= perfil_.cargaMaximaProfesor &&
                static_cast<int>(d.materias.size()) < kMaximoMateriasProfesor) {
                libres.push_back(t);
            }
        }
        int elegido = -1;
        // No one qualifies: a new teacher of that field is created.
        if (libres.empty()) {
            elegido = static_cast<int>(docentes_.size());
            Docente nuevo;
            nuevo.campo = m.nombre;
            docentes_.push_back(nuevo);
            campo.push_back(elegido);
        } else if (azar_.porcentaje(kPorcentajeMasCargado)) {
            // 85% of the time the busiest qualifying teacher, the first of ties in field order;
            // otherwise any of them at random.
            elegido = *std::max_element(libres.begin(), libres.end(), [&](int a, int b) {
                return docentes_[static_cast<std::size_t>(a)].carga <
                       docentes_[static_cast<std::size_t>(b)].carga;
            });
        } else {
            elegido = libres[static_cast<std::size_t>(
                azar_.entre(0, static_cast<int>(libres.size()) - 1))];
        }
        Docente& d = docentes_[static_cast<std::size_t>(elegido)];
        d.ocupadas |= m.ubicadas;
        d.carga += m.horas;
        d.materias.push_back(i);
        // profesor is an index into docentes_; volcar writes it plus one as the record's id.
        m.profesor = elegido;
    }
}

void GeneradorEscuela::marcarIndisponibles() {
    std::uint64_t semana = 0;
    for (int d = 0; d < dias_; ++d) {
        semana |= diaEntero(d, horasPorDia_);
    }
    // A drawn share of teachers get absences, only in slots where they teach nothing, so the
    // placement keeps holding.
    for (Docente& docente : docentes_) {
        if (!azar_.porcentaje(perfil_.porcentajeProfesoresIndisponibles)) {
            continue;
        }
        const std::uint64_t libres = semana & ~docente.ocupadas;
        int modo = azar_.entre(0, 2);
        if (modo == 0) {
            // A day off.
            std::vector<int> francos;
            // A day off is only a day with no placed class for the teacher; with none, a few
            // scattered free slots are used instead.
            for (int d = 0; d < dias_; ++d) {
                if ((docente.ocupadas & diaEntero(d, kHoras)) == 0) {
                    francos.push_back(d);
                }
            }
            if (francos.empty()) {
                modo = 2;
            } else {
                const int d = francos[static_cast<std::size_t>(
                    azar_.entre(0, static_cast<int>(francos.size()) - 1))];
                docente.indisponibles = diaEntero(d, horasPorDia_);
            }
        }
        if (modo == 1) {
            // Not at the first or the last hour of some days.
            const int hora = azar_.porcentaje(50) ? 0 : horasPorDia_ - 1;
            for (int d = 0; d < dias_; ++d) {
                if (azar_.porcentaje(50)) {
                    docente.indisponibles |= libres & bit(d, hora);
                }
            }
        }
        if (modo == 2) {
            std::vector<int> casillas = casillasDe(libres);
            azar_.mezclar(casillas);
            // Two to five free slots, or all there are if fewer.
            const auto cuantas =
                std::min<std::size_t>(casillas.size(), static_cast<std::size_t>(azar_.entre(2, 5)));
            for (std::size_t k = 0; k < cuantas; ++k) {
                docente.indisponibles |= std::uint64_t{1} << casillas[k];
            }
        }
    }
}

// One subject in ten loses one to three of its group's slots, never its own placed slots or ones
// the teacher already lacks.
void GeneradorEscuela::restringirMaterias() {
    for (Materia& m : materias_) {
        if (!azar_.porcentaje(kPorcentajeRestringidas)) {
            continue;
        }
        const Docente& d = docentes_[static_cast<std::size_t>(m.profesor)];
        std::vector<int> casillas = casillasDe(grupos_[static_cast<std::size_t>(m.grupo)].casillas &
                                               ~m.ubicadas & ~d.indisponibles);
        azar_.mezclar(casillas);
        const auto cuantas =
            std::min<std::size_t>(casillas.size(), static_cast<std::size_t>(azar_.entre(1, 3)));
        for (std::size_t k = 0; k < cuantas; ++k) {
            m.quitadas |= std::uint64_t{1} << casillas[k];
        }
    }
}

Escuela GeneradorEscuela::volcar() {
    Escuela escuela;
    escuela.dias = dias_;
    escuela.horasPorDia = horasPorDia_;
    for (int g = 0; g < cantidadGrupos(); ++g) {
        escuela.grupos.push_back(perfil_.plan.empty()
                                     ? nombreGrupo(g)
                                     : perfil_.plan[static_cast<std::size_t>(g)].nombre);
    }

    std::set<std::u16string> nombresUsados;
    for (std::size_t t = 0; t < docentes_.size(); ++t) {
        const auto pila = nombresPila();
        const auto ap = apellidos();
        std::u16string nombre;
        std::u16string apellido;
        // Redraws until the case-folded first name and surnames pair is new; from the hundredth
        // try the surnames also carry the teacher's number t + 1.
        for (int intento = 0;; ++intento) {
            nombre =
                pila[static_cast<std::size_t>(azar_.entre(0, static_cast<int>(pila.size()) - 1))];
            apellido =
                std::u16string(
                    ap[static_cast<std::size_t>(azar_.entre(0, static_cast<int>(ap.size()) - 1))]) +
                u" " +
                std::u16string(
                    ap[static_cast<std::size_t>(azar_.entre(0, static_cast<int>(ap.size()) - 1))]);
            if (intento >= 100) {
                for (char c : std::to_string(t + 1)) {
                    apellido += static_cast<char16_t>(c);
                }
            }
            if (nombresUsados.insert(claveNombre(nombre + u"|" + apellido)).second) {
                break;
            }
        }
        Profesor p = profesorEnBlanco();
        copiarTexto(p.nombre, nombre);
        copiarTexto(p.apellido, apellido);
        p.id = static_cast<std::int32_t>(t + 1);
        escuela.profesores.push_back(p);
    }

    // File order: teacher by teacher, as the editor's tree adds them; free records drawn in.
    std::vector<int> fuente;
    for (const Docente& d : docentes_) {
        fuente.insert(fuente.end(), d.materias.begin(), d.materias.end());
    }
    for (int k = 0; k < perfil_.registrosLibres; ++k) {
        // Positions run to fuente.size() inclusive, so a free record may also land at the end.
        const int lugar = azar_.entre(0, static_cast<int>(fuente.size()));
        fuente.insert(fuente.begin() + lugar, -1);
    }

    // Numbers count per teacher from 1 in file order, so kMaximoMateriasProfesor keeps them within
    // 1..54.
    std::vector<int> numeros(docentes_.size(), 0);
    std::vector<std::int32_t> registroDe(materias_.size(), -1);
    for (int i : fuente) {
        if (i < 0) {
            escuela.asignaturas.push_back(asignaturaEnBlanco());
            continue;
        }
        const Materia& m = materias_[static_cast<std::size_t>(i)];
        const Docente& d = docentes_[static_cast<std::size_t>(m.profesor)];
        const std::u16string& grupo = escuela.grupos[static_cast<std::size_t>(m.grupo)];
        Asignatura a = asignaturaEnBlanco();
        copiarTexto(a.nombre, nombres_[static_cast<std::size_t>(m.nombre)]);
        copiarTexto(a.grupo, grupo);
        a.profesor = m.profesor + 1;
        a.numero = ++numeros[static_cast<std::size_t>(m.profesor)];
        a.claveGrupo = claveGrupo(grupo);
        // The group's slots minus the teacher's absences and the subject's removed slots.
        const std::uint64_t disponibles =
            grupos_[static_cast<std::size_t>(m.grupo)].casillas & ~d.indisponibles & ~m.quitadas;
        for (int s : casillasDe(disponibles)) {
            a.disponible[s] = kLibre;
        }
        a.horasDisponibles = std::popcount(disponibles);
        a.horasSemanales = m.horas;
        a.maxDiaria = m.maxDiaria;
        a.contiguidad = m.contiguidad;
        // Both must hold by construction: absences and removals avoided the placed slots, and
        // maxDiaria was fitted to the hours.
        if ((m.ubicadas & ~disponibles) != 0 || !esFactible(a)) {
            throw std::logic_error("el generador armó una asignatura imposible");
        }
        registroDe[static_cast<std::size_t>(i)] =
            static_cast<std::int32_t>(escuela.asignaturas.size());
        escuela.asignaturas.push_back(a);
    }

    // lower_bound needs claves in ascending order, the order of the result rows; each placed
    // slot's cell gets the subject's record index and the rest stay empty.
    const std::vector<std::uint64_t> claves = listarClaves(escuela.asignaturas);
    escuela.testigo.assign(claves.size() * kCasillas, kCeldaVacia);
    for (std::size_t i = 0; i < materias_.size(); ++i) {
        const Asignatura& a = escuela.asignaturas[static_cast<std::size_t>(registroDe[i])];
        const auto fila = static_cast<std::size_t>(
            std::lower_bound(claves.begin(), claves.end(), a.claveGrupo) - claves.begin());
        for (int s : casillasDe(materias_[i].ubicadas)) {
            escuela.testigo[fila * kCasillas + static_cast<std::size_t>(s)] = registroDe[i];
        }
    }
    return escuela;
}

} // namespace tavisco::banco
