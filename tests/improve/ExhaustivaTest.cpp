// The SAT neighbourhoods against an exhaustive search: on tiny random schools (two days of three
// hours) every timetable is listed, the lexicographically best figures found by hand-free brute
// force, and the improvement must end with exactly those, proven for the first two.
#include "engine/complete/Planteo.h"
#include "engine/improve/HorarioTrabajo.h"
#include "engine/improve/MejoraHorario.h"
#include "engine/improve/ReglasCalidad.h"
#include "model/GrillaResultado.h"
#include "tests/support/RegistrosPrueba.h"
#include "tests/support/ValidadorHorario.h"

#include <atomic>
#include <bit>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <vector>

namespace tavisco::pruebas {
namespace {

using motor::Casillas;
using motor::MejoraHorario;

// Six slots: the first three hours of days 0 and 1.
constexpr int kSlots[] = {casilla(0, 0), casilla(0, 1), casilla(0, 2),
                          casilla(1, 0), casilla(1, 1), casilla(1, 2)};

// The same seed always gives the same school: two groups of 2 or 3 subjects, each with a teacher
// from 1 to 3 (numero counts that teacher's subjects), 1 or 2 hours, a daily maximum of 1 or 2, a
// contiguity from 0 to 2, and each of the six slots free with chance 3 in 4.
std::vector<Asignatura> escuelaAlAzar(std::uint32_t semilla) {
    std::mt19937 azar(semilla);
    auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
    std::vector<Asignatura> asignaturas;
    const std::u16string_view grupos[] = {u"1° A", u"1° B"};
    int numero[3] = {0, 0, 0};
    for (const auto grupo : grupos) {
        const int materias = entre(2, 3);
        for (int k = 0; k < materias; ++k) {
            const int profesor = entre(1, 3);
            Asignatura a = materiaPrueba(u"M" + std::u16string(1, static_cast<char16_t>(u'a' + k)),
                                         grupo, profesor, ++numero[profesor - 1], entre(1, 2),
                                         entre(1, 2), entre(0, 2), {});
            int libres = 0;
            for (const int s : kSlots) {
                if (entre(0, 3) != 0) {
                    a.disponible[s] = kLibre;
                    ++libres;
                }
            }
            a.horasDisponibles = libres;
            asignaturas.push_back(a);
        }
    }
    return asignaturas;
}

// Every timetable of the school, by backtracking over each subject's sets of free slots.
class Exhaustiva {
public:
    // planteo_ is declared before reglas_, so it is built first, as reglas_ needs it.
    explicit Exhaustiva(const std::vector<Asignatura>& asignaturas)
        : planteo_(asignaturas), reglas_(planteo_) {}

    // The best figures, and one timetable to start from; nothing when none exists.
    std::optional<CifrasCalidad> buscar() {
        // Every occupancy mask starts empty: one per subject (its slots), one per group row and
        // one per teacher.
        const auto& materias = planteo_.materias();
        ubicadas_.assign(materias.size(), 0);
        filas_.assign(planteo_.claves().size(), 0);
        docentes_.assign(planteo_.porDocente().size(), 0);
        recorrer(0);
        return mejor_;
    }
    const std::vector<std::int32_t>& primera() const { return primera_; }
    int horarios() const { return horarios_; }

private:
    void recorrer(std::size_t m) {
        const auto& materias = planteo_.materias();
        if (m == materias.size()) {
            std::vector<std::int32_t> grilla(planteo_.claves().size() * kCasillas, kCeldaVacia);
            for (std::size_t i = 0; i < materias.size(); ++i) {
                // Each set bit of a subject's mask is one of its classes; countr_zero gives that
                // slot, lowest first.
                for (Casillas r = ubicadas_[i]; r != 0; r &= r - 1) {
                    grilla[static_cast<std::size_t>(materias[i].fila) * kCasillas +
                           static_cast<std::size_t>(std::countr_zero(r))] = materias[i].indice;
                }
            }
            // The backtracking only avoids clashes; desdeGrilla turns down the grids that break a
            // subject's other rules, and those are not counted.
            const auto h = motor::HorarioTrabajo::desdeGrilla(planteo_, reglas_, grilla);
            if (!h) {
                return;
            }
            ++horarios_;
            const CifrasCalidad c = h->cifras();
            // Keeps the smallest figures by CifrasCalidad's operator<.
            if (!mejor_ || c < *mejor_) {
                mejor_ = c;
            }
            // The first valid grid in enumeration order is the one the improvement starts from.
            if (primera_.empty()) {
                primera_ = grilla;
            }
            return;
        }
        const motor::MateriaPlanteo& materia = materias[m];
        const auto fila = static_cast<std::size_t>(materia.fila);
        const auto docente = static_cast<std::size_t>(materia.docente);
        // Slots where neither this subject's group nor its teacher has a class yet.
        const Casillas libres = materia.libres & ~filas_[fila] & ~docentes_[docente];
        // Every subset of the free slots with the subject's hours (the rules are checked on the
        // whole timetable).
        for (Casillas sub = libres;; sub = (sub - 1) & libres) {
            if (std::popcount(sub) == materia.horas) {
                ubicadas_[m] = sub;
                filas_[fila] |= sub;
                docentes_[docente] |= sub;
                recorrer(m + 1);
                // The bits go back after the call, so the next subset sees only earlier subjects;
                // sub never overlaps those masks, so clearing it restores them exactly.
                filas_[fila] &= ~sub;
                docentes_[docente] &= ~sub;
            }
            if (sub == 0) {
                break;
            }
        }
    }

    motor::Planteo planteo_;
    motor::ReglasCalidad reglas_;
    std::vector<Casillas> ubicadas_;
    std::vector<Casillas> filas_;
    std::vector<Casillas> docentes_;
    std::optional<CifrasCalidad> mejor_;
    std::vector<std::int32_t> primera_;
    int horarios_ = 0;
};

// Only the two methods that can prove their figures optimal; the local search proves nothing.
class EscuelaDiminuta : public testing::TestWithParam<motor::OpcionesMejora::Metodo> {};

TEST_P(EscuelaDiminuta, TerminaConLasMejoresCifrasPosibles) {
    int probadas = 0;
    // Seeds go up from 1 until 12 schools qualify; a school with no timetable, or only one, is
    // skipped, and running out of seeds fails the count at the end.
    for (std::uint32_t semilla = 1; probadas < 12 && semilla < 400; ++semilla) {
        const auto asignaturas = escuelaAlAzar(semilla);
        Exhaustiva exhaustiva(asignaturas);
        const auto optimas = exhaustiva.buscar();
        if (!optimas || exhaustiva.horarios() < 2) {
            continue;
        }
        ++probadas;
        std::atomic<bool> detener{false};
        motor::OpcionesMejora opciones;
        opciones.metodo = GetParam();
        // A budget these tiny schools never reach, so each run ends by its own criterion.
        opciones.presupuesto = std::chrono::seconds(20);
        MejoraHorario mejora(asignaturas, exhaustiva.primera(), {}, detener, opciones);
        ASSERT_TRUE(mejora.valida()) << "semilla " << semilla;
        mejora.ejecutar();
        EXPECT_EQ(mejora.actual(), *optimas) << "semilla " << semilla;
        // Besides reaching the best figures, the method must report idle hours and balance as
        // proven optimal.
        EXPECT_TRUE(mejora.horasLibresOptimas()) << "semilla " << semilla;
        EXPECT_TRUE(mejora.desequilibrioOptimo()) << "semilla " << semilla;
        EXPECT_EQ(ValidadorHorario(asignaturas).revisar(mejora.grilla()),
                  std::vector<std::string>{});
    }
    EXPECT_EQ(probadas, 12);
}

INSTANTIATE_TEST_SUITE_P(Metodos, EscuelaDiminuta,
                         testing::Values(motor::OpcionesMejora::Metodo::vecindarios,
                                         motor::OpcionesMejora::Metodo::combinado),
                         [](const auto& caso) {
                             // Gives each instance a readable name instead of its index.
                             return caso.param == motor::OpcionesMejora::Metodo::vecindarios
                                        ? std::string("Vecindarios")
                                        : std::string("Combinado");
                         });

} // namespace
} // namespace tavisco::pruebas
