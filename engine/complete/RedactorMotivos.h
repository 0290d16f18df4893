#pragma once

#include "engine/complete/CondicionesCompleta.h"
#include "engine/complete/Explicador.h"
#include "engine/complete/MemoriaCompleta.h"
#include "engine/complete/Planteo.h"
#include "engine/complete/RecuentosSimples.h"
#include "model/Asignatura.h"
#include "model/Profesor.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tavisco::motor {

// Writes, in Spanish and for a head of studies, why no timetable exists: the simple counts first,
// then the sets of subjects that cannot be timetabled together, each subject named by its name,
// group, teacher ("Apellido, Nombre") and hours, and what the set competes for. UTF-8.
class RedactorMotivos {
public:
    RedactorMotivos(const Planteo& planteo, std::span<const Asignatura> asignaturas,
                    std::span<const Profesor> profesores);

    std::string redactar(const std::vector<Hallazgo>& hallazgos, const std::vector<Nucleo>& nucleos,
                         std::optional<bool> restoPosible) const;

    // A fixed class that no timetable can keep (see CondicionesCompleta).
    std::string fijadaImposible(const ClaseFijada& fijada) const;
    // More classes than `maximo` must leave their place in the reference timetable.
    static std::string demasiadosCambios(int maximo);

    // The texts of a search that ended without deciding.
    static std::string sinTiempo(std::chrono::milliseconds limite);
    // `limite`: the memory the search may take; `estimada`: what the school would need.
    static std::string sinMemoria(const TamanoEscuela& escuela, std::size_t limite);
    static std::string demasiadoGrande(const TamanoEscuela& escuela, std::size_t estimada,
                                       std::size_t limite);
    // No group has a free slot and no subject needs an hour: there is nothing to timetable.
    static std::string sinHoras();

private:
    std::string materia(std::int32_t m, bool conGrupo, bool conDocente) const;
    std::string grupo(std::int32_t fila) const;
    std::string docente(std::int32_t d) const;
    std::string hallazgo(const Hallazgo& h) const;
    std::string nucleo(const Nucleo& n) const;
    std::string lista(const std::vector<std::int32_t>& materias, bool conGrupo,
                      bool conDocente) const;

    const Planteo& planteo_;
    std::span<const Asignatura> asignaturas_;
    std::span<const Profesor> profesores_;
};

} // namespace tavisco::motor
