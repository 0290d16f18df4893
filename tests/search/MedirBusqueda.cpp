// Runs one variant of the search alone on a data folder and reports time, outcome, level, starts
// and a hash of the grid (a development aid for profiling: tavisco_search_medir DIR [variante]).
#include "engine/run/Coordinacion.h"
#include "engine/search/Amasadora.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Reads the whole file and copies its bytes straight into records, so the record type must be a
// plain memory layout.
template <typename Registro>
std::vector<Registro> leer(const std::string& ruta) {
    std::ifstream archivo(ruta, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(archivo)),
                            std::istreambuf_iterator<char>());
    // Only whole records are kept: a 100-byte file of 30-byte records gives 3 records and copies
    // 90 bytes, and the rest is ignored.
    std::vector<Registro> registros(bytes.size() / sizeof(Registro));
    std::copy_n(bytes.data(), registros.size() * sizeof(Registro),
                reinterpret_cast<char*>(registros.data()));
    return registros;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "Uso: tavisco_search_medir CARPETA [variante]\n";
        return 2;
    }
    // The slash is appended so the file names below can be joined directly.
    const std::string carpeta = std::string(argv[1]) + "/";
    // The variant defaults to 0; stoul throws when the argument is not a number.
    const std::uint32_t variante = argc > 2 ? static_cast<std::uint32_t>(std::stoul(argv[2])) : 0;
    setenv("TAVISCO_DATA_DIR", carpeta.c_str(), 1);
    const auto profesores = leer<tavisco::Profesor>(carpeta + "acmañana.dat");
    const auto asignaturas = leer<tavisco::Asignatura>(carpeta + "mat1.dat");
    tavisco::motor::Coordinacion coordinacion;
    tavisco::motor::Amasadora a(1, profesores, asignaturas, variante, coordinacion);
    const auto inicio = std::chrono::steady_clock::now();
    const bool hallado = a.ordenar();
    const double segundos =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    // An FNV-style hash, using the 64-bit offset basis and prime, over each cell's 32-bit value.
    // Equal hashes let runs be compared without printing whole grids.
    std::uint64_t hash = 1469598103934665603ULL;
    for (const std::int32_t v : a.grilla()) {
        hash = (hash ^ static_cast<std::uint32_t>(v)) * 1099511628211ULL;
    }
    std::printf("variante %u: %s nivel %d arranques %llu tiempo %.3f s hash %016llx\n", variante,
                hallado ? "hallado" : "no hallado", a.nivel(),
                static_cast<unsigned long long>(a.arranques()), segundos,
                static_cast<unsigned long long>(hash));
    return 0;
}
