#include "editor/entry/analisis/AnalisisCasillas.h"

#include "model/Factibilidad.h"

#include <algorithm>
#include <bit>

namespace tavisco::analisis {

namespace {

// A set of slots: bit s stands for slot s. The week has 54 slots, so one word holds any set.
using Casillas = std::uint64_t;

constexpr Casillas bit(int casilla) {
    return Casillas{1} << casilla;
}

constexpr Casillas casillasDelDia(int dia) {
    return ((Casillas{1} << kHoras) - 1) << (dia * kHoras);
}

std::int64_t tamano(Casillas casillas) {
    return std::popcount(casillas);
}

Casillas libresDe(const Asignatura& a) {
    Casillas libres = 0;
    for (int s = 0; s < kCasillas; ++s) {
        if (a.disponible[s] == kLibre) {
            libres |= bit(s);
        }
    }
    return libres;
}

// ceil(horas / por) for horas > 0; a divisor below 1 (a damaged record) counts as 1.
std::int64_t techo(std::int64_t horas, std::int64_t por) {
    por = std::max<std::int64_t>(por, 1);
    return horas <= 0 ? 0 : (horas + por - 1) / por;
}

// Sorted by slack, ascending: a before b when a's available slots per weekly hour are fewer,
// compared without division. Weekly hours are positive here, so this is a strict weak order
// whatever the available counts hold; equal slack keeps the list order.
std::vector<const Asignatura*> ordenar(std::vector<const Asignatura*> lista) {
    std::stable_sort(lista.begin(), lista.end(), [](const Asignatura* a, const Asignatura* b) {
        return std::int64_t{a->horasDisponibles} * b->horasSemanales <
               std::int64_t{b->horasDisponibles} * a->horasSemanales;
    });
    return lista;
}

// Every subject, without slot `casilla`, must still hold its weekly hours by the daily capacity
// rule.
bool resistenQuitarCasilla(const std::vector<const Asignatura*>& lista, int casilla) {
    for (const Asignatura* a : lista) {
        char16_t disponible[kCasillas];
        std::copy(std::begin(a->disponible), std::end(a->disponible), disponible);
        disponible[casilla] = u'\0';
        if (!esFactible(disponible, a->horasSemanales, a->maxDiaria, a->contiguidad)) {
            return false;
        }
    }
    return true;
}

} // namespace

AnalisisCasillas::AnalisisCasillas(const std::vector<Asignatura>& asignaturas,
                                   std::uint64_t claveGrupo, std::int32_t profesor) {
    std::vector<const Asignatura*> delGrupo;
    std::vector<const Asignatura*> delProfesor;
    for (const Asignatura& a : asignaturas) {
        if (a.horasSemanales <= 0) {
            continue;
        }
        if (a.claveGrupo == claveGrupo) {
            delGrupo.push_back(&a);
        }
        if (a.profesor == profesor && a.claveGrupo != 0) {
            delProfesor.push_back(&a);
        }
    }
    delGrupo_ = ordenar(std::move(delGrupo));
    delProfesor_ = ordenar(std::move(delProfesor));
}

bool AnalisisCasillas::competencia(const std::vector<const Asignatura*>& ordenadas, int casilla) {
    Casillas usables = 0;
    std::int64_t total = 0;
    for (const Asignatura* a : ordenadas) {
        if (a->disponible[casilla] != kLibre) {
            continue;
        }
        usables |= libresDe(*a);
        total += a->horasSemanales;
        if (tamano(usables) < total) {
            return false;
        }
    }
    return true;
}

bool AnalisisCasillas::revisarGrupo(int casilla) const {
    return competencia(delGrupo_, casilla) && resistenQuitarCasilla(delGrupo_, casilla) &&
           simular(delGrupo_, casilla, Revision::grupo);
}

bool AnalisisCasillas::revisarProfesor(int casilla) const {
    return competencia(delProfesor_, casilla) && resistenQuitarCasilla(delProfesor_, casilla) &&
           simular(delProfesor_, casilla, Revision::profesor);
}

// The placement simulation. Subjects without slack reserve every slot they have; subjects with
// slack walk the week six times, each pass starting on another day, and reserve a slot whenever
// the hours still to place equal the slots still ahead. The slot set gathers every slot some
// subject may use: it must never be smaller than the hours so far. The group check also keeps
// the slots of the subjects that could take the candidate slot apart, against their hours.
bool AnalisisCasillas::simular(const std::vector<const Asignatura*>& ordenadas, int candidata,
                               Revision revision) const {
    const bool grupo = revision == Revision::grupo;
    Casillas reservadas = 0;
    Casillas conjunto = 0;
    Casillas candidatas = 0;
    std::int64_t horasCandidatas = 0;
    std::int64_t horasHastaAhora = 0;

    for (const Asignatura* a : ordenadas) {
        Casillas libres = libresDe(*a);
        std::int64_t cuenta = a->horasDisponibles;
        const std::int64_t horas = a->horasSemanales;
        const std::int64_t maxDiaria = a->maxDiaria;
        const bool usaCasilla = (libres & bit(candidata)) != 0;

        if (usaCasilla) {
            if (cuenta <= horas) {
                return false;
            }
            --cuenta;
            libres &= ~bit(candidata);
        }

        const std::int64_t diasNecesarios = techo(horas, grupo ? cuenta : maxDiaria);
        std::int64_t dias = 0;
        for (int d = 0; d < kDias; ++d) {
            if ((libres & ~reservadas & casillasDelDia(d)) != 0) {
                ++dias;
            }
        }
        if (dias < diasNecesarios) {
            return false;
        }

        horasHastaAhora += horas;

        if (horas == cuenta) {
            for (int s = 0; s < kCasillas; ++s) {
                if ((libres & bit(s)) == 0) {
                    continue;
                }
                if ((reservadas & bit(s)) != 0) {
                    return false;
                }
                reservadas |= bit(s);
                conjunto |= bit(s);
            }
            if (tamano(conjunto) < horasHastaAhora) {
                return false;
            }
        } else {
            if (grupo && usaCasilla) {
                horasCandidatas += horas;
            }
            std::int64_t tomadas = 0;
            for (int pasada = 0; pasada < kDias; ++pasada) {
                std::int64_t resto = horas - tomadas;
                std::int64_t quedan = cuenta;
                for (int k = 0; k < kDias; ++k) {
                    const int dia = (pasada + k) % kDias;
                    std::int64_t hoy = 0;
                    for (int hora = 0; hora < kHoras; ++hora) {
                        const int s = casilla(dia, hora);
                        if ((libres & bit(s)) == 0) {
                            continue;
                        }
                        conjunto |= bit(s);
                        if (grupo && usaCasilla) {
                            candidatas |= bit(s);
                        }
                        if (resto == 0) {
                            continue;
                        }
                        if (hoy < maxDiaria && (reservadas & bit(s)) == 0) {
                            ++hoy;
                            if (resto == quedan) {
                                reservadas |= bit(s);
                                ++tomadas;
                                resto = quedan = quedan - 1;
                            } else {
                                --resto;
                                --quedan;
                                if (resto > quedan) {
                                    return false;
                                }
                            }
                        } else {
                            --quedan;
                            if (resto > quedan) {
                                return false;
                            }
                        }
                    }
                }
                if (resto > 0) {
                    return false;
                }
                if (!grupo && tamano(conjunto) < horasHastaAhora) {
                    return false;
                }
            }
            if (grupo && tamano(conjunto) < horasHastaAhora) {
                return false;
            }
        }

        if (grupo && tamano(candidatas) < horasCandidatas) {
            return false;
        }
        if (horasHastaAhora != 0 && horasHastaAhora == tamano(conjunto)) {
            reservadas |= libres;
        }
    }
    return true;
}

MotivosCasillas AnalisisCasillas::motivos() const {
    MotivosCasillas motivos{};
    for (int c = 0; c < kCasillas; ++c) {
        motivos[static_cast<std::size_t>(c)] = !revisarGrupo(c)      ? MotivoCasilla::grupo
                                               : !revisarProfesor(c) ? MotivoCasilla::profesor
                                                                     : MotivoCasilla::posible;
    }
    return motivos;
}

MascaraCasillas AnalisisCasillas::mascara() const {
    return mascaraDe(motivos());
}

MascaraCasillas mascaraDe(const MotivosCasillas& motivos) {
    MascaraCasillas mascara{};
    for (std::size_t c = 0; c < mascara.size(); ++c) {
        mascara[c] = motivos[c] == MotivoCasilla::posible ? 0 : 1;
    }
    return mascara;
}

MascaraCasillas calcularMascara(const std::vector<Asignatura>& asignaturas,
                                std::uint64_t claveGrupo, std::int32_t profesor) {
    return AnalisisCasillas(asignaturas, claveGrupo, profesor).mascara();
}

bool hayCasillaPosible(const MascaraCasillas& mascara) {
    return std::any_of(mascara.begin(), mascara.end(), [](std::uint8_t m) { return m == 0; });
}

} // namespace tavisco::analisis
