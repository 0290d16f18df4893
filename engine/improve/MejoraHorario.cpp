#include "engine/improve/MejoraHorario.h"

#include "engine/complete/Formula.h"
#include "engine/complete/Terminador.h"
#include "engine/improve/BusquedaLocal.h"
#include "engine/improve/Vecindario.h"

#include <algorithm>
#include <bit>
#include <new>
#include <numeric>
#include <unordered_map>

namespace tavisco::motor {

namespace {

constexpr unsigned kTodaLaSemana = 0x3FU;

// The neighbourhoods: how long one may take, and how many hours (of the freed days) they start
// with and stay within.
constexpr auto kPlazoVecindario = std::chrono::milliseconds(500);
constexpr int kHorasIniciales = 120;
constexpr int kHorasMinimas = 24;

// The whole-week solve of step 1 takes at most this share of the time left.
constexpr double kParteGlobal = 0.5;

// The gaps have stopped falling when this many neighbourhoods in a row and this share of the time
// so far (at least the minimum) brought nothing better.
constexpr std::int64_t kVecindariosEstancados = 40;
constexpr double kParteEstancada = 0.25;
constexpr auto kEstancamientoMinimo = std::chrono::milliseconds(1000);

// A proof that idle hours or balance cannot go lower is tried when the figure is at most this
// (the totalizer over the whole week grows with it).
constexpr std::int64_t kMaximoProbable = 40;

// The combined method: the local search has stalled after this many moves without a better
// timetable per class of the school, plus a fixed number (and at least the minimum time); the
// neighbourhoods then get this share of the time so far (at least the minimum).
constexpr std::int64_t kLocalEstancadaPorClase = 200;
constexpr std::int64_t kLocalEstancadaFija = 20'000;
constexpr auto kTramoMinimo = std::chrono::milliseconds(200);
constexpr double kParteVecindarios = 0.2;
// While the idle hours and balance are not proven optimal, the local search stalled on them after
// this many times the moves that stall it on all the figures: the whole-week solve is costly on
// large schools, and the local search usually brings them down in time.
constexpr std::int64_t kEstancadaPrimeras = 4;
// The gaps have stopped falling after this many turns of both searches without a better timetable.
constexpr int kTurnosEstancados = 2;
constexpr auto kTramoVecindarios = std::chrono::milliseconds(500);

double segundosDesde(std::chrono::steady_clock::time_point inicio) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

} // namespace

MejoraHorario::MejoraHorario(std::span<const Asignatura> asignaturas,
                             std::span<const std::int32_t> grilla, std::span<const Fijacion> fijas,
                             const std::atomic<bool>& detener, OpcionesMejora opciones)
    : planteo_(asignaturas), reglas_(planteo_),
      horario_(HorarioTrabajo::desdeGrilla(planteo_, reglas_, grilla)),
      fijas_(planteo_.materias().size(), 0), detener_(detener), opciones_(opciones),
      azar_(opciones.semilla), grilla_(grilla.begin(), grilla.end()) {
    if (!horario_) {
        return;
    }
    inicial_ = horario_->cifras();
    actual_ = inicial_;
    std::unordered_map<std::int32_t, std::size_t> porIndice;
    for (std::size_t m = 0; m < planteo_.materias().size(); ++m) {
        porIndice.emplace(planteo_.materias()[m].indice, m);
    }
    for (const Fijacion& f : fijas) {
        const auto it = porIndice.find(f.indice);
        if (f.casilla < 0 || f.casilla >= kCasillas || it == porIndice.end() ||
            (horario_->ubicadas(it->second) & bitCasilla(f.casilla)) == 0) {
            ++fijasIgnoradas_;
            continue;
        }
        fijas_[it->second] |= bitCasilla(f.casilla);
    }
}

MejoraHorario::~MejoraHorario() = default;

bool MejoraHorario::terminado() const {
    return detener_.load(std::memory_order_relaxed) ||
           Reloj::now() >= inicio_ + opciones_.presupuesto;
}

void MejoraHorario::ejecutar(const Avance& avance) {
    if (!horario_) {
        return;
    }
    inicio_ = Reloj::now();
    ultimaMejoraHuecos_ = inicio_;
    terminador_ =
        std::make_unique<Terminador>(detener_, inicio_ + opciones_.presupuesto, opciones_.memoria);
    marcarCeros();
    try {
        switch (opciones_.metodo) {
        case OpcionesMejora::Metodo::combinado:
            combinado(avance);
            break;
        case OpcionesMejora::Metodo::vecindarios:
            global();
            vecindarios(avance, inicio_ + opciones_.presupuesto, true);
            break;
        case OpcionesMejora::Metodo::local:
            local(avance);
            break;
        }
    } catch (const FormulaInterrumpida&) {
        // Stopped or too large: the best timetable so far stands.
    } catch (const std::bad_alloc&) {
        // Likewise.
    }
    terminador_.reset();
    medidas_.segundos = segundosDesde(inicio_);
}

// Keeps `nuevo` when it keeps the hard rules and is better than the best so far.
void MejoraHorario::aceptar(const HorarioTrabajo& nuevo, const Avance& avance) {
    const CifrasCalidad cifras = nuevo.cifras();
    if (!(cifras < actual_) || !nuevo.valido()) {
        return;
    }
    if (cifras.huecos < actual_.huecos || cifras.partidas < actual_.partidas) {
        ultimaMejoraHuecos_ = Reloj::now();
        vecindariosSinHuecos_ = 0;
    }
    *horario_ = nuevo;
    actual_ = cifras;
    grilla_ = horario_->grilla();
    ++medidas_.mejoras;
    marcarCeros();
    if (avance) {
        avance(inicial_, actual_);
    }
}

void MejoraHorario::global() {
    if (optimas_[0] && optimas_[1]) {
        return;
    }
    const auto antes = Reloj::now();
    const auto ahora = Reloj::now();
    const auto resto = inicio_ + opciones_.presupuesto - ahora;
    terminador_->fijarPlazo(ahora +
                            std::chrono::duration_cast<Reloj::duration>(resto * kParteGlobal));
    try {
        std::vector<std::int32_t> todas(planteo_.materias().size());
        std::iota(todas.begin(), todas.end(), 0);
        Vecindario v(*horario_, todas, kTodaLaSemana, fijas_, *terminador_, opciones_.literales,
                     Vecindario::kPrimeros);
        medidas_.variablesGlobal = v.variables();
        medidas_.clausulasGlobal = v.clausulas();
        Vecindario::Cotas cotas;
        cotas[0] = 0;
        cotas[1] = 0;
        Vecindario::Resultado r = v.resolver(cotas);
        if (r == Vecindario::Resultado::mejor) {
            HorarioTrabajo nuevo = *horario_;
            v.aplicar(nuevo);
            aceptar(nuevo, {});
        } else if (r == Vecindario::Resultado::ninguno) {
            if (actual_.horasLibres == 0) {
                // Idle hours stay 0; balance cannot be reached with them.
                medidas_.cotaDesequilibrio = 1;
            } else {
                cotas[1].reset();
                r = v.resolver(cotas);
                if (r == Vecindario::Resultado::mejor) {
                    HorarioTrabajo nuevo = *horario_;
                    v.aplicar(nuevo);
                    aceptar(nuevo, {});
                } else if (r == Vecindario::Resultado::ninguno) {
                    medidas_.cotaHorasLibres = 1;
                }
            }
        }
    } catch (const FormulaInterrumpida&) {
        // Stopped, out of time, or a school too large for one formula: the neighbourhoods go on.
        if (detener_.load()) {
            throw;
        }
    }
    terminador_->fijarPlazo(Reloj::time_point::max());
    marcarCeros();
    medidas_.segundosGlobal = segundosDesde(antes);
}

// Tries to prove that the first figure not yet proven optimal cannot go one lower, over the whole
// week; a timetable found instead is kept.
void MejoraHorario::probar() {
    const int j = optimas_[0] ? 1 : 0;
    if (optimas_[j] || actual_[j] > kMaximoProbable) {
        return;
    }
    const auto resto = inicio_ + opciones_.presupuesto - Reloj::now();
    terminador_->fijarPlazo(Reloj::now() + resto / 3);
    try {
        std::vector<std::int32_t> todas(planteo_.materias().size());
        std::iota(todas.begin(), todas.end(), 0);
        Vecindario v(*horario_, todas, kTodaLaSemana, fijas_, *terminador_, opciones_.literales,
                     Vecindario::kPrimeros);
        Vecindario::Cotas cotas;
        for (int i = 0; i < j; ++i) {
            cotas[static_cast<std::size_t>(i)] = actual_[i];
        }
        cotas[static_cast<std::size_t>(j)] = actual_[j] - 1;
        const Vecindario::Resultado r = v.resolver(cotas);
        if (r == Vecindario::Resultado::mejor) {
            HorarioTrabajo nuevo = *horario_;
            v.aplicar(nuevo);
            aceptar(nuevo, {});
        } else if (r == Vecindario::Resultado::ninguno) {
            optimas_[j] = true;
            (j == 0 ? medidas_.cotaHorasLibres : medidas_.cotaDesequilibrio) = actual_[j];
        }
    } catch (const FormulaInterrumpida&) {
        if (detener_.load()) {
            throw;
        }
    }
    terminador_->fijarPlazo(Reloj::time_point::max());
}

// Lowers the figures inside one neighbourhood, figure by figure; true when something better was
// kept. `agotado` tells that the neighbourhood's time ran out before it was done.
bool MejoraHorario::mejorarVecindario(Vecindario& v, const Avance& avance, bool& agotado) {
    agotado = false;
    bool mejoro = false;
    CifrasCalidad actual = v.actuales();
    int j = 0;
    while (j < CifrasCalidad::kObjetivos) {
        if (actual[j] == 0) {
            ++j;
            continue;
        }
        Vecindario::Cotas cotas;
        for (int i = 0; i < j; ++i) {
            cotas[static_cast<std::size_t>(i)] = actual[i];
        }
        cotas[static_cast<std::size_t>(j)] = actual[j] - 1;
        const Vecindario::Resultado r = v.resolver(cotas);
        if (r == Vecindario::Resultado::indeciso) {
            agotado = true;
            break;
        }
        if (r == Vecindario::Resultado::ninguno) {
            ++j;
            continue;
        }
        HorarioTrabajo nuevo = *horario_;
        v.aplicar(nuevo);
        const CifrasCalidad nuevas = v.medir(nuevo);
        const CifrasCalidad antes = actual_;
        if (nuevas < actual) {
            aceptar(nuevo, avance);
        }
        if (!(actual_ < antes)) {
            // Not taken (it cannot happen while the encoding is right): nothing is proven here.
            agotado = true;
            break;
        }
        actual = nuevas;
        mejoro = true;
    }
    return mejoro;
}

// The groups of a neighbourhood: the seeds, then groups that share a teacher with those taken,
// picked at random, until their classes on the freed days reach `horas`.
std::vector<std::int32_t> MejoraHorario::elegirGrupos(std::vector<std::int32_t> semillas,
                                                      unsigned dias, int horas) {
    Casillas ventana = 0;
    for (int d = 0; d < kDias; ++d) {
        if (((dias >> d) & 1U) != 0) {
            ventana |= mascaraDia(d);
        }
    }
    const std::size_t filas = planteo_.claves().size();
    std::vector<bool> tomado(filas, false);
    std::vector<std::int32_t> elegidos;
    std::vector<std::int32_t> vecinos;
    int total = 0;
    auto tomar = [&](std::int32_t g) {
        const auto fila = static_cast<std::size_t>(g);
        if (tomado[fila]) {
            return;
        }
        tomado[fila] = true;
        elegidos.push_back(g);
        total += tamano(horario_->filaOcupada(fila) & ventana);
        for (const std::int32_t m : planteo_.porFila()[fila]) {
            const auto docente =
                static_cast<std::size_t>(planteo_.materias()[static_cast<std::size_t>(m)].docente);
            for (const std::int32_t otra : planteo_.porDocente()[docente]) {
                vecinos.push_back(planteo_.materias()[static_cast<std::size_t>(otra)].fila);
            }
        }
    };
    for (const std::int32_t g : semillas) {
        tomar(g);
    }
    while (total < horas && elegidos.size() < filas) {
        std::int32_t g = -1;
        while (!vecinos.empty() && g < 0) {
            std::uniform_int_distribution<std::size_t> cual(0, vecinos.size() - 1);
            const std::size_t k = cual(azar_);
            const std::int32_t candidato = vecinos[k];
            vecinos[k] = vecinos.back();
            vecinos.pop_back();
            if (!tomado[static_cast<std::size_t>(candidato)]) {
                g = candidato;
            }
        }
        if (g < 0) {
            std::uniform_int_distribution<std::size_t> cual(0, filas - 1);
            std::size_t k = cual(azar_);
            while (tomado[k]) {
                k = (k + 1) % filas;
            }
            g = static_cast<std::int32_t>(k);
        }
        tomar(g);
    }
    return elegidos;
}

// Neighbourhoods until `hasta`; with `hastaElFinal`, until the end criterion holds instead. True
// when a better timetable was kept.
bool MejoraHorario::vecindarios(const Avance& avance, Reloj::time_point hasta, bool hastaElFinal) {
    const std::size_t filas = planteo_.claves().size();
    const std::size_t docentes = planteo_.porDocente().size();
    if (filas == 0) {
        return false;
    }
    int horasTotales = 0;
    for (const MateriaPlanteo& m : planteo_.materias()) {
        horasTotales += m.horas;
    }
    if (horasVecindario_ <= 0) {
        horasVecindario_ = std::min(kHorasIniciales, horasTotales);
    }
    std::int64_t sinProgresoPrimeras = 0;
    std::uniform_real_distribution<double> moneda(0.0, 1.0);
    const CifrasCalidad alEmpezar = actual_;

    while (!terminado() && Reloj::now() < hasta) {
        // Done: the first two figures proven optimal and the gaps no longer falling.
        const auto desdeMejora = Reloj::now() - ultimaMejoraHuecos_;
        const auto hastaAhora = Reloj::now() - inicio_;
        if (hastaElFinal && optimas_[0] && optimas_[1] &&
            ((actual_.huecos == 0 && actual_.partidas == 0) ||
             (vecindariosSinHuecos_ >= kVecindariosEstancados &&
              desdeMejora >= std::max<Reloj::duration>(kEstancamientoMinimo,
                                                       std::chrono::duration_cast<Reloj::duration>(
                                                           hastaAhora * kParteEstancada))))) {
            break;
        }
        if (hastaElFinal && !(optimas_[0] && optimas_[1]) &&
            sinProgresoPrimeras >= kVecindariosEstancados) {
            probar();
            sinProgresoPrimeras = 0;
        }

        // What to work on: the first figure not proven optimal (mostly), else the gaps or the
        // split days.
        int foco = 2;
        if (!optimas_[0] && actual_.horasLibres > 0) {
            foco = 0;
        } else if (!optimas_[1] && actual_.desequilibrio > 0) {
            foco = 1;
        }
        if (foco < 2 && moneda(azar_) < 0.3) {
            foco = 2;
        }
        if (foco == 2 && actual_.huecos == 0) {
            foco = 3;
        }

        // A day and an entity with that fault, at random.
        std::vector<std::pair<std::int32_t, int>> faltas;
        if (foco <= 1) {
            for (std::size_t g = 0; g < filas; ++g) {
                for (int d = 0; d < kDias; ++d) {
                    const int f =
                        foco == 0 ? horario_->horasLibres(g, d) : horario_->desequilibrio(g, d);
                    if (f > 0) {
                        faltas.emplace_back(static_cast<std::int32_t>(g), d);
                    }
                }
            }
        } else if (foco == 2) {
            for (std::size_t t = 0; t < docentes; ++t) {
                for (int d = 0; d < kDias; ++d) {
                    if (horario_->huecos(t, d) > 0) {
                        faltas.emplace_back(static_cast<std::int32_t>(t), d);
                    }
                }
            }
        } else {
            for (std::size_t m = 0; m < planteo_.materias().size(); ++m) {
                for (int d = 0; d < kDias; ++d) {
                    if (horario_->partida(m, d) > 0) {
                        faltas.emplace_back(static_cast<std::int32_t>(m), d);
                    }
                }
            }
        }
        std::vector<std::int32_t> semillas;
        int dia = 0;
        if (faltas.empty()) {
            std::uniform_int_distribution<std::size_t> cual(0, filas - 1);
            semillas.push_back(static_cast<std::int32_t>(cual(azar_)));
            dia = std::uniform_int_distribution<int>(0, kDias - 1)(azar_);
        } else {
            std::uniform_int_distribution<std::size_t> cual(0, faltas.size() - 1);
            const auto [entidad, d] = faltas[cual(azar_)];
            dia = d;
            if (foco <= 1) {
                semillas.push_back(entidad);
            } else if (foco == 2) {
                for (const std::int32_t m :
                     planteo_.porDocente()[static_cast<std::size_t>(entidad)]) {
                    const auto pos = static_cast<std::size_t>(m);
                    if (horasDelDia(horario_->ubicadas(pos), d) != 0) {
                        semillas.push_back(planteo_.materias()[pos].fila);
                    }
                }
            } else {
                semillas.push_back(planteo_.materias()[static_cast<std::size_t>(entidad)].fila);
            }
        }

        // The freed days: the whole week, or the fault's day and one or two others.
        unsigned dias = kTodaLaSemana;
        if (foco != 1 && moneda(azar_) < 0.5) {
            dias = 1U << dia;
            const int otros = std::uniform_int_distribution<int>(1, 2)(azar_);
            for (int k = 0; k < otros; ++k) {
                dias |= 1U << std::uniform_int_distribution<int>(0, kDias - 1)(azar_);
            }
        }
        const std::vector<std::int32_t> grupos = elegirGrupos(semillas, dias, horasVecindario_);
        std::vector<std::int32_t> libres;
        for (const std::int32_t g : grupos) {
            const auto& suyas = planteo_.porFila()[static_cast<std::size_t>(g)];
            libres.insert(libres.end(), suyas.begin(), suyas.end());
        }

        const auto antes = Reloj::now();
        terminador_->fijarPlazo(std::min(antes + kPlazoVecindario, hasta));
        bool agotado = false;
        bool mejoro = false;
        const CifrasCalidad previas = actual_;
        try {
            Vecindario v(*horario_, libres, dias, fijas_, *terminador_, opciones_.literales);
            mejoro = mejorarVecindario(v, avance, agotado);
        } catch (const FormulaInterrumpida&) {
            if (detener_.load() || terminado()) {
                throw;
            }
            agotado = true;
        }
        terminador_->fijarPlazo(Reloj::time_point::max());
        ++medidas_.vecindarios;
        if (!agotado && dias == kTodaLaSemana && grupos.size() == filas) {
            // The whole timetable was the neighbourhood and every figure was decided in turn:
            // nothing better exists.
            optimas_[0] = optimas_[1] = true;
            todoOptimo_ = true;
            medidas_.cotaHorasLibres = actual_.horasLibres;
            medidas_.cotaDesequilibrio = actual_.desequilibrio;
            break;
        }
        ++vecindariosSinHuecos_;
        if (mejoro && (actual_.horasLibres < previas.horasLibres ||
                       actual_.desequilibrio < previas.desequilibrio)) {
            sinProgresoPrimeras = 0;
        } else {
            ++sinProgresoPrimeras;
        }
        // Neighbourhoods that run out of time get smaller; those decided quickly, larger.
        if (agotado) {
            horasVecindario_ = std::max(kHorasMinimas, horasVecindario_ * 4 / 5);
        } else if (Reloj::now() - antes < kPlazoVecindario / 4) {
            horasVecindario_ = std::min(horasTotales, horasVecindario_ * 6 / 5 + 1);
        }
    }
    return actual_ < alEmpezar;
}

void MejoraHorario::local(const Avance& avance) {
    BusquedaLocal busqueda(*horario_, fijas_, static_cast<std::uint32_t>(azar_()));
    busqueda.ejecutar([this] { return terminado(); },
                      [this, &avance](const HorarioTrabajo& mejor) { aceptar(mejor, avance); });
    medidas_.movimientos = busqueda.movimientos();
    marcarCeros();
}

// Records as optimal the first figures that reached 0.
// Records what the figures and the proofs so far show: a figure at 0, or at a proven lower bound,
// is optimal (the balance only once the idle hours are).
void MejoraHorario::marcarCeros() {
    if (actual_.horasLibres == 0 || actual_.horasLibres == medidas_.cotaHorasLibres) {
        optimas_[0] = true;
        medidas_.cotaHorasLibres = actual_.horasLibres;
    }
    if (optimas_[0] &&
        (actual_.desequilibrio == 0 || actual_.desequilibrio == medidas_.cotaDesequilibrio)) {
        optimas_[1] = true;
        medidas_.cotaDesequilibrio = actual_.desequilibrio;
    }
}

void MejoraHorario::combinado(const Avance& avance) {
    BusquedaLocal busqueda(*horario_, fijas_, static_cast<std::uint32_t>(azar_()));
    std::int64_t clases = 0;
    for (const MateriaPlanteo& m : planteo_.materias()) {
        clases += m.horas;
    }
    const std::int64_t estancada = kLocalEstancadaFija + kLocalEstancadaPorClase * clases;
    bool globalHecho = false;
    int turnosEstancados = 0;
    while (!terminado()) {
        // The local search while it finds better timetables.
        const auto inicioTramo = Reloj::now();
        busqueda.ejecutar(
            [&] {
                // Stalled, or stalled on idle hours and balance while they are not proven
                // optimal (the solver may prove them, or do better).
                const bool primeras =
                    !(optimas_[0] && optimas_[1]) &&
                    busqueda.movimientosSinMejoraPrimeras() > kEstancadaPrimeras * estancada;
                return terminado() || ((busqueda.movimientosSinMejora() > estancada || primeras) &&
                                       Reloj::now() - inicioTramo > kTramoMinimo);
            },
            [this, &avance](const HorarioTrabajo& mejor) { aceptar(mejor, avance); });
        medidas_.movimientos = busqueda.movimientos();
        marcarCeros();
        if (terminado() || actual_ == CifrasCalidad{}) {
            break;
        }
        const bool localEstancada = busqueda.movimientosSinMejora() > estancada;
        // The solver: idle hours and balance as low as they can go, over the whole week.
        if (!(optimas_[0] && optimas_[1])) {
            const CifrasCalidad antes = actual_;
            if (!globalHecho) {
                global();
                globalHecho = true;
            } else {
                probar();
            }
            if (actual_ < antes) {
                busqueda.reiniciar(*horario_);
                continue;
            }
        }
        if (optimas_[0] && optimas_[1] && localEstancada && turnosEstancados >= kTurnosEstancados) {
            break;
        }
        // Neighbourhoods re-solved by the solver reach what single swaps cannot.
        const auto tramo = std::max<Reloj::duration>(
            kTramoVecindarios, std::chrono::duration_cast<Reloj::duration>(
                                   (Reloj::now() - inicio_) * kParteVecindarios));
        if (vecindarios(avance, Reloj::now() + tramo, false)) {
            busqueda.reiniciar(*horario_);
            turnosEstancados = 0;
        } else if (localEstancada) {
            ++turnosEstancados;
        }
        if (todoOptimo_) {
            break;
        }
    }
}

} // namespace tavisco::motor
