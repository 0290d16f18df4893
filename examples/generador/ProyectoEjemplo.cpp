#include "examples/generador/ProyectoEjemplo.h"

#include "bench/generador/GeneradorEscuela.h"
#include "editor/store/AlmacenProyecto.h"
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
        if (::mkdtemp(plantilla.data()) == nullptr) {
            throw std::runtime_error("no se pudo crear una carpeta temporal en " + plantilla);
        }
        raiz_ = plantilla;
        if (const char* valor = std::getenv("TAVISCO_DATA_DIR")) {
            anterior_ = valor;
        }
        ::setenv("TAVISCO_DATA_DIR", (raiz_ + "/datos/").c_str(), 1);
    }
    ~CarpetaDatosTemporal() {
        if (anterior_) {
            ::setenv("TAVISCO_DATA_DIR", anterior_->c_str(), 1);
        } else {
            ::unsetenv("TAVISCO_DATA_DIR");
        }
        std::error_code error;
        std::filesystem::remove_all(raiz_, error);
    }
    CarpetaDatosTemporal(const CarpetaDatosTemporal&) = delete;
    CarpetaDatosTemporal& operator=(const CarpetaDatosTemporal&) = delete;

private:
    std::string raiz_;
    std::optional<std::string> anterior_;
};

// The store's user-interface port for a build that nobody watches: the store only shows a
// message when something went wrong, and a question is never expected, so each of them ends the
// build with the store's text.
class InterfazSinUsuario final : public ui::InterfazUsuario {
public:
    ui::Respuesta mensaje(const std::string& texto, const std::string& titulo, ui::Icono,
                          ui::Botones, bool) override {
        throw std::runtime_error(titulo + ": " + texto);
    }
    void mostrar(const std::string& texto) override { throw std::runtime_error(texto); }
    void noticia(const std::string& texto, const std::string& titulo) override {
        throw std::runtime_error(titulo + ": " + texto);
    }
    std::optional<std::string> abrirArchivo(const ui::DialogoArchivo&) override {
        return std::nullopt;
    }
    std::optional<std::string> guardarArchivo(const ui::DialogoArchivo&) override {
        return std::nullopt;
    }
};

} // namespace

void escribirProyectoEjemplo(const std::string& salida) {
    const CarpetaDatosTemporal carpeta;
    InterfazSinUsuario ui;
    AlmacenProyecto almacen(ui);
    almacen.arrancar({});
    for (Turno turno = kPrimerTurno; turno <= kUltimoTurno; ++turno) {
        const banco::Escuela escuela = banco::GeneradorEscuela(perfilEjemplo(turno)).generar();
        ingresarEscuela(almacen, turno, escuela);
        // "Guardar" writes the group file of the shift on screen; each shift is saved once.
        almacen.guardarGrupos();
    }
    for (Turno turno = kPrimerTurno; turno <= kUltimoTurno; ++turno) {
        motor::EstadoMotor motor(motor::CanalProgreso::local());
        if (!motor.procesar(turno, motor::ModoCorrida::variante(0))) {
            throw std::runtime_error("el motor no encontró un horario para el turno " +
                                     std::to_string(turno));
        }
    }
    almacen.seleccionarTurno(kPrimerTurno);
    if (!almacen.escribirProyecto(salida)) {
        throw std::runtime_error("no se pudo guardar " + salida);
    }
}

} // namespace tavisco::ejemplo
