#include "editor/store/RegistrosTurno.h"

#include "editor/store/CarpetaTrabajo.h"
#include "editor/store/Errores.h"
#include "model/AsignaturaAnterior.h"
#include "model/BytesRegistro.h"
#include "model/TextoFijo.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace tavisco {

namespace {

constexpr auto kTamProf = static_cast<long>(kTamProfesor);
constexpr auto kTamAsig = static_cast<long>(kTamAsignatura);

const std::string kLecturaProfesores =
    "Error durante la lectura del archivo con los datos de los profesores de este turno.";
const std::string kLecturaAsignaturas =
    "Error durante la lectura del archivo con los datos de las asignaturas de este turno. ";

// Size of an open file, -1 when it cannot be told. Leaves the position at the end.
long long tamanoDe(std::FILE* f) {
    if (f == nullptr || ::fseeko(f, 0, SEEK_END) != 0) {
        return -1;
    }
    return ::ftello(f);
}

template <typename Registro>
bool leerRegistro(std::FILE* f, Registro& r) {
    return std::fread(&r, sizeof r, 1, f) == 1;
}

template <typename Registro>
bool escribirEn(std::FILE* f, long long posicion, const Registro& r) {
    return ::fseeko(f, posicion, SEEK_SET) == 0 && std::fwrite(&r, sizeof r, 1, f) == 1 &&
           std::fflush(f) == 0;
}

std::string mensajeApertura(const std::string& queArchivo, const std::string& ruta, int error) {
    std::string texto;
    if (error != 0) {
        texto = CarpetaTrabajo::textoErrorSistema(error) + "\n";
    }
    return texto + "Error al intentar abrir el archivo de " + queArchivo +
           ".\nVerifique que su usuario tiene permisos de acceso sobre\n" + ruta +
           "\nDe no ser así, solicite esos permisos al Administrador del equipo.";
}

} // namespace

RegistrosTurno::RegistrosTurno(ui::InterfazUsuario& ui, std::string carpeta,
                               EventosVentana& eventos)
    : ui_(ui), carpeta_(std::move(carpeta)), eventos_(eventos) {}

RegistrosTurno::~RegistrosTurno() = default;

std::string RegistrosTurno::rutaProfesores() const {
    return carpeta_ + archivoProfesores(turno_);
}

std::string RegistrosTurno::rutaAsignaturas() const {
    return carpeta_ + archivoAsignaturas(turno_);
}

std::string RegistrosTurno::rutaHorario() const {
    const std::string nombre = archivoHorario(turno_);
    return nombre.empty() ? std::string() : carpeta_ + nombre;
}

bool RegistrosTurno::formatoActual(Turno turno) const {
    return turnoValido(turno) ? formatoActual_[turno - 1] : true;
}

void RegistrosTurno::fijarFormatoActual(Turno turno, bool actual) {
    if (turnoValido(turno)) {
        formatoActual_[turno - 1] = actual;
    }
}

void RegistrosTurno::fijarFormatosAnteriores() {
    formatoActual_ = {false, false, false};
}

void RegistrosTurno::fijarFormatosActuales() {
    formatoActual_ = {true, true, true};
}

int RegistrosTurno::posicionProfesor(std::int32_t id) const {
    for (std::size_t i = 0; i < profesores_.size(); ++i) {
        if (profesores_[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

RegistrosTurno::Archivo RegistrosTurno::abrir(const std::string& ruta, const char* modo) {
    return Archivo(std::fopen(ruta.c_str(), modo));
}

void RegistrosTurno::pedirCierre() {
    if (eventos_.cerrarVentana) {
        eventos_.cerrarVentana();
    }
}

bool RegistrosTurno::abrirProfesores() {
    archivoProfesores_.reset();
    const std::string ruta = rutaProfesores();
    if (!CarpetaTrabajo::existeArchivo(ruta)) {
        CarpetaTrabajo::crearArchivoSiFalta(ruta);
    }
    errno = 0;
    archivoProfesores_ = abrir(ruta, "r+b");
    if (!archivoProfesores_) {
        throw std::runtime_error(mensajeApertura("profesores", ruta, errno));
    }
    return true;
}

bool RegistrosTurno::abrirAsignaturas() {
    archivoAsignaturas_.reset();
    const std::string ruta = rutaAsignaturas();
    if (!CarpetaTrabajo::existeArchivo(ruta)) {
        CarpetaTrabajo::crearArchivoSiFalta(ruta);
    }
    errno = 0;
    archivoAsignaturas_ = abrir(ruta, "r+b");
    if (!archivoAsignaturas_) {
        throw ErrorTexto(mensajeApertura("asignaturas", ruta, errno));
    }
    return true;
}

void RegistrosTurno::cargarProfesores() {
    std::FILE* f = archivoProfesores_.get();
    if (f == nullptr) {
        return;
    }
    profesores_.clear();
    profesoresCargados_ = false;
    const long long cantidad = std::max(tamanoDe(f), 0LL) / kTamProf;
    if (cantidad == 0) {
        return;
    }
    std::rewind(f);
    for (long long i = 0; i < cantidad; ++i) {
        Profesor p = profesorEnBlanco();
        if (!leerRegistro(f, p)) {
            profesores_.clear();
            ui_.mostrar(kLecturaProfesores);
            archivoProfesores_.reset();
            pedirCierre();
            return;
        }
        profesores_.push_back(p);
    }
    profesoresCargados_ = true;
}

void RegistrosTurno::cargarAsignaturas() {
    if (!formatoActual(turno_)) {
        convertirAsignaturas(turno_);
        return;
    }
    abrirAsignaturas();
    std::FILE* f = archivoAsignaturas_.get();
    const long long tamano = tamanoDe(f);
    if (tamano < 0) {
        ui_.mostrar(kLecturaAsignaturas + std::to_string(errno));
        return;
    }
    asignaturas_.clear();
    asignaturasCargadas_ = false;
    const long long cantidad = tamano / kTamAsig;
    if (cantidad == 0) {
        return;
    }
    if (::fseeko(f, 0, SEEK_SET) != 0) {
        ui_.mostrar(kLecturaAsignaturas + std::to_string(errno));
        return;
    }
    for (long long i = 0; i < cantidad; ++i) {
        Asignatura a = asignaturaEnBlanco();
        if (!leerRegistro(f, a)) {
            const int error = errno;
            asignaturas_.clear();
            archivoAsignaturas_.reset();
            throw Excepcion(kLecturaAsignaturas + std::to_string(error));
        }
        asignaturas_.push_back(a);
    }
    asignaturasCargadas_ = true;
}

void RegistrosTurno::convertirAsignaturas(Turno turno) {
    const Turno recordado = turno_;
    try {
        asignaturas_.clear();
        asignaturasCargadas_ = false;
        turno_ = turno;
        abrirAsignaturas();
        std::FILE* f = archivoAsignaturas_.get();
        const long long cantidad =
            std::max(tamanoDe(f), 0LL) / static_cast<long long>(kTamAsignaturaAnterior);
        std::rewind(f);
        std::vector<Asignatura> nuevas;
        bool completo = true;
        for (long long i = 0; completo && i < cantidad; ++i) {
            AsignaturaAnterior anterior{};
            completo = leerRegistro(f, anterior);
            if (completo) {
                nuevas.push_back(convertirAsignatura(anterior));
                std::memset(nuevas.back().relleno, 0, sizeof nuevas.back().relleno);
            }
        }
        if (!completo) {
            ui_.mostrar("Error durante la lectura del archivo de asignaturas de este turno.");
            archivoAsignaturas_.reset();
            pedirCierre();
        } else if (cantidad > 0) {
            archivoAsignaturas_.reset();
            reescribirAsignaturas(nuevas);
            archivoAsignaturas_ = abrir(rutaAsignaturas(), "r+b");
            asignaturas_ = std::move(nuevas);
            asignaturasCargadas_ = true;
        }
        if (completo) {
            fijarFormatoActual(turno, true);
        }
    } catch (const ErrorTexto&) {
        ui_.mostrar(
            "Se produjo un error al intentar leer el archivo de asignaturas de este turno.");
        archivoAsignaturas_.reset();
        pedirCierre();
    } catch (const Excepcion&) {
        ui_.mostrar(
            "Se produjo un error al intentar leer el archivo de asignaturas de este turno.");
        archivoAsignaturas_.reset();
        pedirCierre();
    } catch (const std::exception& e) {
        ui_.mostrar(e.what());
        pedirCierre();
    }
    // The stream stays open only on the current shift's file.
    if (turno != recordado) {
        archivoAsignaturas_.reset();
    }
    turno_ = recordado;
}

void RegistrosTurno::reescribirAsignaturas(const std::vector<Asignatura>& asignaturas) {
    Archivo salida = abrir(rutaAsignaturas(), "wb");
    if (!salida ||
        std::fwrite(asignaturas.data(), kTamAsignatura, asignaturas.size(), salida.get()) !=
            asignaturas.size() ||
        std::fclose(salida.release()) != 0) {
        throw std::runtime_error(
            "Se ha producido un error al convertir el archivo de asignaturas de este turno.\n" +
            CarpetaTrabajo::textoErrorSistema(errno));
    }
}

bool RegistrosTurno::agregarProfesor(std::u16string_view apellido, std::u16string_view nombre) {
    if (!archivoProfesores_) {
        abrirProfesores();
    }
    std::FILE* f = archivoProfesores_.get();
    Profesor nuevo = profesorEnBlanco();
    copiarTexto(nuevo.nombre, nombre);
    copiarTexto(nuevo.apellido, apellido);
    const long long cantidad = std::max(tamanoDe(f), 0LL) / kTamProf;
    if (cantidad == 0) {
        nuevo.id = 1;
        if (!escribirEn(f, 0, nuevo)) {
            ui_.mensaje(CarpetaTrabajo::textoErrorSistema(errno), "Guardar profesor",
                        ui::Icono::error, ui::Botones::aceptar);
            throw ErrorTexto("Fallo de escritura.\nVerifique sus permisos de acceso o si no está "
                             "lleno el disco.");
        }
        return true;
    }
    std::rewind(f);
    // Ids of damaged files outside 1..count+1 are left out: the new id is taken from that range,
    // so it can never equal one of them. A negative id is a live record all the same (only 0 is
    // free).
    std::vector<bool> usados(static_cast<std::size_t>(cantidad) + 2, false);
    long long libre = -1;
    for (long long i = 0; i < cantidad; ++i) {
        Profesor p = profesorEnBlanco();
        if (!leerRegistro(f, p)) {
            break;
        }
        if (igualesPorNombre(p.apellido, nuevo.apellido) &&
            igualesPorNombre(p.nombre, nuevo.nombre)) {
            ui_.noticia("Este profesor ya fue ingresado en este turno, como debería figurar en el "
                        "árbol a mi derecha.",
                        "Profesor ya ingresado");
            return false;
        }
        if (p.id != 0) {
            if (p.id >= 1 && p.id <= cantidad + 1) {
                usados[static_cast<std::size_t>(p.id)] = true;
            }
        } else {
            libre = i;
        }
    }
    for (long long id = 1; id <= cantidad + 1; ++id) {
        if (!usados[static_cast<std::size_t>(id)]) {
            nuevo.id = static_cast<std::int32_t>(id);
            break;
        }
    }
    if (nuevo.id == 0) {
        ui_.mensaje("Se ha producido un error inesperado.\nEste profesor no se guardará",
                    "Profesores", ui::Icono::error, ui::Botones::aceptar);
        return false;
    }
    // Appending goes right after the last whole record, so a trailing partial record of a damaged
    // file is overwritten instead of shifting every later record.
    const long long posicion = (libre >= 0 ? libre : cantidad) * kTamProf;
    if (!escribirEn(f, posicion, nuevo)) {
        if (libre < 0) {
            ui_.mensaje("Se ha producido un error de escritura en disco.\nEste profesor no se "
                        "guardará",
                        "Profesores", ui::Icono::error, ui::Botones::aceptar);
        }
        return false;
    }
    return true;
}

bool RegistrosTurno::guardarAsignatura(Asignatura asignatura) {
    std::memset(asignatura.relleno, 0, sizeof asignatura.relleno);
    std::FILE* f = archivoAsignaturas_.get();
    const long long tamano = tamanoDe(f);
    if (tamano < 0) {
        ui_.mensaje("Ocurrió un error al intentar guardar la asignatura", "Sale", ui::Icono::error,
                    ui::Botones::aceptar);
        return false;
    }
    if (tamano < kTamAsig) {
        asignatura.numero = 1;
        return escribirEn(f, 0, asignatura);
    }
    const long long cantidad = tamano / kTamAsig;
    std::rewind(f);
    bool usados[kCasillas + 1] = {};
    long long libre = -1;
    for (long long i = 0; i < cantidad; ++i) {
        Asignatura r = asignaturaEnBlanco();
        if (!leerRegistro(f, r)) {
            break;
        }
        if (r.profesor == asignatura.profesor) {
            if (igualesPorNombre(r.nombre, asignatura.nombre) &&
                r.claveGrupo == asignatura.claveGrupo) {
                asignatura.numero = r.numero;
                escribirEn(f, i * kTamAsig, asignatura);
                if (eventos_.deshabilitarDisponibilidad) {
                    eventos_.deshabilitarDisponibilidad();
                }
                cargarProfesores();
                cargarAsignaturas();
                return false;
            }
            if (r.numero >= 1 && r.numero <= kCasillas) {
                usados[r.numero] = true;
            }
        }
        if (r.numero == 0) {
            libre = i;
        }
    }
    asignatura.numero = 0;
    for (int numero = 1; numero <= kCasillas; ++numero) {
        if (!usados[numero]) {
            asignatura.numero = numero;
            break;
        }
    }
    if (asignatura.numero == 0) {
        ui_.mensaje("Demasiadas asignaturas para un mismo profesor.", "Asignaturas",
                    ui::Icono::error, ui::Botones::aceptar);
        return false;
    }
    return escribirEn(f, (libre >= 0 ? libre : cantidad) * kTamAsig, asignatura);
}

bool RegistrosTurno::blanquearAsignatura(int posicion) {
    if (!archivoAsignaturas_ || posicion < 0 ||
        static_cast<std::size_t>(posicion) >= asignaturas_.size()) {
        return false;
    }
    asignaturas_[static_cast<std::size_t>(posicion)] = asignaturaEnBlanco();
    if (!escribirEn(archivoAsignaturas_.get(), posicion * static_cast<long long>(kTamAsig),
                    asignaturaEnBlanco())) {
        ui_.mostrar("Error al intentar eliminar la asignatura");
    }
    return true;
}

bool RegistrosTurno::blanquearProfesor(int posicion) {
    return archivoProfesores_ && posicion >= 0 &&
           escribirEn(archivoProfesores_.get(), posicion * static_cast<long long>(kTamProf),
                      profesorEnBlanco());
}

void RegistrosTurno::vaciarTurno() {
    archivoProfesores_.reset();
    std::remove(rutaProfesores().c_str());
    abrirProfesores();
    archivoAsignaturas_.reset();
    std::remove(rutaAsignaturas().c_str());
    abrirAsignaturas();
    descartarResultado();
}

void RegistrosTurno::descartarResultado() {
    const std::string ruta = rutaHorario();
    if (!ruta.empty() && CarpetaTrabajo::existeArchivo(ruta)) {
        std::remove(ruta.c_str());
    }
}

void RegistrosTurno::liberarListas() {
    profesores_.clear();
    asignaturas_.clear();
    profesoresCargados_ = false;
    asignaturasCargadas_ = false;
}

void RegistrosTurno::cerrarArchivos() {
    archivoProfesores_.reset();
    archivoAsignaturas_.reset();
}

} // namespace tavisco
