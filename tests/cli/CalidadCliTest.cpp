// tavisco-cli and the quality figures: `calidad` on a tiny project whose figures are worked out
// by hand, `generar` printing them before and after the improvement, and the modes that write
// what their search found (--sin-mejora, --variante).
#include "bench/generador/EscritorEscuela.h"
#include "bench/generador/GeneradorEscuela.h"
#include "editor/store/ArchivoProyecto.h"
#include "engine/run/Coordinacion.h"
#include "engine/search/Amasadora.h"
#include "model/MedidorCalidad.h"
#include "tests/cli/CorrerCli.h"
#include "tests/support/CarpetaPrueba.h"
#include "tests/support/EscuelaMinima.h"
#include "tests/support/LecturaArchivos.h"
#include "tests/support/ValidadorHorario.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tavisco::cli {
namespace {

namespace fs = std::filesystem;
using pruebas::correrCli;
using pruebas::EscuelaMinima;

class CalidadCli : public testing::Test {
protected:
    pruebas::CarpetaPrueba carpeta{TAVISCO_BINARY_DIR "/calidad-cli"};
    fs::path datos() const { return carpeta.ruta() / "datos"; }
    std::string proyecto() const { return (carpeta.ruta() / "escuela.tav").string(); }

    // The tiny school on shift 1 with its timetable, shift 2 without one.
    void escribirProyecto() {
        fs::create_directory(datos());
        EscuelaMinima::escribir(datos().string() + "/", 1);
        EscuelaMinima::escribir(datos().string() + "/", 2);
        fs::remove(datos() / archivoHorario(2));
        ArchivoProyecto::empaquetar(datos().string() + "/", ArchivoProyecto::listar(datos()),
                                    proyecto());
    }

    // A generated school in a data folder of its own.
    banco::Escuela escribirGenerada(const fs::path& destino) {
        const banco::Escuela escuela =
            banco::GeneradorEscuela(banco::PerfilEscuela::holgada(6, 21)).generar();
        banco::escribirEscuela(escuela, destino, 1);
        return escuela;
    }
};

TEST_F(CalidadCli, MuestraLasCifrasDelHorarioGuardado) {
    escribirProyecto();
    const pruebas::SalidaCli s = correrCli({"calidad", proyecto(), "--turno", "1"});
    ASSERT_EQ(s.codigo, 0) << s.texto;
    // Worked out by hand (tests/support/EscuelaMinima.h): 2° B has both its hours on Monday
    // while its subjects may be on four days (at most one a day): one hour over. Nobody waits
    // between classes; Dibujo (Z) has no hours and Eva Sanz no subject with hours.
    EXPECT_EQ(s.texto, "Calidad del horario del turno 1 (Mañana):\n"
                       "  Horas libres de los grupos: 0\n"
                       "  Desequilibrio de los días de los grupos: 1\n"
                       "  Huecos de los profesores: 0\n"
                       "  Días partidos de asignaturas «Deseable»: 0\n"
                       "\n"
                       "Grupo  Horas libres  Desequilibrio Lun Mar Mié Jue Vie Sáb\n"
                       "1° A              0              0   1   1   0   0   -   -\n"
                       "2° B              0              1   2   0   0   0   -   -\n"
                       "b                 0              0   0   0   1   0   -   -\n"
                       "C                 0              0   0   0   0   1   -   -\n"
                       "Z                 0              0   -   -   -   -   -   -\n"
                       "\n"
                       "Profesor     Huecos Lun Mar Mié Jue Vie Sáb\n"
                       "Gómez, Luis       0   1   0   1   1   0   0\n"
                       "Pérez, Ana        0   2   1   0   0   0   0\n");
}

TEST_F(CalidadCli, SinHorarioOSinProyectoSaleConSuCodigo) {
    escribirProyecto();
    pruebas::SalidaCli s = correrCli({"calidad", proyecto(), "--turno", "2"});
    EXPECT_EQ(s.codigo, 1) << s.texto;
    EXPECT_NE(s.texto.find("no tiene horario"), std::string::npos) << s.texto;
    s = correrCli({"calidad", (carpeta.ruta() / "no-existe.tav").string(), "--turno", "1"});
    EXPECT_EQ(s.codigo, 2) << s.texto;
    s = correrCli({"calidad", proyecto()});
    EXPECT_EQ(s.codigo, 2) << s.texto;
    EXPECT_NE(s.texto.find("Falta el turno"), std::string::npos) << s.texto;
}

TEST_F(CalidadCli, GenerarMuestraLasCifrasAntesYDespuesDeLaMejora) {
    const banco::Escuela escuela = escribirGenerada(datos());
    const pruebas::SalidaCli s =
        correrCli({"generar", "--datos", datos().string(), "--turno", "1"});
    ASSERT_EQ(s.codigo, 0) << s.texto;
    EXPECT_NE(s.texto.find("Calidad del horario (antes → después de la mejora):\n"
                           "  Horas libres de los grupos: "),
              std::string::npos)
        << s.texto;
    EXPECT_NE(s.texto.find("\n  Días partidos de asignaturas «Deseable»: "), std::string::npos);
    const auto grilla = pruebas::leerGrilla(datos() / archivoHorario(1));
    ASSERT_TRUE(grilla.has_value());
    EXPECT_EQ(pruebas::ValidadorHorario(escuela.asignaturas).revisar(*grilla),
              std::vector<std::string>{});
    // The figures after are those of the file.
    const CifrasCalidad c = MedidorCalidad(escuela.asignaturas).cifras(*grilla);
    EXPECT_NE(s.texto.find("Huecos de los profesores: "), std::string::npos);
    const std::string huecos = std::to_string(c.huecos) + "\n";
    const auto linea = s.texto.find("  Huecos de los profesores: ");
    ASSERT_NE(linea, std::string::npos);
    const auto fin = s.texto.find('\n', linea);
    EXPECT_TRUE(s.texto.substr(linea, fin + 1 - linea).ends_with(" " + huecos)) << s.texto;
}

TEST_F(CalidadCli, SinMejoraYConUnaVarianteSeEscribeLoHallado) {
    const banco::Escuela escuela = escribirGenerada(datos());
    pruebas::SalidaCli s =
        correrCli({"generar", "--datos", datos().string(), "--turno", "1", "--sin-mejora"});
    ASSERT_EQ(s.codigo, 0) << s.texto;
    EXPECT_NE(s.texto.find("Calidad del horario:\n  Horas libres de los grupos: "),
              std::string::npos)
        << s.texto;
    EXPECT_EQ(s.texto.find("Mejorando"), std::string::npos) << s.texto;

    // --variante: exactly the grid that variant finds alone (run here in a folder of its own,
    // since a search writes its result file).
    const fs::path otra = carpeta.ruta() / "otra";
    escribirGenerada(otra);
    for (const char* variante : {"0", "1"}) {
        s = correrCli(
            {"generar", "--datos", datos().string(), "--turno", "1", "--variante", variante});
        ASSERT_EQ(s.codigo, 0) << s.texto;
        EXPECT_EQ(s.texto.find("Mejorando"), std::string::npos) << s.texto;
        const auto escrita = pruebas::leerGrilla(datos() / archivoHorario(1));
        ASSERT_TRUE(escrita.has_value());
        setenv("TAVISCO_DATA_DIR", (otra.string() + "/").c_str(), 1);
        motor::Coordinacion coordinacion;
        motor::Amasadora sola(1, escuela.profesores, escuela.asignaturas,
                              static_cast<std::uint32_t>(variante[0] - '0'), coordinacion);
        ASSERT_TRUE(sola.ordenar());
        setenv("TAVISCO_DATA_DIR", carpeta.ruta().c_str(), 1);
        EXPECT_EQ(*escrita, sola.grilla()) << "variante " << variante;
    }
}

} // namespace
} // namespace tavisco::cli
