#pragma once

namespace tavisco::motor {

// Raises the scheduling priority of the calling thread while the searches run and puts back the
// value it had, on every way out (it is restored in the destructor).
//
// On Linux the nice value belongs to each thread, and a new thread starts with the value of the
// thread that creates it: raising the run's thread before it starts the searches raises them too.
// An unprivileged user may not lower the nice value; then nothing changes, which is not an error.
class ElevacionPrioridad {
public:
    // How many steps the nice value is lowered (never below -20).
    static constexpr int kPasos = 5;

    ElevacionPrioridad();
    ~ElevacionPrioridad();
    ElevacionPrioridad(const ElevacionPrioridad&) = delete;
    ElevacionPrioridad& operator=(const ElevacionPrioridad&) = delete;

    bool elevada() const { return elevada_; }

    // The calling thread's nice value.
    static int actual();

private:
    int anterior_;
    bool elevada_ = false;
};

} // namespace tavisco::motor
