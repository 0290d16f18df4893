/*
 * Works out the data and maker folders from environment variables on each call. conBarra makes
 * every result end in "/", and baseUsuario picks the per-user base both functions share, so one
 * TAVISCO_DATA_DIR moves both folders together.
 */
#include "model/CarpetaDatos.h"

#include <cstdlib>

namespace tavisco {

namespace {

// Appends "/" only when it is missing, so "a" and "a/" both give "a/"; an empty path gives "/".
std::string conBarra(std::string ruta) {
    if (ruta.empty() || ruta.back() != '/') {
        ruta += '/';
    }
    return ruta;
}

// An unset variable and one set to empty both come back empty, so callers treat them alike.
std::string variable(const char* nombre) {
    const char* valor = std::getenv(nombre);
    return valor != nullptr ? std::string(valor) : std::string();
}

std::string baseUsuario() {
    const std::string xdg = variable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, and the HOME fallback is used instead.
    if (!xdg.empty() && xdg.front() == '/') {
        return conBarra(xdg);
    }
    const std::string home = variable("HOME");
    if (!home.empty()) {
        return conBarra(home) + ".local/share/";
    }
    return "./";
}

} // namespace

std::string carpetaDatos() {
    const std::string propia = variable("TAVISCO_DATA_DIR");
    if (!propia.empty()) {
        return conBarra(propia);
    }
    return baseUsuario() + "Brenwolde/Tavisco/";
}

std::string carpetaFabricante() {
    const std::string propia = variable("TAVISCO_DATA_DIR");
    if (!propia.empty()) {
        std::string ruta = conBarra(propia);
        // Drops the final slash so find_last_of finds the parent's: "/tmp/datos/" gives "/tmp/",
        // and "datos" gives "./".
        ruta.pop_back();
        const auto barra = ruta.find_last_of('/');
        return barra == std::string::npos ? std::string("./") : ruta.substr(0, barra + 1);
    }
    return baseUsuario() + "Brenwolde/";
}

} // namespace tavisco
