#include "engine/search/Reparto.h"

#include <cstdint>

namespace tavisco::motor {

namespace {

constexpr int kRotacionDias[kDias][kDias] = {
    {0, 1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 0}, {2, 3, 4, 5, 0, 1},
    {3, 4, 5, 0, 1, 2}, {4, 5, 0, 1, 2, 3}, {5, 0, 1, 2, 3, 4},
};

// Per nine-hour pattern: the number of hours, and for k = 0..9 the first k hours of the pattern.
struct TablaDia {
    std::uint8_t cuenta[512];
    std::uint16_t primeras[512][kHoras + 1];
};

constexpr TablaDia calcularTablaDia() {
    TablaDia t{};
    for (unsigned patron = 0; patron < 512; ++patron) {
        int cuenta = 0;
        for (int h = 0; h < kHoras; ++h) {
            cuenta += static_cast<int>((patron >> h) & 1U);
        }
        t.cuenta[patron] = static_cast<std::uint8_t>(cuenta);
        for (int k = 0; k <= kHoras; ++k) {
            unsigned resto = patron;
            unsigned primeras = 0;
            for (int n = 0; n < k && resto != 0; ++n) {
                const unsigned bajo = resto & (~resto + 1U);
                primeras |= bajo;
                resto &= resto - 1U;
            }
            t.primeras[patron][k] = static_cast<std::uint16_t>(primeras);
        }
    }
    return t;
}

constexpr TablaDia kTablaDia = calcularTablaDia();

} // namespace

bool simularReparto(RegistroTrabajo& r, const Reparto& reparto, Casillas& reclamadas,
                    Casillas& vistas, Casillas* vistasB) {
    // The hour-by-hour walk of every row, sped up without changing its outcome:
    // - the first row sees every free slot (a slot leaves R only after it was seen), and the
    //   lists of a failed simulation are never read, so the free slots are listed at once;
    // - a row is left as soon as no hour is left to place (from then on the walk only lists);
    // - a day on which the margin (available minus still to place) stays above 0 can neither
    //   force a slot nor fail, and on which the row does not finish: it is taken whole, as the
    //   number of hours it gives (the free unclaimed hours among its first maxDiaria used or
    //   free unclaimed hours) and the number it passes over. Other days are walked hour by hour.
    const Casillas probada = reparto.probada >= 0 ? bitCasilla(reparto.probada) : Casillas{0};
    const Casillas usadas = r.ubicadas | probada;
    const Casillas libres = r.libres & ~usadas;
    vistas |= libres;
    if (vistasB != nullptr) {
        *vistasB |= libres;
    }
    const std::int64_t maximo = r.maxDiaria;
    const int primerasMax = maximo <= 0 ? 0 : (maximo > kHoras ? kHoras : static_cast<int>(maximo));
    if (reparto.horas <= 0) {
        return true;
    }
    // While nothing is forced the days do not change, so what each day gives and passes over
    // does not depend on the row. When the margin exceeds everything the week can pass over,
    // no row can force a slot or fail on the margin, and every row ends alike: the rows are
    // decided at once by what the week gives.
    {
        std::int64_t tomadasSemana = 0;
        std::int64_t pasadasSemana = 0;
        const Casillas tomablesSemana = libres & ~reclamadas;
        for (int dia = 0; dia < kDias; ++dia) {
            const unsigned usadasDia = horasDelDia(usadas, dia);
            const unsigned tomables = horasDelDia(tomablesSemana, dia);
            const unsigned primeras = kTablaDia.primeras[usadasDia | tomables][primerasMax];
            const std::int64_t tomadas = kTablaDia.cuenta[tomables & primeras];
            tomadasSemana += tomadas;
            pasadasSemana += kTablaDia.cuenta[horasDelDia(libres, dia)] - tomadas;
        }
        if (reparto.disponibles - reparto.horas > pasadasSemana) {
            return tomadasSemana >= reparto.horas;
        }
    }
    std::int64_t forzadas = 0;
    for (const auto& fila : kRotacionDias) {
        std::int64_t faltan = reparto.horas - forzadas;
        std::int64_t quedan =
            reparto.reducida ? reparto.disponibles - forzadas : reparto.disponibles;
        if (faltan <= 0) {
            continue;
        }
        for (const int dia : fila) {
            const unsigned usadasDia = horasDelDia(usadas, dia);
            const unsigned libresDia = horasDelDia(r.libres & ~usadas, dia);
            const unsigned tomables = libresDia & ~horasDelDia(reclamadas, dia);
            const unsigned primeras = kTablaDia.primeras[usadasDia | tomables][primerasMax];
            const std::int64_t tomadas = kTablaDia.cuenta[tomables & primeras];
            const std::int64_t pasadas = kTablaDia.cuenta[libresDia] - tomadas;
            if (faltan > tomadas && quedan - faltan - pasadas > 0) {
                faltan -= tomadas;
                quedan -= tomadas + pasadas;
                continue;
            }
            std::int64_t usadasHoy = 0;
            Casillas activas = (usadas | (r.libres & ~usadas)) & mascaraDia(dia);
            while (activas != 0) {
                const Casillas bx = activas & (~activas + 1);
                activas &= activas - 1;
                if ((usadas & bx) != 0) {
                    ++usadasHoy;
                    continue;
                }
                if (usadasHoy < maximo && (reclamadas & bx) == 0) {
                    ++usadasHoy;
                    --faltan;
                    --quedan;
                    if (faltan == quedan) {
                        reclamadas |= bx;
                        r.libres &= ~bx;
                        ++forzadas;
                    }
                    if (faltan == 0) {
                        break;
                    }
                } else {
                    --quedan;
                    if (faltan > quedan) {
                        return false;
                    }
                }
            }
            if (faltan == 0) {
                break;
            }
        }
        if (faltan > 0) {
            return false;
        }
    }
    return true;
}

} // namespace tavisco::motor
