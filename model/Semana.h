#pragma once

#include <array>
#include <string_view>

namespace tavisco {

// The week: 6 days of 9 class hours. A slot is dia * 9 + hora, 0..53.
inline constexpr int kDias = 6;
inline constexpr int kHoras = 9;
inline constexpr int kCasillas = kDias * kHoras;

constexpr int casilla(int dia, int hora) {
    return dia * kHoras + hora;
}

// Names shared by the viewer, printing and the web export.
inline constexpr std::array<std::u16string_view, kDias> kNombresDias = {
    u"Lunes", u"Martes", u"Miércoles", u"Jueves", u"Viernes", u"Sábado"};
inline constexpr std::array<std::u16string_view, kDias> kNombresDiasCortos = {
    u"Lun", u"Mar", u"Mié", u"Jue", u"Vie", u"Sáb"};
inline constexpr std::array<std::u16string_view, kHoras> kNombresHoras = {
    u"1ª", u"2ª", u"3ª", u"4ª", u"5ª", u"6ª", u"7ª", u"8ª", u"9ª"};

} // namespace tavisco
