#pragma once

#include "model/Turno.h"

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavisco {

// The group lists of the three shifts as the project document holds them: a list is loaded from
// its group file the first time its shift is selected and written back when the project is saved.
using ListasGrupos = std::array<std::optional<std::vector<std::u16string>>, 3>;

// The working set at one moment: the bytes of every ".dat" file of the data folder.
struct InstantaneaConjunto {
    std::map<std::string, std::string> archivos; // name on disk -> content
    bool completa = true; // false when some file could not be read (or is too large to keep)

    // A file larger than this is not kept: an edit that meets one cannot be undone.
    static constexpr std::size_t kTamanoMaximo = 64u << 20;
    static InstantaneaConjunto capturar(const std::string& carpeta);
};

// One undoable edit of the working set: what it changed in the data folder's files and in the
// group lists, kept as the difference between the state before and after (for each changed file,
// the bytes between the common beginning and the common end on both sides), so an edit that
// rewrites one record of a large file keeps only that record twice.
class CambioConjunto {
public:
    struct Diferencia {
        std::string nombre;
        bool existiaAntes = false;
        bool existeDespues = false;
        std::size_t tamanoAntes = 0;
        std::size_t tamanoDespues = 0;
        std::size_t prefijo = 0; // bytes both sides share at the start
        std::string medioAntes;  // what differs, before
        std::string medioDespues;
    };

    // `texto` names the edit for the user ("Añadir profesor"); `turno` is the shift it belongs to.
    CambioConjunto(std::string texto, Turno turno, const InstantaneaConjunto& antes,
                   const InstantaneaConjunto& despues, const ListasGrupos& gruposAntes,
                   const ListasGrupos& gruposDespues);
    // An edit of the group lists alone.
    CambioConjunto(std::string texto, Turno turno, const ListasGrupos& gruposAntes,
                   const ListasGrupos& gruposDespues);

    const std::string& texto() const { return texto_; }
    Turno turno() const { return turno_; }
    const std::vector<Diferencia>& diferencias() const { return diferencias_; }
    bool tocaGrupos() const { return gruposAntes_ != gruposDespues_; }
    // True when it changed nothing.
    bool vacio() const { return diferencias_.empty() && !tocaGrupos(); }
    // Whether it changed the file named `nombre`.
    bool toca(const std::string& nombre) const;
    // The group lists on one side.
    const ListasGrupos& grupos(bool antes) const { return antes ? gruposAntes_ : gruposDespues_; }

    // Puts the files of `carpeta` back as they were before the edit (`haciaAtras`) or after it.
    // Every file is first checked to be as the other side left it; when one is not (it changed
    // outside the editor), nothing is written and false is returned. Each file is replaced
    // atomically (written beside, renamed over). False also when a write fails, which leaves the
    // files written so far.
    bool aplicar(const std::string& carpeta, bool haciaAtras) const;

    // Bytes kept for the differences (for the stack's bound and the benchmark).
    std::size_t bytes() const;

private:
    std::string texto_;
    Turno turno_;
    std::vector<Diferencia> diferencias_;
    ListasGrupos gruposAntes_;
    ListasGrupos gruposDespues_;
};

} // namespace tavisco
