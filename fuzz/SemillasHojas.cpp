// Writes the seed inputs of the spreadsheet fuzz targets from the example school, with the
// project's own exporter: `semillas_hojas ESCUELA.tav CARPETA` makes CARPETA/fuzz_hoja_csv,
// fuzz_hoja_xlsx and fuzz_hoja_ods. Seeds are shift 3's workbook (small, so each run is quick) as
// a whole file and as the XML parts inside it, which the targets also read directly.
#include "editor/results/TurnoConsultado.h"
#include "editor/store/DocumentoProyecto.h"
#include "hojas/ArchivoZip.h"
#include "hojas/EscritorCsv.h"
#include "hojas/EscritorOds.h"
#include "hojas/EscritorXlsx.h"
#include "hojas/LibroTurno.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes; a file that cannot be opened yields an empty string.
std::string leer(const fs::path& ruta) {
    std::ifstream entrada(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
}

void escribir(const fs::path& ruta, const std::string& bytes) {
    std::ofstream(ruta, std::ios::binary) << bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "Uso: semillas_hojas ESCUELA.tav CARPETA\n";
        return 2;
    }
    const fs::path salida = argv[2];
    // The opened project's working data goes to a scratch folder, emptied first so nothing from an
    // earlier run is read; the environment variable set next points the store at it.
    const fs::path datos = salida / "datos-temporales";
    fs::remove_all(datos);
    fs::create_directories(datos);
    ::setenv("TAVISCO_DATA_DIR", (datos.string() + "/").c_str(), 1);
    try {
        tavisco::DocumentoProyecto documento;
        // A failed open is reported by path only, without the store's messages.
        if (!documento.abrirProyecto(argv[1], true).hecho) {
            std::cerr << "No se pudo abrir " << argv[1] << "\n";
            return 1;
        }
        constexpr tavisco::Turno kTurno = 3;
        // Shift 3 is selected so that the document's lists passed below are that shift's; the
        // consulted result loads the same shift's timetable.
        documento.seleccionarTurno(kTurno);
        tavisco::results::TurnoConsultado consultado(documento.carpeta());
        consultado.cargar(kTurno);
        const tavisco::hojas::LibroTurno libro = tavisco::hojas::construirLibro(
            {kTurno, documento.profesores(), documento.asignaturas(), documento.grupos()},
            &consultado);

        const fs::path csv = salida / "fuzz_hoja_csv";
        const fs::path xlsx = salida / "fuzz_hoja_xlsx";
        const fs::path ods = salida / "fuzz_hoja_ods";
        for (const auto& carpeta : {csv, xlsx, ods}) {
            fs::create_directories(carpeta);
        }
        // The workbook's first two sheets become separate CSV seeds; at() throws std::out_of_range
        // if the book has fewer sheets, and the catch reports it.
        escribir(csv / "datos.csv", tavisco::hojas::EscritorCsv::hoja(libro.hojas.at(0)));
        escribir(csv / "profesor.csv", tavisco::hojas::EscritorCsv::hoja(libro.hojas.at(1)));

        // The XLSX file is written to disk and read back, then its parts are taken out of the zip
        // to give the target's direct sheet and shared-string readers well-formed XML; a part
        // missing from the archive is written as an empty file.
        tavisco::hojas::EscritorXlsx::escribir(libro, (xlsx / "libro.xlsx").string());
        const std::string bytesXlsx = leer(xlsx / "libro.xlsx");
        const tavisco::hojas::ArchivoZip zipXlsx(bytesXlsx, "XLSX");
        for (const char* parte : {"xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml",
                                  "xl/sharedStrings.xml", "xl/workbook.xml"}) {
            escribir(xlsx / fs::path(parte).filename(), zipXlsx.leer(parte).value_or(""));
        }

        // The ODS file is built in memory instead, and its content.xml is extracted the same way
        // for the direct XML reader.
        const std::string bytesOds = tavisco::hojas::EscritorOds::enMemoria(libro);
        escribir(ods / "libro.ods", bytesOds);
        const tavisco::hojas::ArchivoZip zipOds(bytesOds, "ODS");
        escribir(ods / "content.xml", zipOds.leer("content.xml").value_or(""));
    } catch (const std::exception& e) {
        std::cerr << "semillas_hojas: " << e.what() << "\n";
        return 1;
    }
    // This line is reached only on success: the early return and the catch leave the scratch
    // folder in place.
    fs::remove_all(datos);
    return 0;
}
