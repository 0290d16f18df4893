#pragma once

#include "editor/generation/MotorGeneracion.h"

namespace tavisco::generation {

// The engine library linked to the program: h_procesar, h_detener, get_process_info (a buffer
// of 1024 units, zero-filled before each read), tavisco_get_progress, set_process_info,
// tavisco_improve and tavisco_set_improvement.
class MotorBiblioteca final : public MotorGeneracion {
public:
    bool procesar(Turno turno) override;
    bool mejorar(Turno turno) override;
    void fijarMejora(bool activa) override;
    void detener() override;
    std::u16string progreso() override;
    int avance() override;
    std::uint64_t erroresInformados() override;
    void fijarProgreso(std::u16string_view texto) override;
    std::string explicacion() override;
};

} // namespace tavisco::generation
