/*
 * Loads one shift's teacher, subject and result files from the data folder and answers the
 * viewer's questions about them. cargar reads the three files in that order and replaces the held
 * members together only after all reads succeed; each failure path either empties everything
 * through vaciar or returns before touching the held data. The grid is one row of kCasillas
 * entries per live group key, and asignaturaEn is the checked accessor through which the row,
 * teacher and group methods read it.
 */
#include "editor/results/TurnoConsultado.h"

#include "editor/store/ArbolIndice.h"
#include "model/GrillaResultado.h"
#include "model/LecturaRegistros.h"
#include "model/Mayusculas.h"
#include "model/TextoErrorSistema.h"
#include "model/TextoFijo.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <set>

namespace tavisco::results {

namespace {

// Deleter for unique_ptr, so the result file is closed on every return path of cargar.
struct CerrarArchivo {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// A file with more records than any school has: named, with its count.
std::string demasiados(const std::string& ruta, std::uint64_t cuenta) {
    return "El archivo \"" + ruta + "\" tiene demasiados registros (" + std::to_string(cuenta) +
           ").";
}

} // namespace

TurnoConsultado::TurnoConsultado(std::string carpeta) : carpeta_(std::move(carpeta)) {}

// Clears the data and freshness but leaves turno_, carpeta_ and mensaje_, so callers set turno_
// themselves and any message survives.
void TurnoConsultado::vaciar() {
    vigencia_ = HuellaHorario::Estado::desconocido;
    profesores_.clear();
    asignaturas_.clear();
    claves_.clear();
    resultado_.clear();
}

TurnoConsultado::Carga TurnoConsultado::cargar(Turno turno) {
    // Cleared first so a message from an earlier load never outlives this one.
    mensaje_.clear();
    // sinHorario still records `turno` as the held shift, with all data emptied.
    const auto sinHorario = [&] {
        vaciar();
        turno_ = turno;
        return Carga::sinHorario;
    };
    // A folder in a file's place counts as a missing file; anything else that cannot be opened
    // is named with its reason.
    const auto noSeAbre = [&](std::string_view accion, const std::string& ruta, int error) {
        mensaje_ = mensajeErrorArchivo(accion, ruta, error);
        return Carga::fallida;
    };

    // The file name is appended directly, so carpeta_ must already end with a separator for the
    // path to point inside the folder.
    const std::string rutaProfesores = carpeta_ + archivoProfesores(turno);
    auto profesores = leerArchivoRegistros<Profesor>(rutaProfesores);
    switch (profesores.estado) {
    case EstadoLectura::leido:
        break;
    case EstadoLectura::falta:
        return sinHorario();
    case EstadoLectura::noEsArchivo:
        // EISDIR means the path is a folder: treated like a missing file.
        if (profesores.error == EISDIR) {
            return sinHorario();
        }
        return noSeAbre("Fallo al abrir el archivo de profesores", rutaProfesores,
                        profesores.error);
    case EstadoLectura::noSeAbre:
        return noSeAbre("Fallo al abrir el archivo de profesores", rutaProfesores,
                        profesores.error);
    case EstadoLectura::demasiados:
    case EstadoLectura::errorLectura:
        // Both outcomes share this first line; the second names either the record count or the
        // system error, and there is none when the error is 0.
        mensaje_ = "Error durante la lectura del archivo de datos de los profesores de este turno.";
        if (profesores.estado == EstadoLectura::demasiados) {
            mensaje_ += "\n" + demasiados(rutaProfesores, profesores.cuenta);
        } else if (profesores.error != 0) {
            mensaje_ +=
                "\n" + mensajeErrorArchivo("No se pudo leer", rutaProfesores, profesores.error);
        }
        // Empties the data as sinHorario does, but returns cancelada with the message kept.
        vaciar();
        turno_ = turno;
        return Carga::cancelada;
    }

    const std::string rutaAsignaturas = carpeta_ + archivoAsignaturas(turno);
    auto asignaturas = leerArchivoRegistros<Asignatura>(rutaAsignaturas);
    switch (asignaturas.estado) {
    case EstadoLectura::leido:
        break;
    case EstadoLectura::falta:
        return sinHorario();
    case EstadoLectura::noEsArchivo:
        if (asignaturas.error == EISDIR) {
            return sinHorario();
        }
        return noSeAbre("Fallo al abrir el archivo de asignaturas de este turno", rutaAsignaturas,
                        asignaturas.error);
    case EstadoLectura::noSeAbre:
        return noSeAbre("Fallo al abrir el archivo de asignaturas de este turno", rutaAsignaturas,
                        asignaturas.error);
    case EstadoLectura::demasiados:
    case EstadoLectura::errorLectura:
        // Without its subjects a shift has no rows to show.
        mensaje_ =
            "Error durante la lectura del archivo con los datos de las asignaturas de este turno.";
        if (asignaturas.estado == EstadoLectura::demasiados) {
            mensaje_ += "\n" + demasiados(rutaAsignaturas, asignaturas.cuenta);
        } else if (asignaturas.error != 0) {
            mensaje_ +=
                "\n" + mensajeErrorArchivo("No se pudo leer", rutaAsignaturas, asignaturas.error);
        }
        // A failed subject read ends as sinHorario, unlike the teacher file's cancelada; the
        // message set here stays because the lambda does not clear it.
        return sinHorario();
    }
    // The rows are the engine's: keys of live records only, so they match the grid it wrote.
    std::vector<std::uint64_t> nuevasClaves = listarClaves(asignaturas.registros);

    const std::string rutaHorario = carpeta_ + archivoHorario(turno);
    int error = 0;
    const std::unique_ptr<std::FILE, CerrarArchivo> horario(abrirArchivoComun(rutaHorario, error));
    if (!horario) {
        // No file or a folder in its place means the shift has no timetable yet, not an error.
        if (error == ENOENT || error == EISDIR) {
            return sinHorario();
        }
        return noSeAbre("Fallo al abrir el archivo de Horarios", rutaHorario, error);
    }
    // Exactly kCasillas int32 entries per row are read in the host's byte order; bytes beyond them
    // are ignored.
    const std::size_t celdas = nuevasClaves.size() * kCasillas;
    std::vector<std::int32_t> nuevoResultado(celdas);
    // errno is reset so a stale value is not taken for a failure of this read.
    errno = 0;
    const std::size_t leidas = celdas == 0 ? 0
                                           : std::fread(nuevoResultado.data(), sizeof(std::int32_t),
                                                        celdas, horario.get());
    // No live groups or a file shorter than the rows need both give sinHorario; a message is added
    // only when the stream reports an error with errno set.
    if (celdas == 0 || leidas < celdas) {
        if (std::ferror(horario.get()) != 0 && errno != 0) {
            mensaje_ = mensajeErrorArchivo("No se pudo leer el horario", rutaHorario, errno);
        }
        return sinHorario();
    }

    // Every read succeeded, so all members are replaced together here.
    turno_ = turno;
    profesores_ = std::move(profesores.registros);
    asignaturas_ = std::move(asignaturas.registros);
    claves_ = std::move(nuevasClaves);
    resultado_ = std::move(nuevoResultado);
    // Freshness is computed from the folder once the new data are in place.
    vigencia_ = HuellaHorario::estado(carpeta_, turno);
    return Carga::completa;
}

std::u16string TurnoConsultado::etiqueta(const Profesor& profesor) {
    return textoDe(profesor.apellido) + u", " + textoDe(profesor.nombre);
}

std::u16string TurnoConsultado::nombreCompleto(const Profesor& profesor) {
    return textoDe(profesor.nombre) + u" " + textoDe(profesor.apellido);
}

std::u16string TurnoConsultado::nombreTurnoLargo(Turno turno) {
    // Any invalid value falls back to kUltimoTurno's name.
    return u"Turno " + std::u16string(nombreTurno(turnoValido(turno) ? turno : kUltimoTurno));
}

namespace {

void ordenarComoLista(std::vector<std::u16string>& textos) {
    // stable_sort keeps equal texts in their file order.
    std::stable_sort(textos.begin(), textos.end(), [](const auto& a, const auto& b) {
        return ArbolIndice::compararTextos(a, b) < 0;
    });
}

} // namespace

std::vector<std::u16string> TurnoConsultado::etiquetasProfesores() const {
    std::vector<std::u16string> etiquetas;
    for (const Profesor& p : profesores_) {
        // A teacher whose surname's first unit is 0, an empty surname, is left out.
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
        // Duplicates are judged on the upper-cased name, but the spelling of the first occurrence
        // is the one kept.
        if (vistos.insert(mayusculas(nombre)).second) {
            nombres.push_back(std::move(nombre));
        }
    }
    ordenarComoLista(nombres);
    return nombres;
}

const Profesor* TurnoConsultado::profesorPorEtiqueta(std::u16string_view etiquetaBuscada) const {
    for (const Profesor& p : profesores_) {
        // Labels are rebuilt on each call; when two teachers share a label, the first in file
        // order is returned.
        if (etiqueta(p) == etiquetaBuscada) {
            return &p;
        }
    }
    return nullptr;
}

std::optional<std::size_t> TurnoConsultado::filaDeGrupo(std::u16string_view nombre) const {
    for (const Asignatura& a : asignaturas_) {
        // The match is exact and case-sensitive, so only a subject spelled like `nombre` decides
        // the key.
        if (a.claveGrupo != 0 && textoDe(a.grupo) == nombre) {
            // claves_ is in ascending order, so lower_bound finds the key's row; a key with no row
            // gives none.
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
    // Rows or slots out of range, and a shift without a grid, read as free.
    if (fila >= claves_.size() || casilla < 0 || casilla >= kCasillas || resultado_.empty()) {
        return kCeldaVacia;
    }
    const std::int32_t s = resultado_[fila * kCasillas + static_cast<std::size_t>(casilla)];
    // Negative entries and indices past the subject list read as free.
    if (s < 0 || static_cast<std::size_t>(s) >= asignaturas_.size()) {
        return kCeldaVacia;
    }
    const Asignatura& a = asignaturas_[static_cast<std::size_t>(s)];
    // A subject with numero 0, or whose group key is not this row's, also reads as free.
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
            // asignaturaEn only returns valid indices, so the subscript cannot leave the vector.
            return textoDe(asignaturas_[static_cast<std::size_t>(s)].grupo);
        }
    }
    // Without any class, the row's key is matched against the subjects in file order instead.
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
            // ultima starts at -1 and file indices rise, so `s <= ultima` skips subjects earlier
            // in the file than the one kept: slots holding 4 and then 9 end with 9, whichever row
            // comes first.
            if (s == kCeldaVacia || s <= ultima[static_cast<std::size_t>(c)]) {
                continue;
            }
            const Asignatura& a = asignaturas_[static_cast<std::size_t>(s)];
            // soloConNombre tests whether the name's first unit is nonzero.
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
            // With separador "\n" the cell shows the subject name and its group on two lines.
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
            // A group's cells show only the subject name, since the row already names the group.
            semana[static_cast<std::size_t>(c)] =
                textoDe(asignaturas_[static_cast<std::size_t>(s)].nombre);
        }
    }
    return semana;
}

} // namespace tavisco::results
