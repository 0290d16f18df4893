// The search's slot-set form of the feasibility rule must agree with the rule the editor uses.
#include "model/Factibilidad.h"
#include "engine/search/RegistroTrabajo.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tavisco::motor {
namespace {

TEST(Factibilidad, MismaReglaQueElModelo) {
    std::uint64_t estado = 88172645463325252ULL;
    auto azar = [&estado]() {
        estado ^= estado << 13;
        estado ^= estado >> 7;
        estado ^= estado << 17;
        return estado;
    };
    for (int vuelta = 0; vuelta < 20000; ++vuelta) {
        Asignatura a = asignaturaEnBlanco();
        const std::uint64_t bits = azar() & azar();
        for (int s = 0; s < kCasillas; ++s) {
            a.disponible[s] = ((bits >> s) & 1U) != 0 ? kLibre : (s % 7 == 0 ? kUbicada : 0);
        }
        a.horasSemanales = static_cast<std::int32_t>(azar() % 40) - 3;
        a.maxDiaria = static_cast<std::int32_t>(azar() % 12) - 2;
        a.contiguidad = static_cast<std::int32_t>(azar() % 4);
        const RegistroTrabajo r = registroTrabajo(a);
        ASSERT_EQ(esFactible(r), tavisco::esFactible(a))
            << "horas " << a.horasSemanales << " max " << a.maxDiaria << " contiguidad "
            << a.contiguidad;
    }
}

// Only "1" is free; a "2" stored in the file is no placed hour of this search, only unavailable.
TEST(Factibilidad, UnidadesDelRegistroDeTrabajo) {
    Asignatura a = asignaturaEnBlanco();
    a.disponible[0] = kLibre;
    a.disponible[1] = kUbicada;
    a.disponible[2] = u'x';
    const RegistroTrabajo r = registroTrabajo(a);
    EXPECT_EQ(r.libres, bitCasilla(0));
    EXPECT_EQ(r.ubicadas, 0u);
}

} // namespace
} // namespace tavisco::motor
