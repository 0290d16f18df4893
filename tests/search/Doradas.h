#pragma once

#include "EscuelaPrueba.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavisco::prueba {

// One recorded search: a generated school, the variant run alone, what it returned, the level
// it ended at and the grid it left.
struct Dorada {
    int grupos;
    int dias;
    int horas;
    std::uint32_t semilla;
    std::uint32_t variante;
    Llenado llenado = Llenado::holgado;
    bool resultado = false;
    std::int32_t nivel = 0;
    std::vector<std::int32_t> grilla;
};

// The schools the golden grids cover.
std::vector<Dorada> casosDorados();

// Runs the search of a case alone in the given data folder and fills in its outcome.
void ejecutarDorada(Dorada& caso, const std::string& carpeta);

std::string escribirDoradas(const std::vector<Dorada>& casos);
std::vector<Dorada> leerDoradas(const std::string& texto);

} // namespace tavisco::prueba
