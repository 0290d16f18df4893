#pragma once

#include "engine/run/Coordinacion.h"
#include "engine/run/Informador.h"
#include "engine/run/ModoCorrida.h"
#include "engine/run/ResumenMejora.h"
#include "model/Asignatura.h"
#include "model/FijacionesTurno.h"
#include "model/LecturaRegistros.h"
#include "model/Profesor.h"
#include "model/Turno.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tavisco::motor {

class Amasadora;
class BusquedaCompleta;
class CanalProgreso;
class ExplicacionCorrida;

// One run: loads a shift's teacher and subject files, races the two searches (variante 0 and 1),
// relays the progress texts of variante 0 into the progress channel while it waits, stops the
// other search as soon as one has finished, collects both results and publishes "done". Every
// error of the run is caught in `ejecutar` and reported through the `Informador`.
//
// The complete search runs beside the race from the start, on a thread of its own, and the first
// valid timetable wins, whichever search finds it: a variant's commit stops the complete search,
// the complete search's timetable stops the race and is written by the run. A proof that no
// timetable exists stops the race at once; the reasons, or the limit the complete search reached,
// go to the run's `ExplicacionCorrida` before "done". While the complete search runs, the
// variants run at a lower priority (CesionPrioridad).
//
// In the default run the committed timetable is then improved (EtapaMejora) before "done": the
// result file is replaced, atomically, only by a better timetable.
//
// Classes the user locked by hand (the shift's locks file, FijacionesTurno) stay where they are:
// with any lock the default run leaves the heuristic out (it cannot keep a class in place) and the
// complete search and the improvement take the locks as fixed. Locks that clash with each other
// end the run without a timetable, naming them. The heuristic alone (`--variante`,
// `--solo-heuristica`) runs as it always has and does not read the locks.
class Procesador {
public:
    // Files larger than this many records are refused with a message: reading them would take
    // memory without bound, and no school has that many teachers or subjects in one shift.
    static constexpr std::int32_t kMaxProfesores = static_cast<std::int32_t>(kMaxRegistrosArchivo);
    static constexpr std::int32_t kMaxAsignaturas = static_cast<std::int32_t>(kMaxRegistrosArchivo);

    // `modo` says which searches run (with `soloVariante` that one heuristic variant alone, its
    // texts relayed). `explicacion`, when given, receives the reasons of a run without timetable.
    Procesador(Turno turno, Coordinacion& coordinacion, CanalProgreso& canal,
               const Informador& informador, ModoCorrida modo = {},
               ExplicacionCorrida* explicacion = nullptr);
    ~Procesador();
    Procesador(const Procesador&) = delete;
    Procesador& operator=(const Procesador&) = delete;

    // The whole run. True when a search committed a timetable and wrote the result file. Never
    // raises: errors are reported, then "done" is written and the result is false. A shift that
    // gives the search nothing to place (a teacher or subject file that is empty or shorter than
    // one record, no live subject with hours) ends false without a report; the explanation, when
    // given, then says which file and why (ExplicacionCorrida::faltanDatos).
    bool ejecutar();

    // The same run on the bytes of a teacher file and a subject file, read by the same reader
    // with the same messages; nothing is read from the data folder (a committed timetable is
    // still written there). For fuzzing and tests.
    bool ejecutarDesdeBytes(std::span<const unsigned char> profesores,
                            std::span<const unsigned char> asignaturas);

    // Loaders. False when the file holds no whole record; raise std::runtime_error with the
    // run's message when the file cannot be opened or read or holds more records than the
    // maximum. The teacher file stays open until `cerrarArchivos`; the subject file is closed
    // after its last record.
    bool cargarProfesores();
    bool cargarAsignaturas();
    // Reads the shift's locks from the data folder, matched with the loaded records; entries that
    // no longer fit the data are dropped (the editor and tavisco-cli tell the user when they load
    // the project).
    void cargarFijaciones();

    // Where the run leaves what its improvement did (nothing is left without it).
    void fijarResumenMejora(ResumenMejora* destino) { resumenMejora_ = destino; }

    // Closes the input files still open (each once).
    void cerrarArchivos();

    std::int32_t cantProfesores() const { return cantProfesores_; }
    std::int32_t cantAsignaturas() const { return cantAsignaturas_; }
    const std::vector<Profesor>& profesores() const { return profesores_; }
    const std::vector<Asignatura>& asignaturas() const { return asignaturas_; }

private:
    struct CerrarArchivo {
        void operator()(std::FILE* archivo) const { std::fclose(archivo); }
    };
    using Archivo = std::unique_ptr<std::FILE, CerrarArchivo>;

    bool correr(const std::function<bool()>& cargar);
    bool cargarYBuscar(const std::function<bool()>& cargar);
    bool cargarDesdeBytes(std::span<const unsigned char> profesores,
                          std::span<const unsigned char> asignaturas);
    bool sinNadaQueUbicar();
    bool fijacionesEnConflicto();
    bool usaFijaciones() const { return modo_.completa && !fijaciones_.vacia(); }
    void prepararResultado() const;
    // How the searches ended: the variant that committed (its position, -1 for none), and
    // whether the user asked to stop.
    struct Desenlace {
        int ganadora = -1;
        bool detenida = false;
    };

    bool buscar();
    Desenlace esperar(std::vector<std::unique_ptr<Amasadora>>& busquedas,
                      std::vector<std::future<bool>>& resultados, const BusquedaCompleta* completa);
    bool comprometer(const std::vector<std::int32_t>& grilla, bool escribir);
    void mejorar(const std::vector<std::int32_t>& grilla);
    void publicar(const std::u16string& texto, std::u16string& ultimo);
    void informar(const std::string& texto) const;

    Archivo archivoProfesores_;
    Archivo archivoAsignaturas_;
    Turno turno_;
    std::int32_t cantProfesores_ = 0;
    std::int32_t cantAsignaturas_ = 0;
    std::vector<Profesor> profesores_;
    std::vector<Asignatura> asignaturas_;
    FijacionesTurno fijaciones_;
    // Why the shift gives nothing to place, once loading has found so.
    std::string sinDatos_;

    Coordinacion& coordinacion_;
    CanalProgreso& canal_;
    const Informador& informador_;
    ModoCorrida modo_;
    ExplicacionCorrida* explicacion_;
    ResumenMejora* resumenMejora_ = nullptr;
};

} // namespace tavisco::motor
