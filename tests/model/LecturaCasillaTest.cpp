// Days and hours as people type them: the viewer's names, without accents, any letter case, short
// day names and the usual ordinal marks; anything else is refused rather than guessed.

#include "model/LecturaCasilla.h"
#include "model/Semana.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tavisco {
namespace {

// One typed text and the slot it must read as; nullopt means the reader has to refuse the text.
struct Caso {
    const char* texto;
    std::optional<int> casilla;
};

class LeerCasilla : public testing::TestWithParam<Caso> {};

// The text is streamed after the check, so a failing row shows its input instead of only the
// parameter index.
TEST_P(LeerCasilla, ReadsTheSlotOrNothing) {
    EXPECT_EQ(LecturaCasilla::casilla(GetParam().texto), GetParam().casilla) << GetParam().texto;
}

// Slots come from casilla(day, hour) with both counted from zero: "Martes 3ª" is day 1, hour 2,
// and "Sábado 2ª" is day 5, hour 1.
INSTANTIATE_TEST_SUITE_P(
    Textos, LeerCasilla,
    testing::Values(Caso{"Lunes 1ª", casilla(0, 0)}, Caso{"Martes 3ª", casilla(1, 2)},
                    Caso{"Miércoles 9ª", casilla(2, 8)}, Caso{"Sábado 2ª", casilla(5, 1)},
                    Caso{"lunes 1", casilla(0, 0)}, Caso{"MIERCOLES 4", casilla(2, 3)},
                    Caso{"miercoles 4a", casilla(2, 3)}, Caso{"sabado 7º", casilla(5, 6)},
                    Caso{"Jueves 5°", casilla(3, 4)}, Caso{"viernes 3ra", casilla(4, 2)},
                    Caso{"Mié 2", casilla(2, 1)}, Caso{"vie, 6ª hora", casilla(4, 5)},
                    Caso{"  jueves   8  ", casilla(3, 7)}, Caso{"lun-1", casilla(0, 0)},
                    Caso{"martes1", casilla(1, 0)}, Caso{"Martes 2.", casilla(1, 1)},
                    // Refused: no such day or hour, missing parts, extra words.
                    Caso{"Domingo 1", std::nullopt}, Caso{"Lunes 0", std::nullopt},
                    Caso{"Lunes 10", std::nullopt}, Caso{"Lunes", std::nullopt},
                    Caso{"1ª", std::nullopt}, Caso{"", std::nullopt},
                    Caso{"Lunes 1ª tarde", std::nullopt}, Caso{"Lu 1", std::nullopt},
                    Caso{"Lunes 1x", std::nullopt}, Caso{"Lunes 1ª 2ª", std::nullopt},
                    Caso{"\xff\xfe", std::nullopt}));

// dia reads a day name on its own. A trailing hour makes it refuse, and so does Sunday, since
// Saturday is the last day, at 5.
TEST(LecturaCasilla, ReadsADayAlone) {
    EXPECT_EQ(LecturaCasilla::dia("Viernes"), 4);
    EXPECT_EQ(LecturaCasilla::dia(" sábado "), 5);
    EXPECT_EQ(LecturaCasilla::dia("MIÉ"), 2);
    EXPECT_EQ(LecturaCasilla::dia("Viernes 1"), std::nullopt);
    EXPECT_EQ(LecturaCasilla::dia("domingo"), std::nullopt);
}

// Slot -1 and slot kCasillas lie outside the range, so both name nothing and give an empty text.
TEST(LecturaCasilla, NamesEverySlotAsTheViewerAndReadsItBack) {
    EXPECT_EQ(LecturaCasilla::nombreUtf8(casilla(2, 2)), "Miércoles 3ª");
    EXPECT_EQ(LecturaCasilla::nombre(-1), u"");
    EXPECT_EQ(LecturaCasilla::nombre(kCasillas), u"");
    // Round trip over every slot from 0 to kCasillas - 1: the name nombreUtf8 gives must read back
    // through casilla to the same slot.
    for (int c = 0; c < kCasillas; ++c) {
        EXPECT_EQ(LecturaCasilla::casilla(LecturaCasilla::nombreUtf8(c)), c);
    }
}

} // namespace
} // namespace tavisco
