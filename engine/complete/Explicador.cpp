/*
 * Runs the solver under subject selectors in time-bounded slices to name sets of subjects that
 * cannot be timetabled together. resolver wraps each solve: it sets the Terminador's deadline to
 * the slice and lifts it again afterwards. reducir shrinks one refutation, first by solving again
 * under it, then by leaving out one subject at a time. buscar repeats refute-then-reduce on the
 * subjects not yet named, and the shared deadline fin_ bounds all of this work.
 */
#include "engine/complete/Explicador.h"

#include <algorithm>

namespace tavisco::motor {

namespace {

// Longest slice for one solve while a set is reduced, so one hard test cannot use up the whole
// deadline.
constexpr auto kTramoMaximo = std::chrono::milliseconds(1500);

} // namespace

Explicador::Explicador(Resolutor& resolutor, Terminador& terminador, Reloj::time_point fin)
    : resolutor_(resolutor), terminador_(terminador), fin_(fin) {}

Resolutor::Resultado Explicador::resolver(const std::vector<std::int32_t>& supuestas,
                                          Reloj::duration tramo) {
    const Reloj::time_point ahora = Reloj::now();
    // Past the deadline nothing is solved and the answer is indeciso.
    if (ahora >= fin_) {
        return Resolutor::Resultado::indeciso;
    }
    // The slice never extends past fin_. Afterwards the deadline is lifted, so that the Terminador
    // does not keep cutting later solves at this slice's end.
    terminador_.fijarPlazo(std::min(fin_, ahora + tramo));
    const Resolutor::Resultado r = resolutor_.resolver(supuestas);
    terminador_.fijarPlazo(Reloj::time_point::max());
    return r;
}

Nucleo Explicador::reducir(std::vector<std::int32_t> nucleo) {
    Nucleo resultado;
    // Trim: the refutation of the set alone may need fewer of its subjects.
    for (int vuelta = 0; vuelta < 4; ++vuelta) {
        // At most four rounds: it stops when the set is no longer refuted within the slice or when
        // the named subset does not shrink.
        if (resolver(nucleo, kTramoMaximo) != Resolutor::Resultado::imposible) {
            break;
        }
        std::vector<std::int32_t> fallidas = resolutor_.fallidas(nucleo);
        if (fallidas.empty() || fallidas.size() == nucleo.size()) {
            break;
        }
        nucleo = std::move(fallidas);
    }
    // Leave each subject out in turn. The first `necesarias` subjects are known to be needed;
    // a needed subject is in every refutation of a smaller set, so it is never dropped.
    bool minimo = true;
    std::size_t necesarias = 0;
    std::vector<std::int32_t> sin;
    while (necesarias < nucleo.size()) {
        if (terminador_.agotado() || Reloj::now() >= fin_) {
            minimo = false;
            break;
        }
        // Only the subject at index necesarias is tested; the subjects before it stay in the set.
        const std::int32_t fuera = nucleo[necesarias];
        sin.clear();
        for (const std::int32_t m : nucleo) {
            if (m != fuera) {
                sin.push_back(m);
            }
        }
        // The time left is shared evenly among the untested subjects, at most 1.5 s and at least
        // 50 ms each. Example: 6 s left and 10 untested give 600 ms.
        const auto quedan = static_cast<long>(nucleo.size() - necesarias);
        const Reloj::duration tramo =
            std::min<Reloj::duration>(kTramoMaximo, (fin_ - Reloj::now()) / std::max(quedan, 1L));
        switch (resolver(sin, std::max<Reloj::duration>(tramo, std::chrono::milliseconds(50)))) {
        case Resolutor::Resultado::imposible: {
            const std::vector<std::int32_t> fallidas = resolutor_.fallidas(sin);
            // The new set keeps nucleo's order, so the needed subjects stay at the front. It drops
            // the tested subject and any subject the refutation did not use.
            std::vector<std::int32_t> menor;
            for (const std::int32_t m : nucleo) {
                if (m != fuera &&
                    std::find(fallidas.begin(), fallidas.end(), m) != fallidas.end()) {
                    menor.push_back(m);
                }
            }
            nucleo = std::move(menor);
            break;
        }
        case Resolutor::Resultado::horario:
            ++necesarias;
            break;
        case Resolutor::Resultado::indeciso:
            minimo = false;
            ++necesarias;
            break;
        }
    }
    resultado.materias = std::move(nucleo);
    // Minimal only when every remaining subject was tested and found needed within its slice.
    resultado.minimo = minimo && necesarias == resultado.materias.size();
    return resultado;
}

std::vector<Nucleo> Explicador::buscar(const std::vector<std::int32_t>& supuestas,
                                       std::optional<std::vector<std::int32_t>> primero, int maximo,
                                       std::optional<bool>& restoPosible) {
    std::vector<Nucleo> nucleos;
    restoPosible.reset();
    std::vector<std::int32_t> resto = supuestas;
    while (static_cast<int>(nucleos.size()) < maximo) {
        std::vector<std::int32_t> fallidas;
        if (primero) {
            // The given refutation takes the place of the first solve.
            fallidas = std::move(*primero);
            primero.reset();
        } else {
            // This solve gets all the remaining time. An indeciso answer leaves restoPosible as
            // nullopt.
            const Resolutor::Resultado r = resolver(resto, fin_ - Reloj::now());
            if (r == Resolutor::Resultado::horario) {
                restoPosible = true;
                break;
            }
            if (r == Resolutor::Resultado::indeciso) {
                break;
            }
            fallidas = resolutor_.fallidas(resto);
        }
        if (fallidas.empty()) {
            break;
        }
        nucleos.push_back(reducir(std::move(fallidas)));
        const std::vector<std::int32_t>& nombradas = nucleos.back().materias;
        // Named subjects leave the pool, so every later set is searched only among the subjects
        // left.
        std::erase_if(resto, [&nombradas](std::int32_t m) {
            return std::find(nombradas.begin(), nombradas.end(), m) != nombradas.end();
        });
    }
    return nucleos;
}

} // namespace tavisco::motor
