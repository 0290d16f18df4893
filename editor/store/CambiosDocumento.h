#pragma once

#include <cstdint>

namespace tavisco {

// What changed in the project document, as its observers hear it: one notification per operation,
// carrying every kind of change the operation made.
struct CambiosDocumento {
    enum Cambio : std::uint32_t {
        turno = 1u << 0,       // the current shift is another one
        profesores = 1u << 1,  // the current shift's teacher list was read again
        asignaturas = 1u << 2, // the current shift's subject list was read again
        arbol = 1u << 3,       // the tree's content (nodes added, removed, or all replaced)
        grupos = 1u << 4,      // the current shift's group list
        horario = 1u << 5,     // a shift's timetable was stored, changed or discarded
        proyecto = 1u << 6,    // the project file (opened, saved under a name, new): the title
        modificado = 1u << 7,  // whether the working set changed since it was saved
        historial = 1u << 8,   // what undo and redo would do
        semana = 1u << 9,      // the current shift's week (its file)
    };
    static constexpr std::uint32_t kTodo = (1u << 10) - 1;

    std::uint32_t cambios = 0;

    bool contiene(std::uint32_t que) const { return (cambios & que) != 0; }
};

} // namespace tavisco
