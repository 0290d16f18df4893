#include "engine/complete/Codificador.h"

#include "engine/complete/Cardinalidad.h"

#include <algorithm>
#include <bit>

namespace tavisco::motor {

namespace {

// The free hours of a day of a subject, ascending.
int horasLibres(const MateriaPlanteo& m, int dia, int (&horas)[kHoras]) {
    const unsigned libres = horasDelDia(m.libres, dia);
    int n = 0;
    for (int h = 0; h < kHoras; ++h) {
        if ((libres >> h) & 1U) {
            horas[n++] = h;
        }
    }
    return n;
}

// Calls `par(dia, a, c, enBloque)` for every two free hours a < c of a day of the subject;
// `enBloque` says whether both fit in one block of that day: they are less than maxDiaria apart
// and every hour between them is free.
template <typename Par>
void paresDelDia(const MateriaPlanteo& materia, Par par) {
    for (int d = 0; d < kDias; ++d) {
        const unsigned libres = horasDelDia(materia.libres, d);
        int horas[kHoras];
        const int n = horasLibres(materia, d, horas);
        for (int i = 0; i < n; ++i) {
            for (int j = i + 1; j < n; ++j) {
                const int a = horas[i];
                const int c = horas[j];
                const unsigned entre = ((1U << c) - 1U) & ~((1U << (a + 1)) - 1U);
                par(d, a, c, c - a < materia.maxDiaria && (libres & entre) == entre);
            }
        }
    }
}

} // namespace

Codificador::Codificador(const Planteo& planteo, std::span<const std::int32_t> materias,
                         Formula& formula, Opciones opciones)
    : planteo_(planteo), f_(formula), opciones_(opciones),
      materias_(materias.begin(), materias.end()), selectores_(planteo.materias().size(), 0),
      primeraVariable_(planteo.materias().size(), 0),
      bloquesDeseables_(planteo.materias().size(), 0),
      codificada_(planteo.materias().size(), false) {
    for (const std::int32_t m : materias_) {
        codificada_[static_cast<std::size_t>(m)] = true;
    }
    for (const std::int32_t m : materias_) {
        const MateriaPlanteo& materia = planteo_.materias()[static_cast<std::size_t>(m)];
        selectores_[static_cast<std::size_t>(m)] = f_.variable();
        primeraVariable_[static_cast<std::size_t>(m)] = f_.variables() + 1;
        for (int k = tamano(materia.libres); k > 0; --k) {
            f_.variable();
        }
    }
    for (const std::int32_t m : materias_) {
        codificarMateria(m);
    }
    codificarConflictos(planteo_.porFila(), false);
    codificarConflictos(planteo_.porDocente(), true);
    if (opciones_.redundantes) {
        codificarLlenos(planteo_.porFila());
        codificarLlenos(planteo_.porDocente());
    }
}

int Codificador::variable(std::int32_t m, int s) const {
    const auto pos = static_cast<std::size_t>(m);
    if (!codificada_[pos]) {
        return 0;
    }
    const Casillas libres = planteo_.materias()[pos].libres;
    if ((libres & bitCasilla(s)) == 0) {
        return 0;
    }
    return primeraVariable_[pos] + tamano(libres & (bitCasilla(s) - 1));
}

void Codificador::codificarMateria(std::int32_t m) {
    const MateriaPlanteo& materia = planteo_.materias()[static_cast<std::size_t>(m)];
    const int a = selector(m);
    int x[kCasillas] = {};
    for (int s = 0; s < kCasillas; ++s) {
        x[s] = variable(m, s);
    }
    std::vector<Cardinalidad::Unario> dias;
    int total = 0;
    for (int d = 0; d < kDias; ++d) {
        int horas[kHoras];
        const int n = horasLibres(materia, d, horas);
        if (n == 0) {
            continue;
        }
        std::vector<int> entradas;
        for (int k = 0; k < n; ++k) {
            entradas.push_back(x[casilla(d, horas[k])]);
        }
        const int capacidad = materia.capacidadDia[static_cast<std::size_t>(d)];
        if (capacidad == 0) {
            for (const int l : entradas) {
                f_.clausula({-l});
            }
            continue;
        }
        Cardinalidad::Unario dia = Cardinalidad::contar(f_, entradas, capacidad + 1);
        if (static_cast<int>(dia.size()) > capacidad) {
            f_.clausula({-dia[static_cast<std::size_t>(capacidad)]});
            dia.resize(static_cast<std::size_t>(capacidad));
        }
        total += static_cast<int>(dia.size());
        dias.push_back(std::move(dia));
    }
    if (materia.imperativa) {
        codificarImperativa(materia, x);
    }
    if (total < materia.horas) {
        // Cannot take its hours at all: the selector alone fails.
        f_.clausula({-a});
        return;
    }
    const Cardinalidad::Unario semana = Cardinalidad::sumarTodos(f_, dias, materia.horas + 1);
    if (static_cast<int>(semana.size()) > materia.horas) {
        f_.clausula({-semana[static_cast<std::size_t>(materia.horas)]});
    }
    f_.clausula({-a, semana[static_cast<std::size_t>(materia.horas - 1)]});
}

void Codificador::codificarImperativa(const MateriaPlanteo& materia, const int* x) {
    if (materia.maxDiaria < 2) {
        return;
    }
    paresDelDia(materia, [&](int d, int a, int c, bool enBloque) {
        const int xa = x[casilla(d, a)];
        const int xc = x[casilla(d, c)];
        if (!enBloque) {
            f_.clausula({-xa, -xc});
            return;
        }
        for (int b = a + 1; b < c; ++b) {
            f_.clausula({-xa, x[casilla(d, b)], -xc});
        }
    });
}

void Codificador::codificarConflictos(const std::vector<std::vector<std::int32_t>>& conjuntos,
                                      bool esDocente) {
    std::vector<int> literales;
    for (const auto& conjunto : conjuntos) {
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

void Codificador::codificarLlenos(const std::vector<std::vector<std::int32_t>>& conjuntos) {
    std::vector<int> clausula;
    for (const auto& conjunto : conjuntos) {
        std::int64_t horas = 0;
        Casillas usables = 0;
        std::vector<int> guardas;
        for (const std::int32_t m : conjunto) {
            if (!codificada_[static_cast<std::size_t>(m)]) {
                continue;
            }
            const MateriaPlanteo& materia = planteo_.materias()[static_cast<std::size_t>(m)];
            horas += materia.horas;
            usables |= materia.libres;
            guardas.push_back(-selector(m));
        }
        if (guardas.empty() || horas != tamano(usables)) {
            continue;
        }
        for (int s = 0; s < kCasillas; ++s) {
            if ((usables & bitCasilla(s)) == 0) {
                continue;
            }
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
    if (bloquesDeseables_[pos] != 0) {
        return bloquesDeseables_[pos];
    }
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

} // namespace tavisco::motor
