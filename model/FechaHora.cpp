/*
 * Formats a broken-down time as day/month/year and a 24-hour clock, and formats the current local
 * time the same way.
 */
#include "model/FechaHora.h"

#include <cstdio>

namespace tavisco {

std::string fechaHoraTexto(const std::tm& momento) {
    char texto[64] = {};
    // tm_mon counts from 0 and tm_year from 1900, hence the +1 and +1900; for example, tm_mon 11
    // prints as 12.
    const int largo = std::snprintf(texto, sizeof texto, "%02d/%02d/%04d %d:%02d:%02d",
                                    momento.tm_mday, momento.tm_mon + 1, momento.tm_year + 1900,
                                    momento.tm_hour, momento.tm_min, momento.tm_sec);
    // A negative snprintf result gives an empty string.
    return largo > 0 ? std::string(texto, static_cast<std::size_t>(largo)) : std::string();
}

std::string fechaHoraActual() {
    const std::time_t ahora = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's struct rather than a shared static one.
    localtime_r(&ahora, &local);
    return fechaHoraTexto(local);
}

} // namespace tavisco
