// The quality figures of a timetable: the rules of one day, and a whole hand-built school whose
// figures are worked out below, also when its grid holds cells that name no class.
#include "model/MedidorCalidad.h"
#include "model/GrillaResultado.h"
#include "tests/support/RegistrosPrueba.h"

#include <gtest/gtest.h>
#include <vector>

namespace tavisco {
namespace {

using namespace pruebas;

struct CasoLibres {
    unsigned ocupadas;
    unsigned posibles;
    int libres;
};

class HorasLibresDia : public testing::TestWithParam<CasoLibres> {};

TEST_P(HorasLibresDia, CuentaLasHorasEntreClasesYLasPosiblesAntesDeLaPrimera) {
    const CasoLibres& c = GetParam();
    EXPECT_EQ(MedidorCalidad::horasLibresDia(c.ocupadas, c.posibles), c.libres);
}

// Bit h is hora h (bit 0 the 1ª).
INSTANTIATE_TEST_SUITE_P(
    Casos, HorasLibresDia,
    testing::Values(CasoLibres{0b000000000, 0x1FF, 0},   // no class: nothing counts
                    CasoLibres{0b000000111, 0x1FF, 0},   // from the 1ª, no hole
                    CasoLibres{0b000000101, 0x1FF, 1},   // the 2ª between
                    CasoLibres{0b000001100, 0x1FF, 2},   // starts at the 3ª, 1ª and 2ª possible
                    CasoLibres{0b000001100, 0x1FE, 1},   // 1ª impossible for the group
                    CasoLibres{0b000001100, 0x000, 0},   // no subject there before: no cost
                    CasoLibres{0b100000001, 0x1FF, 7},   // 1ª and 9ª
                    CasoLibres{0b010010000, 0x0F0, 2})); // 5ª and 8ª, nothing possible earlier

struct CasoDia {
    unsigned horas;
    int huecos;
    bool partida;
};

class HuecosDia : public testing::TestWithParam<CasoDia> {};

TEST_P(HuecosDia, CuentaLasHorasEntreLaPrimeraYLaUltima) {
    const CasoDia& c = GetParam();
    EXPECT_EQ(MedidorCalidad::huecosDia(c.horas), c.huecos);
    EXPECT_EQ(MedidorCalidad::partidaDia(c.horas), c.partida);
}

INSTANTIATE_TEST_SUITE_P(Casos, HuecosDia,
                         testing::Values(CasoDia{0b0, 0, false}, CasoDia{0b1, 0, false},
                                         CasoDia{0b1100, 0, false}, CasoDia{0b101, 1, true},
                                         CasoDia{0b10011, 2, true}, CasoDia{0b100000001, 7, true}));

TEST(MedidorCalidad, DesequilibrioDeUnDia) {
    // 12 hours over 5 days: between 2 and 3 a day.
    EXPECT_EQ(MedidorCalidad::piso(12, 5), 2);
    EXPECT_EQ(MedidorCalidad::techo(12, 5), 3);
    EXPECT_EQ(MedidorCalidad::desequilibrioDia(3, 2, 3), 0);
    EXPECT_EQ(MedidorCalidad::desequilibrioDia(5, 2, 3), 2);
    EXPECT_EQ(MedidorCalidad::desequilibrioDia(0, 2, 3), 2);
    EXPECT_EQ(MedidorCalidad::piso(3, 0), 0);
    EXPECT_EQ(MedidorCalidad::techo(3, 0), 0);
}

// Two groups and two teachers (Ana 1, Luis 2); record 3 is free.
//   0 Matemática 1° A  Ana   3 h  Mon/Tue 1ª-4ª
//   1 Lengua     1° A  Luis  2 h  Mon/Tue 1ª-4ª  "Deseable"
//   2 Historia   1° B  Ana   2 h  Mon/Tue 2ª-4ª
//   4 Música     1° B  Luis  1 h  Wed 1ª
std::vector<Asignatura> escuela() {
    const std::initializer_list<int> lunMar = {lun(0), lun(1), lun(2), lun(3),
                                               mar(0), mar(1), mar(2), mar(3)};
    return {materiaPrueba(u"Matemática", u"1° A", 1, 1, 3, 2, kIndiferente, lunMar),
            materiaPrueba(u"Lengua", u"1° A", 2, 1, 2, 2, kDeseable, lunMar),
            materiaPrueba(u"Historia", u"1° B", 1, 2, 2, 2, kIndiferente,
                          {lun(1), lun(2), lun(3), mar(1), mar(2), mar(3)}),
            asignaturaEnBlanco(),
            materiaPrueba(u"Música", u"1° B", 2, 2, 1, 1, kIndiferente, {mie(0)})};
}

struct Filas {
    std::size_t a;
    std::size_t b;
};

Filas filas(const std::vector<Asignatura>& asignaturas) {
    const auto claves = listarClaves(asignaturas);
    const std::size_t a = claves[0] == asignaturas[0].claveGrupo ? 0 : 1;
    return {a, 1 - a};
}

// 1° A: Mon 1ª Matemática, 2ª Lengua, 4ª Lengua; Tue 2ª and 3ª Matemática.
// 1° B: Mon 3ª and 4ª Historia; Wed 1ª Música.
std::vector<std::int32_t> grilla(const std::vector<Asignatura>& asignaturas) {
    const Filas f = filas(asignaturas);
    std::vector<std::int32_t> g(2 * kCasillas, kCeldaVacia);
    auto poner = [&](std::size_t fila, int s, std::int32_t indice) {
        g[fila * kCasillas + static_cast<std::size_t>(s)] = indice;
    };
    poner(f.a, lun(0), 0);
    poner(f.a, lun(1), 1);
    poner(f.a, lun(3), 1);
    poner(f.a, mar(1), 0);
    poner(f.a, mar(2), 0);
    poner(f.b, lun(2), 2);
    poner(f.b, lun(3), 2);
    poner(f.b, mie(0), 4);
    return g;
}

void comprobarEscuela(const CalidadHorario& c, const Filas& f) {
    // 1° A: Mon 3ª between classes, Tue 1ª before the first while its subjects may be there.
    // 1° B: Mon 2ª before the first (its subjects are not there at the 1ª).
    EXPECT_EQ(c.total.horasLibres, 3);
    // 1° A: 5 hours over Mon and Tue (2 or 3 a day): 3 and 2, balanced. 1° B: 3 hours over Mon,
    // Tue and Wed (1 a day): Mon 2 is one over, Tue 0 one under.
    EXPECT_EQ(c.total.desequilibrio, 2);
    // Ana: Mon 1ª, 3ª, 4ª (the 2ª empty); Luis: Mon 2ª and 4ª (the 3ª empty).
    EXPECT_EQ(c.total.huecos, 2);
    // Lengua on Monday at the 2ª and the 4ª.
    EXPECT_EQ(c.total.partidas, 1);
    ASSERT_EQ(c.grupos.size(), 2u);
    EXPECT_EQ(c.grupos[f.a].horasLibres, 2);
    EXPECT_EQ(c.grupos[f.a].desequilibrio, 0);
    EXPECT_EQ(c.grupos[f.a].horasPorDia, (std::array<int, kDias>{3, 2, 0, 0, 0, 0}));
    EXPECT_EQ(c.grupos[f.a].diasDelGrupo,
              (std::array<bool, kDias>{true, true, false, false, false, false}));
    EXPECT_EQ(c.grupos[f.b].horasLibres, 1);
    EXPECT_EQ(c.grupos[f.b].desequilibrio, 2);
    EXPECT_EQ(c.grupos[f.b].horasPorDia, (std::array<int, kDias>{2, 0, 1, 0, 0, 0}));
    ASSERT_EQ(c.profesores.size(), 2u);
    EXPECT_EQ(c.profesores[0].profesor, 1);
    EXPECT_EQ(c.profesores[0].huecos, 1);
    EXPECT_EQ(c.profesores[0].horasPorDia, (std::array<int, kDias>{3, 2, 0, 0, 0, 0}));
    EXPECT_EQ(c.profesores[1].profesor, 2);
    EXPECT_EQ(c.profesores[1].huecos, 1);
    EXPECT_EQ(c.profesores[1].horasPorDia, (std::array<int, kDias>{2, 0, 1, 0, 0, 0}));
}

TEST(MedidorCalidad, FigurasDeUnaEscuelaHechaAMano) {
    const auto asignaturas = escuela();
    comprobarEscuela(MedidorCalidad(asignaturas).medir(grilla(asignaturas)), filas(asignaturas));
}

struct CasoCeldaAjena {
    const char* nombre;
    std::int32_t valor;
};

class CeldaAjena : public testing::TestWithParam<CasoCeldaAjena> {};

// A cell that names no class of its row's group is a free hour, as the viewer shows it.
TEST_P(CeldaAjena, CuentaComoHoraLibre) {
    const auto asignaturas = escuela();
    const Filas f = filas(asignaturas);
    auto g = grilla(asignaturas);
    g[f.a * kCasillas + static_cast<std::size_t>(lun(2))] = GetParam().valor;
    comprobarEscuela(MedidorCalidad(asignaturas).medir(g), f);
}

INSTANTIATE_TEST_SUITE_P(Casos, CeldaAjena,
                         testing::Values(CasoCeldaAjena{"RegistroLibre", 3},
                                         CasoCeldaAjena{"FueraDelArchivo", 5},
                                         CasoCeldaAjena{"Negativo", -7},
                                         CasoCeldaAjena{"DeOtroGrupo", 2}),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

TEST(MedidorCalidad, UnaGrillaCortaSeMideEnLasFilasQueTiene) {
    const auto asignaturas = escuela();
    auto g = grilla(asignaturas);
    g.resize(kCasillas + 10);
    const CalidadHorario c = MedidorCalidad(asignaturas).medir(g);
    ASSERT_EQ(c.grupos.size(), 1u);
    EXPECT_EQ(c.total.horasLibres, c.grupos[0].horasLibres);
    EXPECT_EQ(MedidorCalidad(asignaturas).medir({}).total, CifrasCalidad{});
}

TEST(CifrasCalidad, SeComparanEnOrden) {
    EXPECT_LT((CifrasCalidad{0, 9, 9, 9}), (CifrasCalidad{1, 0, 0, 0}));
    EXPECT_LT((CifrasCalidad{1, 0, 9, 9}), (CifrasCalidad{1, 1, 0, 0}));
    EXPECT_LT((CifrasCalidad{1, 1, 2, 9}), (CifrasCalidad{1, 1, 3, 0}));
    EXPECT_LT((CifrasCalidad{1, 1, 3, 0}), (CifrasCalidad{1, 1, 3, 1}));
    EXPECT_EQ(textoCifra(0, 40, 3), "Horas libres de los grupos: 40 → 3");
    EXPECT_EQ(textoCifra(2, 12, 12), "Huecos de los profesores: 12");
}

} // namespace
} // namespace tavisco
