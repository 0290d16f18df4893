/*
 * Builds the list of golden cases, runs the search for each one, and converts the outcomes to text
 * and back. casosDorados lists every school by size, fill, seed and variant. ejecutarDorada
 * regenerates a case's school and fills in its result, level and grid. escribirDoradas writes one
 * line per case, and leerDoradas parses that same layout, so the field order in the two must stay
 * in step.
 */
#include "Doradas.h"

#include <sstream>

namespace tavisco::prueba {

std::vector<Dorada> casosDorados() {
    std::vector<Dorada> casos;
    // Each triple is groups, days and hours; six sizes times four seeds times two variants gives
    // 48 slack cases.
    const int tamanos[][3] = {{2, 5, 6}, {3, 5, 7}, {4, 6, 6}, {5, 5, 8}, {6, 6, 7}, {8, 5, 7}};
    for (const auto& t : tamanos) {
        for (std::uint32_t semilla = 1; semilla <= 4; ++semilla) {
            for (std::uint32_t variante = 0; variante <= 1; ++variante) {
                Dorada caso{};
                caso.grupos = t[0];
                caso.dias = t[1];
                caso.horas = t[2];
                caso.semilla = semilla;
                caso.variante = variante;
                casos.push_back(caso);
            }
        }
    }
    // Full schools push the search to lower levels and to the extension step.
    const int llenas[][3] = {{2, 5, 5}, {3, 5, 6}, {4, 5, 6}, {6, 5, 6}};
    // Four full sizes times four seeds times two variants gives 32 more cases.
    for (const auto& t : llenas) {
        for (std::uint32_t semilla = 1; semilla <= 4; ++semilla) {
            for (std::uint32_t variante = 0; variante <= 1; ++variante) {
                Dorada caso{};
                caso.grupos = t[0];
                caso.dias = t[1];
                caso.horas = t[2];
                caso.semilla = semilla;
                caso.variante = variante;
                caso.llenado = Llenado::lleno;
                casos.push_back(caso);
            }
        }
    }
    // Restricted schools that end at levels 19 and 18 or find nothing.
    const int restringidas[][4] = {{2, 5, 4, 8},  {3, 5, 4, 6}, {3, 5, 5, 25}, {4, 5, 4, 2},
                                   {4, 5, 4, 19}, {6, 5, 4, 3}, {6, 5, 4, 9},  {6, 5, 4, 14}};
    // Here the fourth column is the seed itself, fixed per row rather than looped over: eight rows
    // times two variants gives 16 cases, 96 in all.
    for (const auto& t : restringidas) {
        for (std::uint32_t variante = 0; variante <= 1; ++variante) {
            Dorada caso{};
            caso.grupos = t[0];
            caso.dias = t[1];
            caso.horas = t[2];
            caso.semilla = static_cast<std::uint32_t>(t[3]);
            caso.variante = variante;
            caso.llenado = Llenado::restringido;
            casos.push_back(caso);
        }
    }
    return casos;
}

// The folder is not read here; callers point the data folder at it with carpetaPrueba before
// running any case.
void ejecutarDorada(Dorada& caso, const std::string& carpeta) {
    (void)carpeta;
    const Escuela escuela =
        generarEscuela(caso.grupos, caso.dias, caso.horas, caso.semilla, caso.llenado);
    motor::Coordinacion coordinacion;
    // A fresh Coordinacion per case means a claim or stop flag left by an earlier run cannot make
    // this search return false.
    motor::Amasadora a(1, escuela.profesores, escuela.asignaturas, caso.variante, coordinacion);
    caso.resultado = a.ordenar();
    caso.nivel = a.nivel();
    caso.grilla = a.grilla();
}

std::string escribirDoradas(const std::vector<Dorada>& casos) {
    std::ostringstream salida;
    for (const Dorada& c : casos) {
        // Line layout: groups, fill as its integer, days, hours, seed, variant, result as 0 or 1,
        // level, grid length, then every grid cell, all separated by spaces.
        salida << c.grupos << ' ' << static_cast<int>(c.llenado) << ' ' << c.dias << ' ' << c.horas
               << ' ' << c.semilla << ' ' << c.variante << ' ' << c.resultado << ' ' << c.nivel
               << ' ' << c.grilla.size();
        for (const std::int32_t v : c.grilla) {
            salida << ' ' << v;
        }
        salida << '\n';
    }
    return salida.str();
}

std::vector<Dorada> leerDoradas(const std::string& texto) {
    std::vector<Dorada> casos;
    std::istringstream entrada(texto);
    Dorada c{};
    std::size_t tam = 0;
    int llenado = 0;
    // Reading stops at the first field that fails to parse, end of text included; the grid length
    // comes before the cells so the grid can be sized first.
    while (entrada >> c.grupos >> llenado >> c.dias >> c.horas >> c.semilla >> c.variante >>
           c.resultado >> c.nivel >> tam) {
        c.llenado = static_cast<Llenado>(llenado);
        // The same record is reused for every line, so assign replaces the previous line's grid
        // rather than appending to it.
        c.grilla.assign(tam, 0);
        for (std::int32_t& v : c.grilla) {
            entrada >> v;
        }
        casos.push_back(c);
    }
    return casos;
}

} // namespace tavisco::prueba
