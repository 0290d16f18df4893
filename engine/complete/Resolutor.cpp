/*
 * Wraps one CaDiCaL solver around the clauses the Codificador builds for a chosen set of subjects.
 * The constructor configures the solver and attaches the Terminador, then creates the Formula and
 * the Codificador, which writes its clauses into that Formula. resolver assumes selectors and
 * extra literals for a single solve. After it returns, fallidas reads the failed assumptions,
 * while grilla, volcar and partida read the model. fijar and limitarCambios add permanent clauses,
 * so they bind every later solve, unlike assumptions.
 */
#include "engine/complete/Resolutor.h"

#include "model/GrillaResultado.h"

#include <algorithm>
#include <bit>

namespace tavisco::motor {

Resolutor::Resolutor(const Planteo& planteo, std::span<const std::int32_t> materias,
                     Terminador& terminador, const Opciones& opciones,
                     const std::function<void(std::size_t)>& avance)
    : planteo_(planteo), terminador_(terminador), solver_(std::make_unique<CaDiCaL::Solver>()) {
    solver_->set("quiet", 1);
    solver_->set("phase", opciones.fase);
    // Garbage collection into a fresh arena briefly doubles the clauses' memory; without it the
    // largest schools peak 15-20 MiB lower at the same speed. Rephasing (periodically resetting
    // the saved phases) only cost time on full schools.
    solver_->set("arena", 0);
    solver_->set("rephase", 0);
    // The solver's stable mode alone (no switching to its focused mode), and no inprocessing:
    // on schools of 120 to 600 groups the default took 3 to 10 times as long and was often cut
    // off, variable elimination alone growing the memory by half (bench/README.md).
    solver_->set("stabilizeonly", 1);
    solver_->set("inprocessing", 0);
    solver_->connect_terminator(&terminador_);
    // The Formula's callback turns false once the Terminador says stop, which is how encoding a
    // large school can be cut short. The Codificador is created last because it writes into
    // *formula_.
    formula_ = std::make_unique<Formula>(*solver_, [this] { return !terminador_.agotado(); });
    codificador_ =
        std::make_unique<Codificador>(planteo_, materias, *formula_, opciones.codificacion, avance);
}

Resolutor::~Resolutor() {
    // The destructor body runs before the members are destroyed, so the solver is detached from
    // the caller's Terminador while the solver still exists.
    solver_->disconnect_terminator();
}

Resolutor::Resultado Resolutor::resolver(std::span<const std::int32_t> supuestas,
                                         std::span<const int> mas) {
    // The stop test comes before any assume. CaDiCaL keeps assumptions until the next solve, so
    // returning after assuming would carry them into the next call.
    if (terminador_.agotado()) {
        return Resultado::indeciso;
    }
    for (const std::int32_t m : supuestas) {
        // A selector of 0 means the subject has none, and 0 is not a valid literal, so that
        // subject is simply not assumed.
        if (const int a = codificador_->selector(m); a != 0) {
            solver_->assume(a);
        }
    }
    for (const int l : mas) {
        solver_->assume(l);
    }
    // These are CaDiCaL's codes: 10 is satisfiable and 20 is unsatisfiable. Anything else,
    // including a stop through the Terminador, is undecided.
    switch (solver_->solve()) {
    case 10:
        return Resultado::horario;
    case 20:
        return Resultado::imposible;
    default:
        return Resultado::indeciso;
    }
}

std::vector<std::int32_t> Resolutor::fallidas(std::span<const std::int32_t> supuestas) {
    std::vector<std::int32_t> fallidas;
    for (const std::int32_t m : supuestas) {
        // failed() is only meaningful after a solve returned 20. The subjects collected are those
        // whose selector took part in the refutation, which need not be a minimal set.
        if (const int a = codificador_->selector(m); a != 0 && solver_->failed(a)) {
            fallidas.push_back(m);
        }
    }
    return fallidas;
}

std::vector<std::int32_t> Resolutor::grilla() const {
    // There is one row per clave and kCasillas cells per row, all empty at first. With 54 cells,
    // group row 2 and slot 5 land at cell 2*54+5 = 113.
    std::vector<std::int32_t> grilla(planteo_.claves().size() * kCasillas, kCeldaVacia);
    for (const std::int32_t m : codificador_->materias()) {
        const MateriaPlanteo& materia = planteo_.materias()[static_cast<std::size_t>(m)];
        for (int s = 0; s < kCasillas; ++s) {
            if (verdadera(codificador_->variable(m, s))) {
                grilla[static_cast<std::size_t>(materia.fila) * kCasillas +
                       static_cast<std::size_t>(s)] = materia.indice;
            }
        }
    }
    return grilla;
}

void Resolutor::volcar(std::vector<std::int32_t>& grilla) const {
    // Every affected row is cleared before any row is filled. If each subject cleared its own row
    // and then filled it, a second subject of the same group would wipe the hours the first one
    // had just written.
    for (const std::int32_t m : codificador_->materias()) {
        const auto fila =
            static_cast<std::size_t>(planteo_.materias()[static_cast<std::size_t>(m)].fila);
        std::fill_n(grilla.begin() + static_cast<std::ptrdiff_t>(fila * kCasillas), kCasillas,
                    kCeldaVacia);
    }
    for (const std::int32_t m : codificador_->materias()) {
        const MateriaPlanteo& materia = planteo_.materias()[static_cast<std::size_t>(m)];
        for (int s = 0; s < kCasillas; ++s) {
            if (verdadera(codificador_->variable(m, s))) {
                grilla[static_cast<std::size_t>(materia.fila) * kCasillas +
                       static_cast<std::size_t>(s)] = materia.indice;
            }
        }
    }
}

bool Resolutor::fijar(std::int32_t m, int s) {
    const int x = codificador_->variable(m, s);
    if (x == 0) {
        return false;
    }
    // A unit clause, so the placement holds for every later solve and not just the next one.
    formula_->clausula({x});
    return true;
}

bool Resolutor::limitarCambios(std::span<const std::int32_t> referencia, int maximo) {
    std::vector<int> cambios;
    int forzados = 0;
    // Only cells that exist both in the reference and in this grid are read, so a reference of the
    // wrong size is cut to the shorter of the two.
    const std::size_t celdas = std::min(referencia.size(), planteo_.claves().size() * kCasillas);
    for (std::size_t c = 0; c < celdas; ++c) {
        const std::int32_t m = planteo_.posicion(referencia[c]);
        // Cells are skipped when they are empty, when their record is not in the Planteo, when the
        // subject is not encoded here, or when the cell sits outside the subject's own group row.
        if (referencia[c] < 0 || m < 0 || codificador_->selector(m) == 0 ||
            static_cast<std::size_t>(planteo_.materias()[static_cast<std::size_t>(m)].fila) !=
                c / kCasillas) {
            continue;
        }
        // -x is true when the class leaves this cell. A class whose subject can no longer use the
        // slot must leave it, so it is counted outright in forzados.
        if (const int x = codificador_->variable(m, static_cast<int>(c % kCasillas)); x != 0) {
            cambios.push_back(-x);
        } else {
            ++forzados;
        }
    }
    // For example, maximo 5 with 2 forced leaves resto 3. The counter then needs outputs only up
    // to index 3, and negating that output caps the other changes at 3, reading the output at
    // index k as "more than k". With 3 or fewer literals the counter is shorter than 4, and no
    // clause is needed.
    const int resto = maximo - forzados;
    if (resto < 0) {
        return false;
    }
    const Cardinalidad::Unario cuenta = codificador_->contar(cambios, resto + 1);
    if (static_cast<int>(cuenta.size()) > resto) {
        formula_->clausula({-cuenta[static_cast<std::size_t>(resto)]});
    }
    return true;
}

bool Resolutor::partida(std::int32_t m) const {
    for (int d = 0; d < kDias; ++d) {
        // horas is a bitmask of the hours subject m takes on day d.
        unsigned horas = 0;
        for (int h = 0; h < kHoras; ++h) {
            if (verdadera(codificador_->variable(m, casilla(d, h)))) {
                horas |= 1U << h;
            }
        }
        if (horas != 0) {
            // Dropping the trailing zeros moves the first hour to bit 0, so one block becomes
            // 2^k-1, and horas&(horas+1) is 0 only then. Hours 2, 3 and 5 give 0b101100, shifted
            // to 0b1011; adding 1 gives 0b1100, and the AND is 0b1000, so the hours are split.
            horas >>= std::countr_zero(horas);
            if ((horas & (horas + 1)) != 0) {
                return true;
            }
        }
    }
    return false;
}

} // namespace tavisco::motor
