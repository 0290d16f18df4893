// Amasadora: the placement passes (ubicarDesde, completar), the slot step they share and the day
// rules applied after a placement (ajustarDia).
#include "engine/search/Amasadora.h"
#include "engine/search/OrdenEstable.h"
#include "model/GrillaResultado.h"

#include <algorithm>
#include <bit>

namespace tavisco::motor {

namespace {

// Hours lo..hi of a day as nine bits; empty when lo > hi, the bounds kept inside 0..8.
unsigned horasEntre(int lo, int hi) {
    lo = std::max(lo, 0);
    hi = std::min(hi, kHoras - 1);
    if (lo > hi) {
        return 0;
    }
    return ((1U << (hi + 1)) - 1U) & ~((1U << lo) - 1U);
}

bool esCandidato(const RegistroTrabajo& r) {
    return 0 < r.horasSemanales && r.horasSemanales <= r.horasDisponibles;
}

} // namespace

void Amasadora::listarCandidatos(std::int32_t grupo, std::vector<std::int32_t>& candidatos) const {
    candidatos.clear();
    for (const std::int32_t i : miembros_[static_cast<std::size_t>(grupo)]) {
        if (esCandidato(trabajo_[static_cast<std::size_t>(i)])) {
            candidatos.push_back(i);
        }
    }
}

bool Amasadora::pasoCasilla(std::uint64_t clave, std::int32_t dia, std::int32_t hora,
                            std::vector<std::int32_t>& candidatos) {
    const int s = casilla(dia, hora);
    const Casillas b = bitCasilla(s);
    for (const std::int32_t i : candidatos) {
        if ((trabajo_[static_cast<std::size_t>(i)].libres & b) != 0 &&
            valorar(i, dia, hora, clave, candidatos) < 0) {
            return false;
        }
    }
    const std::int32_t p = elegir(dia, hora, candidatos);
    if (p == -2) {
        return false;
    }
    if (p == -1) {
        for (const std::int32_t i : candidatos) {
            RegistroTrabajo& r = trabajo_[static_cast<std::size_t>(i)];
            if ((r.libres & b) != 0) {
                despejar(r, s);
                if (r.horasSemanales > r.horasDisponibles) {
                    return false;
                }
            }
        }
        return true;
    }
    RegistroTrabajo& elegida = trabajo_[static_cast<std::size_t>(p)];
    elegida.libres &= ~b;
    elegida.ubicadas |= b;
    --elegida.horasSemanales;
    --elegida.horasDisponibles;
    ajustarDia(p, dia);
    // The teacher is busy now: the slot goes from the teacher's subjects of other groups that
    // still need hours.
    for (const std::int32_t j : porDocente_[static_cast<std::size_t>(elegida.docente)]) {
        RegistroTrabajo& r = trabajo_[static_cast<std::size_t>(j)];
        if (r.claveGrupo != clave && r.horasSemanales > 0 && (r.libres & b) != 0) {
            despejar(r, s);
            vigilar(r);
        }
    }
    // The group is busy now.
    for (const std::int32_t i : candidatos) {
        RegistroTrabajo& r = trabajo_[static_cast<std::size_t>(i)];
        if (i != p && r.horasSemanales >= 1 && (r.libres & b) != 0) {
            despejar(r, s);
            vigilar(r);
        }
    }
    std::erase_if(candidatos, [this](std::int32_t i) {
        const RegistroTrabajo& r = trabajo_[static_cast<std::size_t>(i)];
        return r.horasSemanales < 1 || r.horasDisponibles < r.horasSemanales;
    });
    return true;
}

bool Amasadora::ubicarDesde(std::int32_t dia, std::int32_t hora, std::uint64_t clave) {
    std::int32_t diaInicio = std::max(dia, 0);
    std::int32_t horaInicio = std::max(hora, 0);
    if (horaInicio >= kHoras) {
        horaInicio = 0;
        diaInicio = diaInicio + 1;
    }
    if (diaInicio >= kDias) {
        diaInicio = 0;
    }
    const auto desde = std::lower_bound(claves_.begin(), claves_.end(), clave) - claves_.begin();
    vigilarTodo();
    bool diaEntrado = false;
    for (std::int32_t g = static_cast<std::int32_t>(desde); g < cantGrupos_; ++g) {
        const std::uint64_t k = claves_[static_cast<std::size_t>(g)];
        std::vector<std::int32_t>& candidatos = candidatos_;
        listarCandidatos(g, candidatos);
        for (std::int32_t d = diaInicio; d < kDias && !candidatos.empty(); ++d) {
            // At even levels, once some day has been swept in this call, Saturdays (and all
            // that follows them in this call) are swept from the first hour.
            if (diaEntrado && nivel_ % 2 == 0 && d == kDias - 1) {
                horaInicio = 0;
            }
            diaEntrado = true;
            for (std::int32_t h = horaInicio; h < kHoras; ++h) {
                if (detenido()) {
                    return false;
                }
                if (!pasoCasilla(k, d, h, candidatos) || condenado_) {
                    return false;
                }
                if (candidatos.empty()) {
                    break;
                }
            }
        }
    }
    for (const RegistroTrabajo& r : trabajo_) {
        if (r.claveGrupo != 0 && r.horasSemanales >= 1 && r.horasSemanales > r.horasDisponibles) {
            return false;
        }
    }
    return true;
}

bool Amasadora::completar() {
    std::vector<std::int32_t>& candidatos = candidatos_;
    vigilarTodo();
    if (condenado_) {
        return false;
    }
    for (std::int32_t g = 0; g < cantGrupos_; ++g) {
        const std::uint64_t k = claves_[static_cast<std::size_t>(g)];
        listarCandidatos(g, candidatos);
        if (candidatos.empty()) {
            continue;
        }
        // Tightest subjects first: by the share of their free slots they still need, then by
        // hours; ties keep index order.
        ordenarEstable(candidatos, [this](std::int32_t a, std::int32_t b) {
            const RegistroTrabajo& ra = trabajo_[static_cast<std::size_t>(a)];
            const RegistroTrabajo& rb = trabajo_[static_cast<std::size_t>(b)];
            const std::int64_t pa = std::int64_t{ra.horasSemanales} * 100 / ra.horasDisponibles;
            const std::int64_t pb = std::int64_t{rb.horasSemanales} * 100 / rb.horasDisponibles;
            if (pa != pb) {
                return pa > pb;
            }
            return ra.horasSemanales > rb.horasSemanales;
        });
        for (const std::int32_t d : diasPorGrupo_[static_cast<std::size_t>(g)]) {
            if (candidatos.empty()) {
                break;
            }
            for (const std::int32_t h : ordenHoras_) {
                if (!pasoCasilla(k, d, h, candidatos) || condenado_) {
                    return false;
                }
                if (candidatos.empty()) {
                    break;
                }
            }
        }
    }
    return estadoCompleto();
}

bool Amasadora::estadoCompleto() const {
    // A silent removal in the slot step can leave a subject short of hours, and a slot cleared
    // after a placement can split an "Imperativa" block: neither is a timetable.
    for (const RegistroTrabajo& r : trabajo_) {
        if (r.claveGrupo != 0 && r.horasSemanales > 0) {
            return false;
        }
        if (r.contiguidad == kImperativa) {
            for (int dia = 0; dia < kDias; ++dia) {
                unsigned horas = horasDelDia(r.ubicadas, dia);
                if (horas != 0) {
                    horas >>= std::countr_zero(horas);
                    if ((horas & (horas + 1)) != 0) {
                        return false;
                    }
                }
            }
        }
    }
    return true;
}

void Amasadora::ajustarDia(std::int32_t i, std::int32_t dia) {
    RegistroTrabajo& r = trabajo_[static_cast<std::size_t>(i)];
    const std::int32_t maximo = r.maxDiaria;
    if (r.horasSemanales <= 0) {
        // Finished: its other free slots go, without counting them off.
        r.horasSemanales = 0;
        r.libres = 0;
        return;
    }
    const unsigned ubicadas = horasDelDia(r.ubicadas, dia);
    const int puestas = std::popcount(ubicadas);
    // "At least", not "equal": the day is closed whatever brought its count to the maximum.
    if (puestas >= maximo) {
        despejarVarias(r, r.libres & mascaraDia(dia));
        vigilar(r);
        return;
    }
    if (puestas == 0 || r.contiguidad != kImperativa) {
        return;
    }
    // "Imperativa": keep only the free hours within reach of the day's placed block.
    unsigned libres = horasDelDia(r.libres, dia);
    const int primera = std::countr_zero(ubicadas);
    const int ultima = kHoras - 1 - (std::countl_zero(ubicadas) - (32 - kHoras));
    const std::int64_t margen = std::int64_t{maximo} - puestas;
    for (int h = primera - 1; h >= 0; --h) {
        if (((libres >> h) & 1U) == 0) {
            libres &= ~horasEntre(0, h - 1);
        }
    }
    for (int h = ultima + 1; h < kHoras; ++h) {
        if (((libres >> h) & 1U) == 0) {
            libres &= ~horasEntre(h + 1, kHoras - 1);
        }
    }
    if (primera > margen) {
        libres &=
            ~horasEntre(0, static_cast<int>(std::min<std::int64_t>(primera - margen - 1, kHoras)));
    }
    if (ultima + margen + 1 <= kHoras - 1) {
        libres &= ~horasEntre(static_cast<int>(std::max<std::int64_t>(ultima + margen + 1, -1)),
                              kHoras - 1);
    }
    const Casillas quitadas =
        r.libres & mascaraDia(dia) & ~(static_cast<Casillas>(libres) << (dia * kHoras));
    despejarVarias(r, quitadas);
    vigilar(r);
}

void Amasadora::vigilar(const RegistroTrabajo& r) {
    if (r.claveGrupo != 0 && r.horasSemanales >= 1 && r.horasSemanales > r.horasDisponibles) {
        condenado_ = true;
    }
}

void Amasadora::vigilarTodo() {
    condenado_ = false;
    for (const RegistroTrabajo& r : trabajo_) {
        vigilar(r);
    }
}

} // namespace tavisco::motor
