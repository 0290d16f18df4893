// The shift's week file: its bytes, every way it can be missing or damaged (the whole week then,
// and the reader says so), its atomic writing, and what it does to subjects.
#include "model/SemanaEscolar.h"
#include "model/EscrituraAtomica.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/RegistrosPrueba.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace tavisco {
namespace {

using namespace pruebas;
using Lectura = SemanaEscolar::Lectura;
namespace fs = std::filesystem;

// Monday to Friday, 1ª to 6ª.
SemanaEscolar lunesAViernes() {
    // Each open slot sets bit casilla(d, h) of a 64-bit mask; the 54 slots fit within its 64 bits.
    std::uint64_t casillas = 0;
    for (int d = 0; d < 5; ++d) {
        for (int h = 0; h < 6; ++h) {
            casillas |= std::uint64_t{1} << casilla(d, h);
        }
    }
    return SemanaEscolar(casillas);
}

std::string leerTodo(const fs::path& ruta) {
    std::ifstream entrada(ruta, std::ios::binary);
    // Reads every byte of the file so its contents can be compared exactly.
    return std::string(std::istreambuf_iterator<char>(entrada), {});
}

void escribir(const fs::path& ruta, const std::string& bytes) {
    escribirRegistros(ruta, bytes.data(), bytes.size());
}

TEST(SemanaEscolar, NombreDelArchivoPorTurno) {
    // Only turns 1 to 3 have a file; 0 and 4 give an empty name.
    EXPECT_EQ(SemanaEscolar::archivo(1), "semana1.dat");
    EXPECT_EQ(SemanaEscolar::archivo(3), "semana3.dat");
    EXPECT_EQ(SemanaEscolar::archivo(0), "");
    EXPECT_EQ(SemanaEscolar::archivo(4), "");
}

TEST(SemanaEscolar, SeGuardaUnByteDeMarcaPorCasillaYSeLeeIgual) {
    CarpetaPrueba carpeta(TAVISCO_BINARY_DIR "/pruebas-semana");
    const std::string datos = carpeta.ruta().string() + "/";
    lunesAViernes().escribir(datos, 2);
    // Written by hand: one '1' or '0' per slot, day after day.
    std::string esperado;
    for (int d = 0; d < kDias; ++d) {
        for (int h = 0; h < kHoras; ++h) {
            // The expected file is 54 bytes, day after day: '1' for Monday to Friday at 1ª to 6ª,
            // '0' everywhere else.
            esperado += d < 5 && h < 6 ? '1' : '0';
        }
    }
    EXPECT_EQ(leerTodo(carpeta.ruta() / "semana2.dat"), esperado);
    // Nothing left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(carpeta.ruta()), fs::directory_iterator()), 1);
    // lectura starts as danada, so the check below proves that leer sets it to leida.
    Lectura lectura = Lectura::danada;
    EXPECT_EQ(SemanaEscolar::leer(datos, 2, lectura), lunesAViernes());
    EXPECT_EQ(lectura, Lectura::leida);
}

struct CasoArchivo {
    const char* nombre;
    std::function<void(const fs::path&)> preparar;
    Lectura lectura;
};

class ArchivoSemana : public testing::TestWithParam<CasoArchivo> {};

// However the file fails, leer returns the complete week, and lectura tells which case happened.
TEST_P(ArchivoSemana, SinSemanaValidaEsTodaLaSemana) {
    CarpetaPrueba carpeta(TAVISCO_BINARY_DIR "/pruebas-semana");
    GetParam().preparar(carpeta.ruta() / "semana1.dat");
    // lectura starts as leida, so each case must overwrite it with its own state.
    Lectura lectura = Lectura::leida;
    const SemanaEscolar semana = SemanaEscolar::leer(carpeta.ruta().string() + "/", 1, lectura);
    EXPECT_TRUE(semana.completa());
    EXPECT_EQ(lectura, GetParam().lectura);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ArchivoSemana,
    testing::Values(
        CasoArchivo{"Falta", [](const fs::path&) {}, Lectura::falta},
        CasoArchivo{"Corto", [](const fs::path& r) { escribir(r, std::string(53, '1')); },
                    Lectura::danada},
        CasoArchivo{"Largo", [](const fs::path& r) { escribir(r, std::string(55, '1')); },
                    Lectura::danada},
        CasoArchivo{"Vacio", [](const fs::path& r) { escribir(r, ""); }, Lectura::danada},
        CasoArchivo{"OtroByte",
                    [](const fs::path& r) {
                        // Exactly 54 bytes, one of which is neither '1' nor '0'.
                        escribir(r, std::string(20, '1') + "x" + std::string(33, '0'));
                    },
                    Lectura::danada},
        CasoArchivo{"NingunaHora", [](const fs::path& r) { escribir(r, std::string(54, '0')); },
                    Lectura::danada},
        CasoArchivo{"UnaCarpeta", [](const fs::path& r) { fs::create_directory(r); },
                    Lectura::danada}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

TEST(SemanaEscolar, LosBytesDeOtroTamanoNoSonUnaSemana) {
    Lectura lectura = Lectura::leida;
    const auto bytes = lunesAViernes().bytes();
    EXPECT_EQ(SemanaEscolar::desdeBytes(bytes, lectura), lunesAViernes());
    EXPECT_EQ(lectura, Lectura::leida);
    // The first 10 bytes are the wrong size: the result is the complete week and lectura is
    // danada.
    EXPECT_TRUE(SemanaEscolar::desdeBytes(std::span(bytes).first(10), lectura).completa());
    EXPECT_EQ(lectura, Lectura::danada);
}

TEST(SemanaEscolar, RecortaLaDisponibilidadDeUnaAsignatura) {
    Asignatura a = materiaPrueba(u"Física", u"2° B", 1, 1, 4, 2, kIndiferente,
                                 {lun(0), lun(7), vie(5), sab(0), sab(1)});
    // Monday 8ª and both Saturday slots are closed in the week, so recortar clears them. Two of
    // the five open slots remain, and horasDisponibles becomes 2.
    lunesAViernes().recortar(a);
    EXPECT_EQ(a.disponible[lun(0)], kLibre);
    EXPECT_EQ(a.disponible[vie(5)], kLibre);
    EXPECT_EQ(a.disponible[lun(7)], u'\0');
    EXPECT_EQ(a.disponible[sab(0)], u'\0');
    EXPECT_EQ(a.horasDisponibles, 2);
}

TEST(SemanaEscolar, NombraLasAsignaturasQueNoCabrian) {
    SemanaEscolar semana = lunesAViernes();
    Asignatura nueva = asignaturaEnBlanco();
    // A new subject gets all 30 open slots free; Tuesday 7ª stays closed.
    semana.disponibilidadInicial(nueva);
    EXPECT_EQ(nueva.horasDisponibles, 30);
    EXPECT_EQ(nueva.disponible[mar(5)], kLibre);
    EXPECT_EQ(nueva.disponible[mar(6)], u'\0');

    std::vector<Asignatura> asignaturas;
    // Six one-hour days: only five days are left.
    Asignatura seisDias = nueva;
    seisDias.numero = 1;
    seisDias.horasSemanales = 6;
    seisDias.maxDiaria = 1;
    for (int s = 0; s < kCasillas; ++s) {
        seisDias.disponible[s] = kLibre;
    }
    asignaturas.push_back(seisDias);
    Asignatura cinco = seisDias;
    cinco.numero = 2;
    cinco.horasSemanales = 5;
    asignaturas.push_back(cinco);
    // A free record never counts.
    Asignatura libre = seisDias;
    // numero 0 marks a free record, which is skipped even though its hours would not fit.
    libre.numero = 0;
    asignaturas.push_back(libre);
    // Only index 0 is reported; the five-hour subject fits in five days.
    EXPECT_EQ(semana.queNoCaben(asignaturas), std::vector<std::size_t>{0});
    // A default-constructed week reports neither subject.
    EXPECT_TRUE(SemanaEscolar().queNoCaben(asignaturas).empty());
}

TEST(EscrituraAtomica, ReemplazaElArchivoEntero) {
    CarpetaPrueba carpeta(TAVISCO_BINARY_DIR "/pruebas-semana");
    const fs::path ruta = carpeta.ruta() / "horario1.dat";
    // The old content is longer than the new, so leftover bytes would show if the file were
    // written over in place.
    escribir(ruta, "contenido anterior, más largo");
    const std::string nuevo = "nuevo";
    escribirAtomico(ruta.string(), std::as_bytes(std::span(nuevo)));
    EXPECT_EQ(leerTodo(ruta), nuevo);
    // One entry only: the temporary file used for the write is gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(carpeta.ruta()), fs::directory_iterator()), 1);
}

TEST(EscrituraAtomica, UnFalloDejaElDestinoComoEstabaYNingunResto) {
    CarpetaPrueba carpeta(TAVISCO_BINARY_DIR "/pruebas-semana");
    const std::string bytes = "abc";
    // A folder in the target's place cannot be replaced by a file.
    fs::create_directory(carpeta.ruta() / "horario1.dat");
    EXPECT_THROW(escribirAtomico((carpeta.ruta() / "horario1.dat").string(),
                                 std::as_bytes(std::span(bytes))),
                 std::runtime_error);
    // After the failure the folder is still there and is the only entry, so no temporary file
    // remains.
    EXPECT_TRUE(fs::is_directory(carpeta.ruta() / "horario1.dat"));
    EXPECT_EQ(std::distance(fs::directory_iterator(carpeta.ruta()), fs::directory_iterator()), 1);
    // A folder that does not exist.
    EXPECT_THROW(escribirAtomico((carpeta.ruta() / "falta" / "x.dat").string(),
                                 std::as_bytes(std::span(bytes))),
                 std::runtime_error);
}

} // namespace
} // namespace tavisco
