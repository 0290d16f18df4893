/*
 * Checks ExplicacionCorrida::copiar, which copies a stored UTF-8 reason into a caller's buffer.
 * For each capacity, the copy stops before a multibyte character that would not fit whole, and it
 * stays null-terminated. In every case the return value is the full byte length. A second test
 * shows that a null or zero-size destination only reports that length.
 */
#include "engine/run/ExplicacionCorrida.h"

#include <gtest/gtest.h>
#include <string>

namespace tavisco::motor {
namespace {

struct CasoCopia {
    const char* nombre;
    std::size_t capacidad;
    const char* copiado;
};

class Copia : public testing::TestWithParam<CasoCopia> {};

// "Año: sí" is 9 bytes: 'ñ' and 'í' take two each.
TEST_P(Copia, CopiaLoQueCabeSinPartirUnCaracterYDevuelveElLargoEntero) {
    ExplicacionCorrida explicacion;
    explicacion.fijar("A\xc3\xb1o: s\xc3\xad");
    // The buffer is pre-filled with '#', so EXPECT_STREQ passes only if copiar wrote its own
    // terminator.
    std::string destino(16, '#');
    EXPECT_EQ(explicacion.copiar(destino.data(), GetParam().capacidad), 9u);
    EXPECT_STREQ(destino.c_str(), GetParam().copiado);
}

// Capacity includes the terminator. The bytes are A, ñ at 2–3, "o: s" at 4–7 and í at 8–9. With 2,
// only "A" fits. With 4, "Añ" fits. With 9, í would need bytes 8–9 plus the terminator, so the
// copy ends at "Año: s". With 10, everything fits.
INSTANTIATE_TEST_SUITE_P(Capacidades, Copia,
                         testing::Values(CasoCopia{"Uno", 1, ""}, CasoCopia{"DentroDeEnie", 2, "A"},
                                         CasoCopia{"TrasEnie", 4, "A\xc3\xb1"},
                                         CasoCopia{"DentroDeI", 9, "A\xc3\xb1o: s"},
                                         CasoCopia{"Justo", 10, "A\xc3\xb1o: s\xc3\xad"},
                                         CasoCopia{"Sobrado", 16, "A\xc3\xb1o: s\xc3\xad"}),
                         [](const testing::TestParamInfo<CasoCopia>& prueba) {
                             return std::string(prueba.param.nombre);
                         });

TEST(Copia, SinDestinoSoloDevuelveElLargo) {
    ExplicacionCorrida explicacion;
    EXPECT_EQ(explicacion.copiar(nullptr, 0), 0u);
    explicacion.fijar("motivo");
    EXPECT_EQ(explicacion.copiar(nullptr, 0), 6u);
    char destino[4] = {'x', 'x', 'x', 'x'};
    // Zero capacity with a real buffer writes nothing, not even a terminator, as destino[0] still
    // being 'x' shows.
    EXPECT_EQ(explicacion.copiar(destino, 0), 6u);
    EXPECT_EQ(destino[0], 'x');
}

} // namespace
} // namespace tavisco::motor
