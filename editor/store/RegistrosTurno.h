#pragma once

#include "editor/store/Aviso.h"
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

// The access to the record files of the current shift: the teacher and subject files kept open
// for update ("r+b"; others may read them meanwhile, as the engine does), their lists in memory
// (position i of a list is record i of its file, read by the one bounded reader of model/) and
// the layout flags of the three shifts. Every change is written to its file first; the caller
// then loads the lists again.
//
// Records are never removed: a deleted one is overwritten with a blank (free) record, and the next
// addition takes the last free record of the file, or goes right after the last whole record.
//
// Nothing here shows anything: refusals and errors come back as Avisos, in the order they arose.
// Opening a file that cannot be opened raises (std::runtime_error for the teacher file, ErrorTexto
// for the subject file, with the texts below); the project document turns those into messages.
class RegistrosTurno {
public:
    explicit RegistrosTurno(std::string carpeta);
    ~RegistrosTurno();
    RegistrosTurno(const RegistrosTurno&) = delete;
    RegistrosTurno& operator=(const RegistrosTurno&) = delete;

    Turno turno() const { return turno_; }
    void fijarTurno(Turno turno) { turno_ = turno; }
    const std::string& carpeta() const { return carpeta_; }
    // Full paths of the current shift's files.
    std::string rutaProfesores() const;
    std::string rutaAsignaturas() const;

    const std::vector<Profesor>& profesores() const { return profesores_; }
    const std::vector<Asignatura>& asignaturas() const { return asignaturas_; }

    // Layout flags: true when the shift's subject file holds 480-byte records.
    bool formatoActual(Turno turno) const;
    void fijarFormatosAnteriores(); // clears all three (an older project is being unpacked)
    void fijarFormatosActuales();   // sets all three

    // Opens the current shift's teacher file for update, creating it empty when missing. Raises
    // std::runtime_error "<cause>\nError al intentar abrir el archivo de profesores.\nVerifique
    // que su usuario tiene permisos de acceso sobre\n<path>\nDe no ser así, ..." on failure.
    void abrirProfesores();
    // The same for subjects; the failure is an ErrorTexto with "asignaturas".
    void abrirAsignaturas();
    // Reads the teacher list (nothing without an open file). A file that cannot be read whole
    // leaves the list empty and gives "Error durante la lectura del archivo con los datos de los
    // profesores de este turno." with the file and the reason.
    Avisos cargarProfesores();
    // Reads the subject list (converting the file first when the shift's layout flag is false).
    // A file that cannot be read whole leaves the list empty and gives "Error durante la lectura
    // del archivo con los datos de las asignaturas de este turno." with the file and the reason.
    Avisos cargarAsignaturas();
    // Converts the subject file of `turno` from 472-byte to 480-byte records and rewrites it.
    Avisos convertirAsignaturas(Turno turno);

    struct Alta {
        enum class Estado { agregado, repetido, rechazado } estado = Estado::rechazado;
        std::int32_t id = 0; // the new teacher's id
        Avisos avisos;
    };
    // Adds a teacher (both texts trimmed and non-empty): the smallest free id, written into the
    // last free record or after the last whole one. Refused: a duplicate by name (notice
    // "Profesor ya ingresado"), no free id, or a failed write (with its messages).
    Alta agregarProfesor(std::u16string_view apellido, std::u16string_view nombre);

    struct Guardado {
        enum class Estado { nueva, actualizada, rechazada } estado = Estado::rechazada;
        Avisos avisos;
    };
    // Writes a filled subject: a new record (its number the smallest free of 1..54 among its
    // teacher's), or in place of the record of the same identity (teacher id, name by name, group
    // key), keeping that record's number. Refused: a 55th subject of a teacher, a file that cannot
    // be sized or written.
    Guardado guardarAsignatura(Asignatura asignatura);
    // Overwrites record `posicion` of the subject file with a blank subject; false without a
    // subject file or for a position outside the list. A failed write gives "Error al intentar
    // eliminar la asignatura".
    bool blanquearAsignatura(int posicion, Avisos& avisos);
    // Overwrites the teacher record at list position `posicion` with a blank teacher.
    bool blanquearProfesor(int posicion);
    // Empties the current shift: teacher and subject files recreated empty and reopened; the
    // group file and the result stay (the caller discards the result).
    void vaciarTurno();

    // Frees both lists / closes both streams.
    void liberarListas();
    void cerrarArchivos();

private:
    struct CerrarArchivo {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    using Archivo = std::unique_ptr<std::FILE, CerrarArchivo>;

    // Writes the converted records over the current shift's subject file ("wb").
    void reescribirAsignaturas(const std::vector<Asignatura>& asignaturas);

    std::string carpeta_;
    Turno turno_ = 1;
    Archivo archivoProfesores_;
    Archivo archivoAsignaturas_;
    std::vector<Profesor> profesores_;
    std::vector<Asignatura> asignaturas_;
    std::array<bool, 3> formatoActual_{true, true, true};
};

} // namespace tavisco
