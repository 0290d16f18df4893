/*
 * Keeps the undo history as owned edits plus a cursor, actual_: edits before it are done, the rest
 * can be redone. empujar drops the redo tail, appends, then trims from the front, and limpio_
 * follows the saved cursor through both, becoming -1 once it can no longer be reached.
 */
#include "editor/store/PilaComandos.h"

namespace tavisco {

PilaComandos::PilaComandos(std::size_t limite, std::size_t limiteBytes)
    : limite_(limite < 1 ? 1 : limite), limiteBytes_(limiteBytes) {}

void PilaComandos::empujar(std::unique_ptr<CambioConjunto> cambio) {
    while (cambios_.size() > actual_) {
        bytes_ -= cambios_.back()->bytes();
        cambios_.pop_back();
    }
    // A saved position inside the dropped redo tail can never be reached again.
    if (limpio_ > static_cast<long long>(actual_)) {
        limpio_ = -1;
    }
    bytes_ += cambio->bytes();
    cambios_.push_back(std::move(cambio));
    ++actual_;
    recortar();
}

void PilaComandos::recortar() {
    // At least one edit always stays, even one that alone exceeds limiteBytes_.
    while (cambios_.size() > 1 && (cambios_.size() > limite_ || bytes_ > limiteBytes_)) {
        bytes_ -= cambios_.front()->bytes();
        cambios_.erase(cambios_.begin());
        --actual_;
        // A saved position of 2 becomes 1; a saved position of 0 was the state before the dropped
        // edit, now unreachable.
        limpio_ = limpio_ > 0 ? limpio_ - 1 : -1;
    }
}

const CambioConjunto* PilaComandos::aDeshacer() const {
    return actual_ > 0 ? cambios_[actual_ - 1].get() : nullptr;
}

const CambioConjunto* PilaComandos::aRehacer() const {
    return actual_ < cambios_.size() ? cambios_[actual_].get() : nullptr;
}

void PilaComandos::retroceder() {
    if (actual_ > 0) {
        --actual_;
    }
}

void PilaComandos::avanzar() {
    if (actual_ < cambios_.size()) {
        ++actual_;
    }
}

void PilaComandos::vaciar() {
    cambios_.clear();
    actual_ = 0;
    limpio_ = 0;
    bytes_ = 0;
}

} // namespace tavisco
