/*
 * Writes the Spanish messages shown when the complete search gives no timetable. The messages
 * cover counting findings and sets of subjects that cannot fit together, a pinned class that
 * cannot go where it is pinned, too many moves, running out of time, nothing to place, and memory
 * limits. Names are looked up through Planteo positions back to the subject records and the
 * teacher list, and the stored text is converted with textoDe and aUtf8. redactar writes the
 * findings first, then the sets, up to kMaxMotivos in total, and counts the rest. The static
 * messages need no instance.
 */
#include "engine/complete/RedactorMotivos.h"

#include "model/Codificacion.h"
#include "model/Semana.h"
#include "model/TextoFijo.h"

#include <algorithm>
#include <map>

namespace tavisco::motor {

namespace {

// Findings and sets listed in full; the rest are only counted.
constexpr std::size_t kMaxMotivos = 12;
// kMaxMateriasListadas limits the lines of each subject list; kMaxCasillasListadas limits when a
// set's slots are written out at all.
constexpr std::size_t kMaxMateriasListadas = 15;
constexpr int kMaxCasillasListadas = 18;

// Only exactly 1 takes the singular, so 0 reads "0 horas".
std::string horas(std::int64_t n) {
    return std::to_string(n) + (n == 1 ? " hora" : " horas");
}

// "Lunes 1ª a 3ª, Martes 2ª y 5ª": the slots of a set, day by day.
std::string casillas(Casillas c) {
    std::string texto;
    for (int d = 0; d < kDias; ++d) {
        const unsigned dia = horasDelDia(c, d);
        if (dia == 0) {
            continue;
        }
        std::vector<std::string> tramos;
        for (int h = 0; h < kHoras;) {
            if (((dia >> h) & 1U) == 0) {
                ++h;
                continue;
            }
            int fin = h;
            while (fin + 1 < kHoras && ((dia >> (fin + 1)) & 1U)) {
                ++fin;
            }
            std::string tramo = aUtf8(kNombresHoras[static_cast<std::size_t>(h)]);
            // For a run of two, the first name is pushed here and the second is pushed by the
            // common push_back below.
            if (fin == h + 1) {
                tramos.push_back(tramo);
                tramo = aUtf8(kNombresHoras[static_cast<std::size_t>(fin)]);
            } else if (fin > h) {
                tramo += " a " + aUtf8(kNombresHoras[static_cast<std::size_t>(fin)]);
            }
            tramos.push_back(tramo);
            h = fin + 1;
        }
        if (!texto.empty()) {
            texto += "; ";
        }
        texto += aUtf8(kNombresDias[static_cast<std::size_t>(d)]) + " ";
        for (std::size_t k = 0; k < tramos.size(); ++k) {
            if (k > 0) {
                texto += k + 1 == tramos.size() ? " y " : ", ";
            }
            texto += tramos[k];
        }
    }
    return texto;
}

} // namespace

RedactorMotivos::RedactorMotivos(const Planteo& planteo, std::span<const Asignatura> asignaturas,
                                 std::span<const Profesor> profesores)
    : planteo_(planteo), asignaturas_(asignaturas), profesores_(profesores) {}

// A profesor value of 0 never matches a teacher record, so it falls through to the numbered form.
// The comma goes between surname and name only when both are non-empty.
std::string RedactorMotivos::docente(std::int32_t d) const {
    const std::int32_t id = planteo_.profesores()[static_cast<std::size_t>(d)];
    for (const Profesor& p : profesores_) {
        if (p.id == id && id != 0) {
            const std::u16string apellido = textoDe(p.apellido);
            const std::u16string nombre = textoDe(p.nombre);
            if (apellido.empty() || nombre.empty()) {
                return aUtf8(apellido + nombre);
            }
            return aUtf8(apellido + u", " + nombre);
        }
    }
    return "el docente número " + std::to_string(id);
}

// The row's name is taken from the first of its subjects whose record has a non-empty group name.
std::string RedactorMotivos::grupo(std::int32_t fila) const {
    for (const std::int32_t m : planteo_.porFila()[static_cast<std::size_t>(fila)]) {
        const Asignatura& a = asignaturas_[static_cast<std::size_t>(
            planteo_.materias()[static_cast<std::size_t>(m)].indice)];
        const std::u16string nombre = textoDe(a.grupo);
        if (!nombre.empty()) {
            return aUtf8(nombre);
        }
    }
    return "sin nombre";
}

std::string RedactorMotivos::materia(std::int32_t m, bool conGrupo, bool conDocente) const {
    const MateriaPlanteo& p = planteo_.materias()[static_cast<std::size_t>(m)];
    const Asignatura& a = asignaturas_[static_cast<std::size_t>(p.indice)];
    std::u16string nombre = textoDe(a.nombre);
    std::string texto = nombre.empty() ? "(sin nombre)" : aUtf8(nombre);
    if (conGrupo) {
        texto += ", grupo " + grupo(p.fila);
    }
    if (conDocente) {
        texto += ", " + docente(p.docente);
    }
    return texto;
}

// Each subject takes one line indented four spaces. The daily maximum is mentioned only when it is
// below the weekly hours. "seguidas" appears only for a cap above 1, since a single hour is always
// one block. Subjects past the first 15 are only counted.
std::string RedactorMotivos::lista(const std::vector<std::int32_t>& materias, bool conGrupo,
                                   bool conDocente) const {
    std::string texto;
    for (std::size_t k = 0; k < materias.size() && k < kMaxMateriasListadas; ++k) {
        const MateriaPlanteo& p = planteo_.materias()[static_cast<std::size_t>(materias[k])];
        texto += "    " + materia(materias[k], conGrupo, conDocente) + ": " + horas(p.horas);
        if (p.maxDiaria < p.horas) {
            texto += ", máximo " + std::to_string(p.maxDiaria) + " por día";
        }
        if (p.imperativa && p.maxDiaria > 1) {
            texto += ", seguidas";
        }
        texto += "\n";
    }
    if (materias.size() > kMaxMateriasListadas) {
        texto += "    y " + std::to_string(materias.size() - kMaxMateriasListadas) +
                 " asignaturas más\n";
    }
    return texto;
}

// For a group finding each listed subject names its teacher, and for a teacher finding it names
// its group, because the heading already names the shared one.
std::string RedactorMotivos::hallazgo(const Hallazgo& h) const {
    const auto& materias = planteo_.materias();
    switch (h.tipo) {
    case Hallazgo::Tipo::masHorasQueCasillas:
        return "- " + materia(h.materias.front(), true, true) + ": tiene " + horas(h.horas) +
               " semanales y solo " + horas(h.capacidad) + " disponibles.\n";
    case Hallazgo::Tipo::capacidadDiaria: {
        const MateriaPlanteo& p = materias[static_cast<std::size_t>(h.materias.front())];
        std::string texto = "- " + materia(h.materias.front(), true, true) + ": tiene " +
                            horas(h.horas) + " semanales, ";
        // A daily maximum of 0 gets its own wording, because no hour fits on any day whatever the
        // slots.
        if (p.maxDiaria == 0) {
            return texto + "pero su máximo diario no deja dar ninguna hora en un día.\n";
        }
        texto += "pero con un máximo de " + horas(p.maxDiaria) + " por día";
        if (p.imperativa && p.maxDiaria > 1) {
            texto += ", seguidas,";
        }
        return texto + " solo caben " + std::to_string(h.capacidad) +
               " en sus horas disponibles.\n";
    }
    case Hallazgo::Tipo::grupo:
    case Hallazgo::Tipo::docente: {
        const bool esGrupo = h.tipo == Hallazgo::Tipo::grupo;
        const std::string quien =
            esGrupo ? "Grupo " + grupo(h.conjunto) : "Docente " + docente(h.conjunto);
        // porCasillas findings speak of slots alone; the others also blame the daily maxima.
        if (h.porCasillas) {
            return "- " + quien + ": tiene " + horas(h.horas) + " de clase a la semana y solo " +
                   horas(h.capacidad) +
                   (esGrupo ? " en las que puede darse alguna de sus asignaturas:\n"
                            : " en las que puede dar alguna de sus asignaturas:\n") +
                   lista(h.materias, !esGrupo, esGrupo);
        }
        return "- " + quien + ": estas asignaturas suman " + horas(h.horas) +
               ", pero entre todas solo caben " + std::to_string(h.capacidad) +
               " en sus horas disponibles y con sus máximos diarios:\n" +
               lista(h.materias, !esGrupo, esGrupo);
    }
    }
    // Reached only for a tipo value outside the four handled above; it gives an empty text.
    return {};
}

std::string RedactorMotivos::nucleo(const Nucleo& n) const {
    const auto& materias = planteo_.materias();
    std::string texto = "- Estas asignaturas no caben juntas en el horario";
    texto += n.minimo ? " (sin cualquiera de ellas, las demás sí caben):\n" : ":\n";
    texto += lista(n.materias, true, true);

    // What they compete for: the groups and teachers that two or more of them share, each with
    // the hours those subjects need there and the slots they can use.
    std::map<std::int32_t, std::vector<std::int32_t>> porFila;
    std::map<std::int32_t, std::vector<std::int32_t>> porDocente;
    Casillas usables = 0;
    bool limitadas = false;
    bool seguidas = false;
    for (const std::int32_t m : n.materias) {
        const MateriaPlanteo& p = materias[static_cast<std::size_t>(m)];
        porFila[p.fila].push_back(m);
        porDocente[p.docente].push_back(m);
        usables |= p.libres;
        limitadas = limitadas || p.maxDiaria < p.horas;
        seguidas = seguidas || (p.imperativa && p.maxDiaria > 1);
    }
    // For each shared group or teacher it sums the hours of those subjects and counts the union of
    // their free slots.
    auto cuenta = [&materias](const std::vector<std::int32_t>& comunes) {
        std::int64_t suma = 0;
        Casillas libres = 0;
        for (const std::int32_t m : comunes) {
            suma += materias[static_cast<std::size_t>(m)].horas;
            libres |= materias[static_cast<std::size_t>(m)].libres;
        }
        return " (" + horas(suma) + " en " + horas(tamano(libres)) + " disponibles)";
    };
    std::vector<std::string> recursos;
    for (const auto& [fila, comunes] : porFila) {
        if (comunes.size() > 1) {
            recursos.push_back("del grupo " + grupo(fila) + cuenta(comunes));
        }
    }
    for (const auto& [d, comunes] : porDocente) {
        if (comunes.size() > 1) {
            recursos.push_back("del docente " + docente(d) + cuenta(comunes));
        }
    }
    texto += "  ";
    if (!recursos.empty()) {
        texto += "Compiten por las horas ";
        for (std::size_t k = 0; k < recursos.size(); ++k) {
            if (k > 0) {
                texto += k + 1 == recursos.size() ? " y " : ", ";
            }
            texto += recursos[k];
        }
        texto += ". ";
    }
    texto += "No hay forma de repartir sus horas sin que un grupo o un docente tenga dos clases a "
             "la vez";
    // The closing clause names the daily maxima if any subject is capped below its hours, and the
    // consecutive hours if any subject with a cap above 1 is imperativa.
    if (limitadas || seguidas) {
        texto += limitadas && seguidas ? ", respetando sus máximos diarios y sus horas seguidas"
                 : limitadas           ? ", respetando sus máximos diarios"
                                       : ", respetando sus horas seguidas";
    }
    texto += ".";
    // The slots are written out only when their union is small enough to read, at 18 or fewer.
    if (tamano(usables) <= kMaxCasillasListadas) {
        texto += " Sus horas disponibles: " + casillas(usables) + ".";
    }
    return texto + "\n";
}

// At most 12 reasons are written, findings before sets, and the rest are only counted. The line
// saying the other subjects fit is added only when restoPosible holds true and no reason was
// omitted; an empty optional counts as not true.
std::string RedactorMotivos::redactar(const std::vector<Hallazgo>& hallazgos,
                                      const std::vector<Nucleo>& nucleos,
                                      std::optional<bool> restoPosible) const {
    std::string texto = "No existe ningún horario que cumpla todas las condiciones:\n";
    std::size_t escritos = 0;
    std::size_t omitidos = 0;
    for (const Hallazgo& h : hallazgos) {
        if (escritos < kMaxMotivos) {
            texto += hallazgo(h);
            ++escritos;
        } else {
            ++omitidos;
        }
    }
    for (const Nucleo& n : nucleos) {
        if (escritos < kMaxMotivos) {
            texto += nucleo(n);
            ++escritos;
        } else {
            ++omitidos;
        }
    }
    if (hallazgos.empty() && nucleos.empty()) {
        texto += "- No se pudo señalar a tiempo qué asignaturas chocan entre sí.\n";
    }
    if (omitidos > 0) {
        texto +=
            "- y " + std::to_string(omitidos) +
            (omitidos == 1 ? " motivo más del mismo tipo.\n" : " motivos más del mismo tipo.\n");
    }
    if (restoPosible == true && omitidos == 0) {
        texto += "Las demás asignaturas sí caben en un horario.\n";
    }
    texto += "Para resolverlo, quite horas a alguna de estas asignaturas, amplíe sus horas "
             "disponibles o su máximo diario, o asígnela a otro docente.\n";
    return texto;
}

// When the record is not a subject of the planteo, the class is named by its record number. The
// slot is decoded day-major, as day casilla / kHoras and hour casilla % kHoras, and anything
// outside 0..kCasillas-1 reads as outside the week.
std::string RedactorMotivos::fijadaImposible(const ClaseFijada& fijada) const {
    std::string clase = "del registro " + std::to_string(fijada.registro);
    if (const std::int32_t m = planteo_.posicion(fijada.registro); m >= 0) {
        clase = "de " + materia(m, true, true);
    }
    std::string donde = "fuera de la semana";
    if (fijada.casilla >= 0 && fijada.casilla < kCasillas) {
        donde = "el " + aUtf8(kNombresDias[static_cast<std::size_t>(fijada.casilla / kHoras)]) +
                " a " + aUtf8(kNombresHoras[static_cast<std::size_t>(fijada.casilla % kHoras)]) +
                " hora";
    }
    return "La clase fijada " + clase + " " + donde +
           " no puede ir ahí: la asignatura no existe o no tiene esa hora disponible. Suéltela "
           "o cámbiela de hora.\n";
}

// A maximum of 1 takes the singular "clase".
std::string RedactorMotivos::demasiadosCambios(int maximo) {
    return "No hay ningún horario que cambie de lugar " +
           std::string(maximo == 1 ? "como mucho 1 clase"
                                   : "como mucho " + std::to_string(maximo) + " clases") +
           " del horario de partida: algunas asignaturas ya no pueden quedarse donde estaban.\n";
}

// Minutes are used only for exact multiples of 60 seconds, and the duration is truncated to whole
// seconds first. Example: 5 minutes gives "5 minutos", 90 s gives "90 segundos", and 500 ms gives
// "menos de un segundo".
std::string RedactorMotivos::sinTiempo(std::chrono::milliseconds limite) {
    const auto segundos = std::chrono::duration_cast<std::chrono::seconds>(limite).count();
    std::string plazo;
    if (segundos >= 60 && segundos % 60 == 0) {
        const auto minutos = segundos / 60;
        plazo = std::to_string(minutos) + (minutos == 1 ? " minuto" : " minutos");
    } else if (segundos >= 1) {
        plazo = std::to_string(segundos) + (segundos == 1 ? " segundo" : " segundos");
    } else {
        plazo = "menos de un segundo";
    }
    return "No se pudo decidir en " + plazo +
           " si existe un horario para estos datos: la búsqueda terminó sin resultado.\n";
}

std::string RedactorMotivos::sinHoras() {
    return "No hay nada que ubicar: ninguna asignatura de este turno tiene horas semanales y "
           "horas disponibles.\n";
}

namespace {

// A whole number with a dot every three digits, as Spanish writes them ("15.000").
std::string conMiles(std::int64_t n) {
    const std::string cifras = std::to_string(n < 0 ? -n : n);
    std::string texto = n < 0 ? "-" : "";
    for (std::size_t k = 0; k < cifras.size(); ++k) {
        if (k > 0 && (cifras.size() - k) % 3 == 0) {
            texto += '.';
        }
        texto += cifras[k];
    }
    return texto;
}

std::string mib(std::size_t bytes) {
    // Adding half a MiB (1 << 19) before shifting by 20 rounds to the nearest MiB. Example: 1.5
    // MiB gives "2 MiB".
    return conMiles(static_cast<std::int64_t>((bytes + (std::size_t{1} << 19)) >> 20)) + " MiB";
}

std::string tamanoEscuela(const TamanoEscuela& t) {
    return conMiles(t.grupos) + (t.grupos == 1 ? " grupo, " : " grupos, ") +
           conMiles(t.profesores) + (t.profesores == 1 ? " docente, " : " docentes, ") +
           conMiles(t.asignaturas) + (t.asignaturas == 1 ? " asignatura y " : " asignaturas y ") +
           conMiles(t.horas) + (t.horas == 1 ? " hora semanal" : " horas semanales");
}

// Both memory messages end with this advice.
constexpr const char* kComoSeguir =
    "Cierre otros programas para dejarle más memoria, o reparta la escuela en partes que no "
    "compartan docentes (cada una en su propio proyecto o turno) y genere cada parte por "
    "separado.\n";

} // namespace

// Used when the search ran out of its memory limit while working; demasiadoGrande is the refusal
// made before building, from the estimate.
std::string RedactorMotivos::sinMemoria(const TamanoEscuela& escuela, std::size_t limite) {
    return "No se pudo decidir si existe un horario para estos datos: la búsqueda necesitaba más "
           "de " +
           mib(limite) + " de memoria, el límite en este equipo, para una escuela de " +
           tamanoEscuela(escuela) + ", y terminó sin resultado. " + kComoSeguir;
}

std::string RedactorMotivos::demasiadoGrande(const TamanoEscuela& escuela, std::size_t estimada,
                                             std::size_t limite) {
    return "La escuela es demasiado grande para buscar su horario en este equipo: con " +
           tamanoEscuela(escuela) + ", la búsqueda necesitaría unos " + mib(estimada) +
           " de memoria, y el límite es de " + mib(limite) + ". " + kComoSeguir;
}

} // namespace tavisco::motor
