#include "engine/complete/MemoriaCompleta.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

namespace tavisco::motor {

TamanoEscuela TamanoEscuela::de(const Planteo& planteo, std::span<const std::int32_t> materias) {
    TamanoEscuela t;
    std::unordered_set<std::int32_t> filas;
    std::unordered_set<std::int32_t> docentes;
    auto contar = [&](const MateriaPlanteo& m) {
        filas.insert(m.fila);
        docentes.insert(m.docente);
        t.horas += m.horas;
        ++t.asignaturas;
    };
    if (materias.empty()) {
        for (const MateriaPlanteo& m : planteo.materias()) {
            contar(m);
        }
    } else {
        for (const std::int32_t m : materias) {
            contar(planteo.materias()[static_cast<std::size_t>(m)]);
        }
    }
    t.grupos = static_cast<std::int64_t>(filas.size());
    t.profesores = static_cast<std::int64_t>(docentes.size());
    return t;
}

std::size_t MemoriaCompleta::estimar(const Planteo& planteo,
                                     std::span<const std::int32_t> materias) {
    std::size_t casillas = 0;
    for (const std::int32_t m : materias) {
        casillas += static_cast<std::size_t>(
            tamano(planteo.materias()[static_cast<std::size_t>(m)].usables));
    }
    return kBase + casillas * kPorCasilla;
}

std::size_t MemoriaCompleta::disponible() {
    std::FILE* archivo = std::fopen("/proc/meminfo", "r");
    if (archivo == nullptr) {
        return 0;
    }
    char linea[256];
    unsigned long long kib = 0;
    while (std::fgets(linea, sizeof linea, archivo) != nullptr) {
        if (std::sscanf(linea, "MemAvailable: %llu kB", &kib) == 1) {
            break;
        }
    }
    std::fclose(archivo);
    return static_cast<std::size_t>(kib) * 1024;
}

std::size_t MemoriaCompleta::limitePredeterminado() {
    return std::max(disponible() / 2, kMinimo);
}

} // namespace tavisco::motor
