// The result file reader: a timetable, none, one that cannot be read, one too large to be one.
#include "model/LecturaHorario.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/RegistrosPrueba.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace tavisco {
namespace {

namespace fs = std::filesystem;
using Estado = LecturaHorario::Estado;

TEST(LecturaHorario, LeeLosValoresEnteros) {
    pruebas::CarpetaPrueba carpeta(TAVISCO_BINARY_DIR "/pruebas-lectura-horario");
    const fs::path ruta = carpeta.ruta() / "horario1.dat";
    const std::vector<std::int32_t> valores = {3, -1, 7, 0x01020304};
    pruebas::escribirRegistros(ruta, valores);
    LecturaHorario l = leerArchivoHorario(ruta.string());
    EXPECT_EQ(l.estado, Estado::leido);
    EXPECT_EQ(l.grilla, valores);

    // A trailing partial value is not counted.
    std::string bytes = pruebas::bytesDe(valores) + "xy";
    pruebas::escribirRegistros(ruta, bytes.data(), bytes.size());
    l = leerArchivoHorario(ruta.string());
    EXPECT_EQ(l.grilla, valores);
}

TEST(LecturaHorario, SinArchivoUnaCarpetaOUnoDemasiadoGrande) {
    pruebas::CarpetaPrueba carpeta(TAVISCO_BINARY_DIR "/pruebas-lectura-horario");
    EXPECT_EQ(leerArchivoHorario((carpeta.ruta() / "horario1.dat").string()).estado, Estado::falta);
    fs::create_directory(carpeta.ruta() / "horario2.dat");
    EXPECT_EQ(leerArchivoHorario((carpeta.ruta() / "horario2.dat").string()).estado,
              Estado::ilegible);
    // Larger than 30,000 rows of 54 values: refused before anything is allocated.
    const fs::path grande = carpeta.ruta() / "horario3.dat";
    pruebas::escribirRegistros(grande, "", 0);
    fs::resize_file(grande, std::uintmax_t{30001} * 54 * 4);
    const LecturaHorario l = leerArchivoHorario(grande.string());
    EXPECT_EQ(l.estado, Estado::demasiado);
    EXPECT_TRUE(l.grilla.empty());
}

} // namespace
} // namespace tavisco
