/*
 * Bounds how many weekly hours of one group's or one teacher's subjects the week can hold, as a
 * maximum flow. `faltaDelGrupo` and `faltaDelProfesor` pick the subjects, and `falta` builds the
 * network and runs `Red::flujoMaximo`. `explicarRechazo` turns any shortage into Spanish sentences
 * through `textoFaltaHoras`, falling back to a general sentence when the flow finds none.
 */
#include "editor/entry/analisis/FaltaHoras.h"

#include "model/Codificacion.h"
#include "model/Factibilidad.h"
#include "model/Semana.h"

#include <algorithm>
#include <limits>

namespace tavisco::analisis {

namespace {

// A small flow network with augmenting paths found breadth first (Edmonds-Karp). Nodes: the
// source, one per subject, one per subject and day, one per slot, the sink. A group or a teacher
// has a few dozen subjects, so the network has at most some hundreds of nodes.
class Red {
public:
    explicit Red(std::size_t nodos) : adyacentes_(nodos) {}

    // Edges are stored in pairs: the forward edge at an even index and its residual reverse edge
    // (capacity 0) right after it, so index ^ 1 always gives an edge's partner.
    void arista(std::size_t desde, std::size_t hasta, std::int64_t capacidad) {
        adyacentes_[desde].push_back(aristas_.size());
        aristas_.push_back({hasta, capacidad});
        adyacentes_[hasta].push_back(aristas_.size());
        aristas_.push_back({desde, 0});
    }

    // Each round finds a shortest path by breadth-first search over edges with capacity left. It
    // pushes the path's smallest capacity along it and adds that to the total, returning once the
    // sink is unreachable.
    std::int64_t flujoMaximo(std::size_t fuente, std::size_t sumidero) {
        std::int64_t total = 0;
        for (;;) {
            std::vector<std::size_t> llegada(adyacentes_.size(), kNinguna);
            std::vector<std::size_t> cola{fuente};
            // Marks the source as reached with a value other than kNinguna that is never read as
            // an edge, since the walk back stops at the source.
            llegada[fuente] = kNinguna - 1;
            for (std::size_t i = 0; i < cola.size() && llegada[sumidero] == kNinguna; ++i) {
                for (const std::size_t a : adyacentes_[cola[i]]) {
                    const std::size_t hasta = aristas_[a].hasta;
                    if (aristas_[a].capacidad > 0 && llegada[hasta] == kNinguna) {
                        llegada[hasta] = a;
                        cola.push_back(hasta);
                    }
                }
            }
            if (llegada[sumidero] == kNinguna) {
                return total;
            }
            std::int64_t paso = std::numeric_limits<std::int64_t>::max();
            // The reverse of the edge that reached n points back to the node it came from, so this
            // walks from the sink to the source.
            for (std::size_t n = sumidero; n != fuente; n = aristas_[llegada[n] ^ 1].hasta) {
                paso = std::min(paso, aristas_[llegada[n]].capacidad);
            }
            for (std::size_t n = sumidero; n != fuente; n = aristas_[llegada[n] ^ 1].hasta) {
                aristas_[llegada[n]].capacidad -= paso;
                aristas_[llegada[n] ^ 1].capacidad += paso;
            }
            total += paso;
        }
    }

private:
    static constexpr std::size_t kNinguna = std::numeric_limits<std::size_t>::max();
    struct Arista {
        std::size_t hasta;
        std::int64_t capacidad;
    };
    std::vector<std::vector<std::size_t>> adyacentes_;
    std::vector<Arista> aristas_;
};

// Node layout for n subjects: 0 is the source, 1..n the subjects, then kDias nodes per subject,
// one per slot, and the sink. With n = 2 the day nodes start at 3 and the slot nodes at 3 + 2 *
// kDias.
FaltaHoras falta(const std::vector<const Asignatura*>& lista) {
    FaltaHoras resultado;
    const std::size_t n = lista.size();
    const std::size_t fuente = 0;
    const std::size_t primeraDia = 1 + n;
    const std::size_t primeraCasilla = primeraDia + n * kDias;
    const std::size_t sumidero = primeraCasilla + kCasillas;
    Red red(sumidero + 1);
    for (std::size_t i = 0; i < n; ++i) {
        const Asignatura& a = *lista[i];
        resultado.horas += a.horasSemanales;
        red.arista(fuente, 1 + i, a.horasSemanales);
        for (int d = 0; d < kDias; ++d) {
            const std::size_t nodoDia = primeraDia + i * kDias + static_cast<std::size_t>(d);
            // Caps what the subject can place on day d by the daily capacity rule, so one day
            // cannot take more than the feasibility check allows.
            red.arista(1 + i, nodoDia, capacidadDia(a.disponible, d, a.maxDiaria, a.contiguidad));
            for (int h = 0; h < kHoras; ++h) {
                const int s = casilla(d, h);
                if (a.disponible[s] == kLibre) {
                    red.arista(nodoDia, primeraCasilla + static_cast<std::size_t>(s), 1);
                }
            }
        }
    }
    for (int s = 0; s < kCasillas; ++s) {
        // Capacity 1 per slot lets only one class, of any subject, use it.
        red.arista(primeraCasilla + static_cast<std::size_t>(s), sumidero, 1);
    }
    resultado.ubicables = red.flujoMaximo(fuente, sumidero);
    return resultado;
}

} // namespace

FaltaHoras faltaDelGrupo(const std::vector<Asignatura>& asignaturas, std::uint64_t claveGrupo) {
    std::vector<const Asignatura*> lista;
    for (const Asignatura& a : asignaturas) {
        if (a.horasSemanales > 0 && a.claveGrupo == claveGrupo) {
            lista.push_back(&a);
        }
    }
    return falta(lista);
}

FaltaHoras faltaDelProfesor(const std::vector<Asignatura>& asignaturas, std::int32_t profesor) {
    std::vector<const Asignatura*> lista;
    for (const Asignatura& a : asignaturas) {
        // Records with group key 0 are left out of the teacher's list.
        if (a.horasSemanales > 0 && a.profesor == profesor && a.claveGrupo != 0) {
            lista.push_back(&a);
        }
    }
    return falta(lista);
}

std::string textoFaltaHoras(const FaltaHoras& falta, std::string_view quien) {
    return "Las asignaturas " + std::string(quien) + " suman " + std::to_string(falta.horas) +
           " horas semanales, pero sus horas disponibles solo permiten ubicar " +
           std::to_string(falta.ubicables) + ": faltan " + std::to_string(falta.faltan()) + ".";
}

std::string explicarRechazo(const std::vector<Asignatura>& asignaturas, std::uint64_t claveGrupo,
                            std::u16string_view nombreGrupo, std::int32_t profesor,
                            std::u16string_view etiquetaProfesor, bool fallaGrupo) {
    const std::string delGrupo = "del grupo " + aUtf8(nombreGrupo);
    const std::string delProfesor = "del profesor " + aUtf8(etiquetaProfesor);
    std::string texto;
    // Joins sentences with a line break, none before the first; the group's sentence always comes
    // before the teacher's.
    const auto agregar = [&texto](const std::string& frase) {
        texto += texto.empty() ? frase : "\n" + frase;
    };
    if (const FaltaHoras g = faltaDelGrupo(asignaturas, claveGrupo); g.faltan() > 0) {
        agregar(textoFaltaHoras(g, delGrupo));
    }
    if (const FaltaHoras p = faltaDelProfesor(asignaturas, profesor); p.faltan() > 0) {
        agregar(textoFaltaHoras(p, delProfesor));
    }
    // When neither count shows a shortage, `fallaGrupo` chooses whose subjects the general
    // sentence names.
    if (texto.empty()) {
        texto = "Las horas disponibles de las asignaturas " +
                (fallaGrupo ? delGrupo : delProfesor) +
                " no alcanzan para repartir todas sus clases en la semana.";
    }
    return texto;
}

} // namespace tavisco::analisis
