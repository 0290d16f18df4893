/*
 * Generates deterministic test schools and checks a grid against the hard rules without the
 * engine. Azar drives generarEscuela, which creates teachers with occasional absences and then
 * fills each group's week with subjects. Each subject gets a teacher chosen under a load cap and a
 * list of free slots, and only subjects that esFactible accepts are kept. materia builds a single
 * record for both the generator and hand-built tests. faltasReglas walks the grid slot by slot and
 * collects one line per fault. carpetaPrueba gives each test an empty data folder and points
 * TAVISCO_DATA_DIR at it.
 */
#include "EscuelaPrueba.h"

#include "model/ClaveGrupo.h"
#include "model/Factibilidad.h"
#include "model/GrillaResultado.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

namespace tavisco::prueba {

namespace {

// A fixed linear congruential generator: the same numbers on every platform.
class Azar {
public:
    // The seed is mixed in 32-bit unsigned arithmetic, which wraps, before it is widened, so
    // nearby seeds start from distant states.
    explicit Azar(std::uint32_t semilla) : estado_(semilla * 2654435761U + 12345U) {}
    std::uint32_t siguiente() {
        // The 64-bit step wraps modulo 2^64, and shifting by 33 keeps the top 31 bits, so every
        // result is below 2^31.
        estado_ = estado_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(estado_ >> 33);
    }
    int entre(int lo, int hi) {
        // The range is inclusive at both ends: entre(2, 5) takes a draw modulo 4 and adds 2,
        // giving 2 to 5.
        return lo + static_cast<int>(siguiente() % static_cast<std::uint32_t>(hi - lo + 1));
    }

private:
    std::uint64_t estado_;
};

// Clears all 30 units and copies at most 29, so the last unit always stays zero; destino must hold
// at least 30 units.
void copiarTexto(char16_t* destino, const std::u16string& texto) {
    std::fill(destino, destino + 30, u'\0');
    std::copy_n(texto.begin(), std::min<std::size_t>(texto.size(), 29), destino);
}

} // namespace

Profesor profesor(std::int32_t id) {
    Profesor p{};
    // The letter wraps every 26 ids, so ids 1 and 27 both get the name "PB".
    const std::u16string nombre = u"P" + std::u16string(1, static_cast<char16_t>(u'A' + id % 26));
    copiarTexto(p.nombre, nombre);
    copiarTexto(p.apellido, u"Apellido");
    p.id = id;
    return p;
}

Asignatura materia(std::int32_t profesor, std::int32_t numero, const std::u16string& grupo,
                   std::int32_t horasSemanales, std::int32_t maxDiaria, std::int32_t contiguidad,
                   const std::vector<int>& libres) {
    Asignatura a = asignaturaEnBlanco();
    // Only the last digit of numero appears in the name, so numbers 3 and 13 share the name "M3".
    copiarTexto(a.nombre, u"M" + std::u16string(1, static_cast<char16_t>(u'0' + numero % 10)));
    copiarTexto(a.grupo, grupo);
    a.profesor = profesor;
    a.numero = numero;
    a.claveGrupo = claveGrupo(grupo);
    // Only slots that change to kLibre are counted, so a slot listed twice in libres counts once.
    int cuenta = 0;
    for (const int s : libres) {
        if (a.disponible[s] != kLibre) {
            a.disponible[s] = kLibre;
            ++cuenta;
        }
    }
    a.horasDisponibles = cuenta;
    a.horasSemanales = horasSemanales;
    a.maxDiaria = maxDiaria;
    a.contiguidad = contiguidad;
    return a;
}

Asignatura materia(std::int32_t profesor, std::int32_t numero, const std::u16string& grupo,
                   std::int32_t horasSemanales, std::int32_t maxDiaria, std::int32_t contiguidad,
                   std::initializer_list<int> libres) {
    return materia(profesor, numero, grupo, horasSemanales, maxDiaria, contiguidad,
                   std::vector<int>(libres));
}

Escuela generarEscuela(int grupos, int dias, int horas, std::uint32_t semilla, Llenado llenado) {
    const bool llena = llenado != Llenado::holgado;
    Azar azar(semilla);
    Escuela escuela;
    // Roughly one and a half teachers per group plus two, with at least three: 2 groups give 5
    // teachers and 4 groups give 8.
    const int cantProfesores = std::max(3, grupos * 3 / 2 + 2);
    // Both tables are indexed by teacher id, which starts at 1, so index 0 is never used.
    std::vector<int> carga(static_cast<std::size_t>(cantProfesores) + 1, 0);
    std::vector<std::vector<bool>> ausente(static_cast<std::size_t>(cantProfesores) + 1,
                                           std::vector<bool>(kCasillas, false));
    std::map<int, int> numeros;
    for (int p = 1; p <= cantProfesores; ++p) {
        escuela.profesores.push_back(profesor(p));
        // A few teachers are away for some hours.
        if (azar.entre(0, 3) == 0) {
            const int dia = azar.entre(0, dias - 1);
            for (int h = azar.entre(0, horas - 1); h < horas; h += 2) {
                ausente[static_cast<std::size_t>(p)][static_cast<std::size_t>(casilla(dia, h))] =
                    true;
            }
        }
    }
    const int capacidad = dias * horas;
    for (int g = 0; g < grupos; ++g) {
        const std::u16string nombre = u"Grupo " +
                                      std::u16string(1, static_cast<char16_t>(u'A' + g % 26)) +
                                      std::u16string(1, static_cast<char16_t>(u'a' + g / 26));
        // A slack group leaves up to a fifth of its slots unused: with 5 by 7 there are 35 slots,
        // and the group takes 28 to 35 hours.
        int resto = llena ? capacidad : capacidad - azar.entre(0, capacidad / 5);
        const int cantMaterias = llena ? 12 : azar.entre(5, 9);
        for (int m = 0; m < cantMaterias && resto > 0; ++m) {
            // The last subject takes whatever is left, but every subject is capped at twice the
            // number of days (10 for 5 days). A group can therefore end with hours still
            // unassigned.
            int horasMateria = m == cantMaterias - 1 ? resto : azar.entre(2, 5);
            horasMateria = std::min({horasMateria, resto, dias * 2});
            int profe = 0;
            // Up to 20 random draws look for a teacher whose load would stay at or below capacity
            // minus 6. If none fits, the subject is skipped and its hours stay in resto.
            for (int intento = 0; intento < 20; ++intento) {
                const int candidato = azar.entre(1, cantProfesores);
                if (carga[static_cast<std::size_t>(candidato)] + horasMateria <= capacidad - 6) {
                    profe = candidato;
                    break;
                }
            }
            if (profe == 0) {
                continue;
            }
            // Every draw here and below happens in a fixed order per subject; changing that order
            // changes every generated school, and the recorded golden grids with it.
            const bool bloque = horasMateria % 2 == 0 && azar.entre(0, 2) == 0;
            std::vector<int> libres;
            for (int d = 0; d < dias; ++d) {
                for (int h = 0; h < horas; ++h) {
                    // In a restricted school each slot is dropped independently for each subject
                    // when the draw is 7, 8 or 9 out of 0 to 9, which is about 30 percent.
                    const bool quitada = llenado == Llenado::restringido && azar.entre(0, 9) >= 7;
                    if (!quitada && !ausente[static_cast<std::size_t>(profe)]
                                            [static_cast<std::size_t>(casilla(d, h))]) {
                        libres.push_back(casilla(d, h));
                    }
                }
            }
            // Block subjects always allow 2 hours a day; the others allow 1 or 2 at random.
            const int maximo = bloque ? 2 : azar.entre(1, 2);
            // numeros counts subjects per teacher, starting from 1. The count is increased before
            // the feasibility check, so a rejected subject still uses up a number.
            Asignatura a = materia(profe, ++numeros[profe], nombre, horasMateria, maximo,
                                   bloque ? kImperativa : azar.entre(0, 1), libres);
            // An infeasible subject adds neither to the teacher's load nor to the group's placed
            // hours.
            if (!esFactible(a)) {
                continue;
            }
            carga[static_cast<std::size_t>(profe)] += horasMateria;
            resto -= horasMateria;
            escuela.asignaturas.push_back(a);
        }
    }
    return escuela;
}

std::vector<std::string> faltasReglas(const std::vector<Asignatura>& asignaturas,
                                      const std::vector<std::int32_t>& grilla) {
    std::vector<std::string> faltas;
    const std::vector<std::uint64_t> claves = listarClaves(asignaturas);
    // The grid must hold one row of kCasillas cells per group key. Otherwise a single fault is
    // returned and nothing else is checked.
    if (grilla.size() != claves.size() * kCasillas) {
        faltas.push_back("tamaño de la grilla");
        return faltas;
    }
    std::vector<int> puestas(asignaturas.size(), 0);
    std::map<std::pair<std::size_t, int>, std::vector<int>> porDia;
    // Slots form the outer loop so that the teacher set covers all rows at the same slot.
    for (int s = 0; s < kCasillas; ++s) {
        std::set<std::int32_t> profesores;
        for (std::size_t g = 0; g < claves.size(); ++g) {
            const std::int32_t v = grilla[g * kCasillas + static_cast<std::size_t>(s)];
            if (v == kCeldaVacia) {
                continue;
            }
            const std::string donde =
                "fila " + std::to_string(g) + " casilla " + std::to_string(s) + ": ";
            // An index outside the list is reported and skipped, so the checks below never read
            // past the vector.
            if (v < 0 || static_cast<std::size_t>(v) >= asignaturas.size()) {
                faltas.push_back(donde + "índice fuera de la lista");
                continue;
            }
            const Asignatura& a = asignaturas[static_cast<std::size_t>(v)];
            if (a.claveGrupo != claves[g]) {
                faltas.push_back(donde + "materia de otro grupo");
            }
            if (a.disponible[s] != kLibre) {
                faltas.push_back(donde + "casilla no disponible");
            }
            // insert returns false when this teacher has already been seen at this slot in another
            // row.
            if (!profesores.insert(a.profesor).second) {
                faltas.push_back(donde + "profesor en dos grupos");
            }
            ++puestas[static_cast<std::size_t>(v)];
            // Keyed by subject and day. Within a day the slots rise, so each list is in ascending
            // hour order and its front and back are the earliest and latest hours.
            porDia[{static_cast<std::size_t>(v), s / kHoras}].push_back(s % kHoras);
        }
    }
    for (std::size_t i = 0; i < asignaturas.size(); ++i) {
        const Asignatura& a = asignaturas[i];
        // Records with numero 0 or claveGrupo 0 do not need to be placed and are left out of the
        // weekly-hours check.
        if (a.numero != 0 && a.claveGrupo != 0 && puestas[i] != a.horasSemanales) {
            faltas.push_back("materia " + std::to_string(i) + ": " + std::to_string(puestas[i]) +
                             " horas de " + std::to_string(a.horasSemanales));
        }
    }
    for (const auto& [clave, horasDia] : porDia) {
        const Asignatura& a = asignaturas[clave.first];
        if (static_cast<int>(horasDia.size()) > a.maxDiaria) {
            faltas.push_back("materia " + std::to_string(clave.first) + ": más que maxDiaria");
        }
        // Hours 2, 3 and 4 give 4 minus 2 plus 1, which is 3 and equals the count, so they form
        // one block; hours 2 and 4 give 3 against a count of 2, which is a split block.
        if (a.contiguidad == kImperativa &&
            horasDia.back() - horasDia.front() + 1 != static_cast<int>(horasDia.size())) {
            faltas.push_back("materia " + std::to_string(clave.first) + ": bloque partido");
        }
    }
    return faltas;
}

std::string carpetaPrueba(const std::string& nombre) {
    const std::filesystem::path carpeta =
        std::filesystem::path(TAVISCO_BINARY_DIR) / "pruebas-search" / nombre;
    // Anything left over from an earlier run is removed, so each test starts from an empty folder.
    std::filesystem::remove_all(carpeta);
    std::filesystem::create_directories(carpeta);
    // The trailing slash lets callers join a file name directly, as in carpeta plus
    // "horario1.dat".
    const std::string ruta = carpeta.string() + "/";
    // setenv with 1 replaces any value already set, so the last call wins for the whole process.
    setenv("TAVISCO_DATA_DIR", ruta.c_str(), 1);
    return ruta;
}

} // namespace tavisco::prueba
