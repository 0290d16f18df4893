// tavisco-cli asked to end while the engine runs: it ends by that signal, writes nothing and
// leaves no temporary folder behind. Asked once its file is saved, it ends with success. A call
// that dies without cleaning up leaves its folder to the next call.
#include "bench/generador/EscritorEscuela.h"
#include "bench/generador/GeneradorEscuela.h"
#include "editor/store/ArchivoProyecto.h"
#include "tests/cli/CorrerCli.h"
#include "tests/support/LecturaArchivos.h"
#include "tests/support/ValidadorHorario.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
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

// A dense school of 300 groups, as a data folder and as a project, in a folder of the test's own.
class EscuelaDensa : public testing::Test {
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

class InterrupcionDeLaHerramienta : public EscuelaDensa,
                                    public testing::WithParamInterface<CasoSenal> {};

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
    // The complete search solving (the tool shows the text current when it looks, so the first
    // lines may be any of the searches'): the engine is at work, and stays so for seconds.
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

namespace {

// A call killed at a fixed point (the search under way, the project unpacked in its private
// folder) leaves that folder; the next call removes it, but not the folder of a call still running
// nor anything else in the temporary folder.
TEST_F(EscuelaDensa, LaCarpetaDeUnaOrdenMuertaLaBorraLaSiguiente) {
    const fs::path tmp = base_ / "tmp";
    // One heuristic variant alone on the dense school: its search takes many seconds.
    const std::vector<std::string> generar = {
        "generar",  (base_ / "escuela.tav").string(), "--turno",    "1",
        "--salida", (base_ / "salida.tav").string(),  "--variante", "0"};
    // Things of the temporary folder that are not folders of ended calls: a folder without a lock
    // file, a link to a folder with a free one, names that are not the tool's, a plain file.
    const fs::path ajena = tmp / "ajena";
    fs::create_directories(ajena);
    std::ofstream(ajena / "vivo").put('x');
    const std::vector<fs::path> ajenos = {tmp / "tavisco-cli.SinViv", tmp / "tavisco-cli.Enlace",
                                          tmp / "tavisco-cli.corto",  tmp / "tavisco-cli.ab.def",
                                          tmp / "otra-cosa.ABCDEF",   tmp / "tavisco-cli.Archiv"};
    fs::create_directories(ajenos[0]);
    fs::create_directory_symlink(ajena, ajenos[1]);
    for (const std::size_t i : {2u, 3u, 4u}) {
        fs::create_directories(ajenos[i]);
        std::ofstream(ajenos[i] / "vivo").put('x');
    }
    std::ofstream(ajenos[5]).put('x');

    auto carpetasPrivadas = [&] {
        std::vector<fs::path> carpetas;
        for (const auto& e : fs::directory_iterator(tmp)) {
            if (e.path().filename().string().starts_with("tavisco-cli.") &&
                std::find(ajenos.begin(), ajenos.end(), e.path()) == ajenos.end()) {
                carpetas.push_back(e.path());
            }
        }
        return carpetas;
    };

    // The fixed point: the project is unpacked in a new private folder.
    auto esperarCarpetaNueva = [&](const std::vector<fs::path>& conocidas) {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (std::chrono::steady_clock::now() < limite) {
            for (const fs::path& c : carpetasPrivadas()) {
                if (std::find(conocidas.begin(), conocidas.end(), c) == conocidas.end() &&
                    fs::exists(c / "datos" / "mat1.dat")) {
                    return c;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return fs::path();
    };

    Proceso muerta = lanzar(generar, tmp);
    ASSERT_GT(muerta.pid, 0);
    ASSERT_FALSE(esperarCarpetaNueva({}).empty());
    ::kill(muerta.pid, SIGKILL);
    esperarFin(muerta.pid, std::chrono::seconds(30));
    std::fclose(muerta.salida);
    const auto dejadas = carpetasPrivadas();
    ASSERT_EQ(dejadas.size(), 1u);

    // The next call removes it as it starts.
    Proceso viva = lanzar(generar, tmp);
    ASSERT_GT(viva.pid, 0);
    std::string leidoViva;
    ASSERT_FALSE(esperarCarpetaNueva(dejadas).empty());
    EXPECT_FALSE(fs::exists(dejadas.front()));
    const auto deLaViva = carpetasPrivadas();
    ASSERT_EQ(deLaViva.size(), 1u);
    EXPECT_NE(deLaViva.front(), dejadas.front());

    // A call made meanwhile leaves the running call's folder alone; `resumen` is a quick one.
    Proceso siguiente = lanzar({"resumen", (base_ / "escuela.tav").string(), "--turno", "1"}, tmp);
    ASSERT_GT(siguiente.pid, 0);
    std::string resumen;
    esperarLinea(siguiente.salida, "\x01", resumen);
    std::fclose(siguiente.salida);
    const int estadoSiguiente = esperarFin(siguiente.pid, std::chrono::seconds(60));
    EXPECT_TRUE(WIFEXITED(estadoSiguiente) && WEXITSTATUS(estadoSiguiente) == 0) << resumen;
    EXPECT_EQ(carpetasPrivadas(), deLaViva);
    EXPECT_TRUE(fs::exists(deLaViva.front() / "datos" / "mat1.dat"));
    for (const fs::path& a : ajenos) {
        EXPECT_TRUE(fs::exists(fs::symlink_status(a))) << a;
    }
    EXPECT_TRUE(fs::exists(ajena / "vivo"));

    // Still running: it ends by the signal and removes its own folder.
    EXPECT_EQ(::waitpid(viva.pid, nullptr, WNOHANG), 0);
    ::kill(viva.pid, SIGINT);
    esperarLinea(viva.salida, "\x01", leidoViva);
    std::fclose(viva.salida);
    const int estadoViva = esperarFin(viva.pid, std::chrono::seconds(120));
    EXPECT_TRUE(WIFSIGNALED(estadoViva) && WTERMSIG(estadoViva) == SIGINT) << leidoViva;
    EXPECT_TRUE(carpetasPrivadas().empty());
}

// Starts the tool with its stdout on a pipe that is already full, so that its first line there
// waits until the test reads: the test can act while the tool sits between its work and its end.
// stderr goes to `errores`.
struct ProcesoTapado {
    pid_t pid = -1;
    int salida = -1;
    int errores = -1;
};

ProcesoTapado lanzarTapado(const std::vector<std::string>& argumentos, const fs::path& temporal) {
    ProcesoTapado p;
    int salida[2];
    int errores[2];
    if (::pipe(salida) != 0 || ::pipe(errores) != 0) {
        return p;
    }
    const int banderas = ::fcntl(salida[1], F_GETFL);
    ::fcntl(salida[1], F_SETFL, banderas | O_NONBLOCK);
    const std::string relleno(4096, '.');
    while (::write(salida[1], relleno.data(), relleno.size()) > 0) {
    }
    while (::write(salida[1], relleno.data(), 1) > 0) {
    }
    // The tool shares this open pipe: it must block on it, not fail.
    ::fcntl(salida[1], F_SETFL, banderas);

    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, salida[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&acciones, errores[1], STDERR_FILENO);
    for (const int fd : {salida[0], salida[1], errores[0], errores[1]}) {
        posix_spawn_file_actions_addclose(&acciones, fd);
    }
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
    ::close(salida[1]);
    ::close(errores[1]);
    p.salida = salida[0];
    p.errores = errores[0];
    return p;
}

std::string leerTodo(int fd) {
    std::string texto;
    char trozo[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, trozo, sizeof trozo)) > 0) {
        texto.append(trozo, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return texto;
}

struct CasoTrasGuardar {
    const char* nombre;
    int senal;
    bool conProyecto;
};

void PrintTo(const CasoTrasGuardar& c, std::ostream* salida) {
    *salida << c.nombre;
}

class SenalTrasGuardar : public testing::TestWithParam<CasoTrasGuardar> {};

// A signal that comes once the file is in place changes nothing: the tool says so and ends with
// 0, the documented status, since the file did change.
TEST_P(SenalTrasGuardar, TerminaConCeroYLoDice) {
    const CasoTrasGuardar& c = GetParam();
    const fs::path base = fs::path(TAVISCO_BINARY_DIR) / "senal-tras-guardar" / c.nombre;
    fs::remove_all(base);
    fs::create_directories(base / "tmp");
    fs::create_directories(base / "datos");
    fs::copy_file(fs::path(TAVISCO_EJEMPLO) / "mat1.dat", base / "datos" / "mat1.dat");
    fs::copy_file(fs::path(TAVISCO_EJEMPLO) / "acma\xc3\xb1"
                                              "ana.dat",
                  base / "datos" /
                      "acma\xc3\xb1"
                      "ana.dat");
    const std::string carpeta = (base / "datos").string() + "/";
    tavisco::ArchivoProyecto::empaquetar(carpeta, tavisco::ArchivoProyecto::listar(carpeta),
                                         (base / "escuela.tav").string());
    const fs::path archivo = c.conProyecto ? base / "salida.tav" : base / "datos" / "horario1.dat";
    const std::vector<std::string> argumentos =
        c.conProyecto ? std::vector<std::string>{"generar",  (base / "escuela.tav").string(),
                                                 "--turno",  "1",
                                                 "--salida", archivo.string()}
                      : std::vector<std::string>{"generar", "--datos", (base / "datos").string(),
                                                 "--turno", "1"};

    ProcesoTapado p = lanzarTapado(argumentos, base / "tmp");
    ASSERT_GT(p.pid, 0);
    std::string errores;
    std::thread lector([&] { errores = leerTodo(p.errores); });
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!fs::exists(archivo) && std::chrono::steady_clock::now() < limite) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const bool guardado = fs::exists(archivo);
    ::kill(p.pid, c.senal);
    const std::string salida = leerTodo(p.salida);
    lector.join();
    const int estado = esperarFin(p.pid, std::chrono::seconds(120));

    ASSERT_TRUE(guardado) << errores;
    ASSERT_TRUE(WIFEXITED(estado)) << "estado " << estado << "\n" << errores;
    EXPECT_EQ(WEXITSTATUS(estado), 0) << errores;
    EXPECT_NE(errores.find(std::string("tavisco-cli: se recibió SIG") + sigabbrev_np(c.senal) +
                           " cuando la orden ya había terminado; su resultado está completo y "
                           "guardado."),
              std::string::npos)
        << errores;
    EXPECT_EQ(errores.find("orden interrumpida"), std::string::npos) << errores;
    EXPECT_NE(salida.find(c.conProyecto ? "Proyecto guardado en" : "Horario generado en"),
              std::string::npos);
    if (c.conProyecto) {
        EXPECT_EQ(tavisco::pruebas::faltasDelHorario(archivo, 1), std::vector<std::string>{});
    } else {
        const auto grilla = tavisco::pruebas::leerGrilla(archivo);
        const auto asignaturas = tavisco::pruebas::leerAsignaturas(base / "datos" / "mat1.dat");
        ASSERT_TRUE(grilla && asignaturas);
        EXPECT_EQ(tavisco::pruebas::ValidadorHorario(*asignaturas).revisar(*grilla),
                  std::vector<std::string>{});
    }
    EXPECT_TRUE(fs::is_empty(base / "tmp"));
    if (!HasFailure()) {
        fs::remove_all(base);
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, SenalTrasGuardar,
                         testing::Values(CasoTrasGuardar{"ProyectoConTerm", SIGTERM, true},
                                         CasoTrasGuardar{"ProyectoConCtrlC", SIGINT, true},
                                         CasoTrasGuardar{"CarpetaConTerm", SIGTERM, false}),
                         [](const testing::TestParamInfo<CasoTrasGuardar>& prueba) {
                             return std::string(prueba.param.nombre);
                         });

} // namespace
