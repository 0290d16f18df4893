#pragma once

#include <algorithm>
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
// - detenerMejora: stops the improvement of the committed timetable (a stop request only).
//
// - avance: how far the run's current stage has got, in thousandths (0..1000), or -1 when the
//   stage has no known fraction. Written by whichever part of the run knows it, read by anyone
//   (tavisco_get_progress); reset to -1 when a run starts and whenever a stage begins whose
//   length is unknown.
//
// Lock order: `cerrojo` before the progress lock of the shared progress text; searches never take
// the progress lock.
struct Coordinacion {
    std::atomic<bool> detener{false};
    std::atomic<bool> reclamo{false};
    std::atomic<bool> detenerCompleta{false};
    std::atomic<bool> detenerMejora{false};
    std::atomic<int> avance{-1};
    bool terminado = false;
    std::mutex cerrojo;
    std::condition_variable senal;

    bool detenido() const { return detener.load(std::memory_order_acquire); }
    // `hecho` of `total` steps, as thousandths; a total below 1 means unknown.
    void fijarAvance(long long hecho, long long total) {
        avance.store(total < 1 ? -1
                               : static_cast<int>(std::clamp(hecho, 0LL, total) * 1000 / total),
                     std::memory_order_relaxed);
    }
};

} // namespace tavisco::motor
