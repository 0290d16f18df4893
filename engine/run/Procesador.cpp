#include "engine/run/Procesador.h"

#include "engine/complete/BusquedaCompleta.h"
#include "engine/interface/CanalProgreso.h"
#include "engine/run/CesionPrioridad.h"
#include "engine/run/ElevacionPrioridad.h"
#include "engine/run/EscritorHorario.h"
#include "engine/run/EtapaMejora.h"
#include "engine/run/ExplicacionCorrida.h"
#include "engine/search/Amasadora.h"
#include "model/BytesRegistro.h"
#include "model/CarpetaDatos.h"
#include "model/LecturaRegistros.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <malloc.h>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace tavisco::motor {

namespace {

struct Mensajes {
    const char* abrir;
    const char* leer;
    const char* archivo; // how the file is named in the "too many records" message
    const char* nombre;  // how it is named when it gives nothing to read
};

constexpr Mensajes kMensajesProfesores = {
    "Fallo al abrir el archivo de profesores",
    "Error durante la lectura del archivo con los datos de los profesores de este turno.",
    "El archivo de profesores", "El archivo de profesores"};

constexpr Mensajes kMensajesAsignaturas = {
    "Error al abrir el archivo de las asignaturas.",
    "Error durante la lectura del archivo con los datos de las asignaturas de este turno.",
    "El archivo de las asignaturas", "El archivo de asignaturas"};

// Turns the reader's outcome into the run's records: the run's message for a file that cannot be
// read or holds too many records, else the number of whole records (0 for a file without one).
template <typename Registro>
std::int32_t aceptar(LecturaRegistros<Registro>&& lectura, std::vector<Registro>& registros,
                     const Mensajes& mensajes) {
    registros.clear();
    switch (lectura.estado) {
    case EstadoLectura::leido:
        break;
    case EstadoLectura::demasiados:
        throw std::runtime_error(std::string(mensajes.archivo) + " tiene demasiados registros (" +
                                 std::to_string(lectura.cuenta) + "); el máximo es " +
                                 std::to_string(kMaxRegistrosArchivo) + ".");
    case EstadoLectura::falta:
    case EstadoLectura::noSeAbre:
    case EstadoLectura::noEsArchivo:
        throw std::runtime_error(mensajes.abrir);
    case EstadoLectura::errorLectura:
        throw std::runtime_error(mensajes.leer);
    }
    registros = std::move(lectura.registros);
    return static_cast<std::int32_t>(registros.size());
}

// Why a file gave no record: it is empty, or shorter than one record.
template <typename Registro>
std::string sinRegistros(const LecturaRegistros<Registro>& lectura, const Mensajes& mensajes,
                         const std::string& ruta) {
    const std::string donde = ": \"" + ruta + "\".";
    if (lectura.sobrantes == 0) {
        return std::string(mensajes.nombre) + " está vacío" + donde;
    }
    return std::string(mensajes.nombre) + " tiene " + std::to_string(lectura.sobrantes) +
           (lectura.sobrantes == 1 ? " byte sobrante" : " bytes sobrantes") +
           " y ningún registro completo (cada uno ocupa " + std::to_string(sizeof(Registro)) +
           " bytes)" + donde;
}

// A subject the search has to place: a live record with hours.
bool conHoras(const Asignatura& a) {
    return a.numero != 0 && a.claveGrupo != 0 && a.horasSemanales >= 1;
}

constexpr auto kEsperaDetener = std::chrono::milliseconds(40);

constexpr const char16_t* kTextoSigueCompleta =
    u"La búsqueda habitual no halló un horario. Sigue la búsqueda completa...";

// Sets the stop flags when it goes out of scope, so that a search still running ends before the
// run waits for it, whichever way the run leaves.
class DetenerAlSalir {
public:
    explicit DetenerAlSalir(Coordinacion& coordinacion) : coordinacion_(coordinacion) {}
    ~DetenerAlSalir() {
        coordinacion_.detener.exchange(true);
        coordinacion_.detenerCompleta.exchange(true);
    }
    DetenerAlSalir(const DetenerAlSalir&) = delete;
    DetenerAlSalir& operator=(const DetenerAlSalir&) = delete;

private:
    Coordinacion& coordinacion_;
};

} // namespace

Procesador::Procesador(Turno turno, Coordinacion& coordinacion, CanalProgreso& canal,
                       const Informador& informador, ModoCorrida modo,
                       ExplicacionCorrida* explicacion)
    : turno_(turno), coordinacion_(coordinacion), canal_(canal), informador_(informador),
      modo_(modo), explicacion_(explicacion) {}

Procesador::~Procesador() = default;

void Procesador::cerrarArchivos() {
    archivoAsignaturas_.reset();
    archivoProfesores_.reset();
}

bool Procesador::cargarProfesores() {
    const std::string ruta = carpetaDatos() + archivoProfesores(turno_);
    int error = 0;
    archivoProfesores_.reset(abrirArchivoComun(ruta, error));
    if (!archivoProfesores_) {
        throw std::runtime_error(kMensajesProfesores.abrir);
    }
    auto lectura = leerRegistros<Profesor>(archivoProfesores_.get(), kMaxRegistrosArchivo);
    if (lectura.estado != EstadoLectura::leido) {
        archivoProfesores_.reset();
    } else if (lectura.cuenta == 0) {
        sinDatos_ = sinRegistros(lectura, kMensajesProfesores, ruta);
    }
    cantProfesores_ = aceptar(std::move(lectura), profesores_, kMensajesProfesores);
    return cantProfesores_ > 0;
}

bool Procesador::cargarAsignaturas() {
    const std::string ruta = carpetaDatos() + archivoAsignaturas(turno_);
    int error = 0;
    archivoAsignaturas_.reset(abrirArchivoComun(ruta, error));
    if (!archivoAsignaturas_) {
        throw std::runtime_error(kMensajesAsignaturas.abrir);
    }
    auto lectura = leerRegistros<Asignatura>(archivoAsignaturas_.get(), kMaxRegistrosArchivo);
    if (lectura.estado != EstadoLectura::leido) {
        archivoAsignaturas_.reset();
    } else if (lectura.cuenta == 0) {
        sinDatos_ = sinRegistros(lectura, kMensajesAsignaturas, ruta);
    }
    cantAsignaturas_ = aceptar(std::move(lectura), asignaturas_, kMensajesAsignaturas);
    if (cantAsignaturas_ > 0) {
        archivoAsignaturas_.reset();
    }
    return cantAsignaturas_ > 0;
}

bool Procesador::cargarDesdeBytes(std::span<const unsigned char> profesores,
                                  std::span<const unsigned char> asignaturas) {
    auto deProfesores = registrosDesdeBytes<Profesor>(profesores, kMaxRegistrosArchivo);
    if (deProfesores.leido() && deProfesores.cuenta == 0) {
        sinDatos_ = sinRegistros(deProfesores, kMensajesProfesores, "(en memoria)");
    }
    cantProfesores_ = aceptar(std::move(deProfesores), profesores_, kMensajesProfesores);
    if (cantProfesores_ == 0) {
        return false;
    }
    auto deAsignaturas = registrosDesdeBytes<Asignatura>(asignaturas, kMaxRegistrosArchivo);
    if (deAsignaturas.leido() && deAsignaturas.cuenta == 0) {
        sinDatos_ = sinRegistros(deAsignaturas, kMensajesAsignaturas, "(en memoria)");
    }
    cantAsignaturas_ = aceptar(std::move(deAsignaturas), asignaturas_, kMensajesAsignaturas);
    return cantAsignaturas_ > 0;
}

bool Procesador::ejecutar() {
    return correr([this] {
        if (!cargarProfesores() || !cargarAsignaturas()) {
            return false;
        }
        prepararResultado();
        cargarFijaciones();
        return true;
    });
}

bool Procesador::ejecutarDesdeBytes(std::span<const unsigned char> profesores,
                                    std::span<const unsigned char> asignaturas) {
    return correr([&] { return cargarDesdeBytes(profesores, asignaturas); });
}

bool Procesador::correr(const std::function<bool()>& cargar) {
    try {
        return cargarYBuscar(cargar);
    } catch (const std::exception& error) {
        informar(error.what());
    } catch (...) {
        informar("Error al intentar ordenar las asignaturas");
    }
    canal_.escribir(u"done");
    return false;
}

// The run up to its "done" when no error occurs. A shift that gives the search nothing to place
// (an empty or short teacher or subject file, no subject with hours) is not an error: the run
// ends without a timetable and without a message, and the explanation says why.
bool Procesador::cargarYBuscar(const std::function<bool()>& cargar) {
    if (!turnoValido(turno_)) {
        throw std::runtime_error("El turno " + std::to_string(turno_) +
                                 " no existe. Los turnos son 1 (Mañana), 2 (Tarde) y 3 (Noche).");
    }
    if (!cargar() || cantProfesores_ == 0 || cantAsignaturas_ == 0) {
        return sinNadaQueUbicar();
    }
    // An empty grid would be written as a timetable and shown as a success.
    if (std::none_of(asignaturas_.begin(), asignaturas_.end(), conHoras)) {
        sinDatos_ = "El turno no tiene asignaturas con horas para ubicar: ninguna asignatura del "
                    "archivo tiene horas semanales.";
        return sinNadaQueUbicar();
    }
    if (fijacionesEnConflicto()) {
        canal_.escribir(u"done");
        return false;
    }
    return buscar();
}

void Procesador::cargarFijaciones() {
    std::vector<std::string> avisos;
    fijaciones_ =
        FijacionesTurno::cargar(carpetaDatos(), turno_, profesores_, asignaturas_, avisos);
}

// Two locked classes of one teacher or one group at the same slot: no timetable keeps both, and
// the user is told which before any search starts.
bool Procesador::fijacionesEnConflicto() {
    if (!usaFijaciones()) {
        return false;
    }
    const std::vector<std::string> conflictos = fijaciones_.conflictos(profesores_, asignaturas_);
    if (conflictos.empty()) {
        return false;
    }
    if (explicacion_ != nullptr) {
        std::string texto = "Las clases fijadas no pueden mantenerse juntas:\n";
        for (const std::string& linea : conflictos) {
            texto += "- " + linea + "\n";
        }
        texto += "Suelte alguna de ellas en la consulta de horarios y genere de nuevo.\n";
        explicacion_->fijar(std::move(texto));
    }
    return true;
}

bool Procesador::sinNadaQueUbicar() {
    if (explicacion_ != nullptr && !sinDatos_.empty()) {
        explicacion_->fijarFaltaDeDatos(sinDatos_);
    }
    canal_.escribir(u"done");
    return false;
}

// The data folder always exists here, since the loaders have just opened files in it; only if it
// vanished meanwhile is the result file opened (created), which then fails with the system's text.
void Procesador::prepararResultado() const {
    const std::string carpeta = carpetaDatos();
    std::error_code error;
    const auto estado = std::filesystem::status(carpeta, error);
    const bool falta = estado.type() == std::filesystem::file_type::not_found ||
                       error == std::errc::no_such_file_or_directory;
    if (error && !falta) {
        throw std::filesystem::filesystem_error("exists", carpeta, error);
    }
    if (!falta) {
        return;
    }
    const std::string ruta = carpeta + archivoHorario(turno_);
    const int fd = open(ruta.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw std::runtime_error("Se produjo un error al intentar abrir el archivo " + ruta +
                                 " \"" + std::strerror(errno) + "\"");
    }
    close(fd);
}

bool Procesador::buscar() {
    {
        std::lock_guard<std::mutex> cerrojo(coordinacion_.cerrojo);
        coordinacion_.terminado = false;
    }
    coordinacion_.detener.exchange(false);
    coordinacion_.reclamo.exchange(false);
    coordinacion_.detenerCompleta.exchange(false);
    coordinacion_.detenerMejora.exchange(false);

    // Declared in this order so that on every way out the stop flags are set first, then the
    // searches are waited for, then the instances are destroyed, and the priority comes back last.
    ElevacionPrioridad prioridad;
    std::vector<std::unique_ptr<Amasadora>> busquedas;
    if (modo_.heuristica && modo_.soloVariante) {
        busquedas.push_back(std::make_unique<Amasadora>(turno_, profesores_, asignaturas_,
                                                        *modo_.soloVariante, coordinacion_));
    } else if (modo_.heuristica && !usaFijaciones()) {
        for (std::uint32_t variante = 0; variante < 2; ++variante) {
            busquedas.push_back(std::make_unique<Amasadora>(turno_, profesores_, asignaturas_,
                                                            variante, coordinacion_));
        }
    }
    std::unique_ptr<BusquedaCompleta> completa;
    if (modo_.completa) {
        CondicionesCompleta condiciones;
        for (const FijacionClase& f : fijaciones_.clases()) {
            condiciones.fijadas.push_back(ClaseFijada{f.asignatura, f.casilla});
        }
        completa = std::make_unique<BusquedaCompleta>(profesores_, asignaturas_, coordinacion_,
                                                      modo_.limites, std::move(condiciones));
    }
    std::future<void> finCompleta;
    std::vector<std::future<bool>> resultados;
    DetenerAlSalir detenerAlSalir(coordinacion_);
    if (completa) {
        BusquedaCompleta* instancia = completa.get();
        finCompleta = std::async(std::launch::async, [this, instancia] {
            const auto inicio = std::chrono::steady_clock::now();
            while (std::chrono::steady_clock::now() - inicio < modo_.demoraCompleta &&
                   !coordinacion_.detenerCompleta.load()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            instancia->ejecutar();
        });
    }
    // Beside the complete search the variants give way to it (CesionPrioridad); alone they run
    // as the race always has.
    const bool ceder = completa != nullptr;
    for (const auto& busqueda : busquedas) {
        Amasadora* instancia = busqueda.get();
        resultados.push_back(std::async(std::launch::async, [instancia, ceder] {
            if (ceder) {
                CesionPrioridad::ceder();
            }
            return instancia->ordenar();
        }));
    }

    const Desenlace desenlace = esperar(busquedas, resultados, completa.get());

    // The complete search has set its finished mark (its results may be read) but may still be
    // freeing its solver: the build ends, and "done" is written, without waiting for that; the
    // thread is joined on the way out. With the heuristic's timetable written the run has
    // succeeded whatever became of the complete search; otherwise its error is the run's.
    if (desenlace.ganadora < 0 && !desenlace.detenida && completa && completa->error()) {
        std::rethrow_exception(completa->error());
    }

    bool hallado = false;
    const std::vector<std::int32_t>* comprometida = nullptr;
    if (desenlace.ganadora >= 0) {
        comprometida = &busquedas[static_cast<std::size_t>(desenlace.ganadora)]->grilla();
        hallado = comprometer(*comprometida, false);
    } else if (completa && !desenlace.detenida) {
        switch (completa->veredicto()) {
        case BusquedaCompleta::Veredicto::horario:
            comprometida = &completa->grilla();
            hallado = comprometer(*comprometida, true);
            break;
        case BusquedaCompleta::Veredicto::imposible:
        case BusquedaCompleta::Veredicto::indeciso:
            if (explicacion_ != nullptr) {
                std::string texto = completa->explicacion();
                if (usaFijaciones()) {
                    const std::size_t n = fijaciones_.clases().size();
                    texto = "El horario se buscó sin mover " +
                            (n == 1 ? std::string("la clase fijada")
                                    : "las " + std::to_string(n) + " clases fijadas") +
                            "; soltar alguna puede dejar lugar.\n" + texto;
                }
                explicacion_->fijar(std::move(texto));
            }
            break;
        default:
            break;
        }
    }
    if (hallado && modo_.mejora) {
        // The complete search was told to stop when the race ended: its memory goes back to the
        // system before the improvement takes its own (on a large school the two together would
        // double the run's peak).
        if (finCompleta.valid()) {
            finCompleta.wait();
        }
        malloc_trim(0);
        mejorar(*comprometida);
    }
    canal_.escribir(u"done");
    while (!busquedas.empty()) {
        busquedas.pop_back();
    }
    return hallado;
}

// The run's policy: the first valid timetable wins, whichever search finds it. A variant that
// commits ends the race and stops the complete search; a timetable of the complete search stops
// the race at once (a variant that was already committing under the state lock still wins, its
// file being written). A proof that no timetable exists, or a complete search that gave up at its
// limits, ends the race too. Without the complete search this is the plain race: the
// first variant to end stops the other.
Procesador::Desenlace Procesador::esperar(std::vector<std::unique_ptr<Amasadora>>& busquedas,
                                          std::vector<std::future<bool>>& resultados,
                                          const BusquedaCompleta* completa) {
    Desenlace desenlace;
    std::unique_lock<std::mutex> cerrojo(coordinacion_.cerrojo);
    bool heuristicaActiva = !busquedas.empty();
    // The texts of variant 0 are relayed while the race runs (the constructor's text is never
    // copied), and the complete search's stages as they change.
    std::u16string ultimo = heuristicaActiva ? busquedas.front()->progreso() : std::u16string();
    std::u16string ultimaVariante = ultimo;
    std::u16string ultimaEtapa = heuristicaActiva && completa ? completa->etapa() : u"";
    for (;;) {
        if (heuristicaActiva && busquedas.front()->progreso() != ultimaVariante) {
            // The heuristic's texts carry no fraction of their own.
            ultimaVariante = busquedas.front()->progreso();
            coordinacion_.fijarAvance(0, 0);
            publicar(ultimaVariante, ultimo);
        }
        if (completa && completa->etapa() != ultimaEtapa) {
            ultimaEtapa = completa->etapa();
            publicar(ultimaEtapa, ultimo);
        }
        if (heuristicaActiva && coordinacion_.terminado) {
            // A variant ended: the other one stops, and the race's outcome is known once both
            // have returned (they need the lock to end).
            coordinacion_.detener.exchange(true);
            cerrojo.unlock();
            for (std::size_t k = 0; k < resultados.size(); ++k) {
                if (resultados[k].get() && desenlace.ganadora < 0) {
                    desenlace.ganadora = static_cast<int>(k);
                }
            }
            resultados.clear();
            cerrojo.lock();
            heuristicaActiva = false;
            if (desenlace.ganadora >= 0 || !completa) {
                break;
            }
            if (completa->veredicto() == BusquedaCompleta::Veredicto::pendiente &&
                !coordinacion_.detenerCompleta.load()) {
                coordinacion_.fijarAvance(0, 0);
                publicar(kTextoSigueCompleta, ultimo);
            }
            continue;
        }
        if (completa) {
            if (heuristicaActiva &&
                (completa->veredicto() != BusquedaCompleta::Veredicto::pendiente ||
                 completa->terminada())) {
                // The complete search has a timetable, a proof, or gave up: the race ends now.
                coordinacion_.detener.exchange(true);
            }
            // On a stop request the build ends as soon as the race has: the complete search
            // may be inside a long step of its solver, and nothing of it is needed any more
            // (it is joined on the way out, after "done"). A timetable it has already found is
            // kept: the stop only cuts its "Deseable" pass short, which ends at once.
            const bool conHorario = completa->veredicto() == BusquedaCompleta::Veredicto::horario;
            if (!heuristicaActiva &&
                (completa->terminada() || (coordinacion_.detenerCompleta.load() && !conHorario))) {
                break;
            }
        }
        if (completa && !completa->terminada()) {
            // h_detener notifies without the lock, so its wake-up can slip in between the
            // test above and this wait: the wait is bounded so that a stop is still seen at once.
            coordinacion_.senal.wait_for(cerrojo, kEsperaDetener);
        } else {
            coordinacion_.senal.wait(cerrojo);
        }
    }
    // The run sets the complete search's stop flag only from here on: if it is set now, the
    // user asked to stop.
    desenlace.detenida =
        desenlace.ganadora < 0 && coordinacion_.detenerCompleta.load() &&
        !(completa != nullptr && completa->veredicto() == BusquedaCompleta::Veredicto::horario);
    coordinacion_.detener.exchange(true);
    coordinacion_.detenerCompleta.exchange(true);
    return desenlace;
}

// The committed timetable of the run: a variant wrote it itself when it committed; the complete
// search's is written here. Whatever improves a committed timetable starts from this point.
bool Procesador::comprometer(const std::vector<std::int32_t>& grilla, bool escribir) {
    if (escribir) {
        escribirHorario(turno_, grilla, profesores_, asignaturas_);
    }
    return true;
}

// The committed timetable is in the result file; a better one replaces it. The run has its
// timetable whatever becomes of the improvement, so an error here is reported and the run still
// succeeds.
void Procesador::mejorar(const std::vector<std::int32_t>& grilla) {
    std::vector<Fijacion> fijas;
    for (const FijacionClase& f : fijaciones_.clases()) {
        fijas.push_back(Fijacion{f.asignatura, f.casilla});
    }
    EtapaMejora etapa(turno_, profesores_, asignaturas_, coordinacion_, coordinacion_.detenerMejora,
                      canal_, modo_.opcionesMejora, std::move(fijas));
    try {
        etapa.ejecutar(grilla);
    } catch (const std::exception& error) {
        informar(error.what());
    }
    if (resumenMejora_ != nullptr) {
        *resumenMejora_ = etapa.resumen();
    }
}

void Procesador::publicar(const std::u16string& texto, std::u16string& ultimo) {
    if (texto != ultimo) {
        ultimo = texto;
        canal_.escribir(ultimo);
    }
}

void Procesador::informar(const std::string& texto) const {
    try {
        informador_.informar(texto);
    } catch (...) {
        // A reporter that fails has nothing left to tell; the run still ends with "done".
    }
}

} // namespace tavisco::motor
