// A project read from memory gives the same files, and refuses the same images with the same
// messages, as the reader an open uses.
#include "editor/store/ImagenProyecto.h"
#include "editor/store/ArchivoProyecto.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

namespace tavisco {
namespace {

namespace fs = std::filesystem;

std::string leer(const fs::path& ruta) {
    std::ifstream entrada(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(entrada), {});
}

TEST(ImagenProyecto, DaLosArchivosQueDesempaquetaLaApertura) {
    const std::string bytes = leer(TAVISCO_ESCUELA_EJEMPLO);
    const ImagenProyecto imagen(bytes);

    const fs::path carpeta = fs::path(TAVISCO_BINARY_DIR) / "imagen-proyecto";
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
    std::istringstream entrada(bytes);
    const auto cabecera = ArchivoProyecto::leerCabecera(entrada, bytes.size());
    // clear() resets any end or error flags the header read left, so that the seek to inicioDatos
    // takes effect.
    entrada.clear();
    entrada.seekg(static_cast<std::streamoff>(cabecera.inicioDatos));
    ArchivoProyecto::extraer(entrada, cabecera, carpeta.string() + "/");

    ASSERT_EQ(imagen.archivos().size(), cabecera.entradas.size());
    ASSERT_EQ(imagen.archivos().size(), 16u); // with the three timetable fingerprints
    for (const auto& a : imagen.archivos()) {
        EXPECT_EQ(std::string(a.bytes.begin(), a.bytes.end()),
                  leer(carpeta / a.entrada.nombreDisco))
            << a.entrada.nombreDisco;
    }
    const auto materias = imagen.archivo("mat1.dat");
    ASSERT_TRUE(materias.has_value());
    // mat1.dat is made of whole 480-byte subject records.
    EXPECT_EQ(materias->size() % 480, 0u);
    // The name is split into two literals so that the "\xb1" escape does not absorb the following
    // "a", which is a hex digit.
    EXPECT_TRUE(imagen
                    .archivo("acma\xc3\xb1"
                             "ana.dat")
                    .has_value());
    EXPECT_FALSE(imagen.archivo("temp.tav").has_value());
    fs::remove_all(carpeta);
}

// For each malformed input, the message thrown by the header reader is the reference, and
// ImagenProyecto must throw the same text.
TEST(ImagenProyecto, RechazaComoLaAperturaConSusMensajes) {
    const std::string casos[] = {
        "",
        "hola",
        "64 1 a.dat 10 xyz",
        "64 2 a.dat 1 a.dat 1 xy",
        "64 1 ../x.dat 0 ",
        "64 3 a.dat 0 ",
        "64 -1 ",
        "64 1 a.dat 99999999999999999999 x",
        "12 1 mat1.dat 5 abc",
    };
    for (const std::string& caso : casos) {
        std::string esperado;
        try {
            std::istringstream entrada(caso);
            ArchivoProyecto::leerCabecera(entrada, caso.size());
        } catch (const std::exception& e) {
            esperado = e.what();
        }
        // Each case must really be refused by the reference reader, otherwise the comparison below
        // would prove nothing.
        ASSERT_FALSE(esperado.empty()) << caso;
        try {
            const ImagenProyecto imagen(caso);
            ADD_FAILURE() << "read: " << caso;
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), esperado) << caso;
        }
    }
}

TEST(ImagenProyecto, LosBloquesSiguenElOrdenDeLosNombres) {
    // Entries out of order: the blocks follow the names' order, as an open reads them.
    const std::string bytes = "64 2 b.dat 2 a.dat 3 AAABB";
    const ImagenProyecto imagen(bytes);
    ASSERT_EQ(imagen.archivos().size(), 2u);
    // The header lists b.dat (2 bytes) before a.dat (3), yet "AAA" goes to a.dat and "BB" to
    // b.dat.
    EXPECT_EQ(imagen.archivos()[0].entrada.nombreDisco, "a.dat");
    EXPECT_EQ(std::string(imagen.archivos()[0].bytes.begin(), imagen.archivos()[0].bytes.end()),
              "AAA");
    EXPECT_EQ(std::string(imagen.archivos()[1].bytes.begin(), imagen.archivos()[1].bytes.end()),
              "BB");
}

} // namespace
} // namespace tavisco
