// Amasadora: construction, the search driver (level passes, extension step, final choice and
// commit) and the result writer.
#include "engine/search/Amasadora.h"

#include "engine/run/EscritorHorario.h"
#include "model/GrillaResultado.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace tavisco::motor {

namespace {

// Starting level of each search; each level pass that finds nothing lowers the level by one.
constexpr std::int32_t kNivelInicial = 20;
// On first reaching this level the search jumps to kNivelTrasSalto, so the levels tried are 20,
// 19, 18, 7, 6, 5, 4.
constexpr std::int32_t kNivelSaltado = 17;
constexpr std::int32_t kNivelTrasSalto = 7;
constexpr std::int32_t kNivelMinimo = 4;
// A level pass stops as soon as this many complete timetables have been scored.
constexpr std::int32_t kMaxHallados = 6;

// Widens the decimal text char by char; std::to_string gives only ASCII digits and a minus sign,
// so each maps to the same UTF-16 unit.
std::u16string decimal(std::int64_t n) {
    const std::string texto = std::to_string(n);
    return std::u16string(texto.begin(), texto.end());
}

// Every way out of `ordenar`, an error included, sets the finished flag under the state lock and
// wakes the run.
class AvisoFinal {
public:
    explicit AvisoFinal(Coordinacion& coordinacion) : coordinacion_(coordinacion) {}
    AvisoFinal(const AvisoFinal&) = delete;
    AvisoFinal& operator=(const AvisoFinal&) = delete;
    // The flag is set under the lock so that the run's wait sees it together with its predicate;
    // the notify comes after the lock is released, so the woken thread does not block on it at
    // once.
    ~AvisoFinal() {
        {
            std::lock_guard<std::mutex> cerrojo(coordinacion_.cerrojo);
            coordinacion_.terminado = true;
        }
        coordinacion_.senal.notify_one();
    }

private:
    Coordinacion& coordinacion_;
};

} // namespace

Amasadora::Amasadora(Turno turno, const std::vector<Profesor>& profesores,
                     const std::vector<Asignatura>& asignaturas, std::uint32_t variante,
                     Coordinacion& coordinacion)
    : profesores_(profesores), asignaturas_(asignaturas), variante_(variante), turno_(turno),
      cantProfesores_(static_cast<std::uint32_t>(profesores.size())),
      cantAsignaturas_(static_cast<std::int32_t>(asignaturas.size())), coordinacion_(coordinacion) {
    if (profesores_.empty() || asignaturas_.empty()) {
        throw std::runtime_error("Nada que ordenar.");
    }
}

bool Amasadora::detenido() const {
    // During the commit replay the stop request is ignored, so a replay under way always rebuilds
    // the whole timetable.
    return !repitiendo_ && coordinacion_.detenido();
}

bool Amasadora::ordenar() {
    // Built before any other step, so an error raised by preparar or buscar still marks the
    // instance finished and wakes the run.
    AvisoFinal aviso(coordinacion_);
    preparar();
    return buscar();
}

void Amasadora::preparar() {
    repitiendo_ = false;
    arranques_ = 0;
    cantGrupos_ = listarGrupos();
    celdas_ = cantGrupos_ * kCasillas;
    grilla_.assign(static_cast<std::size_t>(celdas_), kCeldaVacia);
    prepararTrabajo();
    reiniciar();
    listarDias();
    listarHoras();
    // Here the two racing instances differ only in hour order: variant 1 tries the hours in
    // reverse.
    if (variante_ == 1) {
        std::reverse(ordenHoras_.begin(), ordenHoras_.end());
    }
    puntajes_.assign(static_cast<std::size_t>(celdas_), 0);
    // The level of each scored start is kept so that the replay can run the passes at that same
    // level.
    nivelesHallados_.assign(static_cast<std::size_t>(celdas_), 0);
    nivel_ = kNivelInicial;
}

bool Amasadora::buscar() {
    bool saltado = false;
    std::int32_t hallados = 0;
    for (;;) {
        if (!saltado && nivel_ == kNivelSaltado) {
            nivel_ = kNivelTrasSalto;
            saltado = true;
        }
        bool seis = false;
        for (std::int32_t g = 0; g < cantGrupos_ && !seis; ++g) {
            const std::uint64_t k = claves_[static_cast<std::size_t>(g)];
            for (const std::int32_t d : diasPorGrupo_[static_cast<std::size_t>(g)]) {
                const unsigned horas = horasPorGrupoDia_[static_cast<std::size_t>(g) * kDias +
                                                         static_cast<std::size_t>(d)];
                for (std::int32_t h = 0; h < kHoras && !seis; ++h) {
                    if (((horas >> h) & 1U) == 0) {
                        continue;
                    }
                    // Wakes the run at each start, so it can relay the progress text and check for
                    // a stop while the search works.
                    coordinacion_.senal.notify_one();
                    if (detenido()) {
                        return false;
                    }
                    ++arranques_;
                    if (ubicarDesde(d, h, k)) {
                        if (detenido()) {
                            return false;
                        }
                        if (completar()) {
                            const std::size_t celda = static_cast<std::size_t>(g) * kCasillas +
                                                      static_cast<std::size_t>(casilla(d, h));
                            // Scores are indexed by the start's cell; only one level pass is ever
                            // scored, because the loop returns after the first pass that finds
                            // anything.
                            puntajes_[celda] = puntuar();
                            nivelesHallados_[celda] = nivel_;
                            ++hallados;
                            publicarHallazgo(hallados);
                        } else if ((nivel_ == 18 || nivel_ == kNivelMinimo) && extender(d, h, k)) {
                            return true;
                        }
                    }
                    // Checked after every start, found or not; the sixth find ends all loops of
                    // the pass before the reset, and the replay resets anyway.
                    if (hallados == kMaxHallados) {
                        seis = true;
                        break;
                    }
                    // Each start begins from a fresh working state.
                    reiniciar();
                }
                if (seis) {
                    break;
                }
            }
        }
        // Trace: a pass at level 19 finds 2 timetables, so the choice runs among those 2 and level
        // 18 is never tried.
        if (hallados >= 1) {
            return elegirYConfirmar();
        }
        reiniciar();
        --nivel_;
        // After level 4 the level becomes 3, and the search reports nothing found.
        if (nivel_ < kNivelMinimo) {
            return false;
        }
    }
}

void Amasadora::publicarHallazgo(std::int32_t hallados) {
    // Only variant 0's text is relayed by the run; after a stop request the text is left
    // unchanged.
    if (variante_ != 0 || coordinacion_.detenido()) {
        return;
    }
    std::lock_guard<std::mutex> cerrojo(coordinacion_.cerrojo);
    if (hallados == 1) {
        progreso_ = u"Se ha determinado: 1 ordenación. Continúa... ";
    } else {
        progreso_ = u"Optimizando... (" + decimal(hallados) + u"/" + decimal(nivel_) + u")";
    }
}

bool Amasadora::extender(std::int32_t dia, std::int32_t hora, std::uint64_t clave) {
    // The start gave a feasible placement pass but no timetable: sweep again from the first
    // group at every earlier slot of the start's day range, on top of that placement.
    reiniciar();
    if (!ubicarDesde(dia, hora, clave)) {
        return false;
    }
    // The placement from the start is saved once, and each try below restores it, so a failed try
    // leaves nothing behind for the next.
    std::copy(trabajo_.begin(), trabajo_.end(), trabajoGuardado_.begin());
    grillaGuardada_ = grilla_;
    const std::uint64_t primera = claves_.front();
    // Both loops count down, and the hour restarts from `hora` on each earlier day: a start at day
    // 2, hour 4 tries (2,4)…(2,0), (1,4)…(1,0), (0,4)…(0,0), fifteen tries in all.
    for (std::int32_t d2 = dia; d2 >= 0; --d2) {
        for (std::int32_t h2 = hora; h2 >= 0; --h2) {
            std::copy(trabajoGuardado_.begin(), trabajoGuardado_.end(), trabajo_.begin());
            std::copy(grillaGuardada_.begin(), grillaGuardada_.end(), grilla_.begin());
            if (ubicarDesde(d2, h2, primera) && completar()) {
                // The stop flag is raised and the file written while holding the state lock, so
                // the run cannot read the progress text until the write is done.
                std::lock_guard<std::mutex> cerrojo(coordinacion_.cerrojo);
                progreso_ = u"Se ha determinado 1 ordenación. (1/" + decimal(nivel_) + u")";
                coordinacion_.detener.exchange(true);
                guardarResultado();
                return true;
            }
        }
    }
    return false;
}

bool Amasadora::elegirYConfirmar() {
    // The best score wins; on equal scores the earliest cell by day, hour and group row.
    std::int32_t mejor = -1;
    std::int32_t mejorDia = 0;
    std::int32_t mejorHora = 0;
    std::int32_t mejorGrupo = 0;
    // Looping by day, hour, then group with a strict greater-than gives the tie rule: scores of 12
    // at (day 0, hour 3, group 2) and (day 1, hour 0, group 0) pick the first.
    for (int dia = 0; dia < kDias; ++dia) {
        for (int hora = 0; hora < kHoras; ++hora) {
            for (std::int32_t g = 0; g < cantGrupos_; ++g) {
                const std::int32_t puntaje =
                    puntajes_[indiceCelda(static_cast<std::size_t>(g), dia, hora)];
                if (puntaje > mejor) {
                    mejor = puntaje;
                    mejorDia = dia;
                    mejorHora = hora;
                    mejorGrupo = g;
                }
            }
        }
    }
    const std::int32_t nivelHallado =
        nivelesHallados_[indiceCelda(static_cast<std::size_t>(mejorGrupo), mejorDia, mejorHora)];
    // A quick exit, without taking the lock, when the other instance has already claimed the
    // commit.
    if (coordinacion_.reclamo.load()) {
        return false;
    }
    std::lock_guard<std::mutex> cerrojo(coordinacion_.cerrojo);
    // The stop check and the claim happen under the same lock, so of the two instances only one
    // can claim.
    if (coordinacion_.detenido()) {
        return false;
    }
    coordinacion_.reclamo.exchange(true);
    // Both passes are deterministic, so the replay rebuilds the timetable that was scored. The
    // commit is under way: a stop request arriving now must not cut the replay short.
    repitiendo_ = true;
    reiniciar();
    nivel_ = nivelHallado;
    ubicarDesde(mejorDia, mejorHora, claves_[static_cast<std::size_t>(mejorGrupo)]);
    completar();
    repitiendo_ = false;
    // The other instance is told to stop only after the replay has rebuilt the timetable.
    coordinacion_.detener.exchange(true);
    guardarResultado();
    return true;
}

void Amasadora::guardarResultado() {
    // Both callers hold the state lock here, so the write ends before the run can read the
    // progress text.
    escribirHorario(turno_, grilla_, profesores_, asignaturas_);
}

} // namespace tavisco::motor
