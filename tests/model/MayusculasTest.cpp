/*
 * Checks mayuscula, which maps one UTF-16 unit to its capital across ASCII, Latin-1, Latin
 * Extended-A, basic Greek and Cyrillic. Units beyond those ranges, and units with no single-unit
 * capital, come back unchanged. It also checks mayusculas, which applies that mapping to each unit
 * of a string.
 */
#include "model/Mayusculas.h"

#include <gtest/gtest.h>

namespace tavisco {
namespace {

// que only labels the case; PrintTo prints just that label, so a failure names the case rather
// than dumping raw units.
struct CasoMayuscula {
    const char* que;
    char16_t unidad;
    char16_t capital;
};

void PrintTo(const CasoMayuscula& caso, std::ostream* salida) {
    *salida << caso.que;
}

class Mayuscula : public testing::TestWithParam<CasoMayuscula> {};

TEST_P(Mayuscula, DaLaCapitalOLaMismaUnidad) {
    // Both sides are cast to int so that a failure prints numbers instead of raw char16_t values.
    EXPECT_EQ(static_cast<int>(mayuscula(GetParam().unidad)), static_cast<int>(GetParam().capital));
}

// In the main Latin Extended-A pairs the capital is on the even unit: Ā is U+0100 and ā is U+0101.
// In the two runs it is the other way: Ł is U+0141 and ł is U+0142. ÿ maps outside Latin-1, to Ÿ
// at U+0178.
INSTANTIATE_TEST_SUITE_P(
    Casos, Mayuscula,
    testing::Values(
        // ASCII: only a-z change.
        CasoMayuscula{"a", u'a', u'A'}, CasoMayuscula{"z", u'z', u'Z'},
        CasoMayuscula{"A stays", u'A', u'A'}, CasoMayuscula{"digit", u'1', u'1'},
        CasoMayuscula{"brace after z", u'{', u'{'}, CasoMayuscula{"backquote before a", u'`', u'`'},
        // Latin-1.
        CasoMayuscula{"ñ", u'ñ', u'Ñ'}, CasoMayuscula{"à", u'à', u'À'},
        CasoMayuscula{"þ", u'þ', u'Þ'}, CasoMayuscula{"Ñ stays", u'Ñ', u'Ñ'},
        CasoMayuscula{"division sign", u'÷', u'÷'}, CasoMayuscula{"ß has no capital", u'ß', u'ß'},
        CasoMayuscula{"micro sign", u'µ', u'µ'}, CasoMayuscula{"ordinal", u'ª', u'ª'},
        CasoMayuscula{"degree", u'°', u'°'}, CasoMayuscula{"ÿ", u'ÿ', u'Ÿ'},
        // Latin Extended-A: pairs on an even unit, and the two runs on odd units.
        CasoMayuscula{"ā", u'ā', u'Ā'}, CasoMayuscula{"Ā stays", u'Ā', u'Ā'},
        CasoMayuscula{"ĳ", u'ĳ', u'Ĳ'}, CasoMayuscula{"ŋ", u'ŋ', u'Ŋ'},
        CasoMayuscula{"ł (odd run)", u'ł', u'Ł'}, CasoMayuscula{"Ł stays", u'Ł', u'Ł'},
        CasoMayuscula{"ĺ (odd run)", u'ĺ', u'Ĺ'}, CasoMayuscula{"ň (odd run)", u'ň', u'Ň'},
        CasoMayuscula{"ź (odd run)", u'ź', u'Ź'}, CasoMayuscula{"ž (odd run)", u'ž', u'Ž'},
        CasoMayuscula{"Ž stays", u'Ž', u'Ž'}, CasoMayuscula{"Ÿ stays", u'Ÿ', u'Ÿ'},
        CasoMayuscula{"dotless i", u'ı', u'I'}, CasoMayuscula{"dotted I stays", u'İ', u'İ'},
        CasoMayuscula{"long s", u'ſ', u'S'}, CasoMayuscula{"kra", u'ĸ', u'ĸ'},
        CasoMayuscula{"ŉ", u'ŉ', u'ŉ'},
        // Basic Greek and Cyrillic.
        CasoMayuscula{"alpha", u'α', u'Α'}, CasoMayuscula{"omega", u'ω', u'Ω'},
        CasoMayuscula{"final sigma", u'ς', u'Σ'}, CasoMayuscula{"ϋ", u'ϋ', u'Ϋ'},
        CasoMayuscula{"Greek accented ά stays", u'ά', u'ά'},
        CasoMayuscula{"Greek capital stays", u'Δ', u'Δ'}, CasoMayuscula{"а", u'а', u'А'},
        CasoMayuscula{"я", u'я', u'Я'}, CasoMayuscula{"ё", u'ё', u'Ё'},
        CasoMayuscula{"џ", u'џ', u'Џ'}, CasoMayuscula{"Cyrillic capital stays", u'Ж', u'Ж'},
        // Beyond them, and half of a surrogate pair.
        CasoMayuscula{"Armenian", u'ա', u'ա'}, CasoMayuscula{"surrogate", 0xD834, 0xD834}));

// U+1D11E is a surrogate pair, and both halves pass through unchanged, so the string keeps its
// length. Empty input gives empty output.
TEST(Mayusculas, CambiaCadaUnidadDelTexto) {
    EXPECT_EQ(mayusculas(u"1° a ñandú ÿ łódź"), u"1° A ÑANDÚ Ÿ ŁÓDŹ");
    EXPECT_EQ(mayusculas(u""), u"");
    EXPECT_EQ(mayusculas(u"Coro \U0001D11E"), u"CORO \U0001D11E");
}

} // namespace
} // namespace tavisco
