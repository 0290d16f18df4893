/*
 * Writes the example project to `salida` from a throwaway data folder. Each shift's generated
 * school is entered through the project document, then the engine timetables every shift and
 * HuellaHorario records the data behind each timetable. The document is then saved under the given
 * name. A failing step throws std::runtime_error, and the temporary folder is removed either way.
 */
#include "examples/generador/ProyectoEjemplo.h"

#include "bench/generador/GeneradorEscuela.h"
#include "editor/store/DocumentoProyecto.h"
#include "editor/store/HuellaHorario.h"
#include "engine/interface/CanalProgreso.h"
#include "engine/interface/EstadoMotor.h"
#include "examples/generador/IngresoEscuela.h"
#include "examples/generador/PlanEjemplo.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace tavisco::ejemplo {

namespace {

// A fresh data folder under the temporary folder, set as TAVISCO_DATA_DIR while it lives.
class CarpetaDatosTemporal {
public:
    CarpetaDatosTemporal() {
        std::error_code error;
        std::string plantilla = std::filesystem::temp_directory_path(error).string();
        if (error || plantilla.empty()) {
            plantilla = "/tmp";
        }
        plantilla += "/tavisco-ejemplo.XXXXXX";
        // mkdtemp replaces the X's in place, so plantilla then holds the created path.
        if (::mkdtemp(plantilla.data()) == nullptr) {
            throw std::runtime_error("no se pudo crear una carpeta temporal en " + plantilla);
        }
        raiz_ = plantilla;
        // A value that was already set is kept so the destructor can put it back.
        if (const char* valor = std::getenv("TAVISCO_DATA_DIR")) {
            anterior_ = valor;
        }
        ::setenv("TAVISCO_DATA_DIR", (raiz_ + "/datos/").c_str(), 1);
    }
    // Restores the variable first, then removes the folder; removal errors are ignored, so
    // destruction does not throw.
    ~CarpetaDatosTemporal() {
        if (anterior_) {
            ::setenv("TAVISCO_DATA_DIR", anterior_->c_str(), 1);
        } else {
            ::unsetenv("TAVISCO_DATA_DIR");
        }
        std::error_code error;
        std::filesystem::remove_all(raiz_, error);
    }
    // A copy would restore the variable and delete the folder twice.
    CarpetaDatosTemporal(const CarpetaDatosTemporal&) = delete;
    CarpetaDatosTemporal& operator=(const CarpetaDatosTemporal&) = delete;

private:
    std::string raiz_;
    std::optional<std::string> anterior_;
};

} // namespace

void escribirProyectoEjemplo(const std::string& salida) {
    // Declared before the document, so the variable is set when the document starts, and the
    // document is destroyed before the folder goes.
    const CarpetaDatosTemporal carpeta;
    DocumentoProyecto documento;
    // Any warning from iniciar also counts as failure.
    if (const Resultado r = documento.iniciar(); !r || !r.avisos.empty()) {
        throw std::runtime_error("no se pudo preparar la carpeta de datos");
    }
    // Every shift is entered before any engine run.
    for (Turno turno = kPrimerTurno; turno <= kUltimoTurno; ++turno) {
        const banco::Escuela escuela = banco::GeneradorEscuela(perfilEjemplo(turno)).generar();
        ingresarEscuela(documento, turno, escuela);
    }
    for (Turno turno = kPrimerTurno; turno <= kUltimoTurno; ++turno) {
        // Each shift gets a fresh engine with a local progress channel.
        motor::EstadoMotor motor(motor::CanalProgreso::local());
        if (!motor.procesar(turno, motor::ModoCorrida::variante(0))) {
            throw std::runtime_error("el motor no encontró un horario para el turno " +
                                     std::to_string(turno));
        }
        // As the editor does after a run: the timetable remembers the data it was made from.
        HuellaHorario::escribir(documento.carpeta(), turno);
    }
    // The project is saved with the first shift selected.
    documento.seleccionarTurno(kPrimerTurno);
    const Resultado guardado = documento.guardarComo(salida);
    if (!guardado) {
        throw std::runtime_error(
            "no se pudo guardar " + salida +
            (guardado.avisos.empty() ? std::string() : ": " + guardado.avisos.front().texto));
    }
}

} // namespace tavisco::ejemplo
