// Amasadora: the lists derived from the subject records before the search, and the working
// state every start begins from.
#include "engine/search/Amasadora.h"
#include "model/GrillaResultado.h"

#include <algorithm>
#include <unordered_map>

namespace tavisco::motor {

std::int32_t Amasadora::listarGrupos() {
    claves_ = listarClaves(asignaturas_);
    return static_cast<std::int32_t>(claves_.size());
}

std::int32_t Amasadora::posicionClave(std::uint64_t clave) const {
    const auto it = std::lower_bound(claves_.begin(), claves_.end(), clave);
    if (it == claves_.end() || *it != clave) {
        return -1;
    }
    return static_cast<std::int32_t>(it - claves_.begin());
}

std::int32_t Amasadora::grupoExtendido(std::uint64_t clave) const {
    const std::int32_t posicion = posicionClave(clave);
    if (posicion >= 0 || clave == 0) {
        return posicion;
    }
    const auto it = std::lower_bound(otrasClaves_.begin(), otrasClaves_.end(), clave);
    if (it == otrasClaves_.end() || *it != clave) {
        return -1;
    }
    return static_cast<std::int32_t>(claves_.size()) +
           static_cast<std::int32_t>(it - otrasClaves_.begin());
}

void Amasadora::prepararTrabajo() {
    // Group positions: the keys of `claves`, then every other non-zero key some record carries
    // (only records without `numero` can carry one), so that a look-up by key always finds the
    // records of that key.
    std::vector<std::uint64_t>& otras = otrasClaves_;
    otras.clear();
    for (const Asignatura& a : asignaturas_) {
        if (a.claveGrupo != 0 && posicionClave(a.claveGrupo) < 0) {
            otras.push_back(a.claveGrupo);
        }
    }
    std::sort(otras.begin(), otras.end());
    otras.erase(std::unique(otras.begin(), otras.end()), otras.end());
    const std::size_t totalGrupos = claves_.size() + otras.size();

    std::unordered_map<std::int32_t, std::int32_t> docentes;
    base_.clear();
    base_.reserve(asignaturas_.size());
    miembros_.assign(totalGrupos, {});
    porDocente_.clear();
    for (std::size_t i = 0; i < asignaturas_.size(); ++i) {
        const Asignatura& a = asignaturas_[i];
        RegistroTrabajo r = registroTrabajo(a);
        // `numero` 0 marks a free record, and a free record carries no hours: a damaged one that
        // still holds some is never placed (the timetable would name a record that is no
        // subject, and its teacher would be busy for nothing), as the complete search reads it.
        if (a.numero == 0) {
            r.horasSemanales = 0;
        }
        if (a.claveGrupo != 0) {
            r.grupo = grupoExtendido(a.claveGrupo);
            miembros_[static_cast<std::size_t>(r.grupo)].push_back(static_cast<std::int32_t>(i));
        }
        const auto [it, nuevo] =
            docentes.emplace(a.profesor, static_cast<std::int32_t>(porDocente_.size()));
        if (nuevo) {
            porDocente_.emplace_back();
        }
        r.docente = it->second;
        porDocente_[static_cast<std::size_t>(r.docente)].push_back(static_cast<std::int32_t>(i));
        base_.push_back(r);
    }
    trabajo_ = base_;
    trabajoGuardado_ = base_;
    diasPorGrupo_.assign(totalGrupos, {});
    horasPorGrupoDia_.assign(totalGrupos * kDias, 0);
    casillasDias_.assign(totalGrupos, 0);
}

void Amasadora::listarDias() {
    for (std::size_t g = 0; g < claves_.size(); ++g) {
        Casillas libres = 0;
        for (const std::int32_t i : miembros_[g]) {
            libres |= base_[static_cast<std::size_t>(i)].libres;
        }
        for (int dia = 0; dia < kDias; ++dia) {
            if ((libres & mascaraDia(dia)) != 0) {
                diasPorGrupo_[g].push_back(dia);
                casillasDias_[g] |= mascaraDia(dia);
            }
        }
    }
}

void Amasadora::listarHoras() {
    unsigned todas = 0;
    for (std::size_t g = 0; g < claves_.size(); ++g) {
        Casillas libres = 0;
        for (const std::int32_t i : miembros_[g]) {
            libres |= base_[static_cast<std::size_t>(i)].libres;
        }
        for (const std::int32_t dia : diasPorGrupo_[g]) {
            const unsigned horas = horasDelDia(libres, dia);
            horasPorGrupoDia_[g * kDias + static_cast<std::size_t>(dia)] = horas;
            todas |= horas;
        }
    }
    ordenHoras_.clear();
    for (int hora = 0; hora < kHoras; ++hora) {
        if ((todas >> hora) & 1U) {
            ordenHoras_.push_back(hora);
        }
    }
}

void Amasadora::reiniciar() {
    if (detenido()) {
        return;
    }
    std::copy(base_.begin(), base_.end(), trabajo_.begin());
    std::fill(grilla_.begin(), grilla_.end(), kCeldaVacia);
}

} // namespace tavisco::motor
