/*
 * Reads and writes the current shift's teacher and subject record files in place, through two
 * stdio streams opened for update. Paths are built from carpeta_ and turno_, so the shift must be
 * set before the abrir and cargar calls. Loading clears a list and fills it only when its whole
 * file was read. Every write seeks to a record's offset and flushes at once. convertirAsignaturas
 * reads a shift's subject file in the older record layout, rewrites it in the current one, marks
 * the shift current and restores turno_. Additions take the smallest free id or number and reuse
 * the last blank record's slot.
 */
#include "editor/store/RegistrosTurno.h"

#include "editor/store/CarpetaTrabajo.h"
#include "editor/store/Errores.h"
#include "model/AsignaturaAnterior.h"
#include "model/LecturaRegistros.h"
#include "model/TextoErrorSistema.h"
#include "model/TextoFijo.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace tavisco {

namespace {

// The sizes are kept as long long so that a record index times a size is computed in 64 bits, as
// fseeko offsets need; an int position is promoted before the multiplication.
constexpr auto kTamProf = static_cast<long long>(kTamProfesor);
constexpr auto kTamAsig = static_cast<long long>(kTamAsignatura);

const std::string kLecturaProfesores =
    "Error durante la lectura del archivo con los datos de los profesores de este turno.";
const std::string kLecturaAsignaturas =
    "Error durante la lectura del archivo con los datos de las asignaturas de este turno.";

template <typename Registro>
bool escribirEn(std::FILE* f, long long posicion, const Registro& r) {
    // Each step short-circuits: a null stream, a failed seek, a short write or a failed flush all
    // give false. The flush pushes the record to the file at once, for the other readers of that
    // file.
    return f != nullptr && ::fseeko(f, posicion, SEEK_SET) == 0 &&
           std::fwrite(&r, sizeof r, 1, f) == 1 && std::fflush(f) == 0;
}

std::string mensajeApertura(const std::string& queArchivo, const std::string& ruta, int error) {
    std::string texto;
    // An error of 0 (fopen set no errno) leaves out the cause line.
    if (error != 0) {
        texto = textoErrorSistema(error) + "\n";
    }
    return texto + "Error al intentar abrir el archivo de " + queArchivo +
           ".\nVerifique que su usuario tiene permisos de acceso sobre\n" + ruta +
           "\nDe no ser así, solicite esos permisos al Administrador del equipo.";
}

// Why a record file could not be read whole, naming it: the lead text of the shift's file and
// the cause.
template <typename Registro>
std::string mensajeLectura(const std::string& principio, const std::string& ruta,
                           const LecturaRegistros<Registro>& lectura) {
    switch (lectura.estado) {
    case EstadoLectura::demasiados:
        return principio + "\nEl archivo \"" + ruta + "\" tiene demasiados registros (" +
               std::to_string(lectura.cuenta) + ").";
    case EstadoLectura::errorLectura:
        // Without a system error, the reader got fewer bytes than it expected, and the message
        // says the file ended early.
        if (lectura.error != 0) {
            return principio + "\n" + mensajeErrorArchivo("No se pudo leer", ruta, lectura.error);
        }
        return principio + "\nEl archivo \"" + ruta + "\" terminó antes de lo esperado.";
    default:
        return principio;
    }
}

} // namespace

RegistrosTurno::RegistrosTurno(std::string carpeta) : carpeta_(std::move(carpeta)) {}

RegistrosTurno::~RegistrosTurno() = default;

std::string RegistrosTurno::rutaProfesores() const {
    return carpeta_ + archivoProfesores(turno_);
}

std::string RegistrosTurno::rutaAsignaturas() const {
    return carpeta_ + archivoAsignaturas(turno_);
}

bool RegistrosTurno::formatoActual(Turno turno) const {
    // Shifts are numbered from 1, so turno - 1 indexes the flags; an invalid shift counts as
    // current, so no conversion is ever tried for it.
    return turnoValido(turno) ? formatoActual_[turno - 1] : true;
}

void RegistrosTurno::fijarFormatosAnteriores() {
    formatoActual_ = {false, false, false};
}

void RegistrosTurno::fijarFormatosActuales() {
    formatoActual_ = {true, true, true};
}

void RegistrosTurno::abrirProfesores() {
    // Closing first means that a failed open leaves no stream at all, never the previous file's.
    archivoProfesores_.reset();
    const std::string ruta = rutaProfesores();
    if (!CarpetaTrabajo::existeArchivo(ruta)) {
        CarpetaTrabajo::crearArchivoSiFalta(ruta);
    }
    // errno is cleared so that a failure with no system cause yields 0 and no stale cause line.
    errno = 0;
    archivoProfesores_.reset(std::fopen(ruta.c_str(), "r+b"));
    if (!archivoProfesores_) {
        throw std::runtime_error(mensajeApertura("profesores", ruta, errno));
    }
}

void RegistrosTurno::abrirAsignaturas() {
    archivoAsignaturas_.reset();
    const std::string ruta = rutaAsignaturas();
    if (!CarpetaTrabajo::existeArchivo(ruta)) {
        CarpetaTrabajo::crearArchivoSiFalta(ruta);
    }
    errno = 0;
    archivoAsignaturas_.reset(std::fopen(ruta.c_str(), "r+b"));
    if (!archivoAsignaturas_) {
        throw ErrorTexto(mensajeApertura("asignaturas", ruta, errno));
    }
}

Avisos RegistrosTurno::cargarProfesores() {
    // Without an open stream, the list keeps what it held.
    if (!archivoProfesores_) {
        return {};
    }
    profesores_.clear();
    auto lectura = leerRegistros<Profesor>(archivoProfesores_.get());
    if (!lectura.leido()) {
        return {Aviso::simple(mensajeLectura(kLecturaProfesores, rutaProfesores(), lectura))};
    }
    profesores_ = std::move(lectura.registros);
    return {};
}

Avisos RegistrosTurno::cargarAsignaturas() {
    // An older layout goes through conversion, which also fills the list; the current layout
    // reopens the file on each load.
    if (!formatoActual(turno_)) {
        return convertirAsignaturas(turno_);
    }
    abrirAsignaturas();
    asignaturas_.clear();
    auto lectura = leerRegistros<Asignatura>(archivoAsignaturas_.get());
    if (!lectura.leido()) {
        return {Aviso::simple(mensajeLectura(kLecturaAsignaturas, rutaAsignaturas(), lectura))};
    }
    asignaturas_ = std::move(lectura.registros);
    return {};
}

Avisos RegistrosTurno::convertirAsignaturas(Turno turno) {
    // turno_ is switched so rutaAsignaturas and abrirAsignaturas address the shift being
    // converted; it is restored below on every path, the catch included.
    const Turno recordado = turno_;
    Avisos avisos;
    try {
        asignaturas_.clear();
        turno_ = turno;
        abrirAsignaturas();
        auto lectura = leerRegistros<AsignaturaAnterior>(archivoAsignaturas_.get());
        if (!lectura.leido()) {
            avisos.push_back(Aviso::simple(
                mensajeLectura("Error durante la lectura del archivo de asignaturas de este turno.",
                               rutaAsignaturas(), lectura)));
            // The flag stays false after a failed read, so the next load tries the conversion
            // again.
            archivoAsignaturas_.reset();
        } else {
            std::vector<Asignatura> nuevas;
            nuevas.reserve(lectura.registros.size());
            for (const AsignaturaAnterior& anterior : lectura.registros) {
                nuevas.push_back(convertirAsignatura(anterior));
                // The padding of each converted record is zeroed, so no leftover bytes are written
                // to the file.
                std::memset(nuevas.back().relleno, 0, sizeof nuevas.back().relleno);
            }
            // An empty file needs no rewrite, since zero records take zero bytes in either layout;
            // the flag is still set.
            if (!nuevas.empty()) {
                // The update stream is closed before the "wb" rewrite truncates the file, then
                // opened again on the new content.
                archivoAsignaturas_.reset();
                reescribirAsignaturas(nuevas);
                archivoAsignaturas_.reset(std::fopen(rutaAsignaturas().c_str(), "r+b"));
                asignaturas_ = std::move(nuevas);
            }
            formatoActual_[turno - 1] = true;
        }
    } catch (const std::exception& e) {
        // Errors of the types ErrorTexto or Excepcion give a fixed text; any other std::exception
        // shows its own what().
        const bool propio = dynamic_cast<const ErrorTexto*>(&e) != nullptr ||
                            dynamic_cast<const Excepcion*>(&e) != nullptr;
        avisos.push_back(Aviso::simple(
            propio ? "Se produjo un error al intentar leer el archivo de asignaturas de este turno."
                   : e.what()));
        archivoAsignaturas_.reset();
    }
    // The stream stays open only on the current shift's file.
    if (turno != recordado) {
        archivoAsignaturas_.reset();
    }
    turno_ = recordado;
    return avisos;
}

void RegistrosTurno::reescribirAsignaturas(const std::vector<Asignatura>& asignaturas) {
    const std::string ruta = rutaAsignaturas();
    // "wb" truncates the file, so it ends up holding only the converted records. release() hands
    // the stream to fclose so the deleter cannot close it a second time, and a failed close raises
    // too.
    Archivo salida(std::fopen(ruta.c_str(), "wb"));
    if (!salida ||
        std::fwrite(asignaturas.data(), kTamAsignatura, asignaturas.size(), salida.get()) !=
            asignaturas.size() ||
        std::fclose(salida.release()) != 0) {
        throw std::runtime_error(
            "Se ha producido un error al convertir el archivo de asignaturas de este turno.\n" +
            mensajeErrorArchivo("No se pudo escribir", ruta, errno));
    }
}

RegistrosTurno::Alta RegistrosTurno::agregarProfesor(std::u16string_view apellido,
                                                     std::u16string_view nombre) {
    Alta alta;
    // The file is opened on demand, so an addition also works when no list was loaded.
    if (!archivoProfesores_) {
        abrirProfesores();
    }
    std::FILE* f = archivoProfesores_.get();
    Profesor nuevo = profesorEnBlanco();
    copiarTexto(nuevo.nombre, nombre);
    copiarTexto(nuevo.apellido, apellido);
    // The file is read again rather than relying on profesores_, so the duplicate check and the id
    // choice see what is on disk now.
    auto lectura = leerRegistros<Profesor>(f);
    if (!lectura.leido()) {
        alta.avisos.push_back(
            Aviso::simple(mensajeLectura(kLecturaProfesores, rutaProfesores(), lectura)));
        return alta;
    }
    const long long cantidad = static_cast<long long>(lectura.registros.size());
    const auto falloEscritura = [&](int error) {
        alta.avisos.push_back(
            Aviso::caja(mensajeErrorArchivo("No se pudo escribir", rutaProfesores(), error),
                        "Guardar profesor", Aviso::Icono::error));
    };
    // An empty file gets id 1, written at offset 0.
    if (cantidad == 0) {
        nuevo.id = 1;
        if (!escribirEn(f, 0, nuevo)) {
            falloEscritura(errno);
            alta.avisos.push_back(Aviso::simple(
                "Fallo de escritura.\nVerifique sus permisos de acceso o si no está lleno el "
                "disco."));
            return alta;
        }
        alta.estado = Alta::Estado::agregado;
        alta.id = 1;
        return alta;
    }
    // Ids of damaged files outside 1..count+1 are left out: the new id is taken from that range,
    // so it can never equal one of them. A negative id is a live record all the same (only 0 is
    // free).
    std::vector<bool> usados(static_cast<std::size_t>(cantidad) + 2, false);
    long long libre = -1;
    for (long long i = 0; i < cantidad; ++i) {
        const Profesor& p = lectura.registros[static_cast<std::size_t>(i)];
        if (igualesPorNombre(p.apellido, nuevo.apellido) &&
            igualesPorNombre(p.nombre, nuevo.nombre)) {
            alta.estado = Alta::Estado::repetido;
            alta.avisos.push_back(
                Aviso::noticia("Este profesor ya fue ingresado en este turno, como debería "
                               "figurar en el árbol a mi derecha.",
                               "Profesor ya ingresado"));
            return alta;
        }
        if (p.id != 0) {
            if (p.id >= 1 && p.id <= cantidad + 1) {
                usados[static_cast<std::size_t>(p.id)] = true;
            }
        } else {
            // Blank records have id 0; the last one found is kept, so the latest free slot in the
            // file is reused.
            libre = i;
        }
    }
    // Example: three records with ids 1, 2 and 7 mark usados[1] and usados[2], leave 7 out of
    // range, and the new id is 3.
    for (long long id = 1; id <= cantidad + 1; ++id) {
        if (!usados[static_cast<std::size_t>(id)]) {
            nuevo.id = static_cast<std::int32_t>(id);
            break;
        }
    }
    if (nuevo.id == 0) {
        alta.avisos.push_back(
            Aviso::caja("Se ha producido un error inesperado.\nEste profesor no se guardará",
                        "Profesores", Aviso::Icono::error));
        return alta;
    }
    // Appending goes right after the last whole record, so a trailing partial record of a damaged
    // file is overwritten instead of shifting every later record.
    const long long posicion = (libre >= 0 ? libre : cantidad) * kTamProf;
    if (!escribirEn(f, posicion, nuevo)) {
        // errno is saved before the messages are built, so the reported cause is the write's.
        const int error = errno;
        alta.avisos.push_back(Aviso::caja(
            "Se ha producido un error de escritura en disco.\nEste profesor no se guardará\n" +
                mensajeErrorArchivo("No se pudo escribir", rutaProfesores(), error),
            "Profesores", Aviso::Icono::error));
        return alta;
    }
    alta.estado = Alta::Estado::agregado;
    alta.id = nuevo.id;
    return alta;
}

RegistrosTurno::Guardado RegistrosTurno::guardarAsignatura(Asignatura asignatura) {
    Guardado guardado;
    // The padding is zeroed so that none of the caller's leftover bytes reach the file.
    std::memset(asignatura.relleno, 0, sizeof asignatura.relleno);
    std::FILE* f = archivoAsignaturas_.get();
    auto lectura = leerRegistros<Asignatura>(f);
    // Each failure returns the result carrying its message; an error of 0 leaves out the cause
    // line.
    const auto fallo = [&](int error) {
        std::string texto = "Ocurrió un error al intentar guardar la asignatura";
        if (error != 0) {
            texto += "\n" + mensajeErrorArchivo("No se pudo escribir", rutaAsignaturas(), error);
        }
        guardado.avisos.push_back(Aviso::caja(texto, "Sale", Aviso::Icono::error));
        return guardado;
    };
    if (f == nullptr || !lectura.leido()) {
        return fallo(lectura.error);
    }
    const long long cantidad = static_cast<long long>(lectura.registros.size());
    if (cantidad == 0) {
        asignatura.numero = 1;
        if (!escribirEn(f, 0, asignatura)) {
            return fallo(errno);
        }
        guardado.estado = Guardado::Estado::nueva;
        return guardado;
    }
    // Numbers are counted per teacher: only records with the same profesor mark usados, so two
    // teachers can each have a subject number 1. Example: the teacher's records numbered 1, 2 and
    // 4 give the new subject 3.
    bool usados[kCasillas + 1] = {};
    long long libre = -1;
    for (long long i = 0; i < cantidad; ++i) {
        const Asignatura& r = lectura.registros[static_cast<std::size_t>(i)];
        // A record of the same teacher, name and group key is the same subject: it is overwritten
        // in place and keeps its number.
        if (r.profesor == asignatura.profesor) {
            if (igualesPorNombre(r.nombre, asignatura.nombre) &&
                r.claveGrupo == asignatura.claveGrupo) {
                asignatura.numero = r.numero;
                if (!escribirEn(f, i * kTamAsig, asignatura)) {
                    return fallo(errno);
                }
                guardado.estado = Guardado::Estado::actualizada;
                return guardado;
            }
            if (r.numero >= 1 && r.numero <= kCasillas) {
                usados[r.numero] = true;
            }
        }
        // A blank record can be reused for any teacher; the last one in the file is the one taken.
        if (r.numero == 0) {
            libre = i;
        }
    }
    // Reset to 0 so that a search that finds no free number can be detected below.
    asignatura.numero = 0;
    for (int numero = 1; numero <= kCasillas; ++numero) {
        if (!usados[numero]) {
            asignatura.numero = numero;
            break;
        }
    }
    if (asignatura.numero == 0) {
        guardado.avisos.push_back(Aviso::caja("Demasiadas asignaturas para un mismo profesor.",
                                              "Asignaturas", Aviso::Icono::error));
        return guardado;
    }
    if (!escribirEn(f, (libre >= 0 ? libre : cantidad) * kTamAsig, asignatura)) {
        return fallo(errno);
    }
    guardado.estado = Guardado::Estado::nueva;
    return guardado;
}

// The list entry is blanked even when the write fails, so list positions stay aligned with
// records; true means only that the position was valid, not that the write succeeded.
bool RegistrosTurno::blanquearAsignatura(int posicion, Avisos& avisos) {
    if (!archivoAsignaturas_ || posicion < 0 ||
        static_cast<std::size_t>(posicion) >= asignaturas_.size()) {
        return false;
    }
    asignaturas_[static_cast<std::size_t>(posicion)] = asignaturaEnBlanco();
    if (!escribirEn(archivoAsignaturas_.get(), posicion * kTamAsig, asignaturaEnBlanco())) {
        avisos.push_back(
            Aviso::simple("Error al intentar eliminar la asignatura\n" +
                          mensajeErrorArchivo("No se pudo escribir", rutaAsignaturas(), errno)));
    }
    return true;
}

bool RegistrosTurno::blanquearProfesor(int posicion) {
    // Here the position is checked only for being negative, not against the list; the result is
    // whether the write succeeded.
    return archivoProfesores_ && posicion >= 0 &&
           escribirEn(archivoProfesores_.get(), posicion * kTamProf, profesorEnBlanco());
}

void RegistrosTurno::vaciarTurno() {
    // Each stream is closed before its file is removed, and the abrir call then recreates the file
    // empty and opens it.
    archivoProfesores_.reset();
    std::remove(rutaProfesores().c_str());
    abrirProfesores();
    archivoAsignaturas_.reset();
    std::remove(rutaAsignaturas().c_str());
    abrirAsignaturas();
}

void RegistrosTurno::liberarListas() {
    profesores_.clear();
    asignaturas_.clear();
}

void RegistrosTurno::cerrarArchivos() {
    archivoProfesores_.reset();
    archivoAsignaturas_.reset();
}

} // namespace tavisco
