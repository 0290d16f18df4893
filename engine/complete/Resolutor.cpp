#include "engine/complete/Resolutor.h"

#include "model/GrillaResultado.h"

#include <bit>

namespace tavisco::motor {

Resolutor::Resolutor(const Planteo& planteo, std::span<const std::int32_t> materias,
                     Terminador& terminador, const Opciones& opciones)
    : planteo_(planteo), terminador_(terminador), solver_(std::make_unique<CaDiCaL::Solver>()) {
    solver_->set("quiet", 1);
    solver_->set("phase", opciones.fase);
    // Garbage collection into a fresh arena briefly doubles the clauses' memory; without it the
    // largest schools peak 15-20 MiB lower at the same speed. Rephasing (periodically resetting
    // the saved phases) only cost time on full schools.
    solver_->set("arena", 0);
    solver_->set("rephase", 0);
    solver_->connect_terminator(&terminador_);
    formula_ = std::make_unique<Formula>(*solver_, opciones.maxLiterales,
                                         [this] { return !terminador_.agotado(); });
    codificador_ =
        std::make_unique<Codificador>(planteo_, materias, *formula_, opciones.codificacion);
}

Resolutor::~Resolutor() {
    solver_->disconnect_terminator();
}

Resolutor::Resultado Resolutor::resolver(std::span<const std::int32_t> supuestas,
                                         std::span<const int> mas) {
    if (terminador_.agotado()) {
        return Resultado::indeciso;
    }
    for (const std::int32_t m : supuestas) {
        if (const int a = codificador_->selector(m); a != 0) {
            solver_->assume(a);
        }
    }
    for (const int l : mas) {
        solver_->assume(l);
    }
    switch (solver_->solve()) {
    case 10:
        return Resultado::horario;
    case 20:
        return Resultado::imposible;
    default:
        return Resultado::indeciso;
    }
}

std::vector<std::int32_t> Resolutor::fallidas(std::span<const std::int32_t> supuestas) {
    std::vector<std::int32_t> fallidas;
    for (const std::int32_t m : supuestas) {
        if (const int a = codificador_->selector(m); a != 0 && solver_->failed(a)) {
            fallidas.push_back(m);
        }
    }
    return fallidas;
}

std::vector<std::int32_t> Resolutor::grilla() const {
    std::vector<std::int32_t> grilla(planteo_.claves().size() * kCasillas, kCeldaVacia);
    for (const std::int32_t m : codificador_->materias()) {
        const MateriaPlanteo& materia = planteo_.materias()[static_cast<std::size_t>(m)];
        for (int s = 0; s < kCasillas; ++s) {
            if (verdadera(codificador_->variable(m, s))) {
                grilla[static_cast<std::size_t>(materia.fila) * kCasillas +
                       static_cast<std::size_t>(s)] = materia.indice;
            }
        }
    }
    return grilla;
}

bool Resolutor::partida(std::int32_t m) const {
    for (int d = 0; d < kDias; ++d) {
        unsigned horas = 0;
        for (int h = 0; h < kHoras; ++h) {
            if (verdadera(codificador_->variable(m, casilla(d, h)))) {
                horas |= 1U << h;
            }
        }
        if (horas != 0) {
            horas >>= std::countr_zero(horas);
            if ((horas & (horas + 1)) != 0) {
                return true;
            }
        }
    }
    return false;
}

} // namespace tavisco::motor
