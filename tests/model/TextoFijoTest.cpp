/*
 * Checks the fixed-capacity UTF-16 text fields. Copying keeps at most 29 units and fills every
 * unit after the text with zeros. Reading stops at the first zero, or takes all 30 units when
 * there is none. Name comparison folds case only for ASCII letters.
 */
#include "model/TextoFijo.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace tavisco {
namespace {

struct CasoCopia {
    std::u16string entrada;
    std::u16string guardado;
};

class CopiaTexto : public testing::TestWithParam<CasoCopia> {};

TEST_P(CopiaTexto, GuardaHasta29UnidadesYRellenaConCeros) {
    char16_t campo[kCapacidadTexto];
    // Prefilling with '#' makes any unit that copiarTexto leaves untouched show up and fail the
    // zero checks below.
    std::fill(std::begin(campo), std::end(campo), u'#');
    copiarTexto(campo, GetParam().entrada);
    const std::u16string& guardado = GetParam().guardado;
    EXPECT_EQ(std::u16string(campo, guardado.size()), guardado);
    // Every unit after the kept text must be zero, so even a 29-unit text still ends in a
    // terminator.
    for (std::size_t k = guardado.size(); k < kCapacidadTexto; ++k) {
        EXPECT_EQ(campo[k], u'\0') << "unidad " << k;
    }
    EXPECT_EQ(textoDe(campo), guardado);
}

// Texts of 30 and 100 units are cut to 29. In the last case, the zero at index 2 ends the text, so
// only "ab" is kept.
INSTANTIATE_TEST_SUITE_P(
    Casos, CopiaTexto,
    testing::Values(CasoCopia{u"", u""}, CasoCopia{u"Ana", u"Ana"},
                    CasoCopia{std::u16string(29, u'x'), std::u16string(29, u'x')},
                    CasoCopia{std::u16string(30, u'y'), std::u16string(29, u'y')},
                    CasoCopia{std::u16string(100, u'z'), std::u16string(29, u'z')},
                    CasoCopia{std::u16string(u"ab\0cd", 5), u"ab"}));

TEST(TextoDe, UnCampoSinTerminadorDaSus30Unidades) {
    char16_t campo[kCapacidadTexto];
    std::fill(std::begin(campo), std::end(campo), u'q');
    // With no zero anywhere, textoDe takes exactly the field's 30 units.
    EXPECT_EQ(textoDe(campo), std::u16string(30, u'q'));
}

TEST(IgualesPorNombre, SoloLasLetrasAsciiIgnoranMayusculas) {
    // í is not ASCII, so it must match exactly; Í against í is unequal.
    EXPECT_TRUE(igualesPorNombre(u"garcía", u"GARCíA"));
    EXPECT_FALSE(igualesPorNombre(u"garcía", u"GARCÍA"));
    EXPECT_FALSE(igualesPorNombre(u"Ana", u"Anas"));
    // These 31-unit names differ only in their 31st unit and still compare equal, so that unit is
    // not compared.
    EXPECT_TRUE(igualesPorNombre(std::u16string(30, u'a') + u"X", std::u16string(30, u'A') + u"Y"));
}

} // namespace
} // namespace tavisco
