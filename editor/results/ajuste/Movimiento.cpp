/*
 * Builds, applies, inverts and describes a hand change to one row of a result grid, held as a list
 * of traslados that each take one subject from slot `desde` to slot `hasta`. `aplicarA` clears
 * every slot left before it writes any slot taken, and `inverso` exchanges the two slots of each
 * traslado, so applying the inverse undoes the change. `lineas` groups the traslados by subject in
 * order of first appearance and turns each group into one Spanish line through `listaCasillas`.
 * Both `descripcion` overloads are built on it, and the static one also puts one subject's lines
 * first.
 */
#include "editor/results/ajuste/Movimiento.h"

#include "model/Codificacion.h"
#include "model/GrillaResultado.h"
#include "model/NombresClase.h"
#include "model/Semana.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tavisco::ajuste {

namespace {

// "Lunes 1ª y 2ª", "Lunes 5ª y Martes 1ª": slots in order, the day named once for its hours.
std::string listaCasillas(std::vector<int> casillas) {
    // Slot = day * kHoras + hour, so sorting puts each day's slots together in hour order. The
    // vector is taken by value, so the caller's order is left as it was.
    std::sort(casillas.begin(), casillas.end());
    std::vector<std::string> partes;
    for (std::size_t i = 0; i < casillas.size(); ++i) {
        const int c = casillas[i];
        // The day name is put in front only when the previous sorted slot lies on another day: for
        // slots d*kHoras and d*kHoras+1 only the first part names day d.
        const bool mismoDia = i > 0 && casillas[i - 1] / kHoras == c / kHoras;
        std::string parte = aUtf8(kNombresHoras[static_cast<std::size_t>(c % kHoras)]);
        if (!mismoDia) {
            parte = aUtf8(kNombresDias[static_cast<std::size_t>(c / kHoras)]) + " " + parte;
        }
        partes.push_back(std::move(parte));
    }
    std::string texto;
    for (std::size_t i = 0; i < partes.size(); ++i) {
        // There is no separator before the first part, " y " before the last and ", " between the
        // others, so three parts read "a, b y c" and one part stands alone. An empty list gives an
        // empty string.
        texto += i == 0 ? "" : i + 1 == partes.size() ? " y " : ", ";
        texto += partes[i];
    }
    return texto;
}

} // namespace

// With no traslados `any_of` calls nothing, so `front()` is never read and the result is false.
bool Movimiento::intercambia() const {
    return std::any_of(traslados_.begin(), traslados_.end(), [&](const Traslado& t) {
        return t.asignatura != traslados_.front().asignatura;
    });
}

void Movimiento::aplicarA(std::span<std::int32_t> grilla) const {
    // `base` is the row's first entry. A row whose end would pass the grid leaves the grid
    // unchanged, with nothing reported.
    const std::size_t base = fila_ * kCasillas;
    if (base + kCasillas > grilla.size()) {
        return;
    }
    // Two passes are needed for a swap A 3→5, B 5→3. In one pass, B's clearing of slot 5 would
    // wipe A just after A was written there.
    for (const Traslado& t : traslados_) {
        grilla[base + static_cast<std::size_t>(t.desde)] = kCeldaVacia;
    }
    for (const Traslado& t : traslados_) {
        grilla[base + static_cast<std::size_t>(t.hasta)] = t.asignatura;
    }
}

Movimiento Movimiento::inverso() const {
    std::vector<Traslado> vuelta;
    vuelta.reserve(traslados_.size());
    for (const Traslado& t : traslados_) {
        // Same row and same subject, with the two slots exchanged.
        vuelta.push_back({t.asignatura, t.hasta, t.desde});
    }
    return Movimiento(fila_, std::move(vuelta));
}

std::vector<std::pair<std::int32_t, std::string>>
Movimiento::lineas(std::span<const Profesor> profesores,
                   std::span<const Asignatura> asignaturas) const {
    // Each subject appears once, in the order of its first traslado. That order sets the order of
    // the lines.
    std::vector<std::int32_t> orden;
    for (const Traslado& t : traslados_) {
        if (std::find(orden.begin(), orden.end(), t.asignatura) == orden.end()) {
            orden.push_back(t.asignatura);
        }
    }
    std::vector<std::pair<std::int32_t, std::string>> lineas;
    for (const std::int32_t s : orden) {
        std::vector<int> desde;
        std::vector<int> hasta;
        for (const Traslado& t : traslados_) {
            if (t.asignatura == s) {
                desde.push_back(t.desde);
                hasta.push_back(t.hasta);
            }
        }
        // An index that is negative or past the subject list is named by its number instead of
        // through NombresClase.
        const std::string quien =
            s >= 0 && static_cast<std::size_t>(s) < asignaturas.size()
                ? NombresClase::clase(asignaturas[static_cast<std::size_t>(s)], profesores)
                : "asignatura " + std::to_string(s);
        // Each subject's slots left and slots taken are listed separately, each group sorted by
        // listaCasillas, joined by an arrow.
        lineas.emplace_back(s, quien + ": " + listaCasillas(desde) + " → " + listaCasillas(hasta));
    }
    return lineas;
}

std::vector<std::string> Movimiento::descripcion(std::span<const Profesor> profesores,
                                                 std::span<const Asignatura> asignaturas) const {
    std::vector<std::string> texto;
    // The subject of each line is dropped; only the text is kept, in `lineas` order.
    for (auto& [s, linea] : lineas(profesores, asignaturas)) {
        texto.push_back(std::move(linea));
    }
    return texto;
}

std::vector<std::string> Movimiento::descripcion(std::span<const Movimiento> movimientos,
                                                 std::int32_t primera,
                                                 std::span<const Profesor> profesores,
                                                 std::span<const Asignatura> asignaturas) {
    // The lines of `primera` keep their order across movements, then every other line follows in
    // its own order.
    std::vector<std::string> primeras;
    std::vector<std::string> resto;
    for (const Movimiento& m : movimientos) {
        for (auto& [s, linea] : m.lineas(profesores, asignaturas)) {
            (s == primera ? primeras : resto).push_back(std::move(linea));
        }
    }
    primeras.insert(primeras.end(), std::make_move_iterator(resto.begin()),
                    std::make_move_iterator(resto.end()));
    return primeras;
}

} // namespace tavisco::ajuste
