#include "tests/improve/EscuelasMejora.h"

#include "model/GrillaResultado.h"
#include "tests/support/RegistrosPrueba.h"

#include <algorithm>

namespace tavisco::pruebas {

std::vector<std::int32_t> grillaCon(const std::vector<Asignatura>& asignaturas,
                                    std::initializer_list<std::pair<std::int32_t, int>> clases) {
    const auto claves = listarClaves(asignaturas);
    std::vector<std::int32_t> grilla(claves.size() * kCasillas, kCeldaVacia);
    for (const auto& [indice, s] : clases) {
        const auto clave = asignaturas[static_cast<std::size_t>(indice)].claveGrupo;
        const auto fila = static_cast<std::size_t>(
            std::lower_bound(claves.begin(), claves.end(), clave) - claves.begin());
        grilla[fila * kCasillas + static_cast<std::size_t>(s)] = indice;
    }
    return grilla;
}

namespace {

std::vector<int> dias(int desde, int hasta, int horas) {
    std::vector<int> casillas;
    for (int d = desde; d <= hasta; ++d) {
        for (int h = 0; h < horas; ++h) {
            casillas.push_back(casilla(d, h));
        }
    }
    return casillas;
}

Asignatura materia(std::u16string_view nombre, std::u16string_view grupo, int profesor, int numero,
                   int horas, int maxDiaria, int contiguidad, const std::vector<int>& casillas) {
    Asignatura a =
        materiaPrueba(nombre, grupo, profesor, numero, horas, maxDiaria, contiguidad, {});
    for (const int s : casillas) {
        a.disponible[s] = kLibre;
    }
    a.horasDisponibles = static_cast<std::int32_t>(casillas.size());
    return a;
}

} // namespace

EscuelaMejora escuelaDesequilibrada() {
    // Mon-Fri, 1ª-4ª; three teachers with two 2-hour days each.
    const auto semana = dias(0, 4, 4);
    std::vector<Asignatura> a = {materia(u"Matemática", u"1° A", 1, 1, 4, 2, kIndiferente, semana),
                                 materia(u"Lengua", u"1° A", 2, 1, 4, 2, kIndiferente, semana),
                                 materia(u"Historia", u"1° A", 3, 1, 4, 2, kIndiferente, semana)};
    // Mon: Mat Mat Len Len; Tue: His His Mat Mat; Wed: Len Len His His.
    auto inicial = grillaCon(a, {{0, lun(0)},
                                 {0, lun(1)},
                                 {1, lun(2)},
                                 {1, lun(3)},
                                 {2, mar(0)},
                                 {2, mar(1)},
                                 {0, mar(2)},
                                 {0, mar(3)},
                                 {1, mie(0)},
                                 {1, mie(1)},
                                 {2, mie(2)},
                                 {2, mie(3)}});
    // 12 hours over 5 days: 2 or 3 a day. Mon, Tue, Wed one over each, Thu and Fri two under.
    // A week of 3, 3, 2, 2, 2 hours from the 1ª has no idle hour, and each teacher can keep its
    // hours of a day together.
    return {"Desequilibrada", std::move(a), std::move(inicial), {0, 7, 0, 0}, {0, 0, 0, 0}};
}

EscuelaMejora escuelaConHuecos() {
    std::vector<Asignatura> a = {
        // Ana (1): 1° A only Mon 1ª, 1° B only Mon 3ª, 2° A on Mon 2ª or Tue 1ª.
        materia(u"Física", u"1° A", 1, 1, 1, 1, kIndiferente, {lun(0)}),
        materia(u"Física", u"1° B", 1, 2, 1, 1, kIndiferente, {lun(2)}),
        materia(u"Física", u"2° A", 1, 3, 1, 1, kIndiferente, {lun(1), mar(0)}),
        // Luis (2): 1° A only Tue 1ª, 1° B only Tue 4ª.
        materia(u"Química", u"1° A", 2, 1, 1, 1, kIndiferente, {mar(0)}),
        materia(u"Química", u"1° B", 2, 2, 1, 1, kIndiferente, {mar(3)})};
    // 2° A's Física starts on Tuesday: Ana waits through Monday's 2ª.
    auto inicial = grillaCon(a, {{0, lun(0)}, {1, lun(2)}, {2, mar(0)}, {3, mar(0)}, {4, mar(3)}});
    // No group has an hour it could fill earlier, and each has one class a day on its days.
    // Ana's gap goes when 2° A takes Monday's 2ª; Luis's 2ª and 3ª on Tuesday stay.
    return {"ConHuecos", std::move(a), std::move(inicial), {0, 0, 3, 0}, {0, 0, 2, 0}};
}

EscuelaMejora escuelaPartida() {
    const std::vector<int> lunes = {lun(0), lun(1), lun(2)};
    std::vector<Asignatura> a = {materia(u"Laboratorio", u"3° A", 1, 1, 2, 2, kDeseable, lunes),
                                 materia(u"Matemática", u"3° A", 2, 1, 1, 1, kIndiferente, lunes)};
    // Laboratorio at the 1ª and the 3ª, Matemática between: split, and a gap for its teacher.
    auto inicial = grillaCon(a, {{0, lun(0)}, {1, lun(1)}, {0, lun(2)}});
    return {"Partida", std::move(a), std::move(inicial), {0, 0, 1, 1}, {0, 0, 0, 0}};
}

EscuelaMejora escuelaHoraLibreForzada() {
    std::vector<Asignatura> a = {
        materia(u"Física", u"1° A", 1, 1, 1, 1, kIndiferente, {lun(0)}),
        materia(u"Química", u"1° A", 2, 1, 1, 1, kIndiferente, {lun(2)}),
        materia(u"Dibujo", u"1° B", 3, 1, 2, 2, kIndiferente, {lun(0), lun(1), lun(2), lun(3)})};
    auto inicial = grillaCon(a, {{0, lun(0)}, {1, lun(2)}, {2, lun(0)}, {2, lun(2)}});
    // 1° A waits at Monday's 2ª whatever happens; 1° B and Dibujo's teacher need not.
    return {"HoraLibreForzada", std::move(a), std::move(inicial), {2, 0, 1, 0}, {1, 0, 0, 0}};
}

std::vector<Asignatura> escuelaTresGrupos() {
    const auto semana = dias(0, 4, 6);
    auto m = [&](std::u16string_view nombre, std::u16string_view grupo, int profesor, int numero,
                 int horas, int maxDiaria, int contiguidad) {
        return materia(nombre, grupo, profesor, numero, horas, maxDiaria, contiguidad, semana);
    };
    return {m(u"Matemática", u"1° A", 1, 1, 5, 2, kIndiferente),
            m(u"Lengua", u"1° A", 2, 1, 5, 2, kIndiferente),
            m(u"Inglés", u"1° A", 3, 1, 3, 1, kIndiferente),
            m(u"Música", u"1° A", 4, 1, 2, 1, kDeseable),
            m(u"Matemática", u"1° B", 1, 2, 5, 2, kIndiferente),
            m(u"Lengua", u"1° B", 2, 2, 5, 2, kIndiferente),
            m(u"Inglés", u"1° B", 3, 2, 3, 1, kIndiferente),
            m(u"Música", u"1° B", 4, 2, 2, 1, kDeseable),
            m(u"Matemática", u"2° A", 1, 3, 4, 2, kIndiferente),
            m(u"Lengua", u"2° A", 2, 3, 4, 2, kIndiferente),
            m(u"Historia", u"2° A", 3, 3, 3, 2, kDeseable)};
}

std::vector<EscuelaMejora> escuelasMejora() {
    return {escuelaDesequilibrada(), escuelaConHuecos(), escuelaPartida(),
            escuelaHoraLibreForzada()};
}

} // namespace tavisco::pruebas
