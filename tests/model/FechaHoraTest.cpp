// The date and time written on pages and in the log: Spanish order, whatever the locale.

#include "model/FechaHora.h"

#include <gtest/gtest.h>

namespace tavisco {
namespace {

std::tm momento(int anio, int mes, int dia, int hora, int minuto, int segundo) {
    std::tm t{};
    t.tm_year = anio - 1900;
    t.tm_mon = mes - 1;
    t.tm_mday = dia;
    t.tm_hour = hora;
    t.tm_min = minuto;
    t.tm_sec = segundo;
    return t;
}

TEST(FechaHora, DayMonthYearAndA24HourClock) {
    struct Caso {
        std::tm t;
        const char* texto;
    };
    const Caso casos[] = {
        {momento(2026, 12, 14, 9, 5, 3), "14/12/2026 9:05:03"},
        {momento(2024, 3, 2, 0, 0, 0), "02/03/2024 0:00:00"},
        {momento(1999, 1, 31, 23, 59, 59), "31/01/1999 23:59:59"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(fechaHoraTexto(c.t), c.texto);
    }
}

} // namespace
} // namespace tavisco
