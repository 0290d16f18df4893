/*
 * Splits a subcommand's arguments into bare words, flags and option values, and rejects any option
 * or flag the caller did not allow.
 */
#include "cli/Argumentos.h"

#include <algorithm>

namespace tavisco::cli {

std::optional<Argumentos> Argumentos::leer(std::span<const std::string> argumentos,
                                           std::span<const std::string_view> permitidas,
                                           std::string& error,
                                           std::span<const std::string_view> banderas) {
    Argumentos leidos;
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        const std::string& argumento = argumentos[i];
        // Only a leading "--" marks an option; anything else, "-x" included, is kept as a word in
        // its original order.
        if (argumento.rfind("--", 0) != 0) {
            leidos.palabras_.push_back(argumento);
            continue;
        }
        const auto igual = argumento.find('=');
        // The name is the text before the first '=', or the whole argument when there is none.
        const std::string nombre = argumento.substr(0, igual);
        // Flags are looked up before options, so a name that appears in both lists is treated as a
        // flag.
        if (std::find(banderas.begin(), banderas.end(), nombre) != banderas.end()) {
            if (igual != std::string::npos) {
                error = "La opción " + nombre + " no lleva valor";
                return std::nullopt;
            }
            if (!leidos.banderas_.insert(nombre).second) {
                error = "La opción " + nombre + " aparece más de una vez";
                return std::nullopt;
            }
            continue;
        }
        if (std::find(permitidas.begin(), permitidas.end(), nombre) == permitidas.end()) {
            error = "Opción desconocida: " + nombre;
            return std::nullopt;
        }
        std::string valor;
        if (igual != std::string::npos) {
            valor = argumento.substr(igual + 1);
        } else if (i + 1 < argumentos.size()) {
            valor = argumentos[++i];
        } else {
            error = "Falta el valor de la opción " + nombre;
            return std::nullopt;
        }
        if (!leidos.opciones_.emplace(nombre, valor).second) {
            error = "La opción " + nombre + " aparece más de una vez";
            return std::nullopt;
        }
    }
    return leidos;
}

std::optional<std::string> Argumentos::opcion(std::string_view nombre) const {
    const auto it = opciones_.find(nombre);
    if (it == opciones_.end()) {
        return std::nullopt;
    }
    return it->second;
}

bool Argumentos::contiene(std::span<const std::string> argumentos, std::string_view nombre) {
    // "--turno=3" matches "--turno", but "--turnos" does not, since the character right after the
    // name must be '='.
    return std::any_of(argumentos.begin(), argumentos.end(), [nombre](const std::string& a) {
        return a == nombre ||
               (a.size() > nombre.size() && a.rfind(nombre, 0) == 0 && a[nombre.size()] == '=');
    });
}

} // namespace tavisco::cli
