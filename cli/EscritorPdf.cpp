/*
 * Runs the PDF helper as a child process: ayudante looks for it on every call, escribir passes the
 * shift's data folder, the shift number, the output file and the date text as its arguments, then
 * waits for it and hands back its exit status. Not finding, not starting, not being able to wait
 * for the helper, or the helper ending by a signal all become kSalidaUsoIncorrecto with a message
 * on stderr.
 */
#include "cli/EscritorPdf.h"

#include "cli/Subcomando.h"
#include "model/Codificacion.h"
#include "model/TextoErrorSistema.h"

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace tavisco::cli {

namespace {

namespace fs = std::filesystem;

constexpr const char* kAyudante = "tavisco-cli-pdf";

// The helper beside the running program (the build tree), or where an installation puts it.
std::optional<std::string> ayudante() {
    std::error_code error;
    // /proc/self/exe exists only on Linux; when it cannot be read, no helper is found and
    // disponible is false.
    const fs::path programa = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::nullopt;
    }
    const fs::path carpeta = programa.parent_path();
    // The build-tree location is tried before the installed one, so a helper beside the program
    // wins.
    for (const fs::path& candidato :
         {carpeta / kAyudante, carpeta.parent_path() / "libexec" / "tavisco" / kAyudante}) {
        if (::access(candidato.c_str(), X_OK) == 0) {
            return candidato.string();
        }
    }
    return std::nullopt;
}

} // namespace

bool EscritorPdf::disponible() {
    return ayudante().has_value();
}

int EscritorPdf::escribir(const results::TurnoConsultado& turno, const std::string& archivo,
                          const std::u16string& fechaHora) {
    const auto programa = ayudante();
    if (!programa) {
        std::cerr << "Error: esta versión de tavisco-cli no puede escribir archivos PDF (--pdf): "
                     "falta el programa "
                  << kAyudante << ", que se instala con el editor.\n";
        return kSalidaUsoIncorrecto;
    }
    std::vector<std::string> textos = {*programa, turno.carpeta(), std::to_string(turno.turno()),
                                       archivo, aUtf8(fechaHora)};
    // argv points into the buffers of textos, so textos must stay alive and unchanged until
    // posix_spawn has returned; the final nullptr ends the list.
    std::vector<char*> argv;
    for (std::string& t : textos) {
        argv.push_back(t.data());
    }
    argv.push_back(nullptr);
    // Flushing first keeps this program's buffered output ahead of the helper's, since both write
    // to the same stdout and stderr.
    std::cout.flush();
    std::cerr.flush();
    pid_t hijo = -1;
    const int error =
        ::posix_spawn(&hijo, programa->c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        std::cerr << "Error: " << mensajeErrorArchivo("No se pudo ejecutar", *programa, error)
                  << "\n";
        return kSalidaUsoIncorrecto;
    }
    int estado = 0;
    // waitpid is retried only when a signal interrupted it (EINTR); any other error ends the wait
    // with a message.
    while (::waitpid(hijo, &estado, 0) < 0) {
        if (errno != EINTR) {
            std::cerr << "Error: " << mensajeErrorArchivo("No se pudo esperar a", *programa, errno)
                      << "\n";
            return kSalidaUsoIncorrecto;
        }
    }
    if (WIFEXITED(estado)) {
        return WEXITSTATUS(estado);
    }
    // With no waitpid options, a child that did not exit normally was ended by a signal.
    std::cerr << "Error: el programa " << kAyudante << " terminó por la señal " << WTERMSIG(estado)
              << " sin escribir el PDF \"" << archivo << "\".\n";
    return kSalidaUsoIncorrecto;
}

} // namespace tavisco::cli
