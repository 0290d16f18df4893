#include "editor/entry/analisis/GruposTurno.h"

#include "model/TextoFijo.h"

#include <algorithm>
#include <set>

namespace tavisco::analisis {

namespace {

char16_t mayuscula(char16_t c) {
    if (c >= u'a' && c <= u'z') {
        return static_cast<char16_t>(c - 0x20);
    }
    if (c < 0xE0) {
        return c;
    }
    // Latin-1: à..þ but the division sign; ÿ has its capital further on.
    if (c <= 0xFE) {
        return c == 0xF7 ? c : static_cast<char16_t>(c - 0x20);
    }
    if (c == 0xFF) {
        return 0x178;
    }
    // Latin Extended-A pairs a capital with the small letter after it, except in two runs where
    // the small letter comes second of a pair that starts on an odd unit.
    if (c <= 0x17F) {
        if (c == 0x131) {
            return u'I';
        }
        if (c == 0x17F) {
            return u'S';
        }
        const bool parImpar = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (parImpar) {
            return (c % 2 == 0) ? static_cast<char16_t>(c - 1) : c;
        }
        if (c == 0x138 || c == 0x149) {
            return c;
        }
        return (c % 2 == 1) ? static_cast<char16_t>(c - 1) : c;
    }
    // Greek and Cyrillic small letters.
    if (c == 0x3C2) {
        return 0x3A3;
    }
    if (c >= 0x3B1 && c <= 0x3CB) {
        return static_cast<char16_t>(c - 0x20);
    }
    if (c >= 0x430 && c <= 0x44F) {
        return static_cast<char16_t>(c - 0x20);
    }
    if (c >= 0x450 && c <= 0x45F) {
        return static_cast<char16_t>(c - 0x50);
    }
    return c;
}

std::u16string_view sufijoTurno(Turno turno) {
    switch (turno) {
    case 1:
        return u" - Turno Mañana";
    case 2:
        return u" - Turno Tarde";
    case 3:
        return u" - Turno Noche";
    default:
        return {};
    }
}

} // namespace

std::u16string mayusculas(std::u16string_view texto) {
    std::u16string salida(texto);
    std::transform(salida.begin(), salida.end(), salida.begin(), mayuscula);
    return salida;
}

bool mismoNombreGrupo(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](auto x, auto y) {
               return mayuscula(x) == mayuscula(y);
           });
}

bool contieneGrupo(const std::vector<std::u16string>& lista, std::u16string_view nombre) {
    return std::any_of(lista.begin(), lista.end(),
                       [nombre](const std::u16string& g) { return mismoNombreGrupo(g, nombre); });
}

bool usaGrupo(const Asignatura& asignatura, std::u16string_view grupo) {
    const std::u16string propio = textoDe(asignatura.grupo);
    return !propio.empty() && mismoNombreGrupo(propio, grupo);
}

bool grupoEnUso(const std::vector<Asignatura>& asignaturas, std::u16string_view grupo) {
    return std::any_of(asignaturas.begin(), asignaturas.end(),
                       [grupo](const Asignatura& a) { return usaGrupo(a, grupo); });
}

ListaAsignaturasGrupo asignaturasDelGrupo(const std::vector<Asignatura>& asignaturas,
                                          const std::vector<Profesor>& profesores,
                                          std::u16string_view grupo, Turno turno) {
    ListaAsignaturasGrupo lista;
    lista.titulo = std::u16string(grupo);
    lista.tituloPanel =
        u"Asignaturas de " + std::u16string(grupo) + std::u16string(sufijoTurno(turno));
    std::set<std::u16string> lineas;
    for (const Asignatura& a : asignaturas) {
        if (!usaGrupo(a, grupo) || a.profesor == 0) {
            continue;
        }
        for (const Profesor& p : profesores) {
            if (p.id == a.profesor) {
                lineas.insert(textoDe(p.apellido) + u", " + textoDe(p.nombre) + u" - " +
                              textoDe(a.nombre));
            }
        }
    }
    lista.lineas.assign(lineas.begin(), lineas.end());
    return lista;
}

} // namespace tavisco::analisis
