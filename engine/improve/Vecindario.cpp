/*
 * Builds and solves the SAT formula of one neighbourhood. The classes of the given subjects on the
 * given days are taken out of the timetable and become one CaDiCaL variable per slot each may
 * take, while every other class stays as a constant. The constructor encodes the hard rules and,
 * for each objective asked, a list of indicators whose true count bounds that figure within the
 * neighbourhood. `resolver` turns bounds into assumptions through `exigir` and may be called again
 * with tighter bounds on the same formula. After a `mejor` result, `aplicar` writes the model into
 * a timetable.
 */
#include "engine/improve/Vecindario.h"

#include "engine/complete/Cardinalidad.h"

#include <cadical.hpp>

#include <algorithm>
#include <bit>

namespace tavisco::motor {

// Only the low six bits of `dias` are taken as days. `objetivos` picks the figures encoded: 0x1
// idle hours, 0x2 balance, 0x4 teachers' gaps, 0x8 split days, each going into indicadores_ at its
// bit's position; a bound on a figure left out makes no assumption, since its list is empty.
Vecindario::Vecindario(const HorarioTrabajo& horario, std::span<const std::int32_t> libres,
                       unsigned dias, std::span<const Casillas> fijas, Terminador& terminador,
                       std::int64_t maxLiterales, unsigned objetivos)
    : horario_(horario), terminador_(terminador), solver_(std::make_unique<CaDiCaL::Solver>()),
      dias_(dias & 0x3FU), libres_(libres.begin(), libres.end()) {
    const Planteo& planteo = horario_.planteo();
    const std::size_t materias = planteo.materias().size();
    solver_->set("quiet", 1);
    solver_->set("arena", 0);
    // The solver polls `terminador_` while solving, so a stop or a spent budget interrupts
    // `solve`, which `resolver` reports as undecided; the destructor disconnects it again.
    solver_->connect_terminator(&terminador_);
    // The formula asks every few thousand clauses whether to go on: not once stopped, out of
    // time or memory, or past the size a neighbourhood may take.
    f_ = std::make_unique<Formula>(*solver_, [this, maxLiterales] {
        return !terminador_.agotado() && f_->literales() <= maxLiterales;
    });

    // The window is every slot of the chosen days; only classes inside it can move.
    for (int d = 0; d < kDias; ++d) {
        if (((dias_ >> d) & 1U) != 0) {
            ventana_ |= mascaraDia(d);
        }
    }
    liberada_.assign(materias, false);
    posibles_.assign(materias, 0);
    primera_.assign(materias, 0);
    quedanFila_.resize(planteo.claves().size());
    quedanDocente_.resize(planteo.porDocente().size());
    // quedanFila_ and quedanDocente_ begin as each row's and teacher's busy slots; the loop below
    // takes out the freed subjects' classes in the window, leaving the classes that stay put.
    for (std::size_t g = 0; g < quedanFila_.size(); ++g) {
        quedanFila_[g] = horario_.filaOcupada(g);
    }
    for (std::size_t t = 0; t < quedanDocente_.size(); ++t) {
        quedanDocente_[t] = horario_.docenteOcupado(t);
    }
    std::vector<bool> fila(quedanFila_.size(), false);
    std::vector<bool> docente(quedanDocente_.size(), false);
    // `liberada_` skips duplicates in `libres`; filas_ and docentes_ collect, once each and in
    // first-seen order, the rows and teachers the freed subjects touch.
    for (const std::int32_t m : libres_) {
        const auto pos = static_cast<std::size_t>(m);
        if (liberada_[pos]) {
            continue;
        }
        liberada_[pos] = true;
        const MateriaPlanteo& materia = planteo.materias()[pos];
        const Casillas suyas = horario_.ubicadas(pos) & ventana_;
        quedanFila_[static_cast<std::size_t>(materia.fila)] &= ~suyas;
        quedanDocente_[static_cast<std::size_t>(materia.docente)] &= ~suyas;
        if (!fila[static_cast<std::size_t>(materia.fila)]) {
            fila[static_cast<std::size_t>(materia.fila)] = true;
            filas_.push_back(materia.fila);
        }
        if (!docente[static_cast<std::size_t>(materia.docente)]) {
            docente[static_cast<std::size_t>(materia.docente)] = true;
            docentes_.push_back(materia.docente);
        }
    }
    // libres_ is rebuilt in ascending order without duplicates, so the variable layout follows
    // subject positions, not the caller's order.
    libres_.clear();
    for (std::size_t m = 0; m < materias; ++m) {
        if (liberada_[m]) {
            libres_.push_back(static_cast<std::int32_t>(m));
        }
    }

    // verdad_ is forced true by a unit clause; it and -verdad_ are the constants that the checks
    // below compare against, and that `clausula`, `o` and `indicador` fold away.
    verdad_ = f_->variable();
    f_->clausula({verdad_});
    for (const std::int32_t m : libres_) {
        const auto pos = static_cast<std::size_t>(m);
        const MateriaPlanteo& materia = planteo.materias()[pos];
        // A freed subject may take a window slot where it is available and where neither its row
        // nor its teacher keeps a class that stays.
        posibles_[pos] = materia.libres & ventana_ &
                         ~quedanFila_[static_cast<std::size_t>(materia.fila)] &
                         ~quedanDocente_[static_cast<std::size_t>(materia.docente)];
        // Its variables are consecutive, one per possible slot in slot order, starting at
        // primera_; `x` relies on this layout.
        primera_[pos] = f_->variables() + 1;
        for (int k = tamano(posibles_[pos]); k > 0; --k) {
            f_->variable();
        }
        // Start from the timetable as it is.
        for (Casillas resto = posibles_[pos]; resto != 0; resto &= resto - 1) {
            const int s = std::countr_zero(resto);
            const int v = x(m, s);
            solver_->phase((horario_.ubicadas(pos) & bitCasilla(s)) != 0 ? v : -v);
        }
    }

    // actuales_ holds the current figures counted over this neighbourhood only, on the same scale
    // as the bounds given to `resolver`; `exigir` sizes its counters from it.
    actuales_ = medir(horario_);

    codificarMaterias(fijas);
    codificarConflictos();
    codificarGrupos(objetivos);
    if ((objetivos & 0x4U) != 0) {
        codificarDocentes();
    }
    if ((objetivos & 0x8U) != 0) {
        codificarDeseables();
    }
}

Vecindario::~Vecindario() {
    solver_->disconnect_terminator();
}

// Sums each figure over the chosen days for the neighbourhood's rows, teachers and freed subjects
// only; classes of other rows cannot change, so they are not counted.
CifrasCalidad Vecindario::medir(const HorarioTrabajo& horario) const {
    CifrasCalidad c;
    for (int d = 0; d < kDias; ++d) {
        if (((dias_ >> d) & 1U) == 0) {
            continue;
        }
        for (const std::int32_t g : filas_) {
            c.horasLibres += horario.horasLibres(static_cast<std::size_t>(g), d);
            c.desequilibrio += horario.desequilibrio(static_cast<std::size_t>(g), d);
        }
        for (const std::int32_t t : docentes_) {
            c.huecos += horario.huecos(static_cast<std::size_t>(t), d);
        }
        for (const std::int32_t m : libres_) {
            c.partidas += horario.partida(static_cast<std::size_t>(m), d);
        }
    }
    return c;
}

int Vecindario::variables() const {
    return f_->variables();
}

std::int64_t Vecindario::clausulas() const {
    return f_->clausulas();
}

// Example: with possible slots {3, 7, 12} and primera_ 50, x(m, 12) is 50 + 2 = 52, since two
// possible slots lie below 12. A subject not freed, or a slot it cannot take, gives the false
// constant.
int Vecindario::x(std::int32_t m, int s) const {
    const auto pos = static_cast<std::size_t>(m);
    if (!liberada_[pos] || (posibles_[pos] & bitCasilla(s)) == 0) {
        return constante(false);
    }
    return primera_[pos] + tamano(posibles_[pos] & (bitCasilla(s) - 1));
}

// A clause with the constants taken out: a true literal satisfies it, a false one is dropped.
void Vecindario::clausula(std::vector<int> literales) {
    std::vector<int> quedan;
    for (const int l : literales) {
        if (l == verdad_) {
            return;
        }
        if (l != -verdad_) {
            quedan.push_back(l);
        }
    }
    // With every literal false, the clause becomes the unit -verdad_, which together with the unit
    // verdad_ makes the formula unsatisfiable; `codificarMaterias` uses clausula({}) for this.
    if (quedan.empty()) {
        quedan.push_back(-verdad_);
    }
    f_->clausula(quedan);
}

// A literal at least as true as a OR b.
int Vecindario::o(int a, int b) {
    if (a == verdad_ || b == verdad_) {
        return verdad_;
    }
    if (a == -verdad_) {
        return b;
    }
    if (b == -verdad_) {
        return a;
    }
    // Only a or b implies v, not the converse. That is enough because these literals appear only
    // where extra truth forces more indicators, never fewer, so a model meeting a bound meets it
    // in the real timetable, and a real placement meeting a bound can leave v false when both a
    // and b are false.
    const int v = f_->variable();
    f_->clausula({-a, v});
    f_->clausula({-b, v});
    return v;
}

// An indicator forced true when every literal of `condicion` is true: a constant when the
// condition is decided by constants alone, else a fresh variable.
int Vecindario::indicador(std::vector<int> condicion) {
    // The clause (¬c1 ∨ … ∨ v) holds in one direction only: v may be true without the condition,
    // which can only raise a count that is bounded from above. True constants in the condition are
    // dropped.
    std::vector<int> clausulaIndicador;
    for (const int l : condicion) {
        if (l == -verdad_) {
            return constante(false);
        }
        if (l != verdad_) {
            clausulaIndicador.push_back(-l);
        }
    }
    if (clausulaIndicador.empty()) {
        return constante(true);
    }
    const int v = f_->variable();
    clausulaIndicador.push_back(v);
    f_->clausula(clausulaIndicador);
    return v;
}

// Exactly "one of these subjects has a class at s" (at most one can): it stands both for a free
// hour, where it is false, and for a busy one in the day's chains and count.
int Vecindario::ocupadaEn(std::span<const std::int32_t> materias, int s) {
    // Unlike `o`, l is tied both ways (each v implies l, and l implies some v), because
    // `contarDia` uses it negated as a free hour and `contar` counts it.
    std::vector<int> literales;
    for (const std::int32_t m : materias) {
        if (const int v = x(m, s); v != -verdad_) {
            literales.push_back(v);
        }
    }
    if (literales.empty()) {
        return constante(false);
    }
    if (literales.size() == 1) {
        return literales.front();
    }
    const int l = f_->variable();
    std::vector<int> alguna = {-l};
    for (const int v : literales) {
        f_->clausula({-v, l});
        alguna.push_back(v);
    }
    f_->clausula(alguna);
    return l;
}

// For each freed subject, these clauses keep its fixed classes in the window, allow at most
// maxDiaria classes a day (clamped to 0..kHoras), allow no hole inside a day for imperativa
// subjects, and require exactly as many classes in the window as it has now.
void Vecindario::codificarMaterias(std::span<const Casillas> fijas) {
    const Planteo& planteo = horario_.planteo();
    for (const std::int32_t m : libres_) {
        const auto pos = static_cast<std::size_t>(m);
        const MateriaPlanteo& materia = planteo.materias()[pos];
        // horas is the number of classes the subject has in the window now; the new placement must
        // keep that count.
        const int horas = tamano(horario_.ubicadas(pos) & ventana_);
        if (pos < fijas.size()) {
            // Only the fixed slots it holds now inside the window are forced to stay.
            for (Casillas resto = fijas[pos] & ventana_ & horario_.ubicadas(pos); resto != 0;
                 resto &= resto - 1) {
                clausula({x(m, std::countr_zero(resto))});
            }
        }
        std::vector<Cardinalidad::Unario> porDia;
        const int maximo = std::clamp(materia.maxDiaria, 0, kHoras);
        for (int d = 0; d < kDias; ++d) {
            if (((dias_ >> d) & 1U) == 0) {
                continue;
            }
            std::vector<int> entradas;
            for (int h = 0; h < kHoras; ++h) {
                if ((posibles_[pos] & bitCasilla(casilla(d, h))) != 0) {
                    entradas.push_back(x(m, casilla(d, h)));
                }
            }
            if (entradas.empty()) {
                continue;
            }
            // The counter is capped at maximo + 1 outputs. Forbidding output maximo, which reads
            // as more than maximo classes, sets the daily limit, and the counter is cut to maximo
            // outputs before it is summed into the week.
            Cardinalidad::Unario dia = Cardinalidad::contar(*f_, entradas, maximo + 1);
            if (static_cast<int>(dia.size()) > maximo) {
                f_->clausula({-dia[static_cast<std::size_t>(maximo)]});
                dia.resize(static_cast<std::size_t>(maximo));
            }
            porDia.push_back(std::move(dia));
            // For each pair of hours a < c that the subject could both take, xa ∧ xc → xb holds
            // for every b between them, so classes at hours 1 and 3 need one at 2 as well.
            if (materia.imperativa) {
                // Two placed hours of a day with a hour between them that is not placed.
                for (int a = 0; a < kHoras; ++a) {
                    for (int c = a + 2; c < kHoras; ++c) {
                        const int xa = x(m, casilla(d, a));
                        const int xc = x(m, casilla(d, c));
                        if (xa == -verdad_ || xc == -verdad_) {
                            continue;
                        }
                        for (int b = a + 1; b < c; ++b) {
                            clausula({-xa, x(m, casilla(d, b)), -xc});
                        }
                    }
                }
            }
        }
        // The week's count is capped at horas + 1. Output horas is forbidden (no more than horas)
        // and output horas - 1 is required (at least horas); a counter too short to reach horas
        // means the count cannot be met, and clausula({}) makes the formula unsatisfiable.
        const Cardinalidad::Unario semana = Cardinalidad::sumarTodos(*f_, porDia, horas + 1);
        if (static_cast<int>(semana.size()) > horas) {
            f_->clausula({-semana[static_cast<std::size_t>(horas)]});
        }
        if (horas > 0) {
            if (static_cast<int>(semana.size()) < horas) {
                clausula({});
            } else {
                f_->clausula({semana[static_cast<std::size_t>(horas - 1)]});
            }
        }
    }
}

// At each window slot that is not kept busy, at most one class of a row is allowed, and at most
// one of a teacher across different rows. Slots kept busy hold no variables, since `posibles_`
// excludes them.
void Vecindario::codificarConflictos() {
    const Planteo& planteo = horario_.planteo();
    std::vector<int> literales;
    for (const std::int32_t g : filas_) {
        for (Casillas resto = ventana_ & ~quedanFila_[static_cast<std::size_t>(g)]; resto != 0;
             resto &= resto - 1) {
            const int s = std::countr_zero(resto);
            literales.clear();
            for (const std::int32_t m : planteo.porFila()[static_cast<std::size_t>(g)]) {
                if (const int v = x(m, s); v != -verdad_) {
                    literales.push_back(v);
                }
            }
            Cardinalidad::aLoSumoUno(*f_, literales);
        }
    }
    for (const std::int32_t t : docentes_) {
        for (Casillas resto = ventana_ & ~quedanDocente_[static_cast<std::size_t>(t)]; resto != 0;
             resto &= resto - 1) {
            const int s = std::countr_zero(resto);
            literales.clear();
            std::int32_t unaFila = -1;
            bool variasFilas = false;
            for (const std::int32_t m : planteo.porDocente()[static_cast<std::size_t>(t)]) {
                if (const int v = x(m, s); v != -verdad_) {
                    const std::int32_t fila = planteo.materias()[static_cast<std::size_t>(m)].fila;
                    variasFilas = variasFilas || (unaFila >= 0 && fila != unaFila);
                    unaFila = fila;
                    literales.push_back(v);
                }
            }
            // A teacher's subjects of one group only are already kept apart by the group.
            if (variasFilas) {
                Cardinalidad::aLoSumoUno(*f_, literales);
            }
        }
    }
}

// The indicators of one day of a group or teacher: `ocupada` its busy hours. A free hour counts
// when a later hour is busy and an earlier one is too, or (for a group) when it is one of
// `posibles`.
void Vecindario::contarDia(const std::array<int, kHoras>& ocupada, bool posiblesCuentan,
                           unsigned posibles, bool soloEntre, std::vector<int>& indicadores) {
    // antes[h] stands for a busy hour before h and despues[h] for one after it, each built with
    // `o` along the day. Example: a group with every hour among `posibles`, busy at hours 2 and 4,
    // has hours 0, 1 and 3 counted; with `soloEntre` (teachers), only hour 3 counts.
    std::array<int, kHoras> antes{};
    std::array<int, kHoras> despues{};
    antes[0] = constante(false);
    for (int h = 1; h < kHoras; ++h) {
        antes[static_cast<std::size_t>(h)] =
            o(antes[static_cast<std::size_t>(h - 1)], ocupada[static_cast<std::size_t>(h - 1)]);
    }
    despues[kHoras - 1] = constante(false);
    for (int h = kHoras - 2; h >= 0; --h) {
        despues[static_cast<std::size_t>(h)] =
            o(despues[static_cast<std::size_t>(h + 1)], ocupada[static_cast<std::size_t>(h + 1)]);
    }
    for (int h = 0; h < kHoras; ++h) {
        const auto i = static_cast<std::size_t>(h);
        std::vector<int> condicion = {-ocupada[i], despues[i]};
        const bool posible = posiblesCuentan && ((posibles >> h) & 1U) != 0;
        if (soloEntre || !posible) {
            condicion.push_back(antes[i]);
        }
        const int v = indicador(std::move(condicion));
        // Indicators that can never be forced are dropped; a constant-true one stays and counts
        // one unit that no placement can remove.
        if (v != -verdad_) {
            indicadores.push_back(v);
        }
    }
}

void Vecindario::codificarGrupos(unsigned objetivos) {
    if ((objetivos & 0x3U) == 0) {
        return;
    }
    const Planteo& planteo = horario_.planteo();
    const ReglasCalidad& reglas = horario_.reglas();
    for (const std::int32_t g : filas_) {
        const auto fila = static_cast<std::size_t>(g);
        const ReglasCalidad::Fila& r = reglas.fila(fila);
        for (int d = 0; d < kDias; ++d) {
            if (((dias_ >> d) & 1U) == 0) {
                continue;
            }
            // A slot kept busy by a class that stays is the true constant; otherwise it is busy
            // when one of the row's subjects is placed there.
            std::array<int, kHoras> ocupada{};
            for (int h = 0; h < kHoras; ++h) {
                const int s = casilla(d, h);
                if ((quedanFila_[fila] & bitCasilla(s)) != 0) {
                    ocupada[static_cast<std::size_t>(h)] = constante(true);
                    continue;
                }
                ocupada[static_cast<std::size_t>(h)] = ocupadaEn(planteo.porFila()[fila], s);
            }
            if ((objetivos & 0x1U) != 0) {
                contarDia(ocupada, true, horasDelDia(r.posibles, d), false, indicadores_[0]);
            }
            // Balance is counted only on the row's days, as in ReglasCalidad::desequilibrio.
            if ((objetivos & 0x2U) == 0 || ((r.dias >> d) & 1U) == 0) {
                continue;
            }
            // cuenta[k] reads as more than k busy hours. Each output at or above techo and each
            // negated output below piso is an indicator, so the true ones are the hours above the
            // band plus the hours short of it. Example with piso 4 and techo 5: 7 hours make
            // cuenta[5] and cuenta[6] true, which is 2; 2 hours make ¬cuenta[2] and ¬cuenta[3]
            // true, which is also 2.
            const Cardinalidad::Unario cuenta = Cardinalidad::contar(
                *f_, std::span<const int>(ocupada.data(), ocupada.size()), kHoras);
            for (int k = 0; k < kHoras; ++k) {
                const auto i = static_cast<std::size_t>(k);
                if (k >= r.techo) {
                    indicadores_[1].push_back(cuenta[i]);
                }
                if (k < r.piso) {
                    indicadores_[1].push_back(-cuenta[i]);
                }
            }
        }
    }
}

// Teachers' gaps use the same busy-hour literals as the groups, built from the teacher's subjects,
// but with soloEntre set, so only free hours between two busy ones count.
void Vecindario::codificarDocentes() {
    const Planteo& planteo = horario_.planteo();
    for (const std::int32_t t : docentes_) {
        const auto docente = static_cast<std::size_t>(t);
        for (int d = 0; d < kDias; ++d) {
            if (((dias_ >> d) & 1U) == 0) {
                continue;
            }
            std::array<int, kHoras> ocupada{};
            for (int h = 0; h < kHoras; ++h) {
                const int s = casilla(d, h);
                if ((quedanDocente_[docente] & bitCasilla(s)) != 0) {
                    ocupada[static_cast<std::size_t>(h)] = constante(true);
                    continue;
                }
                ocupada[static_cast<std::size_t>(h)] = ocupadaEn(planteo.porDocente()[docente], s);
            }
            contarDia(ocupada, false, 0, true, indicadores_[2]);
        }
    }
}

// Each freed Deseable subject that may have two classes a day gets one indicator per day on which
// it can take a slot. The indicator is forced when a class starts after a free hour that follows
// an earlier class, that is, when the day's classes fall in more than one piece.
void Vecindario::codificarDeseables() {
    const Planteo& planteo = horario_.planteo();
    for (const std::int32_t m : libres_) {
        const MateriaPlanteo& materia = planteo.materias()[static_cast<std::size_t>(m)];
        if (!materia.deseable || materia.maxDiaria < 2) {
            continue;
        }
        for (int d = 0; d < kDias; ++d) {
            if (((dias_ >> d) & 1U) == 0 ||
                horasDelDia(posibles_[static_cast<std::size_t>(m)], d) == 0) {
                continue;
            }
            // A piece starts at h after an earlier piece: one indicator for the day.
            int antes = constante(false);
            int partida = 0;
            // At h the condition needs hour h-1 free, so `antes`, which still covers only hours
            // before h-1, is enough. Example: with classes at 0, 1 and 4, at h = 4 hour 3 is free
            // and hour 0 or 1 is placed, so partida is forced.
            for (int h = 1; h < kHoras; ++h) {
                const int actual = x(m, casilla(d, h));
                const int previa = x(m, casilla(d, h - 1));
                if (actual != -verdad_ && antes != -verdad_) {
                    if (partida == 0) {
                        // The day's variable is made only when some h can start a later piece, and
                        // it is shared by every such h.
                        partida = f_->variable();
                    }
                    clausula({-actual, previa, -antes, partida});
                }
                // From here on `antes` stands for a placed hour before h.
                antes = o(antes, previa);
            }
            if (partida != 0) {
                indicadores_[3].push_back(partida);
            }
        }
    }
}

// Returns an assumption literal that keeps the count of true indicators of `objetivo` at or below
// `maximo`, or 0 when the bound needs no assumption because it cannot be exceeded or the counter
// built is too short for it. Selectors and counters stay in the formula, so later calls reuse
// them.
int Vecindario::exigir(int objetivo, std::int64_t maximo) {
    const auto j = static_cast<std::size_t>(objetivo);
    const std::vector<int>& indicadores = indicadores_[j];
    if (maximo >= static_cast<std::int64_t>(indicadores.size())) {
        return 0;
    }
    // A zero bound uses one selector per objective, made once, which implies every indicator
    // false; no counter is needed.
    if (maximo <= 0) {
        if (ceros_[j] == 0) {
            ceros_[j] = f_->variable();
            for (const int l : indicadores) {
                clausula({-ceros_[j], -l});
            }
        }
        return ceros_[j];
    }
    std::vector<int>& contador = contadores_[j];
    if (static_cast<std::int64_t>(contador.size()) <= maximo) {
        // Cut one above the figure as it is now as well, so that "no worse" and "better" are
        // both outputs of one counter.
        const std::int64_t tope = std::max(maximo, actuales_[objetivo]) + 1;
        // Example: with 40 indicators, a current figure of 6 and a request for 5, tope is 7, so
        // the counter has 7 outputs and -contador[5] asks for at most 5; a later bound of 6 reuses
        // the same counter. A bound beyond the counter's length builds a longer counter.
        contador = Cardinalidad::contar(*f_, indicadores,
                                        static_cast<int>(std::min<std::int64_t>(
                                            tope, static_cast<std::int64_t>(indicadores.size()))));
    }
    if (static_cast<std::int64_t>(contador.size()) <= maximo) {
        return 0;
    }
    return -contador[static_cast<std::size_t>(maximo)];
}

// Each bound present adds one assumption, and an absent bound leaves its figure free. A negative
// bound cannot be met, so it returns ninguno without solving.
Vecindario::Resultado Vecindario::resolver(const Cotas& cotas) {
    std::vector<int> supuestos;
    for (int j = 0; j < CifrasCalidad::kObjetivos; ++j) {
        if (const auto& cota = cotas[static_cast<std::size_t>(j)]) {
            if (*cota < 0) {
                return Resultado::ninguno;
            }
            if (const int l = exigir(j, *cota); l != 0) {
                supuestos.push_back(l);
            }
        }
    }
    // Building the counters may have used up the budget; in that case the solver is not called.
    if (terminador_.agotado()) {
        return Resultado::indeciso;
    }
    // CaDiCaL drops assumptions after each solve, so every call assumes its bounds anew and the
    // same formula can serve tighter bounds later. A result of 10 means satisfiable under them, 20
    // means unsatisfiable, and anything else means interrupted.
    for (const int l : supuestos) {
        solver_->assume(l);
    }
    switch (solver_->solve()) {
    case 10:
        return Resultado::mejor;
    case 20:
        return Resultado::ninguno;
    default:
        return Resultado::indeciso;
    }
}

// Reads the model of the last `mejor` result: each freed subject keeps its classes outside the
// window as the neighbourhood's own timetable holds them, not as `horario` does, and inside the
// window takes each possible slot whose variable is true.
void Vecindario::aplicar(HorarioTrabajo& horario) const {
    for (const std::int32_t m : libres_) {
        const auto pos = static_cast<std::size_t>(m);
        Casillas nuevas = horario_.ubicadas(pos) & ~ventana_;
        for (Casillas resto = posibles_[pos]; resto != 0; resto &= resto - 1) {
            const int s = std::countr_zero(resto);
            if (solver_->val(x(m, s)) > 0) {
                nuevas |= bitCasilla(s);
            }
        }
        horario.reubicar(pos, nuevas);
    }
}

} // namespace tavisco::motor
