#include "engine/complete/BusquedaCompleta.h"

#include "engine/complete/Explicador.h"
#include "engine/complete/MemoriaCompleta.h"
#include "engine/complete/PartesIndependientes.h"
#include "engine/complete/RedactorMotivos.h"
#include "engine/complete/Terminador.h"
#include "model/GrillaResultado.h"

#include <algorithm>
#include <new>
#include <numeric>
#include <time.h>

namespace tavisco::motor {

namespace {

using Reloj = std::chrono::steady_clock;

constexpr int kMaxNucleos = 3;

std::u16string decimal(std::size_t n) {
    const std::string texto = std::to_string(n);
    return std::u16string(texto.begin(), texto.end());
}

double segundosDesde(Reloj::time_point inicio) {
    return std::chrono::duration<double>(Reloj::now() - inicio).count();
}

// Processor time of the calling thread: on a shared machine it tells the search's own work apart
// from waiting for a core.
double segundosCpuHilo() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Frees the solver when it goes out of scope.
class LiberarAlFinal {
public:
    explicit LiberarAlFinal(std::unique_ptr<Resolutor>& resolutor) : resolutor_(resolutor) {}
    LiberarAlFinal(const LiberarAlFinal&) = delete;
    LiberarAlFinal& operator=(const LiberarAlFinal&) = delete;
    ~LiberarAlFinal() { resolutor_.reset(); }

private:
    std::unique_ptr<Resolutor>& resolutor_;
};

// Sets the finished mark under the state lock and wakes the run, whichever way the search ends.
class AvisoFinal {
public:
    AvisoFinal(Coordinacion& coordinacion, bool& terminada)
        : coordinacion_(coordinacion), terminada_(terminada) {}
    AvisoFinal(const AvisoFinal&) = delete;
    AvisoFinal& operator=(const AvisoFinal&) = delete;
    ~AvisoFinal() {
        {
            std::lock_guard<std::mutex> cerrojo(coordinacion_.cerrojo);
            terminada_ = true;
        }
        coordinacion_.senal.notify_one();
    }

private:
    Coordinacion& coordinacion_;
    bool& terminada_;
};

} // namespace

BusquedaCompleta::BusquedaCompleta(const std::vector<Profesor>& profesores,
                                   const std::vector<Asignatura>& asignaturas,
                                   Coordinacion& coordinacion, LimitesCompleta limites,
                                   CondicionesCompleta condiciones, Resolutor::Opciones opciones)
    : profesores_(profesores), asignaturas_(asignaturas), coordinacion_(coordinacion),
      limites_(limites), condiciones_(std::move(condiciones)), opciones_(std::move(opciones)) {}

BusquedaCompleta::~BusquedaCompleta() = default;

void BusquedaCompleta::decidida() {
    medidas_.segundosDecision = segundosDesde(inicio_);
    medidas_.segundosCpuDecision = segundosCpuHilo() - cpuInicio_;
}

void BusquedaCompleta::publicar(Veredicto veredicto, const char16_t* etapa) {
    if (etapa != nullptr) {
        coordinacion_.fijarAvance(0, 0);
    }
    {
        std::lock_guard<std::mutex> cerrojo(coordinacion_.cerrojo);
        veredicto_ = veredicto;
        if (etapa != nullptr) {
            etapa_ = etapa;
        }
    }
    coordinacion_.senal.notify_one();
}

// The fraction is set before the text, so that whoever reads the text sees at least its
// fraction (tavisco_get_progress).
void BusquedaCompleta::etapa(const std::u16string& texto, std::size_t hecho, std::size_t total) {
    coordinacion_.fijarAvance(static_cast<long long>(hecho), static_cast<long long>(total));
    {
        std::lock_guard<std::mutex> cerrojo(coordinacion_.cerrojo);
        etapa_ = texto;
    }
    coordinacion_.senal.notify_one();
}

void BusquedaCompleta::ejecutar() {
    // The solver's memory is given back only after the finished mark is set: the run can then
    // end the build (and a stop bring "done") without waiting for a large formula to be freed.
    LiberarAlFinal liberar(resolutor_);
    AvisoFinal aviso(coordinacion_, terminada_);
    inicio_ = Reloj::now();
    cpuInicio_ = segundosCpuHilo();
    try {
        if (limites_.memoria == 0) {
            limites_.memoria = MemoriaCompleta::limitePredeterminado();
        }
        terminador_ = std::make_unique<Terminador>(coordinacion_.detenerCompleta,
                                                   inicio_ + limites_.tiempo, limites_.memoria);
        buscar();
    } catch (const FormulaInterrumpida&) {
        indecisa();
    } catch (const std::bad_alloc&) {
        indecisa();
    } catch (...) {
        // Any other error is the run's to report, once the search has ended.
        error_ = std::current_exception();
    }
}

// A search that ends without a verdict: stopped, or out of time or memory.
void BusquedaCompleta::indecisa() {
    if (veredicto_ != Veredicto::pendiente) {
        // Stopped while improving or explaining: the verdict stands.
        return;
    }
    if (coordinacion_.detenerCompleta.load()) {
        publicar(Veredicto::detenida, nullptr);
        return;
    }
    explicacion_ = terminador_->motivo() == Terminador::Motivo::tiempo
                       ? RedactorMotivos::sinTiempo(limites_.tiempo)
                       : RedactorMotivos::sinMemoria(tamanoEnCurso_, limites_.memoria);
    publicar(Veredicto::indeciso, nullptr);
}

void BusquedaCompleta::buscar() {
    etapa(kEtapaAnalisis);
    planteo_ = std::make_unique<Planteo>(asignaturas_);
    tamanoEnCurso_ = TamanoEscuela::de(*planteo_, {});
    if (!fijadasPosibles()) {
        return;
    }
    if (planteo_->materias().empty()) {
        sinHorasQueUbicar();
        return;
    }
    const std::vector<Hallazgo> hallazgos = hallarRecuentos(*planteo_);
    medidas_.segundosRecuentos = segundosDesde(inicio_);
    if (!hallazgos.empty()) {
        decidida();
        publicar(Veredicto::imposible, kEtapaCausas);
        std::vector<bool> nombrada(planteo_->materias().size(), false);
        for (const Hallazgo& h : hallazgos) {
            for (const std::int32_t m : h.materias) {
                nombrada[static_cast<std::size_t>(m)] = true;
            }
        }
        std::vector<std::int32_t> resto;
        for (std::size_t m = 0; m < nombrada.size(); ++m) {
            if (!nombrada[m]) {
                resto.push_back(static_cast<std::int32_t>(m));
            }
        }
        explicar(hallazgos, nullptr, resto, {}, false);
        return;
    }

    std::vector<std::vector<std::int32_t>> partes;
    if (condiciones_.limitaCambios()) {
        partes.emplace_back(planteo_->materias().size());
        std::iota(partes.front().begin(), partes.front().end(), 0);
    } else {
        partes = partesIndependientes(*planteo_);
    }
    medidas_.partes = partes.size();
    // The largest part decides the memory (each part's solver is freed before the next one).
    medidas_.memoriaEstimada = MemoriaCompleta::estimar(*planteo_, partes.back());
    if (medidas_.memoriaEstimada > limites_.memoria) {
        explicacion_ = RedactorMotivos::demasiadoGrande(TamanoEscuela::de(*planteo_, partes.back()),
                                                        medidas_.memoriaEstimada, limites_.memoria);
        publicar(Veredicto::indeciso, nullptr);
        return;
    }
    grilla_.assign(planteo_->claves().size() * kCasillas, kCeldaVacia);
    for (std::size_t k = 0; k < partes.size(); ++k) {
        if (!resolverParte(k, partes)) {
            return;
        }
    }
}

// One independent part: its rules, a timetable for it (written into the grid, then its "Deseable"
// subjects joined) or the proof that none exists. False when the search ends here.
bool BusquedaCompleta::resolverParte(std::size_t k,
                                     const std::vector<std::vector<std::int32_t>>& partes) {
    const std::vector<std::int32_t>& parte = partes[k];
    const std::size_t n = partes.size();
    tamanoEnCurso_ = TamanoEscuela::de(*planteo_, parte);
    const Reloj::time_point antes = Reloj::now();
    etapa(textoPreparando(0, parte.size(), k, n), 0, parte.size());
    resolutor_ = construir(parte, [&](std::size_t hechas) {
        etapa(textoPreparando(hechas, parte.size(), k, n), hechas, parte.size());
    });
    if (!resolutor_) {
        return false;
    }
    Resolutor& resolutor = *resolutor_;
    medidas_.segundosCodificacion += segundosDesde(antes);
    medidas_.variables += resolutor.formula().variables();
    medidas_.clausulas += resolutor.formula().clausulas();
    if (n == 1) {
        etapa(kEtapaBusqueda);
    } else {
        etapa(textoBuscando(k, n), k, n);
    }
    switch (resolutor.resolver(parte)) {
    case Resolutor::Resultado::horario: {
        resolutor.volcar(grilla_);
        const auto tomo =
            std::chrono::duration_cast<std::chrono::milliseconds>(Reloj::now() - antes);
        if (k + 1 == n) {
            decidida();
            publicar(Veredicto::horario, kEtapaMejora);
        }
        mejorar(resolutor, parte, std::min(limites_.mejora, tomo / 2));
        resolutor_.reset();
        return true;
    }
    case Resolutor::Resultado::imposible:
        decidida();
        publicar(Veredicto::imposible, kEtapaCausas);
        explicar({}, &resolutor, parte, resolutor.fallidas(parte), k + 1 < n);
        return false;
    case Resolutor::Resultado::indeciso:
        indecisa();
        return false;
    }
    return false;
}

// The solver for `materias`, with the classes fixed among them and the bound on the changes.
// Null (with the verdict published) when that bound cannot hold.
std::unique_ptr<Resolutor>
BusquedaCompleta::construir(const std::vector<std::int32_t>& materias,
                            const std::function<void(std::size_t)>& avance) {
    auto resolutor =
        std::make_unique<Resolutor>(*planteo_, materias, *terminador_, opciones_, avance);
    for (const ClaseFijada& f : condiciones_.fijadas) {
        const std::int32_t m = planteo_->posicion(f.registro);
        if (m >= 0 && resolutor->codificador().selector(m) != 0) {
            resolutor->fijar(m, f.casilla);
        }
    }
    if (condiciones_.limitaCambios() &&
        !resolutor->limitarCambios(condiciones_.referencia, condiciones_.maxCambios)) {
        decidida();
        explicacion_ = RedactorMotivos::demasiadosCambios(condiciones_.maxCambios);
        publicar(Veredicto::imposible, kEtapaCausas);
        return nullptr;
    }
    return resolutor;
}

// Every fixed class names a live subject and a slot it can take; otherwise no timetable can keep
// it, and the search ends naming it.
bool BusquedaCompleta::fijadasPosibles() {
    for (const ClaseFijada& f : condiciones_.fijadas) {
        const std::int32_t m = planteo_->posicion(f.registro);
        const bool cabe = m >= 0 && f.casilla >= 0 && f.casilla < kCasillas &&
                          (planteo_->materias()[static_cast<std::size_t>(m)].usables &
                           bitCasilla(f.casilla)) != 0;
        if (!cabe) {
            decidida();
            explicacion_ = RedactorMotivos(*planteo_, asignaturas_, profesores_).fijadaImposible(f);
            publicar(Veredicto::imposible, kEtapaCausas);
            return false;
        }
    }
    return true;
}

std::u16string BusquedaCompleta::textoPreparando(std::size_t hechas, std::size_t total,
                                                 std::size_t parte, std::size_t partes) {
    std::u16string texto = u"Búsqueda completa: preparando las reglas";
    if (partes > 1) {
        texto += u" de la parte " + decimal(parte + 1) + u" de " + decimal(partes);
    }
    return texto + u" (" + decimal(hechas) + u" de " + decimal(total) + u" asignaturas)...";
}

std::u16string BusquedaCompleta::textoBuscando(std::size_t parte, std::size_t partes) {
    return u"Búsqueda completa: buscando un horario (parte " + decimal(parte + 1) + u" de " +
           decimal(partes) + u")...";
}

// No subject needs an hour. The heuristic then takes the empty timetable only when some group has
// a free slot to start from; without one (no groups at all, or none with a free slot) it ends
// without a timetable, and so does this search.
void BusquedaCompleta::sinHorasQueUbicar() {
    decidida();
    const std::vector<std::uint64_t>& claves = planteo_->claves();
    const bool hayArranque =
        std::any_of(asignaturas_.begin(), asignaturas_.end(), [&](const Asignatura& a) {
            return std::binary_search(claves.begin(), claves.end(), a.claveGrupo) &&
                   std::find(std::begin(a.disponible), std::end(a.disponible), kLibre) !=
                       std::end(a.disponible);
        });
    if (hayArranque) {
        grilla_.assign(claves.size() * kCasillas, kCeldaVacia);
        publicar(Veredicto::horario, kEtapaMejora);
        return;
    }
    explicacion_ = RedactorMotivos::sinHoras();
    publicar(Veredicto::imposible, kEtapaCausas);
}

void BusquedaCompleta::mejorar(Resolutor& resolutor, const std::vector<std::int32_t>& todas,
                               std::chrono::milliseconds plazo) {
    const Reloj::time_point antes = Reloj::now();
    std::vector<std::int32_t> deseables;
    for (const std::int32_t m : todas) {
        const MateriaPlanteo& materia = planteo_->materias()[static_cast<std::size_t>(m)];
        if (materia.deseable && materia.maxDiaria >= 2) {
            deseables.push_back(m);
        }
    }
    // Read while the model is there: adding the guards' clauses below ends it.
    auto partidas = [&] {
        return static_cast<int>(
            std::count_if(deseables.begin(), deseables.end(),
                          [&](std::int32_t m) { return resolutor.partida(m); }));
    };
    int mejor = partidas();
    medidas_.deseablesPartidasAntes += mejor;
    // Ask for the split subjects' days in one block (the others keep theirs through the
    // solver's saved phases); a refutation names the guards it used, which are given up; a
    // timetable that splits others adds them to the request. Each timetable with fewer split
    // subjects replaces the best one.
    std::vector<std::int32_t> objetivo;
    for (const std::int32_t m : deseables) {
        if (resolutor.partida(m)) {
            objetivo.push_back(m);
        }
    }
    if (mejor > 0) {
        for (const std::int32_t m : deseables) {
            resolutor.codificador().bloqueDeseable(m);
        }
    }
    std::vector<int> guardas;
    terminador_->fijarPlazo(antes + plazo);
    while (mejor > 0 && !objetivo.empty()) {
        guardas.clear();
        for (const std::int32_t m : objetivo) {
            guardas.push_back(resolutor.codificador().bloqueDeseable(m));
        }
        const Resolutor::Resultado r = resolutor.resolver(todas, guardas);
        if (r == Resolutor::Resultado::indeciso) {
            break;
        }
        if (r == Resolutor::Resultado::horario) {
            const int ahora = partidas();
            if (ahora < mejor) {
                mejor = ahora;
                resolutor.volcar(grilla_);
            }
            const std::size_t antesDeSumar = objetivo.size();
            for (const std::int32_t m : deseables) {
                if (resolutor.partida(m)) {
                    objetivo.push_back(m);
                }
            }
            if (objetivo.size() == antesDeSumar) {
                break;
            }
            continue;
        }
        const std::size_t antesDeQuitar = objetivo.size();
        std::erase_if(objetivo, [&](std::int32_t m) {
            return resolutor.fallo(resolutor.codificador().bloqueDeseable(m));
        });
        if (objetivo.size() == antesDeQuitar) {
            break;
        }
    }
    terminador_->fijarPlazo(Reloj::time_point::max());
    medidas_.deseablesPartidasDespues += mejor;
    medidas_.segundosMejora += segundosDesde(antes);
}

void BusquedaCompleta::explicar(const std::vector<Hallazgo>& hallazgos, Resolutor* resolutor,
                                const std::vector<std::int32_t>& supuestas,
                                std::vector<std::int32_t> primerNucleo, bool quedanPartes) {
    const Reloj::time_point antes = Reloj::now();
    const Reloj::time_point fin = antes + limites_.explicacion;
    std::vector<Nucleo> nucleos;
    std::optional<bool> restoPosible;
    try {
        // The sets of subjects need a solver of their own when the counts decided; a school
        // too large for the memory keeps the counts alone as its reasons.
        if (resolutor == nullptr && !supuestas.empty() &&
            MemoriaCompleta::estimar(*planteo_, supuestas) <= limites_.memoria) {
            terminador_->fijarPlazo(fin);
            resolutor_ = construir(supuestas, nullptr);
            terminador_->fijarPlazo(Reloj::time_point::max());
            resolutor = resolutor_.get();
        }
        if (resolutor != nullptr) {
            Explicador explicador(*resolutor, *terminador_, fin);
            std::optional<std::vector<std::int32_t>> primero;
            if (!primerNucleo.empty()) {
                primero = std::move(primerNucleo);
            }
            nucleos = explicador.buscar(supuestas, std::move(primero), kMaxNucleos, restoPosible);
        } else {
            restoPosible = true;
        }
    } catch (const FormulaInterrumpida&) {
        // The counts alone stand as the reasons.
    } catch (const std::bad_alloc&) {
        // Likewise.
    }
    terminador_->fijarPlazo(Reloj::time_point::max());
    if (coordinacion_.detenerCompleta.load()) {
        return;
    }
    if (quedanPartes) {
        // The parts after this one were never searched: whether they fit is not known.
        restoPosible.reset();
    }
    explicacion_ = RedactorMotivos(*planteo_, asignaturas_, profesores_)
                       .redactar(hallazgos, nucleos, restoPosible);
    auto registros = [this](const std::vector<std::int32_t>& materias) {
        std::vector<std::int32_t> r;
        for (const std::int32_t m : materias) {
            r.push_back(planteo_->materias()[static_cast<std::size_t>(m)].indice);
        }
        return r;
    };
    for (const Hallazgo& h : hallazgos) {
        Motivo motivo;
        motivo.tipo = h.tipo == Hallazgo::Tipo::grupo     ? Motivo::Tipo::grupo
                      : h.tipo == Hallazgo::Tipo::docente ? Motivo::Tipo::docente
                                                          : Motivo::Tipo::materia;
        motivo.registros = registros(h.materias);
        motivos_.push_back(std::move(motivo));
    }
    for (const Nucleo& n : nucleos) {
        motivos_.push_back({Motivo::Tipo::conjunto, registros(n.materias), n.minimo});
    }
    medidas_.nucleos = nucleos.size();
    medidas_.nucleosMinimos = !nucleos.empty();
    for (const Nucleo& n : nucleos) {
        medidas_.mayorNucleo = std::max(medidas_.mayorNucleo, n.materias.size());
        medidas_.nucleosMinimos = medidas_.nucleosMinimos && n.minimo;
    }
    medidas_.segundosExplicacion = segundosDesde(antes);
}

} // namespace tavisco::motor
