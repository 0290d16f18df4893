#include "editor/results/TurnoConsultado.h"

#include "editor/store/ArbolIndice.h"
#include "editor/store/CarpetaTrabajo.h"
#include "model/GrillaResultado.h"
#include "model/Mayusculas.h"
#include "model/TextoFijo.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace tavisco::results {

namespace {

struct CerrarArchivo {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using Archivo = std::unique_ptr<std::FILE, CerrarArchivo>;

enum class Estado { abierto, falta, fallo };

struct Apertura {
    Estado estado = Estado::fallo;
    Archivo archivo;
    long long tamano = 0;
    int error = 0;
};

// Opens a regular file for reading. A FIFO or device put in a file's place is refused without
// blocking, and a folder of that name counts as a missing file.
Apertura abrirLectura(const std::string& ruta) {
    Apertura a;
    if (ruta.empty() || !CarpetaTrabajo::existeArchivo(ruta)) {
        a.estado = Estado::falta;
        return a;
    }
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        a.error = errno;
        a.estado = errno == ENOENT ? Estado::falta : Estado::fallo;
        return a;
    }
    struct stat estado {};
    if (::fstat(fd, &estado) != 0 || !S_ISREG(estado.st_mode)) {
        a.error = S_ISDIR(estado.st_mode) ? 0 : EINVAL;
        a.estado = S_ISDIR(estado.st_mode) ? Estado::falta : Estado::fallo;
        ::close(fd);
        return a;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    a.archivo.reset(::fdopen(fd, "rb"));
    if (!a.archivo) {
        a.error = errno;
        ::close(fd);
        return a;
    }
    a.tamano = estado.st_size;
    a.estado = Estado::abierto;
    return a;
}

// Reads up to `cantidad` records; the records read before a short read stay in `destino`.
template <typename Registro>
bool leerRegistros(std::FILE* f, std::size_t cantidad, std::vector<Registro>& destino,
                   Registro inicial) {
    errno = 0;
    destino.reserve(cantidad);
    for (std::size_t i = 0; i < cantidad; ++i) {
        Registro r = inicial;
        if (std::fread(&r, sizeof r, 1, f) != 1) {
            return false;
        }
        destino.push_back(r);
    }
    return true;
}

// The error text of a failed read, empty when the file just ended early.
std::string errorDeLectura(std::FILE* f) {
    return std::ferror(f) != 0 && errno != 0 ? CarpetaTrabajo::textoErrorSistema(errno)
                                             : std::string();
}

} // namespace

TurnoConsultado::TurnoConsultado(std::string carpeta) : carpeta_(std::move(carpeta)) {}

void TurnoConsultado::vaciar() {
    profesores_.clear();
    asignaturas_.clear();
    claves_.clear();
    resultado_.clear();
}

TurnoConsultado::Carga TurnoConsultado::cargar(Turno turno, ui::InterfazUsuario& ui) {
    const auto sinHorario = [&] {
        vaciar();
        turno_ = turno;
        return Carga::sinHorario;
    };

    Apertura profesores = abrirLectura(carpeta_ + archivoProfesores(turno));
    if (profesores.estado == Estado::falta) {
        return sinHorario();
    }
    if (profesores.estado == Estado::fallo) {
        ui.mostrar("Fallo al abrir el archivo de profesores");
        return Carga::fallida;
    }
    std::vector<Profesor> nuevosProfesores;
    if (!leerRegistros(profesores.archivo.get(),
                       static_cast<std::size_t>(profesores.tamano) / kTamProfesor, nuevosProfesores,
                       profesorEnBlanco())) {
        ui.mostrar("Error durante la lectura del archivo de datos de los profesores de este "
                   "turno.");
        vaciar();
        turno_ = turno;
        return Carga::cancelada;
    }
    profesores.archivo.reset();

    Apertura asignaturas = abrirLectura(carpeta_ + archivoAsignaturas(turno));
    if (asignaturas.estado == Estado::falta) {
        return sinHorario();
    }
    if (asignaturas.estado == Estado::fallo) {
        ui.mostrar("Fallo al abrir el archivo de asignaturas de este turno");
        return Carga::fallida;
    }
    std::vector<Asignatura> nuevasAsignaturas;
    if (!leerRegistros(asignaturas.archivo.get(),
                       static_cast<std::size_t>(asignaturas.tamano) / kTamAsignatura,
                       nuevasAsignaturas, asignaturaEnBlanco())) {
        // The subjects read so far stay; the group rows come from them.
        const std::string error = errorDeLectura(asignaturas.archivo.get());
        ui.mostrar(!error.empty() ? error
                                  : "Error durante la lectura del archivo con los datos de las "
                                    "asignaturas de este turno.");
    }
    asignaturas.archivo.reset();
    // The rows are the engine's: keys of live records only, so they match the grid it wrote.
    std::vector<std::uint64_t> nuevasClaves = listarClaves(nuevasAsignaturas);

    Apertura horario = abrirLectura(carpeta_ + archivoHorario(turno));
    if (horario.estado == Estado::falta) {
        return sinHorario();
    }
    if (horario.estado == Estado::fallo) {
        ui.mostrar(horario.error != 0 ? CarpetaTrabajo::textoErrorSistema(horario.error)
                                      : "Fallo al abrir el archivo de Horarios");
        return Carga::fallida;
    }
    const std::size_t celdas = nuevasClaves.size() * kCasillas;
    std::vector<std::int32_t> nuevoResultado(celdas);
    errno = 0;
    const std::size_t leidas = celdas == 0 ? 0
                                           : std::fread(nuevoResultado.data(), sizeof(std::int32_t),
                                                        celdas, horario.archivo.get());
    if (celdas == 0 || leidas < celdas) {
        if (const std::string error = errorDeLectura(horario.archivo.get()); !error.empty()) {
            ui.mostrar(error);
        }
        return sinHorario();
    }

    turno_ = turno;
    profesores_ = std::move(nuevosProfesores);
    asignaturas_ = std::move(nuevasAsignaturas);
    claves_ = std::move(nuevasClaves);
    resultado_ = std::move(nuevoResultado);
    return Carga::completa;
}

std::u16string TurnoConsultado::etiqueta(const Profesor& profesor) {
    return textoDe(profesor.apellido) + u", " + textoDe(profesor.nombre);
}

std::u16string TurnoConsultado::nombreCompleto(const Profesor& profesor) {
    return textoDe(profesor.nombre) + u" " + textoDe(profesor.apellido);
}

std::u16string TurnoConsultado::nombreTurnoLargo(Turno turno) {
    return u"Turno " + std::u16string(nombreTurno(turnoValido(turno) ? turno : kUltimoTurno));
}

namespace {

void ordenarComoLista(std::vector<std::u16string>& textos) {
    std::stable_sort(textos.begin(), textos.end(), [](const auto& a, const auto& b) {
        return ArbolIndice::compararTextos(a, b) < 0;
    });
}

} // namespace

std::vector<std::u16string> TurnoConsultado::etiquetasProfesores() const {
    std::vector<std::u16string> etiquetas;
    for (const Profesor& p : profesores_) {
        if (p.apellido[0] != 0) {
            etiquetas.push_back(etiqueta(p));
        }
    }
    ordenarComoLista(etiquetas);
    return etiquetas;
}

std::vector<std::u16string> TurnoConsultado::nombresGrupos() const {
    std::vector<std::u16string> nombres;
    std::set<std::u16string> vistos;
    for (const Asignatura& a : asignaturas_) {
        if (a.claveGrupo == 0) {
            continue;
        }
        std::u16string nombre = textoDe(a.grupo);
        if (vistos.insert(mayusculas(nombre)).second) {
            nombres.push_back(std::move(nombre));
        }
    }
    ordenarComoLista(nombres);
    return nombres;
}

const Profesor* TurnoConsultado::profesorPorEtiqueta(std::u16string_view etiquetaBuscada) const {
    for (const Profesor& p : profesores_) {
        if (etiqueta(p) == etiquetaBuscada) {
            return &p;
        }
    }
    return nullptr;
}

std::optional<std::size_t> TurnoConsultado::filaDeGrupo(std::u16string_view nombre) const {
    for (const Asignatura& a : asignaturas_) {
        if (a.claveGrupo != 0 && textoDe(a.grupo) == nombre) {
            const auto it = std::lower_bound(claves_.begin(), claves_.end(), a.claveGrupo);
            if (it == claves_.end() || *it != a.claveGrupo) {
                return std::nullopt;
            }
            return static_cast<std::size_t>(it - claves_.begin());
        }
    }
    return std::nullopt;
}

std::int32_t TurnoConsultado::asignaturaEn(std::size_t fila, int casilla) const {
    if (fila >= claves_.size() || casilla < 0 || casilla >= kCasillas || resultado_.empty()) {
        return kCeldaVacia;
    }
    const std::int32_t s = resultado_[fila * kCasillas + static_cast<std::size_t>(casilla)];
    if (s < 0 || static_cast<std::size_t>(s) >= asignaturas_.size()) {
        return kCeldaVacia;
    }
    const Asignatura& a = asignaturas_[static_cast<std::size_t>(s)];
    return a.numero != 0 && a.claveGrupo == claves_[fila] ? s : kCeldaVacia;
}

bool TurnoConsultado::filaConClases(std::size_t fila) const {
    for (int c = 0; c < kCasillas; ++c) {
        if (asignaturaEn(fila, c) != kCeldaVacia) {
            return true;
        }
    }
    return false;
}

std::u16string TurnoConsultado::nombreDeFila(std::size_t fila) const {
    for (int c = 0; c < kCasillas; ++c) {
        if (const std::int32_t s = asignaturaEn(fila, c); s != kCeldaVacia) {
            return textoDe(asignaturas_[static_cast<std::size_t>(s)].grupo);
        }
    }
    if (fila < claves_.size()) {
        for (const Asignatura& a : asignaturas_) {
            if (a.numero != 0 && a.claveGrupo == claves_[fila]) {
                return textoDe(a.grupo);
            }
        }
    }
    return {};
}

std::array<std::int32_t, kCasillas> TurnoConsultado::clasesProfesor(std::int32_t id,
                                                                    bool soloConNombre) const {
    // The last subject in file order that meets in a slot is the one shown there.
    std::array<std::int32_t, kCasillas> ultima;
    ultima.fill(kCeldaVacia);
    for (std::size_t fila = 0; fila < claves_.size(); ++fila) {
        for (int c = 0; c < kCasillas; ++c) {
            const std::int32_t s = asignaturaEn(fila, c);
            if (s == kCeldaVacia || s <= ultima[static_cast<std::size_t>(c)]) {
                continue;
            }
            const Asignatura& a = asignaturas_[static_cast<std::size_t>(s)];
            if (a.profesor == id && (!soloConNombre || a.nombre[0] != 0)) {
                ultima[static_cast<std::size_t>(c)] = s;
            }
        }
    }
    return ultima;
}

TextosSemana TurnoConsultado::semanaProfesor(std::int32_t id, std::u16string_view separador,
                                             bool soloConNombre) const {
    const std::array<std::int32_t, kCasillas> clases = clasesProfesor(id, soloConNombre);
    TextosSemana semana;
    for (int c = 0; c < kCasillas; ++c) {
        if (const std::int32_t s = clases[static_cast<std::size_t>(c)]; s != kCeldaVacia) {
            const Asignatura& a = asignaturas_[static_cast<std::size_t>(s)];
            semana[static_cast<std::size_t>(c)] =
                textoDe(a.nombre) + std::u16string(separador) + textoDe(a.grupo);
        }
    }
    return semana;
}

TextosSemana TurnoConsultado::semanaGrupo(std::size_t fila) const {
    TextosSemana semana;
    for (int c = 0; c < kCasillas; ++c) {
        if (const std::int32_t s = asignaturaEn(fila, c); s != kCeldaVacia) {
            semana[static_cast<std::size_t>(c)] =
                textoDe(asignaturas_[static_cast<std::size_t>(s)].nombre);
        }
    }
    return semana;
}

} // namespace tavisco::results
