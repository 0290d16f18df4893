#include "hojas/TextoPlano.h"

namespace tavisco::hojas {

namespace {

// The base small letter of a Latin-1 or Latin Extended-A letter the Spanish-speaking user may
// type; every other unit is only made small when it is A-Z.
char16_t base(char16_t c) {
    if (c >= u'A' && c <= u'Z') {
        return static_cast<char16_t>(c - u'A' + u'a');
    }
    if (c < 0xC0 || c > 0x17F) {
        return c;
    }
    static constexpr std::u16string_view kLatin1 = u"aaaaaaaceeeeiiiidnooooo*ouuuuyts"  // C0-DF
                                                   u"aaaaaaaceeeeiiiidnooooo/ouuuuyty"; // E0-FF
    if (c <= 0xFF) {
        const char16_t b = kLatin1[c - 0xC0];
        return b == u'*' || b == u'/' ? c : b;
    }
    // Latin Extended-A: pairs of capital and small letter.
    static constexpr std::u16string_view kExtendidaA =
        u"aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiiiiijjkkklllllll"
        u"lllnnnnnnnnnoooooooorrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
    const std::size_t i = static_cast<std::size_t>(c - 0x100);
    return i < kExtendidaA.size() ? kExtendidaA[i] : c;
}

} // namespace

bool esBlanco(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xA0 || c == 0x202F ||
           c == 0x2007;
}

std::u16string_view recortar(std::u16string_view texto) {
    while (!texto.empty() && esBlanco(texto.front())) {
        texto.remove_prefix(1);
    }
    while (!texto.empty() && esBlanco(texto.back())) {
        texto.remove_suffix(1);
    }
    return texto;
}

std::u16string plegar(std::u16string_view texto) {
    std::u16string plegado;
    plegado.reserve(texto.size());
    bool blanco = false;
    for (const char16_t c : recortar(texto)) {
        if (esBlanco(c)) {
            blanco = true;
            continue;
        }
        if (blanco) {
            plegado.push_back(u' ');
            blanco = false;
        }
        plegado.push_back(base(c));
    }
    return plegado;
}

} // namespace tavisco::hojas
