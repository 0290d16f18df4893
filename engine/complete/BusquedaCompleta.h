#pragma once

#include "engine/complete/CondicionesCompleta.h"
#include "engine/complete/LimitesCompleta.h"
#include "engine/complete/MemoriaCompleta.h"
#include "engine/complete/Planteo.h"
#include "engine/complete/RecuentosSimples.h"
#include "engine/complete/Resolutor.h"
#include "engine/run/Coordinacion.h"
#include "model/Asignatura.h"
#include "model/Profesor.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavisco::motor {

class Terminador;

// The complete search of one shift: decides whether a timetable exists, on the same records and
// the same hard rules as the heuristic's results, and finds one or says why none exists.
//
// 1. The simple counts (each subject, each group, each teacher): any finding proves that no
//    timetable exists.
// 2. Otherwise the school is split into its independent parts (PartesIndependientes), smallest
//    first, and each part's rules go to a SAT solver (CaDiCaL) under one selector per subject,
//    one part after the other, each solver freed before the next. A model is the part's
//    timetable; its "Deseable" subjects then get their day's hours together where a bounded
//    number of further solves allows it. A refutation names the subjects it used. A school whose
//    largest part would need more memory than allowed is refused before anything is built.
// 3. When no timetable exists, the reasons: the findings, then up to three sets of subjects that
//    cannot be timetabled together, each shrunk within the explanation's time.
//
// The stage texts say how far it has got where that is known: "Búsqueda completa: preparando
// las reglas (1200 de 5460 asignaturas)...", and with several parts "... (parte 2 de 5)..."; the
// same fraction goes to the run's `avance` (tavisco_get_progress), -1 for the other stages.
//
// `ejecutar` runs on a thread of its own and raises nothing. It publishes its verdict as soon as
// it is known (the run stops the heuristic at once on a proof), and the stage it is in, under the
// state lock, notifying the progress signal; every way out sets the finished mark the same way,
// and only then frees the solver. Once the mark is set, the results below may be read. It stops
// when `detenerCompleta` is set, when its time is up, or when the process grew by more memory than
// allowed.
class BusquedaCompleta {
public:
    enum class Veredicto { pendiente, horario, imposible, indeciso, detenida };

    // What the benchmark reports.
    struct Medidas {
        double segundosRecuentos = 0;
        double segundosCodificacion = 0;
        double segundosDecision = 0;    // from the start to the verdict
        double segundosCpuDecision = 0; // processor time of the search's thread, likewise
        double segundosMejora = 0;
        double segundosExplicacion = 0;
        int variables = 0; // of all parts
        std::int64_t clausulas = 0;
        std::size_t partes = 0;
        std::size_t memoriaEstimada = 0; // for the largest part, bytes
        int deseablesPartidasAntes = 0;  // "Deseable" subjects with a day split in two or more
        int deseablesPartidasDespues = 0;
        std::size_t nucleos = 0;
        std::size_t mayorNucleo = 0;
        bool nucleosMinimos = false;
    };

    // One reason why no timetable exists, by the subject records it names.
    struct Motivo {
        enum class Tipo { materia, grupo, docente, conjunto };
        Tipo tipo = Tipo::materia;
        std::vector<std::int32_t> registros; // indexes in the subject file
        bool minimo = false;                 // a set known to be minimal
    };

    BusquedaCompleta(const std::vector<Profesor>& profesores,
                     const std::vector<Asignatura>& asignaturas, Coordinacion& coordinacion,
                     LimitesCompleta limites = {}, CondicionesCompleta condiciones = {},
                     Resolutor::Opciones opciones = {});
    ~BusquedaCompleta();
    BusquedaCompleta(const BusquedaCompleta&) = delete;
    BusquedaCompleta& operator=(const BusquedaCompleta&) = delete;

    void ejecutar();

    // Read under the state lock.
    Veredicto veredicto() const { return veredicto_; }
    bool terminada() const { return terminada_; }
    // Once finished: an error other than a limit (then the verdict is still `pendiente`).
    std::exception_ptr error() const { return error_; }
    const std::u16string& etapa() const { return etapa_; }

    // Once `ejecutar` has returned: the timetable (verdict `horario`), the reasons in Spanish
    // (verdict `imposible`, or `indeciso` for a limit), the figures.
    const std::vector<std::int32_t>& grilla() const { return grilla_; }
    const std::string& explicacion() const { return explicacion_; }
    const Medidas& medidas() const { return medidas_; }
    // With verdict `imposible`: the reasons the explanation gives, in its order.
    const std::vector<Motivo>& motivos() const { return motivos_; }

    static constexpr const char16_t* kEtapaAnalisis = u"Búsqueda completa: analizando los datos...";
    static constexpr const char16_t* kEtapaBusqueda = u"Búsqueda completa: buscando un horario...";
    static constexpr const char16_t* kEtapaMejora =
        u"Se halló un horario. Juntando las horas de cada asignatura...";
    static constexpr const char16_t* kEtapaCausas =
        u"No existe ningún horario con estos datos. Buscando las causas...";

private:
    void buscar();
    bool resolverParte(std::size_t k, const std::vector<std::vector<std::int32_t>>& partes);
    std::unique_ptr<Resolutor> construir(const std::vector<std::int32_t>& materias,
                                         const std::function<void(std::size_t)>& avance);
    bool fijadasPosibles();
    void decidida();
    void publicar(Veredicto veredicto, const char16_t* etapa);
    // Publishes the stage's text and how far it has got (`hecho` of `total`; total 0: unknown).
    void etapa(const std::u16string& texto, std::size_t hecho = 0, std::size_t total = 0);
    void sinHorasQueUbicar();
    void mejorar(Resolutor& resolutor, const std::vector<std::int32_t>& todas,
                 std::chrono::milliseconds plazo);
    void explicar(const std::vector<Hallazgo>& hallazgos, Resolutor* resolutor,
                  const std::vector<std::int32_t>& supuestas,
                  std::vector<std::int32_t> primerNucleo, bool quedanPartes);
    void indecisa();
    static std::u16string textoPreparando(std::size_t hechas, std::size_t total, std::size_t parte,
                                          std::size_t partes);
    static std::u16string textoBuscando(std::size_t parte, std::size_t partes);

    std::vector<Profesor> profesores_;
    std::vector<Asignatura> asignaturas_;
    Coordinacion& coordinacion_;
    LimitesCompleta limites_;
    CondicionesCompleta condiciones_;
    TamanoEscuela tamanoEnCurso_; // of the part being searched, for the memory message
    Resolutor::Opciones opciones_;
    std::chrono::steady_clock::time_point inicio_;
    double cpuInicio_ = 0;
    std::unique_ptr<Planteo> planteo_;
    std::unique_ptr<Terminador> terminador_;
    std::unique_ptr<Resolutor> resolutor_;

    Veredicto veredicto_ = Veredicto::pendiente;
    bool terminada_ = false;
    std::exception_ptr error_;
    std::u16string etapa_ = kEtapaAnalisis;
    std::vector<std::int32_t> grilla_;
    std::string explicacion_;
    std::vector<Motivo> motivos_;
    Medidas medidas_;
};

} // namespace tavisco::motor
