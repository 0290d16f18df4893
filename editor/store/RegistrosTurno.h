#pragma once

#include "editor/store/EventosVentana.h"
#include "editor/ui/InterfazUsuario.h"
#include "model/Asignatura.h"
#include "model/Profesor.h"
#include "model/Turno.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavisco {

// The editor's access to the files of the current shift: the teacher and subject files kept open
// for update ("r+b"), their in-memory lists (position i of a list is record i of its file), the
// layout flags of the three shifts and the current teacher and subject. Every change is written
// to its file first; the caller then loads the lists again.
//
// Records are never removed: a deleted one is overwritten with a blank (free) record, and the next
// addition takes the last free record of the file, or is appended when there is none.
class RegistrosTurno {
public:
    RegistrosTurno(ui::InterfazUsuario& ui, std::string carpeta, EventosVentana& eventos);
    ~RegistrosTurno();
    RegistrosTurno(const RegistrosTurno&) = delete;
    RegistrosTurno& operator=(const RegistrosTurno&) = delete;

    Turno turno() const { return turno_; }
    void fijarTurno(Turno turno) { turno_ = turno; }
    const std::string& carpeta() const { return carpeta_; }
    // Full paths of the current shift's files.
    std::string rutaProfesores() const;
    std::string rutaAsignaturas() const;
    std::string rutaHorario() const; // empty for a shift outside 1..3

    const std::vector<Profesor>& profesores() const { return profesores_; }
    const std::vector<Asignatura>& asignaturas() const { return asignaturas_; }
    bool profesoresCargados() const { return profesoresCargados_; }
    bool asignaturasCargadas() const { return asignaturasCargadas_; }
    bool hayArchivoProfesores() const { return archivoProfesores_ != nullptr; }
    bool hayArchivoAsignaturas() const { return archivoAsignaturas_ != nullptr; }

    // Layout flags: true when the shift's subject file holds 480-byte records.
    bool formatoActual(Turno turno) const;
    void fijarFormatoActual(Turno turno, bool actual);
    void fijarFormatosAnteriores(); // clears all three (an older project is being unpacked)
    void fijarFormatosActuales();   // sets all three

    // Current teacher id (0 none, -1 look-up failed) and current subject list position (-1 none).
    std::int32_t profesorActual() const { return profesorActual_; }
    void fijarProfesorActual(std::int32_t id) { profesorActual_ = id; }
    int asignaturaActual() const { return asignaturaActual_; }
    void fijarAsignaturaActual(int posicion) { asignaturaActual_ = posicion; }
    // Position of the teacher with this id in the list, or -1.
    int posicionProfesor(std::int32_t id) const;

    // Opens the current shift's teacher file for update, creating it empty when missing. Raises
    // std::runtime_error "<system text>\nError al intentar abrir el archivo de profesores.\n..."
    // on failure.
    bool abrirProfesores();
    // Reads the teacher list. On a short read: ShowMessage "Error durante la lectura del archivo
    // con los datos de los profesores de este turno.", the stream is closed and the window asked
    // to close.
    void cargarProfesores();
    // The same for subjects; the failure is an ErrorTexto.
    bool abrirAsignaturas();
    // Reads the subject list (converting the file first when the shift's layout flag is false).
    // A short read raises Excepcion "Error durante la lectura del archivo con los datos de las
    // asignaturas de este turno. " + error number.
    void cargarAsignaturas();
    // Converts the subject file of `turno` from 472-byte to 480-byte records and rewrites it;
    // messages and window close on failure, never raises.
    void convertirAsignaturas(Turno turno);

    // Adds a teacher (both texts trimmed and non-empty). False when refused: a duplicate by name
    // (notice "Profesor ya ingresado"), no free id, or a failed append (message box). A failed
    // first write raises ErrorTexto "Fallo de escritura.\nVerifique sus permisos de acceso o si
    // no está lleno el disco." after its message box.
    bool agregarProfesor(std::u16string_view apellido, std::u16string_view nombre);
    // Writes a filled subject: true when a new record was written; false when it updated the
    // record of the same identity in place (numero kept), or was refused (55th subject of a
    // teacher, seek failure). The caller reloads the lists.
    bool guardarAsignatura(Asignatura asignatura);
    // Overwrites list entry and record `posicion` with a blank subject; false without a subject
    // file (or a position outside the list).
    bool blanquearAsignatura(int posicion);
    // Overwrites the record of the teacher at list position `posicion` with a blank teacher.
    bool blanquearProfesor(int posicion);
    // Empties the current shift: teacher and subject files recreated empty and reopened, result
    // file removed; the group file stays.
    void vaciarTurno();
    // Removes the current shift's result file when present.
    void descartarResultado();

    // Frees both lists (unloaded) / closes both streams.
    void liberarListas();
    void cerrarArchivos();

private:
    struct CerrarArchivo {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    using Archivo = std::unique_ptr<std::FILE, CerrarArchivo>;

    Archivo abrir(const std::string& ruta, const char* modo);
    // Writes the converted records over the current shift's subject file ("wb").
    void reescribirAsignaturas(const std::vector<Asignatura>& asignaturas);
    void pedirCierre();

    ui::InterfazUsuario& ui_;
    std::string carpeta_;
    EventosVentana& eventos_;
    Turno turno_ = 1;
    Archivo archivoProfesores_;
    Archivo archivoAsignaturas_;
    std::vector<Profesor> profesores_;
    std::vector<Asignatura> asignaturas_;
    bool profesoresCargados_ = false;
    bool asignaturasCargadas_ = false;
    std::array<bool, 3> formatoActual_{true, true, true};
    std::int32_t profesorActual_ = 0;
    int asignaturaActual_ = -1;
};

} // namespace tavisco
