#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavisco {

// Days and hours as people write them, read into slots of the week, and the slot names the
// viewer shows.
//
// A day is its name ("Miércoles") or its short name ("Mié"), with or without accents and in any
// letter case ("miercoles", "MIE"). An hour is its number 1..9, alone or followed by an ordinal
// mark ("3ª", "3º", "3°", "3a", "3ra", "3.") and optionally by the word "hora". Day and hour are
// separated by blanks, a comma or a hyphen: "Lunes 1ª", "lunes 1", "Mié, 3a hora", "vie-9".
class LecturaCasilla {
public:
    // The slot dia * 9 + hora of `texto` (UTF-8), or nothing when it is not a day and an hour.
    static std::optional<int> casilla(std::string_view texto);
    // The day 0..5 of `texto` (UTF-8), or nothing.
    static std::optional<int> dia(std::string_view texto);

    // "Lunes 1ª", as the viewer's headers name a slot; empty outside 0..53.
    static std::u16string nombre(int casilla);
    // The same in UTF-8, for messages.
    static std::string nombreUtf8(int casilla);
};

} // namespace tavisco
