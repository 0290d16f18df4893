#pragma once

#include "engine/complete/Explicador.h"
#include "engine/complete/Planteo.h"
#include "engine/complete/RecuentosSimples.h"
#include "model/Asignatura.h"
#include "model/Profesor.h"

#include <chrono>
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

    // The texts of a search that ended without deciding.
    static std::string sinTiempo(std::chrono::milliseconds limite);
    static std::string sinMemoria();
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
