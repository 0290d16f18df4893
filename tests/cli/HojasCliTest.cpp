// tavisco-cli's importar and exportar --xlsx/--ods/--csv as a user runs them: the files written,
// a new project made from a spreadsheet, the example school's round trip (the data summary of
// the imported shift is the original's), and a refused import that leaves the project as it was.

#include "editor/store/ArchivoProyecto.h"
#include "hojas/LectorOds.h"
#include "hojas/LectorXlsx.h"
#include "hojas/LecturaHoja.h"
#include "tests/cli/CorrerCli.h"
#include "tests/support/EscuelaMinima.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace tavisco::cli {
namespace {

namespace fs = std::filesystem;
using pruebas::correrCli;
using pruebas::EscuelaMinima;
using Salida = pruebas::SalidaCli;

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string leer(const fs::path& ruta) {
    std::ifstream entrada(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
}

class HojasCli : public testing::Test {
protected:
    void SetUp() override {
        std::string plantilla = std::string(TAVISCO_BINARY_DIR) + "/hojas-cli-XXXXXX";
        ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
        raiz_ = plantilla;
        const fs::path datos = raiz_ / "datos";
        fs::create_directory(datos);
        // Only shift 1 is written here, so shift 2 has no timetable.
        EscuelaMinima::escribir(datos.string() + "/", 1);
        ArchivoProyecto::empaquetar(datos.string() + "/", ArchivoProyecto::listar(datos.string()),
                                    proyecto());
    }
    void TearDown() override {
        std::error_code error;
        fs::remove_all(raiz_, error);
    }
    std::string proyecto() const { return (raiz_ / "escuela.tav").string(); }
    // A path inside this test's temporary folder.
    std::string en(const std::string& nombre) const { return (raiz_ / nombre).string(); }
    fs::path raiz_;
};

TEST_F(HojasCli, ExportsEveryFormatOfAShift) {
    const Salida salida = correrCli({"exportar", proyecto(), "--turno", "1", "--xlsx", en("h.xlsx"),
                                     "--ods", en("h.ods"), "--csv", en("csv")});
    ASSERT_EQ(salida.codigo, 0) << salida.texto;
    // "Datos", three teachers, five groups.
    EXPECT_NE(salida.texto.find("escrita en " + en("h.xlsx") + " (9 hojas)"), std::string::npos);
    // Sheets are counted from 0: sheet 8 is the fifth group's, Z, and sheet 1 is the first
    // teacher's, Luis Gómez, in surname order.
    EXPECT_EQ(hojas::LectorXlsx::leer(leer(en("h.xlsx")), 8).filas.at(0).celdas.at(0).texto, u"Z");
    EXPECT_EQ(hojas::LectorOds::leer(leer(en("h.ods")), 1).filas.at(0).celdas.at(0).texto,
              u"Luis Gómez");
    std::set<std::string> archivos;
    // --csv writes a folder with one file per sheet; teachers are named surname first there.
    for (const auto& e : fs::directory_iterator(en("csv"))) {
        archivos.insert(e.path().filename().string());
    }
    EXPECT_EQ(archivos, (std::set<std::string>{
                            "datos.csv", "Profesor - Gómez, Luis.csv", "Profesor - Pérez, Ana.csv",
                            "Profesor - Sanz, Eva.csv", "Grupo - 1° A.csv", "Grupo - 2° B.csv",
                            "Grupo - b.csv", "Grupo - C.csv", "Grupo - Z.csv"}));

    // A shift without a timetable gives its data alone, and says so.
    const Salida vacio =
        correrCli({"exportar", proyecto(), "--turno", "2", "--xlsx", en("v.xlsx")});
    ASSERT_EQ(vacio.codigo, 0) << vacio.texto;
    EXPECT_NE(vacio.texto.find("no tiene horario: se escribe solo la hoja \"Datos\""),
              std::string::npos);
    EXPECT_EQ(hojas::LectorXlsx::leer(leer(en("v.xlsx"))).filas.size(), 1u);
    // The data-only workbook has just sheet 0, so asking for sheet 1 throws ErrorHoja.
    EXPECT_THROW(hojas::LectorXlsx::leer(leer(en("v.xlsx")), 1), hojas::ErrorHoja);
}

TEST_F(HojasCli, TheExampleSchoolImportsBackIntoANewProject) {
    for (const char* formato : {"--xlsx", "--ods"}) {
        SCOPED_TRACE(formato);
        // formato + 2 skips the leading "--", so "--xlsx" gives "ejemplo.xlsx".
        const std::string hoja = en(std::string("ejemplo.") + (formato + 2));
        const std::string nuevo = en(std::string("nuevo-") + (formato + 2) + ".tav");
        ASSERT_EQ(
            correrCli({"exportar", TAVISCO_ESCUELA_EJEMPLO, "--turno", "3", formato, hoja}).codigo,
            0);
        // The target project does not exist yet, so importar makes a new one holding shift 2.
        const Salida importado = correrCli({"importar", hoja, nuevo, "--turno", "2"});
        ASSERT_EQ(importado.codigo, 0) << importado.texto;
        EXPECT_NE(importado.texto.find("Se agregaron al turno 2 (Tarde): 13 profesores, 3 grupos y "
                                       "21 asignaturas."),
                  std::string::npos)
            << importado.texto;
        const Salida original = correrCli({"resumen", TAVISCO_ESCUELA_EJEMPLO, "--turno", "3"});
        const Salida copia = correrCli({"resumen", nuevo, "--turno", "2"});
        ASSERT_EQ(copia.codigo, 0) << copia.texto;
        // The whole data summary of the imported shift must equal the original shift 3's.
        EXPECT_EQ(copia.texto, original.texto);
    }
}

TEST_F(HojasCli, ARefusedImportListsTheErrorsAndChangesNothing) {
    std::ofstream(en("mal.csv"), std::ios::binary)
        << "Profesor;Asignatura;Grupo;Horas semanales;Máximo por día\r\n"
           "\"Ruiz, Pía\";Música;1° A;1;1\r\n"
           "\"Ruiz, Pía\";Plástica;1° A;dos;1\r\n";
    // The project's bytes before the refused import, to prove it is left unchanged.
    const std::string antes = leer(proyecto());
    const Salida salida = correrCli({"importar", en("mal.csv"), proyecto(), "--turno", "1"});
    EXPECT_EQ(salida.codigo, 2);
    EXPECT_NE(salida.texto.find("No se importó nada: el archivo tiene un error (el proyecto no "
                                "cambió):\n  Línea 3, columna «Horas semanales»: «dos» no es un "
                                "número entero."),
              std::string::npos)
        << salida.texto;
    EXPECT_EQ(leer(proyecto()), antes);

    // Each case must end with status 2 and print its message; the last one passes an empty
    // --salida.
    const std::vector<std::pair<std::vector<std::string>, std::string>> casos = {
        {{"importar", en("no.csv"), proyecto(), "--turno", "1"}, "no existe"},
        {{"importar", en("mal.csv"), "--turno", "1"}, "Faltan el archivo de datos y el proyecto"},
        {{"importar", en("mal.csv"), proyecto()}, "Falta el turno"},
        {{"importar", en("mal.csv"), en("otro.tav"), "--turno", "1", "--salida", ""},
         "Falta el nombre del archivo de salida"},
    };
    for (const auto& [argumentos, mensaje] : casos) {
        const Salida s = correrCli(argumentos);
        EXPECT_EQ(s.codigo, 2);
        EXPECT_NE(s.texto.find(mensaje), std::string::npos) << s.texto;
    }
    // The empty --salida case writes no project.
    EXPECT_FALSE(fs::exists(en("otro.tav")));
}

TEST_F(HojasCli, ReplacesTheShiftWhenAsked) {
    // Here the teacher comes as separate Apellido and Nombre columns, comma-separated with LF line
    // ends.
    std::ofstream(en("nuevos.csv"), std::ios::binary)
        << "Apellido,Nombre,Asignatura,Grupo,Horas semanales,Máximo por día\n"
           "Ruiz,Pía,Música,1° A,1,1\n";
    // --reemplazar replaces shift 1's data instead of adding to it, and --salida writes the result
    // to r.tav.
    const Salida salida = correrCli({"importar", en("nuevos.csv"), proyecto(), "--turno", "1",
                                     "--reemplazar", "--salida", en("r.tav")});
    ASSERT_EQ(salida.codigo, 0) << salida.texto;
    EXPECT_NE(salida.texto.find("Se reemplazaron los datos del turno 1 (Mañana): 1 profesor, 1 "
                                "grupo y 1 asignatura."),
              std::string::npos)
        << salida.texto;
    const Salida resumen = correrCli({"resumen", en("r.tav"), "--turno", "1"});
    // The summary's lines end in CRLF; the one subject gives 1 weekly hour.
    EXPECT_NE(resumen.texto.find("HORAS SEMANALES DEL TURNO = 1\r\n"), std::string::npos)
        << resumen.texto;
}

} // namespace
} // namespace tavisco::cli
