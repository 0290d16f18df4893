#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace tavisco::motor {

// The flags, lock and signal through which a run and its two searches coordinate. One instance
// lives in the library's process-wide state; runs and searches only hold references to it.
//
// - detener (stop flag): changed only by atomic exchange. 1 = stop requested, or no run active
//   since the last run ended. Zero when the library is loaded.
// - reclamo (claim flag): atomic exchange; set by the search that is about to commit, so that the
//   other one does not commit as well.
// - terminado (finished flag): read and written only while holding `cerrojo`.
// - cerrojo (state lock): guards `terminado`, each search's progress text and the commit.
// - senal (progress signal): the run waits on it with `cerrojo`; searches notify it.
// - detenerCompleta: stops the complete search (a stop request, or the run once the heuristic has
//   committed). Kept apart from `detener`, which the run also sets to end the heuristic's race
//   while the complete search goes on.
//
// Lock order: `cerrojo` before the progress lock of the shared progress text; searches never take
// the progress lock.
struct Coordinacion {
    std::atomic<bool> detener{false};
    std::atomic<bool> reclamo{false};
    std::atomic<bool> detenerCompleta{false};
    bool terminado = false;
    std::mutex cerrojo;
    std::condition_variable senal;

    bool detenido() const { return detener.load(std::memory_order_acquire); }
};

} // namespace tavisco::motor
