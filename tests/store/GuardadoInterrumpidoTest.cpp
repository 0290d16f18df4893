// A save whose process dies half way: what stays next to the project file and in the data folder.
// Each save runs in a child process that the store's interruption hook kills at a fixed point.
#include "PruebaDocumento.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <ostream>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tavisco::prueba {
namespace {

const std::string kAnterior = "64 0 ";

// The pid of a process that has ended and been reaped.
pid_t pidMuerto() {
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        ::_exit(0);
    }
    ::waitpid(hijo, nullptr, 0);
    return hijo;
}

class GuardadoInterrumpidoTest : public PruebaDocumento {
protected:
    void SetUp() override {
        PruebaDocumento::SetUp();
        destino_ = base_ + "Escuela.tav";
        escribir(destino_, kAnterior);
        documento();
        // Big enough that the copy next to the target is written in several pieces.
        escribir(datos_ + "mat1.dat", std::string(300000, 'n'));
    }

    // Saves to the target in a child process that sends itself `senal` when the save reaches
    // `etapa`; returns the child's pid once it has ended, and how it ended.
    pid_t guardarYMorir(const std::string& etapa, int senal, int& estado) {
        const pid_t hijo = ::fork();
        if (hijo == 0) {
            documento().fijarInterrupcion([&](std::string_view e) {
                if (e == etapa) {
                    ::kill(::getpid(), senal);
                    ::sleep(10); // the signal ends the process before this does
                    ::_exit(98);
                }
            });
            documento().empaquetarProyecto(destino_);
            ::_exit(99);
        }
        ::waitpid(hijo, &estado, 0);
        return hijo;
    }

    std::string destino_;
};

struct CasoCorte {
    const char* etapa;
    int senal;
    bool quedaCopia;  // the hidden copy next to the target survives the process
    bool quedaImagen; // "temp.tav" survives in the data folder
};

void PrintTo(const CasoCorte& c, std::ostream* salida) {
    *salida << c.etapa << " " << sigabbrev_np(c.senal);
}

class CorteDeGuardado : public GuardadoInterrumpidoTest,
                        public testing::WithParamInterface<CasoCorte> {};

TEST_P(CorteDeGuardado, NoQuedanArchivosAMedias) {
    const CasoCorte& c = GetParam();
    int estado = 0;
    const pid_t hijo = guardarYMorir(c.etapa, c.senal, estado);
    ASSERT_TRUE(WIFSIGNALED(estado)) << "estado " << estado;
    EXPECT_EQ(WTERMSIG(estado), c.senal);

    EXPECT_EQ(leer(destino_), kAnterior);
    std::vector<std::string> esperados = {"Brenwolde", "Escuela.tav"};
    const std::string prefijo = ".Escuela.tav.parcial-" + std::to_string(hijo) + "-";
    const auto junto = nombres(base_);
    if (c.quedaCopia) {
        ASSERT_EQ(junto.size(), 3u);
        EXPECT_EQ(junto[0].rfind(prefijo, 0), 0u) << junto[0];
        esperados.insert(esperados.begin(), junto[0]);
    }
    EXPECT_EQ(junto, esperados);
    EXPECT_EQ(existe(datos_ + "temp.tav"), c.quedaImagen);

    // The next save replaces the project and removes what the dead process left.
    documento().fijarInterrupcion({});
    ASSERT_TRUE(documento().empaquetarProyecto(destino_).hecho);
    EXPECT_EQ(nombres(base_), (std::vector<std::string>{"Brenwolde", "Escuela.tav"}));
    EXPECT_FALSE(existe(datos_ + "temp.tav"));
    EXPECT_EQ(leer(destino_).size(), 300000u + 21);
}

INSTANTIATE_TEST_SUITE_P(Casos, CorteDeGuardado,
                         testing::Values(CasoCorte{"copia", SIGKILL, true, true},
                                         CasoCorte{"bloque", SIGKILL, false, true},
                                         CasoCorte{"copia", SIGTERM, false, false},
                                         CasoCorte{"bloque", SIGTERM, false, false},
                                         CasoCorte{"copia", SIGINT, false, false},
                                         CasoCorte{"copia", SIGHUP, false, false}),
                         [](const testing::TestParamInfo<CasoCorte>& prueba) {
                             return std::string(prueba.param.etapa) + "_" +
                                    sigabbrev_np(prueba.param.senal);
                         });

TEST_F(GuardadoInterrumpidoTest, UnaSenalIgnoradaNoInterrumpeElGuardado) {
    int estado = 0;
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        std::signal(SIGTERM, SIG_IGN);
        documento().fijarInterrupcion([](std::string_view e) {
            if (e == "copia") {
                ::kill(::getpid(), SIGTERM);
            }
        });
        ::_exit(documento().empaquetarProyecto(destino_).hecho ? 0 : 1);
    }
    ::waitpid(hijo, &estado, 0);
    ASSERT_TRUE(WIFEXITED(estado)) << "estado " << estado;
    EXPECT_EQ(WEXITSTATUS(estado), 0);
    EXPECT_EQ(leer(destino_).size(), 300000u + 21);
    EXPECT_EQ(nombres(base_), (std::vector<std::string>{"Brenwolde", "Escuela.tav"}));
}

TEST_F(GuardadoInterrumpidoTest, SoloSeBorranLasCopiasDeProcesosMuertos) {
    const std::string muerto = std::to_string(pidMuerto());
    const std::string vivo = std::to_string(::getpid());
    const std::vector<std::string> quedan = {
        ".Escuela.tav.parcial-" + vivo + "-12",   // this process is alive
        ".Escuela.tav.parcial-1-12",              // so is the first process of the system
        ".Escuela.tav.parcial-" + muerto + "-13", // locked below: its writer is still at it
        ".Otra.tav.parcial-" + muerto + "-12",    // another target's
        ".Escuela.tav.parcial-" + muerto + "-1x", // not a name a save gives
        ".Escuela.tav.parcial-" + muerto + "-12.bak",
        ".Escuela.tav.parcial-" + muerto,
        ".Escuela.tav.parcial--12",
        "Escuela.tav.parcial-" + muerto + "-12",
        ".Escuela.tav." + muerto + "-12",
    };
    const std::vector<std::string> sevan = {
        ".Escuela.tav.parcial-" + muerto + "-12",
        ".Escuela.tav.parcial-" + muerto + "-999999",
    };
    for (const auto& nombre : quedan) {
        escribir(base_ + nombre, "resto");
    }
    for (const auto& nombre : sevan) {
        escribir(base_ + nombre, "resto");
    }
    const std::string carpetaConNombre = ".Escuela.tav.parcial-" + muerto + "-14";
    std::filesystem::create_directory(base_ + carpetaConNombre);
    const int bloqueado = ::open((base_ + quedan[2]).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(bloqueado, 0);
    ASSERT_EQ(::flock(bloqueado, LOCK_EX), 0);

    ASSERT_TRUE(documento().empaquetarProyecto(destino_).hecho);
    ::close(bloqueado);

    std::vector<std::string> esperados = quedan;
    esperados.push_back(carpetaConNombre);
    esperados.push_back("Brenwolde");
    esperados.push_back("Escuela.tav");
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(nombres(base_), esperados);
}

} // namespace
} // namespace tavisco::prueba
