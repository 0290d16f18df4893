#pragma once

#include "editor/store/CambioConjunto.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tavisco {

// The project document's history of undoable edits, and where the last save left it: the working
// set is unchanged since the save exactly when the history stands where it stood then.
//
// A new edit drops the edits that were undone after the current one. The history keeps at most
// `limite` edits and at most `limiteBytes` of differences; the oldest go first. When the edit
// the save left the history at goes, the working set can no longer come back to the saved state
// by undoing, and counts as changed until the next save.
class PilaComandos {
public:
    explicit PilaComandos(std::size_t limite = 200, std::size_t limiteBytes = 256u << 20);

    void empujar(std::unique_ptr<CambioConjunto> cambio);
    // The edit an undo / a redo would apply (nullptr: none).
    const CambioConjunto* aDeshacer() const;
    const CambioConjunto* aRehacer() const;
    // Moves past the edit just undone / redone.
    void retroceder();
    void avanzar();

    // Whether the history stands where the last save (or opening) left it.
    bool limpio() const { return limpio_ == static_cast<long long>(actual_); }
    void marcarLimpio() { limpio_ = static_cast<long long>(actual_); }
    // Forgets every edit; the state reached counts as saved.
    void vaciar();

    std::size_t cantidad() const { return cambios_.size(); }
    std::size_t bytes() const { return bytes_; }

private:
    void recortar();

    std::size_t limite_;
    std::size_t limiteBytes_;
    std::vector<std::unique_ptr<CambioConjunto>> cambios_;
    std::size_t actual_ = 0; // edits before this position are done
    long long limpio_ = 0;   // the saved position; -1 when it was dropped
    std::size_t bytes_ = 0;
};

} // namespace tavisco
