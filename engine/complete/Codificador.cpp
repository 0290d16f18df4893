/*
 * Turns the chosen subjects of a Planteo into clauses added through a Formula, all of it inside
 * the constructor in a fixed order. Each subject's selector and slot variables are allocated
 * first. Then codificarMateria, contarDia and codificarImperativa encode each subject's weekly and
 * daily counts. Last come the group and teacher conflicts and, when enabled, the redundant clauses
 * for sets whose hours fill their usable slots. variable() finds a literal inside the block
 * reserved for its subject, so every later step, bloqueDeseable included, depends on that
 * allocation. bloqueDeseable adds its guarded clauses only when first asked and caches the guard.
 */
#include "engine/complete/Codificador.h"

#include <algorithm>
#include <bit>

namespace tavisco::motor {

namespace {

// The hours of a day a subject can use, ascending.
int horasUsables(const MateriaPlanteo& m, int dia, int (&horas)[kHoras]) {
    // Bit h of `libres` is hour h of the day, and scanning from h = 0 keeps `horas` ascending.
    // Example: libres = 0b10110 gives horas = {1, 2, 4} and n = 3.
    const unsigned libres = horasDelDia(m.usables, dia);
    int n = 0;
    for (int h = 0; h < kHoras; ++h) {
        if ((libres >> h) & 1U) {
            horas[n++] = h;
        }
    }
    return n;
}

// Calls `par(dia, a, c, enBloque)` for every two usable hours a < c of a day of the subject;
// `enBloque` says whether both fit in one block of that day: they are less than maxDiaria apart
// and every hour between them is free.
template <typename Par>
void paresDelDia(const MateriaPlanteo& materia, Par par) {
    for (int d = 0; d < kDias; ++d) {
        const unsigned libres = horasDelDia(materia.usables, d);
        int horas[kHoras];
        const int n = horasUsables(materia, d, horas);
        for (int i = 0; i < n; ++i) {
            for (int j = i + 1; j < n; ++j) {
                const int a = horas[i];
                const int c = horas[j];
                // Mask of the hours strictly between a and c: for a = 1, c = 4 it is 0b1111 &
                // ~0b11 = 0b1100, hours 2 and 3. With c - a < maxDiaria the run a..c spans at most
                // maxDiaria hours, so maxDiaria 3 allows a = 1, c = 3 but not a = 1, c = 4.
                const unsigned entre = ((1U << c) - 1U) & ~((1U << (a + 1)) - 1U);
                par(d, a, c, c - a < materia.maxDiaria && (libres & entre) == entre);
            }
        }
    }
}

} // namespace

Codificador::Codificador(const Planteo& planteo, std::span<const std::int32_t> materias,
                         Formula& formula, Opciones opciones,
                         const std::function<void(std::size_t)>& avance)
    : planteo_(planteo), f_(formula), opciones_(opciones),
      materias_(materias.begin(), materias.end()), selectores_(planteo.materias().size(), 0),
      primeraVariable_(planteo.materias().size(), 0),
      bloquesDeseables_(planteo.materias().size(), 0),
      codificada_(planteo.materias().size(), false) {
    // The distinct groups and teachers of the encoded subjects, so the conflict and redundant
    // rules below visit each set once, however many of its subjects are encoded.
    std::vector<std::int32_t> filas;
    std::vector<std::int32_t> docentes;
    for (const std::int32_t m : materias_) {
        codificada_[static_cast<std::size_t>(m)] = true;
        const MateriaPlanteo& materia = planteo_.materias()[static_cast<std::size_t>(m)];
        filas.push_back(materia.fila);
        docentes.push_back(materia.docente);
    }
    for (auto* lista : {&filas, &docentes}) {
        std::sort(lista->begin(), lista->end());
        lista->erase(std::unique(lista->begin(), lista->end()), lista->end());
    }
    // All selectors and slot variables are allocated before any clause, so each subject's slot
    // variables are consecutive numbers right after its selector. variable() computes a literal
    // from a rank and relies on this, and the counters' auxiliary variables are only allocated
    // later.
    for (const std::int32_t m : materias_) {
        const MateriaPlanteo& materia = planteo_.materias()[static_cast<std::size_t>(m)];
        selectores_[static_cast<std::size_t>(m)] = f_.variable();
        // variables() is the selector just allocated, so the first slot variable is the next
        // number.
        primeraVariable_[static_cast<std::size_t>(m)] = f_.variables() + 1;
        for (int k = tamano(materia.usables); k > 0; --k) {
            f_.variable();
        }
    }
    constexpr std::size_t kAvisoCada = 256;
    for (std::size_t k = 0; k < materias_.size(); ++k) {
        codificarMateria(materias_[k]);
        if (avance && (k + 1) % kAvisoCada == 0) {
            avance(k + 1);
        }
    }
    codificarConflictos(planteo_.porFila(), filas, false);
    codificarConflictos(planteo_.porDocente(), docentes, true);
    if (opciones_.redundantes) {
        codificarLlenos(planteo_.porFila(), filas);
        codificarLlenos(planteo_.porDocente(), docentes);
    }
}

int Codificador::variable(std::int32_t m, int s) const {
    const auto pos = static_cast<std::size_t>(m);
    if (!codificada_[pos]) {
        return 0;
    }
    const Casillas usables = planteo_.materias()[pos].usables;
    if ((usables & bitCasilla(s)) == 0) {
        return 0;
    }
    // The slot's variable is the first one plus the count of usable slots below s. Example: usable
    // slots {2, 5, 7} with first variable 10 give slot 5 the variable 11 and slot 7 the variable
    // 12, while slot 3 gives 0.
    return primeraVariable_[pos] + tamano(usables & (bitCasilla(s) - 1));
}

void Codificador::codificarMateria(std::int32_t m) {
    const MateriaPlanteo& materia = planteo_.materias()[static_cast<std::size_t>(m)];
    const int a = selector(m);
    // x[s] stays 0 for slots the subject cannot use; below, only usable hours are read from it.
    int x[kCasillas] = {};
    for (int s = 0; s < kCasillas; ++s) {
        x[s] = variable(m, s);
    }
    std::vector<int> semana;
    std::vector<Cardinalidad::Unario> partes;
    int capacidad = 0;
    for (int d = 0; d < kDias; ++d) {
        int horas[kHoras];
        const int n = horasUsables(materia, d, horas);
        if (n == 0) {
            continue;
        }
        int entradas[kHoras];
        for (int k = 0; k < n; ++k) {
            entradas[k] = x[casilla(d, horas[k])];
        }
        const int capacidadDia = materia.capacidadDia[static_cast<std::size_t>(d)];
        capacidad += capacidadDia;
        // A one-hour subject gets no per-day counter: its literals are gathered for a single
        // week-wide at-most-one.
        if (materia.horas == 1) {
            semana.insert(semana.end(), entradas, entradas + n);
            continue;
        }
        contarDia(materia, std::span<const int>(entradas, static_cast<std::size_t>(n)),
                  std::span<const int>(horas, static_cast<std::size_t>(n)), capacidadDia, partes);
    }
    // Example: day capacities 1 and 2 sum to 3, so a subject of 4 weekly hours gets only the unit
    // clause -a.
    if (capacidad < materia.horas) {
        // Cannot take its hours at all: the selector alone fails.
        f_.clausula({-a});
        return;
    }
    if (materia.horas == 1) {
        // One hour in the week: at most one slot, and one under the selector (an "Imperativa"
        // block of one hour needs nothing more).
        Cardinalidad::aLoSumoUno(f_, semana, opciones_.umbralPares);
        semana.insert(semana.begin(), -a);
        f_.clausula(semana);
        return;
    }
    if (materia.imperativa) {
        codificarImperativa(materia, x);
    }
    // The counter is cut at horas + 1 outputs. When the last output is present it means more than
    // horas, and it is set false whatever the selector, so even an unselected subject never
    // exceeds its hours. At least horas is total[horas - 1], required under the selector. Example
    // horas = 3: the clauses are {-total[3]} and {-a, total[2]}.
    const Cardinalidad::Unario total = Cardinalidad::sumarTodos(f_, partes, materia.horas + 1);
    // The totalizer is shorter when the parts cannot add up to horas + 1, and then the upper bound
    // needs no clause.
    if (static_cast<int>(total.size()) > materia.horas) {
        f_.clausula({-total[static_cast<std::size_t>(materia.horas)]});
    }
    f_.clausula({-a, total[static_cast<std::size_t>(materia.horas - 1)]});
}

// The unary count of one day's hours of the subject, at most `capacidad`, added to `partes`
// (possibly as several parts that the week's totalizer sums).
void Codificador::contarDia(const MateriaPlanteo& materia, std::span<const int> entradas,
                            std::span<const int> horas, int capacidad,
                            std::vector<Cardinalidad::Unario>& partes) {
    const int n = static_cast<int>(entradas.size());
    if (capacidad >= n) {
        // Every free hour of the day fits: the week's counter takes them one by one.
        for (const int l : entradas) {
            partes.push_back({l});
        }
        return;
    }
    if (capacidad == 1) {
        // At most one hour, and a literal that is true exactly when the day is used.
        Cardinalidad::aLoSumoUno(f_, entradas, opciones_.umbralPares);
        // Each (-l, usado) forces usado up and {-usado, l1, ..., ln} forces a placed hour, so the
        // week's totalizer sees the whole day as a single input.
        const int usado = f_.variable();
        std::vector<int> alguna{-usado};
        for (const int l : entradas) {
            f_.clausula({-l, usado});
            alguna.push_back(l);
        }
        f_.clausula(alguna);
        partes.push_back({usado});
        return;
    }
    if (materia.imperativa && capacidad == 2) {
        // Hours too far apart for one block exclude each other (codificarImperativa), so the day
        // holds one hour or two adjacent ones: "at least one" is the day used, "at least two" an
        // hour placed beside another placed one.
        const int una = f_.variable();
        const int dos = f_.variable();
        std::vector<int> alguna{-una};
        std::vector<int> vecina;
        for (int k = 0; k < n; ++k) {
            const int xk = entradas[static_cast<std::size_t>(k)];
            f_.clausula({-xk, una});
            alguna.push_back(xk);
            // When dos and xk are both true, an adjacent usable hour must be placed too. Example
            // hours {1, 2, 4}: hour 1 gets {-dos, -x1, x2}, hour 2 gets {-dos, -x2, x1}, and hour
            // 4 gets {-dos, -x4}, so a true dos forbids hour 4.
            vecina.assign({-dos, -xk});
            if (k > 0 &&
                horas[static_cast<std::size_t>(k - 1)] + 1 == horas[static_cast<std::size_t>(k)]) {
                vecina.push_back(entradas[static_cast<std::size_t>(k - 1)]);
            }
            if (k + 1 < n &&
                horas[static_cast<std::size_t>(k)] + 1 == horas[static_cast<std::size_t>(k + 1)]) {
                // Two adjacent placed hours force dos, which gives the pair literal its
                // lower-bound direction.
                f_.clausula({-xk, -entradas[static_cast<std::size_t>(k + 1)], dos});
                vecina.push_back(entradas[static_cast<std::size_t>(k + 1)]);
            }
            f_.clausula(vecina);
        }
        f_.clausula(alguna);
        // dos implies una, which keeps {una, dos} ordered as a unary counter of up to two.
        f_.clausula({-dos, una});
        partes.push_back({una, dos});
        return;
    }
    // Counted one past the capacity, so that output index capacidad means more than capacidad and
    // can be set false. It is then dropped, and the week sees only the capacidad meaningful
    // outputs. Example capacidad 3, n = 5: four outputs, dia[3] false, three kept.
    Cardinalidad::Unario dia = Cardinalidad::contar(f_, entradas, capacidad + 1);
    if (static_cast<int>(dia.size()) > capacidad) {
        f_.clausula({-dia[static_cast<std::size_t>(capacidad)]});
        dia.resize(static_cast<std::size_t>(capacidad));
    }
    partes.push_back(std::move(dia));
}

void Codificador::codificarImperativa(const MateriaPlanteo& materia, const int* x) {
    // When maxDiaria is below 2 no pair of a day can satisfy c - a < maxDiaria; the method then
    // adds no clause.
    if (materia.maxDiaria < 2) {
        return;
    }
    paresDelDia(materia, [&](int d, int a, int c, bool enBloque) {
        const int xa = x[casilla(d, a)];
        const int xc = x[casilla(d, c)];
        if (!enBloque) {
            // The pair is too far apart or has an unusable hour between, so the two hours exclude
            // each other.
            f_.clausula({-xa, -xc});
            return;
        }
        // Inside a block every hour between two placed ones must be placed, which keeps a day's
        // hours consecutive. Example a = 1, c = 3: {-x1, x2, -x3}. The x of b is nonzero because
        // enBloque requires every hour between a and c to be free.
        for (int b = a + 1; b < c; ++b) {
            f_.clausula({-xa, x[casilla(d, b)], -xc});
        }
    });
}

void Codificador::codificarConflictos(const std::vector<std::vector<std::int32_t>>& conjuntos,
                                      std::span<const std::int32_t> cuales, bool esDocente) {
    std::vector<int> literales;
    for (const std::int32_t c : cuales) {
        const auto& conjunto = conjuntos[static_cast<std::size_t>(c)];
        for (int s = 0; s < kCasillas; ++s) {
            literales.clear();
            std::int32_t unaFila = -1;
            bool variasFilas = false;
            for (const std::int32_t m : conjunto) {
                const int v = variable(m, s);
                if (v == 0) {
                    continue;
                }
                const std::int32_t fila = planteo_.materias()[static_cast<std::size_t>(m)].fila;
                // variasFilas becomes true once a usable subject's group differs from the one seen
                // before it.
                variasFilas = variasFilas || (unaFila >= 0 && fila != unaFila);
                unaFila = fila;
                literales.push_back(v);
            }
            // A teacher's subjects of one group only are already kept apart by the group.
            if (esDocente && !variasFilas) {
                continue;
            }
            Cardinalidad::aLoSumoUno(f_, literales, opciones_.umbralPares);
        }
    }
}

void Codificador::codificarLlenos(const std::vector<std::vector<std::int32_t>>& conjuntos,
                                  std::span<const std::int32_t> cuales) {
    std::vector<int> clausula;
    std::vector<int> guardas;
    for (const std::int32_t c : cuales) {
        const auto& conjunto = conjuntos[static_cast<std::size_t>(c)];
        std::int64_t horas = 0;
        Casillas usables = 0;
        guardas.clear();
        for (const std::int32_t m : conjunto) {
            // Unencoded subjects have no variables and no selector, so they neither add hours nor
            // join the clause.
            if (!codificada_[static_cast<std::size_t>(m)]) {
                continue;
            }
            const MateriaPlanteo& materia = planteo_.materias()[static_cast<std::size_t>(m)];
            horas += materia.horas;
            usables |= materia.usables;
            guardas.push_back(-selector(m));
        }
        // The rule applies only when the hours exactly fill the union of usable slots. Example:
        // two subjects of 3 hours whose usable slots together number 6 give one clause for each of
        // those 6 slots.
        if (guardas.empty() || horas != tamano(usables)) {
            continue;
        }
        for (int s = 0; s < kCasillas; ++s) {
            if ((usables & bitCasilla(s)) == 0) {
                continue;
            }
            // The clause is {-sel1, ..., -selk, x of every subject usable at s}, so it binds only
            // while all those selectors are true. It follows from their weekly counts and the
            // at-most-one per slot, so it adds propagation, not a new restriction.
            clausula = guardas;
            for (const std::int32_t m : conjunto) {
                if (const int v = variable(m, s); v != 0) {
                    clausula.push_back(v);
                }
            }
            f_.clausula(clausula);
        }
    }
}

int Codificador::bloqueDeseable(std::int32_t m) {
    const auto pos = static_cast<std::size_t>(m);
    const MateriaPlanteo& materia = planteo_.materias()[pos];
    if (!codificada_[pos] || !materia.deseable || materia.maxDiaria < 2) {
        return 0;
    }
    // Cached: a second call returns the same guard without adding its clauses again.
    if (bloquesDeseables_[pos] != 0) {
        return bloquesDeseables_[pos];
    }
    // These are the pair rules of codificarImperativa, with -q added to each clause, so they bind
    // only while q is true.
    const int q = f_.variable();
    bloquesDeseables_[pos] = q;
    paresDelDia(materia, [&](int d, int a, int c, bool enBloque) {
        const int xa = variable(m, casilla(d, a));
        const int xc = variable(m, casilla(d, c));
        if (!enBloque) {
            f_.clausula({-q, -xa, -xc});
            return;
        }
        for (int b = a + 1; b < c; ++b) {
            f_.clausula({-q, -xa, variable(m, casilla(d, b)), -xc});
        }
    });
    return q;
}

Cardinalidad::Unario Codificador::contar(std::span<const int> literales, int tope) {
    // The counter goes into the same formula as the subjects' clauses, so its outputs can appear
    // in clauses and assumptions together with their variables.
    return Cardinalidad::contar(f_, literales, tope);
}

} // namespace tavisco::motor
