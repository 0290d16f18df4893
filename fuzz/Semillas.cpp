// tavisco-semillas-fuzz CARPETA: the seeds of the fuzz targets, taken from the example school's
// project, written as CARPETA/fuzz_proyecto/* and CARPETA/fuzz_motor/* (one folder per target). The
// night shift is the smallest: its files keep the seeds short enough for the fuzzers' length
// limits.
#include "editor/store/ImagenProyecto.h"
#include "editor/store/TextoLineas.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

void escribir(const fs::path& ruta, const std::string& bytes) {
    std::ofstream(ruta, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A project image of the given files (8-bit names, already in ascending order).
std::string proyecto(const std::string& marca,
                     const std::vector<std::pair<std::string, std::string>>& archivos) {
    std::string imagen = marca + std::to_string(archivos.size()) + " ";
    for (const auto& [nombre, bytes] : archivos) {
        imagen += nombre + " " + std::to_string(bytes.size()) + " ";
    }
    for (const auto& archivo : archivos) {
        imagen += archivo.second;
    }
    return imagen;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Uso: tavisco-semillas-fuzz CARPETA\n";
        return 2;
    }
    std::ifstream entrada(TAVISCO_ESCUELA_EJEMPLO, std::ios::binary);
    const std::string escuela(std::istreambuf_iterator<char>(entrada), {});
    const tavisco::ImagenProyecto imagen(escuela);
    auto archivo = [&imagen](const char* nombre) {
        const auto bytes = imagen.archivo(nombre);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    };
    // The night shift's part of the index: the three shift lines and what hangs from the third.
    const tavisco::TextoLineas::Texto indice =
        tavisco::TextoLineas::decodificar(archivo("indice.dat"));
    std::u16string noche;
    bool enNoche = false;
    for (const std::u16string& linea : tavisco::TextoLineas::lineas(indice.texto)) {
        if (!linea.starts_with(u"\t")) {
            enNoche = linea.starts_with(u"3");
        }
        if (enNoche || !linea.starts_with(u"\t")) {
            noche += linea + u"\r\n";
        }
    }
    const std::string indiceNoche = tavisco::TextoLineas::codificar(noche, indice.codificacion);
    const std::string profesores = archivo("acnoche.dat");
    const std::string asignaturas = archivo("mat3.dat");

    const fs::path carpeta = argv[1];
    fs::create_directories(carpeta / "fuzz_proyecto");
    fs::create_directories(carpeta / "fuzz_motor");
    escribir(carpeta / "fuzz_proyecto" / "noche.tav",
             proyecto("64 ", {{"acnoche.dat", profesores},
                              {"grupos_noche.dat", archivo("grupos_noche.dat")},
                              {"horario3.dat", archivo("horario3.dat")},
                              {"indice.dat", indiceNoche},
                              {"mat3.dat", asignaturas}}));
    escribir(carpeta / "fuzz_proyecto" / "vacio.tav", "64 0 ");
    // An older project: no marker, 472-byte subject records.
    escribir(
        carpeta / "fuzz_proyecto" / "anterior.tav",
        proyecto("", {{"acnoche.dat", profesores}, {"mat3.dat", asignaturas.substr(0, 472 * 5)}}));

    // Each variant alone on schools of 2, 6 and 9 subjects; the complete search alone (mode 8)
    // and everything together (mode 9) on 6: most runs go to the quickest mode (FuzzMotor.cpp).
    const std::pair<unsigned, std::size_t> semillas[] = {{0, 2}, {0, 6}, {0, 9}, {1, 2},
                                                         {1, 6}, {1, 9}, {8, 6}, {9, 6}};
    for (const auto& [modo, registros] : semillas) {
        std::string semilla;
        semilla += static_cast<char>(modo);
        semilla += static_cast<char>(profesores.size() & 0xFF);
        semilla += static_cast<char>(profesores.size() >> 8);
        semilla += profesores + asignaturas.substr(0, registros * 480);
        escribir(carpeta / "fuzz_motor" /
                     ("noche-" + std::to_string(modo) + "-" + std::to_string(registros)),
                 semilla);
    }
    return 0;
}
