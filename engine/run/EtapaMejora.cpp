/*
 * Improves a timetable in place: the grid comes from the shift's result file or from the caller,
 * MejoraHorario works on it while its callback turns elapsed time into progress and throttled
 * texts, and only a better grid is checked and written back atomically. `resumen_` is filled along
 * the way for `resumen()`.
 */
#include "engine/run/EtapaMejora.h"

#include "engine/interface/CanalProgreso.h"
#include "engine/run/ComprobacionHorario.h"
#include "model/CarpetaDatos.h"
#include "model/Codificacion.h"
#include "model/EscrituraAtomica.h"
#include "model/GrillaResultado.h"
#include "model/LecturaHorario.h"
#include "model/TextoErrorSistema.h"

#include <cerrno>
#include <chrono>
#include <stdexcept>

namespace tavisco::motor {

namespace {

using Reloj = std::chrono::steady_clock;

// Texts are published at most this often while the figures fall.
constexpr auto kIntervaloTexto = std::chrono::milliseconds(150);

} // namespace

EtapaMejora::EtapaMejora(Turno turno, const std::vector<Profesor>& profesores,
                         const std::vector<Asignatura>& asignaturas, Coordinacion& coordinacion,
                         const std::atomic<bool>& detener, CanalProgreso& canal,
                         OpcionesMejora opciones, std::vector<Fijacion> fijas)
    : turno_(turno), profesores_(profesores), asignaturas_(asignaturas),
      coordinacion_(coordinacion), detener_(detener), canal_(canal), opciones_(opciones),
      fijas_(std::move(fijas)) {}

std::u16string EtapaMejora::texto(const CifrasCalidad& inicial, const CifrasCalidad& actual,
                                  bool terminada) {
    std::string texto = terminada ? "Horario mejorado." : "Mejorando el horario...";
    // Once finished, a final figure set that is not below the initial one by CifrasCalidad's
    // ordering is reported as no better timetable found.
    if (terminada && !(actual < inicial)) {
        texto = "No se halló un horario mejor.";
    }
    for (int j = 0; j < CifrasCalidad::kObjetivos; ++j) {
        texto += "\n" + textoCifra(j, inicial[j], actual[j]);
    }
    return desdeUtf8(texto);
}

EtapaMejora::Resultado EtapaMejora::ejecutar() {
    const std::string ruta = carpetaDatos() + archivoHorario(turno_);
    const LecturaHorario lectura = leerArchivoHorario(ruta);
    // A read failure without an errno is reported as EIO, so the message always carries a system
    // text.
    if (lectura.estado == LecturaHorario::Estado::ilegible) {
        throw std::runtime_error(mensajeErrorArchivo("No se pudo leer el horario", ruta,
                                                     lectura.error != 0 ? lectura.error : EIO));
    }
    // A missing or empty file is not an error; the stage just has nothing to improve.
    if (!lectura.leido()) {
        return Resultado::sinHorario;
    }
    return ejecutar(lectura.grilla);
}

EtapaMejora::Resultado EtapaMejora::ejecutar(const std::vector<std::int32_t>& grilla) {
    const std::string ruta = carpetaDatos() + archivoHorario(turno_);
    MejoraHorario mejora(asignaturas_, grilla, fijas_, detener_, opciones_);
    // Returns before touching `resumen_`, so `resumen_.hubo` stays false for a grid MejoraHorario
    // rejects.
    if (!mejora.valida()) {
        return Resultado::sinHorario;
    }
    resumen_.hubo = true;
    resumen_.antes = mejora.inicial();
    resumen_.despues = resumen_.antes;
    canal_.escribir(texto(resumen_.antes, resumen_.antes, false));
    coordinacion_.fijarAvance(0, 1);

    const Reloj::time_point inicio = Reloj::now();
    Reloj::time_point ultimoTexto = inicio;
    mejora.ejecutar([&](const CifrasCalidad& inicial, const CifrasCalidad& actual) {
        const Reloj::time_point ahora = Reloj::now();
        // Progress is elapsed time against the budget: 3000 ms of a 10000 ms budget gives 300;
        // past the budget it stays at 1000, and a budget under 1 ms gives -1.
        coordinacion_.fijarAvance(
            std::chrono::duration_cast<std::chrono::milliseconds>(ahora - inicio).count(),
            opciones_.presupuesto.count());
        // The callback may fire far more often; texts go out at most every 150 ms, while progress
        // is updated on every call.
        if (ahora - ultimoTexto >= kIntervaloTexto) {
            ultimoTexto = ahora;
            canal_.escribir(texto(inicial, actual, false));
        }
    });
    // These are kept even when nothing better was found.
    resumen_.horasLibresOptimas = mejora.horasLibresOptimas();
    resumen_.desequilibrioOptimo = mejora.desequilibrioOptimo();
    // The file is left untouched, and the final text shows the starting figures on both sides.
    if (!mejora.mejorada()) {
        canal_.escribir(texto(resumen_.antes, resumen_.antes, true));
        return Resultado::igual;
    }
    const std::vector<std::int32_t>& mejor = mejora.grilla();
    // Checked before writing: a grid that breaks a rule throws here and the result file keeps the
    // committed timetable.
    ComprobacionHorario(profesores_, asignaturas_).exigir(mejor);
    escribirAtomico(ruta, std::as_bytes(std::span(mejor)));
    resumen_.despues = mejora.actual();
    canal_.escribir(texto(resumen_.antes, resumen_.despues, true));
    return Resultado::mejorado;
}

} // namespace tavisco::motor
