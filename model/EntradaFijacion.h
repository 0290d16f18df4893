#pragma once

#include <cstdint>
#include <string>

namespace tavisco {

// One class the user locked in place, as the locks file names it: the subject by its identity
// (its teacher's names, its name and its group key, as the editor tells subjects apart) and the
// slot where it must stay. Record indexes are not stored: they are reused after a deletion, and a
// lock must never pass to another subject.
struct EntradaFijacion {
    std::u16string apellido;       // the teacher's surname
    std::u16string nombreProfesor; // the teacher's first name
    std::u16string asignatura;     // the subject's name
    std::u16string grupo;          // the group's name as the record holds it (for messages)
    std::uint64_t claveGrupo = 0;  // the group key
    int casilla = 0;               // the slot, dia * 9 + hora

    bool operator==(const EntradaFijacion&) const = default;
};

} // namespace tavisco
