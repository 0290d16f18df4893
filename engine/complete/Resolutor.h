#pragma once

#include "engine/complete/Codificador.h"
#include "engine/complete/Formula.h"
#include "engine/complete/Planteo.h"
#include "engine/complete/Terminador.h"

#include <cadical.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace tavisco::motor {

// The solver of the complete search with the clauses of a set of subjects: solves under the
// selectors of any subset of them, and reads the timetable or the failed selectors.
class Resolutor {
public:
    enum class Resultado { indeciso, horario, imposible };

    struct Opciones {
        Codificador::Opciones codificacion;
        int fase = 1; // the solver's first guess for a variable: 0 false, 1 true
    };

    // Builds the clauses; raises FormulaInterrumpida when stopped or out of time or memory.
    // `avance` as for the Codificador.
    Resolutor(const Planteo& planteo, std::span<const std::int32_t> materias,
              Terminador& terminador, const Opciones& opciones,
              const std::function<void(std::size_t)>& avance = nullptr);
    ~Resolutor();
    Resolutor(const Resolutor&) = delete;
    Resolutor& operator=(const Resolutor&) = delete;

    // Solves with the selectors of `supuestas` (subject positions) and the extra literals `mas`
    // assumed true.
    Resultado resolver(std::span<const std::int32_t> supuestas, std::span<const int> mas = {});

    // After `imposible`: those of `supuestas` whose selector the solver used to refute them.
    std::vector<std::int32_t> fallidas(std::span<const std::int32_t> supuestas);
    bool fallo(int literal) { return solver_->failed(literal); }

    // After `horario`: the result grid (claves × 54, record index or -1).
    std::vector<std::int32_t> grilla() const;
    // After `horario`: writes this solver's subjects into `grilla` (claves × 54), their groups'
    // rows cleared first; the other rows are left as they are.
    void volcar(std::vector<std::int32_t>& grilla) const;

    // Subject m must be at slot s; false when it cannot use that slot (nothing is added).
    bool fijar(std::int32_t m, int s);
    // At most `maximo` classes of `referencia` (a grid like grilla()'s) leave their place; classes
    // of subjects not encoded here are not counted. False when more than that must leave anyway
    // (subjects that can no longer use their slot); nothing is added then.
    bool limitarCambios(std::span<const std::int32_t> referencia, int maximo);
    // After `horario`: whether subject m has, on some day, hours that are not one block.
    bool partida(std::int32_t m) const;

    Codificador& codificador() { return *codificador_; }
    const Formula& formula() const { return *formula_; }
    // For clauses beyond the timetable's rules (a counter of changes, say) and solver settings.
    Formula& formula() { return *formula_; }

private:
    bool verdadera(int variable) const { return variable != 0 && solver_->val(variable) > 0; }

    const Planteo& planteo_;
    Terminador& terminador_;
    std::unique_ptr<CaDiCaL::Solver> solver_;
    std::unique_ptr<Formula> formula_;
    std::unique_ptr<Codificador> codificador_;
};

} // namespace tavisco::motor
