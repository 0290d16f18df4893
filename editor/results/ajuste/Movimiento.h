#pragma once

#include "model/Asignatura.h"
#include "model/Profesor.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace tavisco::ajuste {

// One class that changes its slot within its group's row.
struct Traslado {
    std::int32_t asignatura = 0; // the subject's index in the subject file
    int desde = 0;               // slot it leaves
    int hasta = 0;               // slot it takes

    bool operator==(const Traslado&) const = default;
};

// A hand change of one group's week: the classes of row `fila` that change slots. A move is one
// traslado, a swap two, a block moved or swapped one per hour of each class involved. Every slot
// a class takes is either free or left by another class of the same change, so applying it never
// drops a class; undoing it is applying its inverse.
class Movimiento {
public:
    Movimiento() = default;
    Movimiento(std::size_t fila, std::vector<Traslado> traslados)
        : fila_(fila), traslados_(std::move(traslados)) {}

    std::size_t fila() const { return fila_; }
    const std::vector<Traslado>& traslados() const { return traslados_; }
    // Whether another class than the one picked (the first traslado's) changes slot too.
    bool intercambia() const;

    // Applies the change to a result grid (rows of 54 entries): every slot left becomes free,
    // then every slot taken gets its class.
    void aplicarA(std::span<std::int32_t> grilla) const;
    // The change that undoes this one.
    Movimiento inverso() const;

    // One Spanish line per class that changes slot, in UTF-8:
    // "Matemática (2° A, Pérez, Luis): Lunes 1ª → Martes 3ª". Consecutive hours of one subject
    // moved together are one line ("Lunes 1ª y 2ª → Martes 3ª y 4ª").
    std::vector<std::string> descripcion(std::span<const Profesor> profesores,
                                         std::span<const Asignatura> asignaturas) const;

    // The lines of several changes together (a forced placement's rows), those of subject
    // `primera` first.
    static std::vector<std::string> descripcion(std::span<const Movimiento> movimientos,
                                                std::int32_t primera,
                                                std::span<const Profesor> profesores,
                                                std::span<const Asignatura> asignaturas);

    bool operator==(const Movimiento&) const = default;

private:
    // Each subject's line with the subject.
    std::vector<std::pair<std::int32_t, std::string>>
    lineas(std::span<const Profesor> profesores, std::span<const Asignatura> asignaturas) const;

    std::size_t fila_ = 0;
    std::vector<Traslado> traslados_;
};

} // namespace tavisco::ajuste
