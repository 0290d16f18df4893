// How the first sheet of an XLSX workbook is read: pugixml's DOM (what hojas::LectorXlsx does)
// against a stream of expat events filling the same table. For sheets of a school's size and
// past the row bound, each measured in a fresh child process: processor time of the parse
// (best of 5) and the child's peak memory.
//
//   tavisco-bench-hojas                  the whole comparison, one line per case
//   tavisco-bench-hojas --medir M FILAS  one case in this process (M: dom, expat, nada)
#include "bench/hojas/HojaExpat.h"
#include "bench/medicion/ProcesoHijo.h"
#include "hojas/LectorXlsx.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A sheet as a spreadsheet program writes the data of a school: 7 columns, texts as shared
// strings (teacher, subject, group, contiguity, hours), numbers inline.
struct Partes {
    std::string hoja;
    std::string cadenas;
};

Partes generar(std::size_t filas) {
    Partes p;
    std::vector<std::string> textos;
    p.cadenas = R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";
    const auto cadena = [&](const std::string& t) {
        p.cadenas += "<si><t>" + t + "</t></si>";
        textos.push_back(t);
        return std::to_string(textos.size() - 1);
    };
    p.hoja =
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
    const char* columnas = "ABCDEFG";
    for (std::size_t f = 1; f <= filas; ++f) {
        const std::string r = std::to_string(f);
        const std::string valores[7] = {
            cadena("Apellido" + std::to_string(f % 97) + ", Nombre" + std::to_string(f % 13)),
            cadena("Asignatura " + std::to_string(f % 31)),
            cadena("Grupo " + std::to_string(f % 40)),
            std::to_string(1 + f % 5),
            std::to_string(1 + f % 2),
            cadena(f % 3 == 0 ? "Imperativa" : "Deseable"),
            cadena("Lunes 1ª-" + std::to_string(1 + f % 9) + "ª; Martes; Jueves 2ª, 5ª")};
        p.hoja += "<row r=\"" + r + "\">";
        for (int c = 0; c < 7; ++c) {
            const bool numero = c == 3 || c == 4;
            p.hoja += std::string("<c r=\"") + columnas[c] + r + "\"" + (numero ? "" : " t=\"s\"") +
                      "><v>" + valores[c] + "</v></c>";
        }
        p.hoja += "</row>";
    }
    p.hoja += "</sheetData></worksheet>";
    p.cadenas += "</sst>";
    return p;
}

int medir(const std::string& metodo, std::size_t filas) {
    const Partes partes = generar(filas);
    double mejor = 1e9;
    std::size_t leidas = 0;
    std::string resultado = "leída";
    for (int vuelta = 0; vuelta < 5 && metodo != "nada"; ++vuelta) {
        const std::clock_t inicio = std::clock();
        try {
            const auto tabla =
                metodo == "dom" ? tavisco::hojas::LectorXlsx::leerHoja(partes.hoja, partes.cadenas)
                                : tavisco::banco::leerHojaExpat(partes.hoja, partes.cadenas);
            leidas = tabla.filas.size();
        } catch (const tavisco::hojas::ErrorHoja&) {
            resultado = "rechazada";
        }
        mejor = std::min(mejor, static_cast<double>(std::clock() - inicio) / CLOCKS_PER_SEC);
    }
    std::printf("%.4f %zu %s %zu\n", metodo == "nada" ? 0.0 : mejor, leidas, resultado.c_str(),
                partes.hoja.size() + partes.cadenas.size());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--medir") {
        return medir(argv[2], std::strtoul(argv[3], nullptr, 10));
    }
    std::printf("%-8s %8s %10s %10s %12s %10s\n", "método", "filas", "XML (MB)", "s (cpu)",
                "memoria MiB", "resultado");
    for (const std::size_t filas : {2000u, 10000u, 100000u}) {
        const auto base =
            tavisco::banco::ejecutarHijo({"--medir", "nada", std::to_string(filas)}, 600);
        for (const char* metodo : {"dom", "expat"}) {
            const auto hijo =
                tavisco::banco::ejecutarHijo({"--medir", metodo, std::to_string(filas)}, 600);
            double segundos = 0;
            std::size_t leidas = 0;
            char resultado[32] = {};
            std::size_t bytes = 0;
            std::sscanf(hijo.salida.c_str(), "%lf %zu %31s %zu", &segundos, &leidas, resultado,
                        &bytes);
            std::printf("%-8s %8zu %10.1f %10.4f %12.1f %10s\n", metodo, filas,
                        static_cast<double>(bytes) / 1e6, segundos,
                        static_cast<double>(hijo.memoriaMaximaKiB - base.memoriaMaximaKiB) / 1024,
                        resultado);
        }
    }
    return 0;
}
