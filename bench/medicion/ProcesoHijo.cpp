/*
 * Runs this same executable again as a child process whose stdout goes into a pipe, reads that
 * output until the pipe closes or a wall-clock limit passes, and then reaps the child. The reaping
 * also yields the child's exit status, its peak resident memory and its user plus system CPU time,
 * taken from wait4's resource usage.
 */
#include "bench/medicion/ProcesoHijo.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace tavisco::banco {

SalidaHijo ejecutarHijo(const std::vector<std::string>& argumentos, int limiteSegundos) {
    int tubo[2];
    // With O_CLOEXEC neither pipe end survives the exec; only the dup2 copy on stdout, which does
    // not carry the flag, reaches the new program.
    if (pipe2(tubo, O_CLOEXEC) != 0) {
        throw std::runtime_error("no se pudo crear la tubería del proceso de medición");
    }
    // The pointers point into `argumentos`, which must outlive execv; execv needs the closing
    // nullptr.
    std::vector<char*> argv;
    static char nombre[] = "tavisco-bench";
    argv.push_back(nombre);
    for (const std::string& a : argumentos) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("no se pudo iniciar el proceso de medición");
    }
    if (pid == 0) {
        dup2(tubo[1], STDOUT_FILENO);
        // On Linux, /proc/self/exe is the running binary. _exit(127) runs only when execv fails,
        // and it skips the parent's atexit work in the child.
        execv("/proc/self/exe", argv.data());
        _exit(127);
    }
    // The parent must close its write end, or read would never see end of file after the child
    // exits.
    close(tubo[1]);

    SalidaHijo hijo;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(limiteSegundos);
    char buffer[4096];
    for (;;) {
        pollfd espera{tubo[0], POLLIN, 0};
        // The 200 ms poll timeout makes sure the deadline is checked even while the child prints
        // nothing. A read of 0 (end of file) or a read error ends the loop.
        if (poll(&espera, 1, 200) > 0) {
            const ssize_t leidos = read(tubo[0], buffer, sizeof buffer);
            if (leidos <= 0) {
                break;
            }
            hijo.salida.append(buffer, static_cast<std::size_t>(leidos));
        }
        if (std::chrono::steady_clock::now() > limite) {
            // The killed child is still reaped below, and its status becomes -1 because it did not
            // exit normally.
            kill(pid, SIGKILL);
            hijo.excedido = true;
            break;
        }
    }
    close(tubo[0]);

    int estado = 0;
    rusage uso{};
    wait4(pid, &estado, 0, &uso);
    hijo.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    hijo.memoriaMaximaKiB = uso.ru_maxrss;
    const auto segundos = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    hijo.segundosCpu = segundos(uso.ru_utime) + segundos(uso.ru_stime);
    return hijo;
}

} // namespace tavisco::banco
