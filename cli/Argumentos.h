#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tavisco::cli {

// The options of a subcommand: "--nombre valor" or "--nombre=valor" pairs and bare words.
class Argumentos {
public:
    // Reads `argumentos` accepting only the options in `permitidas` (with their "--"). On an
    // unknown, repeated or valueless option it returns nothing and sets `error` to a Spanish
    // message.
    static std::optional<Argumentos> leer(std::span<const std::string> argumentos,
                                          std::span<const std::string_view> permitidas,
                                          std::string& error);

    std::optional<std::string> opcion(std::string_view nombre) const;
    const std::vector<std::string>& palabras() const { return palabras_; }

    // Whether `argumentos` hold the option `nombre`, alone or as "nombre=...".
    static bool contiene(std::span<const std::string> argumentos, std::string_view nombre);

private:
    std::map<std::string, std::string, std::less<>> opciones_;
    std::vector<std::string> palabras_;
};

} // namespace tavisco::cli
