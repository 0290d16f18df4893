#pragma once

#include "engine/run/Coordinacion.h"
#include "engine/search/RegistroTrabajo.h"
#include "model/Asignatura.h"
#include "model/Profesor.h"
#include "model/Turno.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavisco::motor {

struct AmasadoraPrueba;

// The search of one shift's timetable. A run builds two of them from the same records
// (variante 0 and 1) and runs their `ordenar` at the same time, each on a thread of its own.
// Each instance is touched only by the thread that runs its `ordenar`, except `progreso`, which
// the run reads while holding the state lock.
//
// The search tries starts (group, day, hour) level by level (20, 19, 18, 7, 6, 5, 4): a placement
// pass from the start (`ubicarDesde`) and a completion pass (`completar`) on a fresh working
// state; complete timetables are scored (`puntuar`), at most six per level pass, and the best one
// is replayed and written to the shift's result file.
class Amasadora {
public:
    // Copies both sequences. Raises std::runtime_error("Nada que ordenar.") when either is empty.
    Amasadora(Turno turno, const std::vector<Profesor>& profesores,
              const std::vector<Asignatura>& asignaturas, std::uint32_t variante,
              Coordinacion& coordinacion);

    // The search: true when this instance committed a timetable and wrote the result file.
    // False when it was stopped, lost the race to the other instance or found nothing down to
    // level 4. Raises the result writer's errors and allocation errors. Every way out, a raised
    // error included, sets the finished flag under the state lock and notifies the progress
    // signal.
    bool ordenar();

    // This instance's progress text; read and written only under the state lock.
    const std::u16string& progreso() const { return progreso_; }

    // Writes the grid to the shift's result file. Raises "Fallo al abrir el archivo de Horarios"
    // or "Error al escribir el archivo de horarios".
    void guardarResultado();

    // The timetable grid: entry g * 54 + dia * 9 + hora holds the subject index placed for group
    // row g, or -1. After a successful `ordenar` it holds the committed timetable.
    const std::vector<std::int32_t>& grilla() const { return grilla_; }

    // The search level when `ordenar` ended (the level of the committed timetable on success).
    std::int32_t nivel() const { return nivel_; }

    // Number of starts tried by the last `ordenar` (placement passes begun by the level passes).
    std::uint64_t arranques() const { return arranques_; }

private:
    friend struct AmasadoraPrueba;

    // Preparation (Preparacion.cpp).
    std::int32_t listarGrupos();
    void listarDias();
    void listarHoras();
    void reiniciar();
    void prepararTrabajo();
    std::int32_t posicionClave(std::uint64_t clave) const;
    std::int32_t grupoExtendido(std::uint64_t clave) const;

    // Placement passes (Pasadas.cpp).
    bool ubicarDesde(std::int32_t dia, std::int32_t hora, std::uint64_t clave);
    bool completar();
    void ajustarDia(std::int32_t i, std::int32_t dia);
    bool pasoCasilla(std::uint64_t clave, std::int32_t dia, std::int32_t hora,
                     std::vector<std::int32_t>& candidatos);
    void listarCandidatos(std::int32_t grupo, std::vector<std::int32_t>& candidatos) const;
    bool estadoCompleto() const;
    void vigilar(const RegistroTrabajo& r);
    void vigilarTodo();

    // Slot rating and choice (Valoracion.cpp).
    std::int32_t valorar(std::int32_t i, std::int32_t dia, std::int32_t hora, std::uint64_t clave,
                         std::span<const std::int32_t> candidatos);
    std::int32_t elegir(std::int32_t dia, std::int32_t hora,
                        std::span<const std::int32_t> candidatos);

    // Look-ahead checks (Revision.cpp).
    bool revisarGrupo(std::int32_t i, std::uint64_t clave, std::int32_t dia, std::int32_t hora,
                      std::vector<std::int32_t>& candidatos);
    bool revisarProfesor(std::int32_t i, std::int32_t dia, std::int32_t hora);
    bool revisarOtroGrupo(std::uint64_t clave, std::int32_t profesor, int casilla);
    static bool bloqueAdmite(const RegistroTrabajo& a, std::int32_t dia, std::int32_t hora);
    int diasLibres(const RegistroTrabajo& r, Casillas reclamadas) const;

    // Score (Puntuacion.cpp).
    std::int32_t puntuar() const;

    // Driver (Amasadora.cpp).
    void preparar();
    bool buscar();
    bool extender(std::int32_t dia, std::int32_t hora, std::uint64_t clave);
    bool elegirYConfirmar();
    void publicarHallazgo(std::int32_t hallados);
    bool detenido() const;

    std::u16string progreso_ = u"Procesando la información...";
    std::vector<Profesor> profesores_;
    std::vector<Asignatura> asignaturas_;
    std::vector<std::int32_t> grilla_;
    std::vector<std::uint64_t> claves_;
    std::uint32_t variante_;
    std::int32_t cantGrupos_ = 0;
    Turno turno_;
    std::uint32_t cantProfesores_;
    std::int32_t cantAsignaturas_;
    std::int32_t nivel_ = 20;
    std::int32_t celdas_ = 0;
    Coordinacion& coordinacion_;

    // Derived lists, by group position (the positions of `claves` first, then keys that only
    // records without `numero` carry): the days with a free slot, the free hours per day, and
    // the records of the group in index order.
    std::vector<std::uint64_t> otrasClaves_;
    std::vector<std::vector<std::int32_t>> diasPorGrupo_;
    std::vector<unsigned> horasPorGrupoDia_; // [grupo * 6 + dia], nine bits
    std::vector<Casillas> casillasDias_;     // every slot of the group's days
    std::vector<std::vector<std::int32_t>> miembros_;
    std::vector<std::vector<std::int32_t>> porDocente_;
    std::vector<std::int32_t> ordenHoras_;

    // Working state: the input in compact form, and the copy every start works on.
    std::vector<RegistroTrabajo> base_;
    std::vector<RegistroTrabajo> trabajo_;

    // Reused scratch lists, so that a slot step allocates nothing once they have grown.
    std::vector<std::int32_t> candidatos_;
    std::vector<std::int32_t> copiaCandidatos_;
    std::vector<std::int32_t> listaDocente_;
    std::vector<std::int32_t> listaGrupo_;

    // Driver state of one `ordenar`.
    std::vector<std::int32_t> puntajes_;
    std::vector<std::int32_t> nivelesHallados_;
    std::vector<RegistroTrabajo> trabajoGuardado_;
    std::vector<std::int32_t> grillaGuardada_;
    std::uint64_t arranques_ = 0;
    // While the chosen timetable is replayed for the commit, the passes ignore the stop flag: a
    // commit under way is finished whole.
    bool repitiendo_ = false;
    // Set as soon as a subject of a group has more hours to place than free slots. Such a
    // subject is no candidate any more and never loses hours again, so the final tests of both
    // passes are bound to fail: the passes give up at once (the driver discards the state of a
    // failed pass).
    bool condenado_ = false;
};

} // namespace tavisco::motor
