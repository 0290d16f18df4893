/*
 * Splits a school's subjects into parts that share no group and no teacher, using union-find. The
 * nodes are the group rows at 0..filas-1, followed by the teacher positions offset by filas. Each
 * subject joins its row to its teacher. Subjects are then visited in position order, so each
 * part's list ascends and parts are numbered by their first subject. Finally the parts are ordered
 * by the slots their subjects can use.
 */
#include "engine/complete/PartesIndependientes.h"

#include <algorithm>
#include <numeric>

namespace tavisco::motor {

namespace {

// Union-find over the group rows followed by the teacher positions.
class Uniones {
public:
    explicit Uniones(std::size_t n) : padre_(n) { std::iota(padre_.begin(), padre_.end(), 0); }

    // Path halving: each visited node is pointed at its grandparent, which keeps later searches
    // short.
    std::size_t raiz(std::size_t a) {
        while (padre_[a] != a) {
            padre_[a] = padre_[padre_[a]];
            a = padre_[a];
        }
        return a;
    }

    void unir(std::size_t a, std::size_t b) {
        a = raiz(a);
        b = raiz(b);
        if (a != b) {
            // The smaller index always becomes the root, so a given set of joins always yields the
            // same roots.
            padre_[std::max(a, b)] = std::min(a, b);
        }
    }

private:
    std::vector<std::size_t> padre_;
};

} // namespace

std::vector<std::vector<std::int32_t>> partesIndependientes(const Planteo& planteo) {
    const std::size_t filas = planteo.claves().size();
    Uniones uniones(filas + planteo.profesores().size());
    for (const MateriaPlanteo& m : planteo.materias()) {
        uniones.unir(static_cast<std::size_t>(m.fila), filas + static_cast<std::size_t>(m.docente));
    }
    std::vector<std::int32_t> parteDeRaiz(filas + planteo.profesores().size(), -1);
    std::vector<std::vector<std::int32_t>> partes;
    std::vector<std::int64_t> casillas;
    for (std::size_t k = 0; k < planteo.materias().size(); ++k) {
        const MateriaPlanteo& m = planteo.materias()[k];
        // The row's root is enough to identify the part, because the row was already joined to the
        // subject's teacher.
        const std::size_t raiz = uniones.raiz(static_cast<std::size_t>(m.fila));
        if (parteDeRaiz[raiz] < 0) {
            parteDeRaiz[raiz] = static_cast<std::int32_t>(partes.size());
            partes.emplace_back();
            casillas.push_back(0);
        }
        const auto parte = static_cast<std::size_t>(parteDeRaiz[raiz]);
        partes[parte].push_back(static_cast<std::int32_t>(k));
        casillas[parte] += tamano(m.usables);
    }
    std::vector<std::size_t> orden(partes.size());
    std::iota(orden.begin(), orden.end(), 0);
    // stable_sort keeps the first-subject order among parts with equal slot counts. Example: parts
    // with 40, 12 and 12 slots come out as the second, the third and then the first.
    std::stable_sort(orden.begin(), orden.end(),
                     [&](std::size_t a, std::size_t b) { return casillas[a] < casillas[b]; });
    std::vector<std::vector<std::int32_t>> ordenadas;
    ordenadas.reserve(partes.size());
    for (const std::size_t k : orden) {
        ordenadas.push_back(std::move(partes[k]));
    }
    return ordenadas;
}

} // namespace tavisco::motor
