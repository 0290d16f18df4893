// Feeds arbitrary teacher and subject files to the engine's run, from memory: the loader (the one
// record reader, with the run's messages), then the searches, each run bounded by a stop a few
// hundred microseconds after it starts. Any input must end without a crash, a hang or an unbounded
// allocation, and a timetable the run commits must keep every hard rule: the engine's own check
// before writing must not find a fault, and the written grid goes through the tests'
// independent validator.
//
// Input: byte 0 picks the searches (its value modulo 10: 0-7 one heuristic variant alone, the
// variant being the value's parity, 8 the complete search alone, 9 everything as the editor runs
// it: the race of both variants beside the complete search); bytes 1-2
// (little-endian) are the length of the teacher file, which follows; the rest is the subject
// file.
#include "engine/interface/CanalProgreso.h"
#include "engine/run/Coordinacion.h"
#include "engine/run/ExplicacionCorrida.h"
#include "engine/run/Informador.h"
#include "engine/run/ModoCorrida.h"
#include "engine/run/Procesador.h"
#include "model/CarpetaDatos.h"
#include "model/LecturaRegistros.h"
#include "tests/support/LecturaArchivos.h"
#include "tests/support/ValidadorHorario.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using namespace tavisco;
using namespace tavisco::motor;

// Long enough for a small school's searches to commit now and then, short enough for about a
// thousand runs a second on two busy cores (measured: 1 ms gave 670 runs/s, 0.1 ms 983, with the
// machine's load at 10).
constexpr auto kPresupuesto = std::chrono::microseconds(250);

// Stops the run it watches once its time is up, and again every millisecond after that: a run
// clears the stop flag when its search starts, so a stop that comes while it loads is forgotten.
class Vigia {
public:
    Vigia() : hilo_([this] { vigilar(); }) {}
    ~Vigia() {
        {
            std::lock_guard<std::mutex> cerrojo(cerrojo_);
            fin_ = true;
        }
        senal_.notify_one();
        hilo_.join();
    }
    void empezar(Coordinacion& coordinacion) {
        std::lock_guard<std::mutex> cerrojo(cerrojo_);
        vigilada_ = &coordinacion;
        limite_ = std::chrono::steady_clock::now() + kPresupuesto;
        senal_.notify_one();
    }
    void terminar() {
        std::lock_guard<std::mutex> cerrojo(cerrojo_);
        vigilada_ = nullptr;
    }

private:
    void vigilar() {
        std::unique_lock<std::mutex> cerrojo(cerrojo_);
        while (!fin_) {
            if (vigilada_ == nullptr) {
                senal_.wait(cerrojo);
                continue;
            }
            if (std::chrono::steady_clock::now() < limite_) {
                senal_.wait_until(cerrojo, limite_);
                continue;
            }
            {
                // Under the run's lock, so that the wake-up cannot fall between the run's test
                // of the flags and its wait.
                std::lock_guard<std::mutex> estado(vigilada_->cerrojo);
                vigilada_->detenerCompleta.exchange(true);
                vigilada_->detener.exchange(true);
            }
            vigilada_->senal.notify_all();
            senal_.wait_for(cerrojo, std::chrono::milliseconds(1));
        }
    }

    std::mutex cerrojo_;
    std::condition_variable senal_;
    Coordinacion* vigilada_ = nullptr;
    std::chrono::steady_clock::time_point limite_;
    bool fin_ = false;
    std::thread hilo_;
};

// The run's data folder (only a committed timetable is written there), in memory when the
// machine has /dev/shm; removed when the fuzzer ends.
class CarpetaDeDatos {
public:
    CarpetaDeDatos() {
        std::string plantilla = (std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp") +
                                std::string("/fuzz_motor.XXXXXX");
        if (::mkdtemp(plantilla.data()) == nullptr) {
            std::abort();
        }
        ruta_ = plantilla;
        ::setenv("TAVISCO_DATA_DIR", ruta_.c_str(), 1);
    }
    ~CarpetaDeDatos() {
        std::error_code error;
        std::filesystem::remove_all(ruta_, error);
    }
    CarpetaDeDatos(const CarpetaDeDatos&) = delete;
    CarpetaDeDatos& operator=(const CarpetaDeDatos&) = delete;
    const std::string& ruta() const { return ruta_; }

private:
    std::string ruta_;
};

void informar(const char* texto, void*) {
    // A timetable that breaks a rule reached the writer: a fault of the engine.
    if (std::string_view(texto).starts_with("Error interno")) {
        std::fprintf(stderr, "%s\n", texto);
        std::abort();
    }
}

// Mostly one heuristic variant alone, whose runs are the quickest (on two busy cores about 1,800
// a second, against 900 for the complete search alone and 550 for everything together): the
// loader and the passes get most of the runs, the race and the complete search the rest.
ModoCorrida modo(std::uint8_t eleccion) {
    switch (eleccion % 10) {
    case 8:
        return ModoCorrida::soloCompleta();
    case 9:
        return ModoCorrida::normal();
    default:
        return ModoCorrida::variante(eleccion % 2);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    static const CarpetaDeDatos carpeta;
    static Vigia vigia;
    if (tamano < 3) {
        return 0;
    }
    const std::span<const unsigned char> bytes(datos, tamano);
    const std::size_t largoProfesores =
        std::min<std::size_t>(bytes[1] | (std::size_t{bytes[2]} << 8), tamano - 3);
    const auto profesores = bytes.subspan(3, largoProfesores);
    const auto asignaturas = bytes.subspan(3 + largoProfesores);
    const std::string resultado = carpeta.ruta() + "/horario1.dat";
    std::remove(resultado.c_str());

    Coordinacion coordinacion;
    auto canal = CanalProgreso::local();
    Informador informador;
    informador.establecer(&informar, nullptr);
    ExplicacionCorrida explicacion;
    Procesador procesador(1, coordinacion, *canal, informador, modo(bytes[0]), &explicacion);
    vigia.empezar(coordinacion);
    const bool hallado = procesador.ejecutarDesdeBytes(profesores, asignaturas);
    vigia.terminar();

    if (hallado) {
        const auto grilla = pruebas::leerGrilla(resultado);
        const auto faltas =
            pruebas::ValidadorHorario(registrosDesdeBytes<Asignatura>(asignaturas).registros)
                .revisar(grilla ? *grilla : std::vector<std::int32_t>{});
        if (!grilla || !faltas.empty()) {
            std::fprintf(stderr, "Horario inválido: %s\n",
                         faltas.empty() ? "sin archivo" : faltas.front().c_str());
            std::abort();
        }
    }
    return 0;
}
