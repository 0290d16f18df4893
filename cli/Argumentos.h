#pragma once

#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace tavisco::cli {

// The options of a subcommand: "--nombre valor" or "--nombre=valor" pairs, flags ("--nombre"
// alone) and bare words.
class Argumentos {
public:
    // Reads `argumentos` accepting only the options in `permitidas` and the flags in `banderas`
    // (with their "--"). On an unknown or repeated option, an option without its value or a flag
    // given a value it returns nothing and sets `error` to a Spanish message.
    static std::optional<Argumentos> leer(std::span<const std::string> argumentos,
                                          std::span<const std::string_view> permitidas,
                                          std::string& error,
                                          std::span<const std::string_view> banderas = {});

    std::optional<std::string> opcion(std::string_view nombre) const;
    bool bandera(std::string_view nombre) const { return banderas_.contains(nombre); }
    const std::vector<std::string>& palabras() const { return palabras_; }

    // Whether `argumentos` hold the option `nombre`, alone or as "nombre=...".
    static bool contiene(std::span<const std::string> argumentos, std::string_view nombre);

private:
    std::map<std::string, std::string, std::less<>> opciones_;
    std::set<std::string, std::less<>> banderas_;
    std::vector<std::string> palabras_;
};

} // namespace tavisco::cli
