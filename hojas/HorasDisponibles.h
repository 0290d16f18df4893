#pragma once

#include "model/Semana.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tavisco::hojas {

// The "Horas disponibles" of a subject as one text: days separated by ';' (or line breaks), each
// day followed by its hours, separated by ',', where "1ª-4ª" is a range; a day alone means all
// its hours. "Lunes 1ª-4ª; Martes; Jueves 2ª, 5ª". Days are written whole or short ("Mié"), with or
// without accents, in any letter case; an hour is its number with or without "ª" ("3", "3ª",
// "3a", "3º").
class HorasDisponibles {
public:
    using Casillas = std::array<bool, kCasillas>;

    // The slots the text marks; nothing with `error` set to a Spanish reason when it cannot be
    // read. An empty text marks no slot (the caller decides what empty means).
    static std::optional<Casillas> leer(std::u16string_view texto, std::string& error);

    // The text for `casillas`, days in week order, consecutive hours as ranges:
    // "Lunes 1ª-4ª, 6ª; Martes; Sábado 2ª". Empty when no slot is marked.
    static std::u16string escribir(const Casillas& casillas);
};

} // namespace tavisco::hojas
