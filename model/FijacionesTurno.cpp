/*
 * Turns lock entries, which name a class by teacher, subject and group text plus a slot, into
 * pairs of subject index and slot. resolver drops entries whose slot is outside the week, matches
 * the rest to a live subject record, sorts them by subject and slot, and then admits each one only
 * if it still fits that subject's availability, daily maximum, contiguity and weekly hours. It
 * checks these against an Acumulado of the hours already admitted for that subject. Saving runs
 * the other way: entradas rebuilds the name-based entries from the kept set. conflictos groups the
 * kept locks by teacher and by group at each slot, and reports each group that has more than one
 * lock.
 */
#include "model/FijacionesTurno.h"

#include "model/ArchivoFijaciones.h"
#include "model/Codificacion.h"
#include "model/LecturaCasilla.h"
#include "model/NombresClase.h"
#include "model/Semana.h"
#include "model/TextoFijo.h"

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <optional>
#include <utility>

namespace tavisco {

namespace {

// A record is live only when both numero and claveGrupo are non-zero; listarClaves uses the same
// test for grid rows.
bool esViva(const Asignatura& a) {
    return a.numero != 0 && a.claveGrupo != 0;
}

// Takes the first teacher with a non-zero id whose surname and first name match the entry. Within
// that teacher, it takes the first live subject with the entry's group key and subject name, and
// returns that subject's index in `asignaturas`.
std::optional<std::int32_t> buscarAsignatura(const EntradaFijacion& f,
                                             std::span<const Profesor> profesores,
                                             std::span<const Asignatura> asignaturas) {
    for (const Profesor& p : profesores) {
        if (p.id == 0 || !igualesPorNombre(textoDe(p.apellido), f.apellido) ||
            !igualesPorNombre(textoDe(p.nombre), f.nombreProfesor)) {
            continue;
        }
        for (std::size_t i = 0; i < asignaturas.size(); ++i) {
            const Asignatura& a = asignaturas[i];
            if (esViva(a) && a.profesor == p.id && a.claveGrupo == f.claveGrupo &&
                igualesPorNombre(textoDe(a.nombre), f.asignatura)) {
                return static_cast<std::int32_t>(i);
            }
        }
        // Returns here, so a later teacher with the same names is never tried.
        return std::nullopt;
    }
    return std::nullopt;
}

// The locked hours of one subject so far, day by day, as bits of the day's hours.
struct Acumulado {
    // Bit h of horas[d] is set when hour h of day d is locked for the subject.
    std::array<unsigned, kDias> horas{};

    // Hours the locked classes need: their count, or with "Imperativa" the span of each day's
    // block, which the subject must fill whole.
    int necesarias(const Asignatura& a) const {
        int total = 0;
        for (const unsigned dia : horas) {
            // With Imperativa, the whole span from the first to the last locked hour counts,
            // because the gaps inside it must be filled too.
            total += a.contiguidad == kImperativa ? extension(dia) : std::popcount(dia);
        }
        return total;
    }
    static int extension(unsigned dia) {
        // For example, hours 1 and 3 locked (bits 0b1010) give bit_width 4 minus countr_zero 1,
        // which is 3 hours.
        return dia == 0 ? 0 : static_cast<int>(std::bit_width(dia)) - std::countr_zero(dia);
    }
};

// Why `casilla` cannot be locked for `a` besides the hours already in `acumulado`; empty when it
// can.
std::string motivoNoCabe(const Asignatura& a, const Acumulado& acumulado, int casilla) {
    // Only a unit equal to kLibre is accepted; a placed or unavailable hour refuses the slot.
    if (a.disponible[casilla] != kLibre) {
        return "esa hora ya no está disponible para la asignatura";
    }
    const int dia = casilla / kHoras;
    // Works on a copy, so a refused slot leaves the caller's accumulation untouched; resolver
    // records the hour only after acceptance.
    Acumulado con = acumulado;
    con.horas[static_cast<std::size_t>(dia)] |= 1u << (casilla % kHoras);
    const unsigned horasDia = con.horas[static_cast<std::size_t>(dia)];
    // The count includes the new hour; the message reports the hours locked before it.
    if (std::popcount(horasDia) > a.maxDiaria) {
        return "su máximo diario es ahora de " + std::to_string(a.maxDiaria) +
               (a.maxDiaria == 1 ? " hora" : " horas") + " y ese día ya tiene " +
               std::to_string(std::popcount(acumulado.horas[static_cast<std::size_t>(dia)])) +
               " fijadas";
    }
    if (a.contiguidad == kImperativa) {
        // The block runs from the lowest to the highest locked hour of the day. Every hour in it
        // must be available, and its length must not exceed maxDiaria. For example, locks at hours
        // 2 and 5 span 4 hours, which is refused when maxDiaria is 3.
        const int desde = std::countr_zero(horasDia);
        const int hasta = static_cast<int>(std::bit_width(horasDia)) - 1;
        bool disponibles = true;
        for (int h = desde; h <= hasta; ++h) {
            disponibles = disponibles && a.disponible[tavisco::casilla(dia, h)] == kLibre;
        }
        if (hasta - desde + 1 > a.maxDiaria || !disponibles) {
            return "su contigüidad es imperativa y esa hora no forma un bloque de horas "
                   "disponibles (de hasta " +
                   std::to_string(a.maxDiaria) + ") con las otras fijadas de ese día";
        }
    }
    // Counts every day with the new hour included. With Imperativa, the gaps inside blocks
    // therefore also use up horasSemanales.
    if (con.necesarias(a) > a.horasSemanales) {
        return "la asignatura tiene ahora " + std::to_string(a.horasSemanales) +
               (a.horasSemanales == 1 ? " hora semanal" : " horas semanales") +
               " y sus otras clases fijadas ya las ocupan";
    }
    return {};
}

// Names an entry by its own text, since entries that reach here matched no subject record.
std::string descripcionEntrada(const EntradaFijacion& f) {
    return aUtf8(f.asignatura) + " (" + aUtf8(f.grupo) + ", " + aUtf8(f.apellido) + ", " +
           aUtf8(f.nombreProfesor) + ")";
}

} // namespace

FijacionesTurno FijacionesTurno::resolver(std::span<const EntradaFijacion> entradas,
                                          std::span<const Profesor> profesores,
                                          std::span<const Asignatura> asignaturas,
                                          std::vector<std::string>& avisos) {
    struct Candidata {
        std::int32_t asignatura;
        int casilla;
        std::size_t entrada;
    };
    std::vector<Candidata> candidatas;
    for (std::size_t e = 0; e < entradas.size(); ++e) {
        const EntradaFijacion& f = entradas[e];
        // The slot is checked before anything else, because later steps index availability and
        // shift bits by it.
        if (f.casilla < 0 || f.casilla >= kCasillas) {
            avisos.push_back("Se descartó la clase fijada de " + descripcionEntrada(f) +
                             ": su hora no es de la semana.");
            continue;
        }
        const auto asignatura = buscarAsignatura(f, profesores, asignaturas);
        if (!asignatura) {
            avisos.push_back("Se descartó la clase fijada de " + descripcionEntrada(f) + " el " +
                             LecturaCasilla::nombreUtf8(f.casilla) +
                             ": la asignatura ya no existe.");
            continue;
        }
        candidatas.push_back({*asignatura, f.casilla, e});
    }
    // Slot order within each subject, so the same entries are dropped whatever the file order.
    std::stable_sort(candidatas.begin(), candidatas.end(), [](const auto& x, const auto& y) {
        return std::pair(x.asignatura, x.casilla) < std::pair(y.asignatura, y.casilla);
    });

    FijacionesTurno resultado;
    std::map<std::int32_t, Acumulado> acumulados;
    for (const Candidata& c : candidatas) {
        // A repeated lock of an already kept pair is skipped without a notice.
        if (resultado.contiene(c.asignatura, c.casilla)) {
            continue;
        }
        const Asignatura& a = asignaturas[static_cast<std::size_t>(c.asignatura)];
        // operator[] creates an empty accumulation for a subject's first candidate.
        Acumulado& acumulado = acumulados[c.asignatura];
        if (const std::string motivo = motivoNoCabe(a, acumulado, c.casilla); !motivo.empty()) {
            avisos.push_back("Se descartó la clase fijada de " +
                             NombresClase::clase(a, profesores) + " el " +
                             LecturaCasilla::nombreUtf8(c.casilla) + ": " + motivo + ".");
            continue;
        }
        // The hour is recorded only once accepted, so refused slots never count against later
        // ones.
        acumulado.horas[static_cast<std::size_t>(c.casilla / kHoras)] |= 1u << (c.casilla % kHoras);
        resultado.fijar(c.asignatura, c.casilla);
    }
    return resultado;
}

FijacionesTurno FijacionesTurno::cargar(const std::string& carpeta, Turno turno,
                                        std::span<const Profesor> profesores,
                                        std::span<const Asignatura> asignaturas,
                                        std::vector<std::string>& avisos) {
    // An invalid shift gives no locks, reads no file and adds no notices.
    if (!turnoValido(turno)) {
        return {};
    }
    ArchivoFijaciones::Lectura lectura =
        ArchivoFijaciones::leer(carpeta + archivoFijaciones(turno));
    // The file's own notices come first, and resolver appends its notices after them in the same
    // list.
    avisos.insert(avisos.end(), lectura.avisos.begin(), lectura.avisos.end());
    return resolver(lectura.fijaciones, profesores, asignaturas, avisos);
}

void FijacionesTurno::guardar(const std::string& carpeta, Turno turno,
                              std::span<const Profesor> profesores,
                              std::span<const Asignatura> asignaturas) const {
    // Nothing is written for an invalid shift.
    if (!turnoValido(turno)) {
        return;
    }
    ArchivoFijaciones::escribir(carpeta + archivoFijaciones(turno),
                                entradas(profesores, asignaturas));
}

std::vector<EntradaFijacion>
FijacionesTurno::entradas(std::span<const Profesor> profesores,
                          std::span<const Asignatura> asignaturas) const {
    std::vector<EntradaFijacion> lista;
    // The set is ordered by subject index and then slot, so the entries come out in that order.
    for (const FijacionClase& c : clases_) {
        // Indices outside the subject list are left out of the file.
        if (c.asignatura < 0 || static_cast<std::size_t>(c.asignatura) >= asignaturas.size()) {
            continue;
        }
        const Asignatura& a = asignaturas[static_cast<std::size_t>(c.asignatura)];
        EntradaFijacion f;
        for (const Profesor& p : profesores) {
            // The non-zero test keeps a subject with teacher 0 from matching an empty teacher
            // record. When no teacher matches, the name fields stay at their defaults.
            if (p.id == a.profesor && p.id != 0) {
                f.apellido = textoDe(p.apellido);
                f.nombreProfesor = textoDe(p.nombre);
                break;
            }
        }
        f.asignatura = textoDe(a.nombre);
        f.grupo = textoDe(a.grupo);
        // The group key is written along with the names, so buscarAsignatura can match on it when
        // the file is read back.
        f.claveGrupo = a.claveGrupo;
        f.casilla = c.casilla;
        lista.push_back(std::move(f));
    }
    return lista;
}

std::vector<std::string>
FijacionesTurno::conflictos(std::span<const Profesor> profesores,
                            std::span<const Asignatura> asignaturas) const {
    // Each key pairs a teacher id, or a group key, with a slot. A key holding more than one
    // subject index is a clash.
    std::map<std::pair<std::int32_t, int>, std::vector<std::int32_t>> porProfesor;
    std::map<std::pair<std::uint64_t, int>, std::vector<std::int32_t>> porGrupo;
    for (const FijacionClase& c : clases_) {
        if (c.asignatura < 0 || static_cast<std::size_t>(c.asignatura) >= asignaturas.size()) {
            continue;
        }
        const Asignatura& a = asignaturas[static_cast<std::size_t>(c.asignatura)];
        porProfesor[{a.profesor, c.casilla}].push_back(c.asignatura);
        porGrupo[{a.claveGrupo, c.casilla}].push_back(c.asignatura);
    }
    const auto lista = [&](const std::vector<std::int32_t>& indices, bool conProfesor) {
        std::string texto;
        for (std::size_t i = 0; i < indices.size(); ++i) {
            const Asignatura& a = asignaturas[static_cast<std::size_t>(indices[i])];
            // Joins with ", " and puts " y " before the last item: three subjects give "A, B y C".
            texto += i == 0 ? "" : i + 1 == indices.size() ? " y " : ", ";
            // Teacher lines list the subjects. Group lines add each subject's teacher, because the
            // group is the same for all of them.
            texto += conProfesor ? aUtf8(textoDe(a.nombre)) + " (" +
                                       NombresClase::profesor(profesores, a.profesor) + ")"
                                 : NombresClase::asignatura(a);
        }
        return texto;
    };
    std::vector<std::string> lineas;
    // The maps iterate in key order, so teacher lines are sorted by teacher id and then slot, and
    // all of them come before the group lines.
    for (const auto& [clave, indices] : porProfesor) {
        if (indices.size() > 1) {
            lineas.push_back(NombresClase::profesor(profesores, clave.first) + " tiene fijadas " +
                             std::to_string(indices.size()) + " clases a la misma hora, el " +
                             LecturaCasilla::nombreUtf8(clave.second) + ": " +
                             lista(indices, false) + ".");
        }
    }
    for (const auto& [clave, indices] : porGrupo) {
        if (indices.size() > 1) {
            // All indices under this key share claveGrupo, so the first one names the group.
            const Asignatura& a = asignaturas[static_cast<std::size_t>(indices.front())];
            lineas.push_back("El grupo " + NombresClase::grupo(a) + " tiene fijadas " +
                             std::to_string(indices.size()) + " clases a la misma hora, el " +
                             LecturaCasilla::nombreUtf8(clave.second) + ": " +
                             lista(indices, true) + ".");
        }
    }
    return lineas;
}

} // namespace tavisco
