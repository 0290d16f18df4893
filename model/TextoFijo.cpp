/*
 * Moves text between std::u16string_view and the records' fixed 30-unit char16_t fields, taking
 * the first zero unit as the end in both directions. Writing zeroes the whole field first, so no
 * units of an older, longer text survive. Name comparison trims both sides the same way before
 * comparing.
 */
#include "model/TextoFijo.h"

#include <algorithm>

namespace tavisco {

namespace {

std::u16string_view hastaTerminador(std::u16string_view texto) {
    const auto cero = texto.find(u'\0');
    return cero == std::u16string_view::npos ? texto : texto.substr(0, cero);
}

char16_t mayusculaAscii(char16_t c) {
    return (c >= u'a' && c <= u'z') ? char16_t(c - u'a' + u'A') : c;
}

} // namespace

void copiarTexto(char16_t (&campo)[kCapacidadTexto], std::u16string_view texto) {
    texto = hastaTerminador(texto);
    std::fill(std::begin(campo), std::end(campo), u'\0');
    // Capped at 29 units so the last unit stays a terminator: a 40-unit text keeps its first 29.
    const auto n = std::min<std::size_t>(texto.size(), kCapacidadTexto - 1);
    std::copy_n(texto.begin(), n, campo);
    campo[kCapacidadTexto - 1] = u'\0';
}

std::u16string textoDe(const char16_t (&campo)[kCapacidadTexto]) {
    return std::u16string(hastaTerminador(std::u16string_view(campo, kCapacidadTexto)));
}

bool igualesPorNombre(std::u16string_view a, std::u16string_view b) {
    // Units past the 30th never count, so a view longer than a field compares by its first 30
    // units.
    a = hastaTerminador(a.substr(0, std::min<std::size_t>(a.size(), kCapacidadTexto)));
    b = hastaTerminador(b.substr(0, std::min<std::size_t>(b.size(), kCapacidadTexto)));
    // Sizes are compared first because the three-iterator std::equal reads b for a's whole length.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
               return mayusculaAscii(x) == mayusculaAscii(y);
           });
}

bool igualesPorNombre(const char16_t (&a)[kCapacidadTexto], const char16_t (&b)[kCapacidadTexto]) {
    return igualesPorNombre(std::u16string_view(a, kCapacidadTexto),
                            std::u16string_view(b, kCapacidadTexto));
}

} // namespace tavisco
