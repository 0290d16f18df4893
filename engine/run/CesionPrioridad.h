#pragma once

namespace tavisco::motor {

// Lowers the scheduling priority of the calling thread for the rest of its life: the heuristic's
// two variants call it when the complete search runs beside them. Three busy threads on a
// two-core machine would otherwise share both cores equally; with the variants a few steps
// lower the complete search keeps a core of its own while the variants take turns on the other,
// and on a machine with cores to spare nothing changes. Under load from other programs the
// variants still get a third of the complete search's share, so neither search starves.
//
// The nice value is per thread on Linux. An unprivileged thread may raise it but not lower it
// again, so the value is not put back: the thread ends with its search.
class CesionPrioridad {
public:
    // How many steps the nice value is raised (never above 19).
    static constexpr int kPasos = 5;

    // Raises the calling thread's nice value; false when the system refused.
    static bool ceder();
};

} // namespace tavisco::motor
