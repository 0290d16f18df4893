/*
 * Checks claveGrupo against fixed keys worked out apart from this code. It also shows that two
 * names sharing their first 29 units still get different keys, because the hash covers the whole
 * name.
 */
#include "model/ClaveGrupo.h"

#include <gtest/gtest.h>
#include <string>

namespace tavisco {
namespace {

// Values computed apart from this code, with FNV-1a 64 over the names' UTF-16LE bytes.
struct CasoClave {
    std::u16string nombre;
    std::uint64_t clave;
};

class ClaveConocida : public testing::TestWithParam<CasoClave> {};

TEST_P(ClaveConocida, CoincideConElValorCalculadoAparte) {
    EXPECT_EQ(claveGrupo(GetParam().nombre), GetParam().clave);
}

INSTANTIATE_TEST_SUITE_P(Casos, ClaveConocida,
                         testing::Values(CasoClave{u"", 0xcbf29ce484222325ULL},
                                         CasoClave{u"A", 0x0908a207b5a15704ULL},
                                         CasoClave{u"1º A", 0x26d45f754dc88467ULL},
                                         CasoClave{u"Quinto año sección B", 0xb66b953d9c9e452aULL},
                                         CasoClave{u"Ñandú", 0x8d23f3877b1a7185ULL}));

TEST(ClaveGrupo, SeCalculaSobreElNombreEnteroNoSobreLos29Guardados) {
    const std::u16string comun(29, u'x');
    // The two names differ only in their thirtieth unit, so equal keys here would mean that only
    // the first 29 units were hashed.
    EXPECT_EQ(claveGrupo(comun + u"1"), 0x933f5f57c35343f4ULL);
    EXPECT_EQ(claveGrupo(comun + u"2"), 0x93499157c35bed6fULL);
}

} // namespace
} // namespace tavisco
