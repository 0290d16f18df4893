/*
 * Checks the generic record reader from a file and from memory. Teacher records are laid out as
 * raw struct bytes, written to a temporary folder and read back through both leerArchivoRegistros
 * and registrosDesdeBytes. The two must agree on state, whole-record count, leftover bytes and the
 * record limit. A fixture gives each test its own folder and removes it before and after the test.
 * Further tests cover a missing path, a folder and a named pipe, and the Spanish texts built from
 * system error numbers.
 */
#include "model/LecturaRegistros.h"
#include "model/TextoErrorSistema.h"
#include "model/TextoFijo.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavisco {
namespace {

namespace fs = std::filesystem;

// Teachers "N0", "N1"... with ids 1, 2..., back to back, plus `sobrantes` stray bytes.
std::string archivoProfesores(int cantidad, int sobrantes) {
    // Each record starts blank and is appended byte for byte, so its id sits wherever the Profesor
    // layout places it. Ids start at 1, which lets the check at the end tell records apart by
    // position.
    std::string bytes;
    for (int i = 0; i < cantidad; ++i) {
        Profesor p = profesorEnBlanco();
        copiarTexto(p.nombre, u"N" + std::u16string(1, static_cast<char16_t>(u'0' + i)));
        p.id = i + 1;
        bytes.append(reinterpret_cast<const char*>(&p), sizeof p);
    }
    // The stray bytes are 0x7f, and every case keeps them below the 124 bytes of a Profesor. They
    // can therefore never complete a record and are always counted as sobrantes.
    bytes.append(static_cast<std::size_t>(sobrantes), '\x7f');
    return bytes;
}

class LecturaRegistrosTest : public testing::Test {
protected:
    void SetUp() override {
        // The folder name holds the process id and the test name, so concurrent runs and separate
        // tests never share files. remove_all first clears anything an earlier interrupted run
        // left behind.
        carpeta_ = fs::temp_directory_path() /
                   ("lectura-registros-" + std::to_string(::getpid()) + "-" +
                    testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(carpeta_);
        fs::create_directories(carpeta_);
    }
    void TearDown() override { fs::remove_all(carpeta_); }

    // Binary mode writes the bytes unchanged; the path comes back as a string, which is the form
    // the readers take.
    std::string escribir(const std::string& nombre, const std::string& bytes) {
        const fs::path ruta = carpeta_ / nombre;
        std::ofstream(ruta, std::ios::binary) << bytes;
        return ruta.string();
    }

    fs::path carpeta_;
};

struct CasoTamano {
    const char* nombre;
    int registros;
    int sobrantes;
    std::size_t maximo;
    EstadoLectura estado;
};

class TamanosTest : public LecturaRegistrosTest, public testing::WithParamInterface<CasoTamano> {};

// The file and the memory forms agree on every size: whole records counted, the rest left over,
// and the maximum refused before anything is read.
TEST_P(TamanosTest, ArchivoYMemoriaDanLoMismo) {
    const CasoTamano& c = GetParam();
    const std::string bytes = archivoProfesores(c.registros, c.sobrantes);
    const auto desdeArchivo = leerArchivoRegistros<Profesor>(escribir("p.dat", bytes), c.maximo);
    const auto desdeMemoria = registrosDesdeBytes<Profesor>(
        {reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()}, c.maximo);
    // Both results go through the same checks, so any difference between the file path and the
    // memory path fails here.
    for (const auto* lectura : {&desdeArchivo, &desdeMemoria}) {
        EXPECT_EQ(lectura->estado, c.estado);
        EXPECT_EQ(lectura->cuenta, static_cast<std::uint64_t>(c.registros));
        EXPECT_EQ(lectura->sobrantes, static_cast<std::uint64_t>(c.sobrantes));
        // A refused read still reports its sizes but keeps no record. For example, UnoDeMas, with
        // 5 records and a maximum of 4, gives demasiados, cuenta 5 and an empty list.
        if (c.estado == EstadoLectura::leido) {
            ASSERT_EQ(lectura->registros.size(), static_cast<std::size_t>(c.registros));
            for (int i = 0; i < c.registros; ++i) {
                EXPECT_EQ(lectura->registros[static_cast<std::size_t>(i)].id, i + 1);
            }
        } else {
            EXPECT_TRUE(lectura->registros.empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TamanosTest,
    testing::Values(CasoTamano{"Vacio", 0, 0, 10, EstadoLectura::leido},
                    CasoTamano{"SoloSobrantes", 0, 123, 10, EstadoLectura::leido},
                    CasoTamano{"Uno", 1, 0, 10, EstadoLectura::leido},
                    CasoTamano{"UnoYUnByte", 1, 1, 10, EstadoLectura::leido},
                    CasoTamano{"TresYSobrantes", 3, 100, 10, EstadoLectura::leido},
                    CasoTamano{"JustoElMaximo", 4, 0, 4, EstadoLectura::leido},
                    CasoTamano{"UnoDeMas", 5, 0, 4, EstadoLectura::demasiados}),
    [](const testing::TestParamInfo<CasoTamano>& prueba) { return prueba.param.nombre; });

TEST_F(LecturaRegistrosTest, UnaCarpetaUnaTuberiaYUnArchivoQueFaltaNoSeLeen) {
    // No maximum is passed here, so the reader's default applies.
    const auto falta = leerArchivoRegistros<Asignatura>((carpeta_ / "no-esta.dat").string());
    EXPECT_EQ(falta.estado, EstadoLectura::falta);
    EXPECT_EQ(falta.error, ENOENT);

    fs::create_directory(carpeta_ / "carpeta.dat");
    const auto carpeta = leerArchivoRegistros<Asignatura>((carpeta_ / "carpeta.dat").string());
    EXPECT_EQ(carpeta.estado, EstadoLectura::noEsArchivo);
    EXPECT_EQ(carpeta.error, EISDIR);

    // Nobody writes into the pipe: opening and reading it must not block.
    const fs::path tuberia = carpeta_ / "tuberia.dat";
    // mkfifo makes a named pipe with mode 0600. The reader must answer noEsArchivo with EINVAL
    // rather than wait for a writer that never comes.
    ASSERT_EQ(::mkfifo(tuberia.c_str(), 0600), 0);
    const auto fifo = leerArchivoRegistros<Asignatura>(tuberia.string());
    EXPECT_EQ(fifo.estado, EstadoLectura::noEsArchivo);
    EXPECT_EQ(fifo.error, EINVAL);
}

TEST(TextoErrorSistema, CausasEnCastellanoYElArchivoNombrado) {
    EXPECT_EQ(causaError(ENOENT), "no existe el archivo o la carpeta");
    EXPECT_EQ(textoErrorSistema(EISDIR), "Es una carpeta, no un archivo");
    EXPECT_EQ(mensajeErrorArchivo("No se pudo abrir el proyecto", "/a/b.tav", ENOSPC),
              "No se pudo abrir el proyecto \"/a/b.tav\": no queda espacio en el disco.");
    // A number without its own text still says which one it was.
    EXPECT_EQ(causaError(ENOTSOCK).rfind("error del sistema " + std::to_string(ENOTSOCK) + " (", 0),
              0u);
}

} // namespace
} // namespace tavisco
