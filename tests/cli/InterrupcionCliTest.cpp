// tavisco-cli asked to end while the engine runs: it ends by that signal, writes nothing and
// leaves no temporary folder behind.
#include "bench/generador/EscritorEscuela.h"
#include "bench/generador/GeneradorEscuela.h"
#include "editor/store/ArchivoProyecto.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Proceso {
    pid_t pid = -1;
    std::FILE* salida = nullptr; // its stdout and stderr together
};

// Starts the tool with TMPDIR pointing at `temporal`, its output on a pipe.
Proceso lanzar(const std::vector<std::string>& argumentos, const fs::path& temporal) {
    Proceso p;
    int tubo[2];
    if (::pipe(tubo) != 0) {
        return p;
    }
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, tubo[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&acciones, tubo[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&acciones, tubo[0]);
    posix_spawn_file_actions_addclose(&acciones, tubo[1]);

    const std::string programa = TAVISCO_BINARY_DIR "/bin/tavisco-cli";
    std::vector<std::string> textos = {programa};
    textos.insert(textos.end(), argumentos.begin(), argumentos.end());
    std::vector<char*> argv;
    for (std::string& t : textos) {
        argv.push_back(t.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> entorno = {"TMPDIR=" + temporal.string()};
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "TMPDIR=", 7) != 0) {
            entorno.emplace_back(*e);
        }
    }
    std::vector<char*> envp;
    for (std::string& e : entorno) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    if (posix_spawn(&p.pid, programa.c_str(), &acciones, nullptr, argv.data(), envp.data()) != 0) {
        p.pid = -1;
    }
    posix_spawn_file_actions_destroy(&acciones);
    ::close(tubo[1]);
    p.salida = ::fdopen(tubo[0], "r");
    return p;
}

// Reads the output until a line holds `texto`; everything read is appended to `leido`.
bool esperarLinea(std::FILE* salida, const std::string& texto, std::string& leido) {
    char linea[1024];
    while (std::fgets(linea, sizeof linea, salida) != nullptr) {
        leido += linea;
        if (std::string(linea).find(texto) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Waits for the process to end (killing it after `limite`); its wait status, -1 on the kill.
int esperarFin(pid_t pid, std::chrono::seconds limite) {
    const auto fin = std::chrono::steady_clock::now() + limite;
    int estado = 0;
    while (::waitpid(pid, &estado, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > fin) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &estado, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return estado;
}

struct CasoSenal {
    const char* nombre;
    int senal;
    bool conProyecto; // generar PROYECTO.tav (private folder) or generar --datos CARPETA
};

void PrintTo(const CasoSenal& c, std::ostream* salida) {
    *salida << c.nombre;
}

class InterrupcionDeLaHerramienta : public testing::TestWithParam<CasoSenal> {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        base_ = fs::path(TAVISCO_BINARY_DIR) / "interrupcion-cli" / info->name();
        fs::remove_all(base_);
        fs::create_directories(base_ / "tmp");
        // A dense school of 300 groups: once the complete search is solving, finding the
        // timetable still takes seconds, far longer than the test needs to interrupt it.
        const auto escuela =
            tavisco::banco::GeneradorEscuela(tavisco::banco::PerfilEscuela::densa(300, 1300))
                .generar();
        tavisco::banco::escribirEscuela(escuela, base_ / "datos", 1);
        const std::string carpeta = (base_ / "datos").string() + "/";
        tavisco::ArchivoProyecto::empaquetar(carpeta, tavisco::ArchivoProyecto::listar(carpeta),
                                             (base_ / "escuela.tav").string());
    }
    void TearDown() override {
        if (!HasFailure()) {
            fs::remove_all(base_);
        }
    }

    fs::path base_;
};

TEST_P(InterrupcionDeLaHerramienta, TerminaPorLaSenalSinDejarNada) {
    const CasoSenal& c = GetParam();
    const std::vector<std::string> argumentos =
        c.conProyecto
            ? std::vector<std::string>{"generar",  (base_ / "escuela.tav").string(), "--turno", "1",
                                       "--salida", (base_ / "salida.tav").string()}
            : std::vector<std::string>{"generar", "--datos", (base_ / "datos").string(), "--turno",
                                       "1"};
    Proceso p = lanzar(argumentos, base_ / "tmp");
    ASSERT_GT(p.pid, 0);
    ASSERT_NE(p.salida, nullptr);
    std::string leido;
    const bool buscando = esperarLinea(p.salida, "Búsqueda completa: buscando un horario", leido);
    if (c.conProyecto) {
        // The project is open in the tool's private folder.
        EXPECT_FALSE(fs::is_empty(base_ / "tmp"));
    }
    ::kill(p.pid, c.senal);
    char resto[512];
    while (std::fgets(resto, sizeof resto, p.salida) != nullptr) {
        leido += resto;
    }
    std::fclose(p.salida);
    const int estado = esperarFin(p.pid, std::chrono::seconds(120));

    ASSERT_TRUE(buscando) << leido;
    ASSERT_TRUE(WIFSIGNALED(estado)) << "estado " << estado << "\n" << leido;
    EXPECT_EQ(WTERMSIG(estado), c.senal) << leido;
    EXPECT_NE(leido.find("tavisco-cli: orden interrumpida (SIG"), std::string::npos) << leido;
    EXPECT_EQ(leido.find("No se encontró una solución"), std::string::npos) << leido;
    EXPECT_TRUE(fs::is_empty(base_ / "tmp"));
    EXPECT_FALSE(fs::exists(base_ / "salida.tav"));
    EXPECT_FALSE(fs::exists(base_ / "datos" / "horario1.dat"));
}

INSTANTIATE_TEST_SUITE_P(Senales, InterrupcionDeLaHerramienta,
                         testing::Values(CasoSenal{"ProyectoConCtrlC", SIGINT, true},
                                         CasoSenal{"ProyectoConTerm", SIGTERM, true},
                                         CasoSenal{"ProyectoConHup", SIGHUP, true},
                                         CasoSenal{"CarpetaConCtrlC", SIGINT, false}),
                         [](const testing::TestParamInfo<CasoSenal>& prueba) {
                             return std::string(prueba.param.nombre);
                         });

} // namespace
