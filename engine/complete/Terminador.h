#pragma once

#include <cadical.hpp>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace tavisco::motor {

// Tells the solver when to give up: a stop request, the end of the search's time, a call's own
// time bound, or the process growing by more memory than the search allows itself. The solver
// asks very often, so the clock is read only every few calls and the memory every 50 ms.
class Terminador : public CaDiCaL::Terminator {
public:
    using Reloj = std::chrono::steady_clock;

    enum class Motivo { ninguno, detenido, tiempo, memoria, plazo };

    Terminador(const std::atomic<bool>& detener, Reloj::time_point limite,
               std::size_t memoriaMaxima);

    bool terminate() override;

    // Whether the work should stop now (the same test, for loops outside the solver).
    bool agotado();

    // A bound for the next calls only (Reloj::time_point::max() for none).
    void fijarPlazo(Reloj::time_point plazo);

    // Why the last test said to stop.
    Motivo motivo() const { return motivo_; }
    Reloj::time_point limite() const { return limite_; }

    // Resident memory of the process in bytes (0 when unknown).
    static std::size_t memoriaResidente();

private:
    const std::atomic<bool>& detener_;
    Reloj::time_point limite_;
    Reloj::time_point plazo_ = Reloj::time_point::max();
    std::size_t memoriaInicial_;
    std::size_t memoriaMaxima_;
    Reloj::time_point proximaMedicion_;
    std::uint32_t llamadas_ = 0;
    Motivo motivo_ = Motivo::ninguno;
};

} // namespace tavisco::motor
