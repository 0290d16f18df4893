/*
 * Converts between an availability text such as "Lunes 1ª-4ª; Martes" and a grid of day-by-hour
 * slots. leer splits the text into items at ';' and line breaks. Each item has a day word followed
 * by comma-separated hours or ranges, and every slot named is marked through casilla. A day with
 * no hours marks all kHoras slots. escribir goes the other way, joining consecutive hours into
 * ranges and writing a full day as its bare name. Problems are returned as a Spanish message
 * through the error parameter.
 */
#include "hojas/HorasDisponibles.h"

#include "hojas/TextoPlano.h"
#include "model/Codificacion.h"

#include <vector>

namespace tavisco::hojas {

namespace {

// Day names as plegar is expected to return them, with no accents; index 0 is Monday.
constexpr std::array<std::u16string_view, kDias> kDiasPlegados = {
    u"lunes", u"martes", u"miercoles", u"jueves", u"viernes", u"sabado"};
constexpr std::array<std::u16string_view, kDias> kDiasCortos = {u"lun", u"mar", u"mie",
                                                                u"jue", u"vie", u"sab"};

// Every separator ends a part, so empty parts are kept: "a;;b" gives "a", "", "b", and an empty
// text gives one empty part.
std::vector<std::u16string_view> partir(std::u16string_view texto,
                                        std::u16string_view separadores) {
    std::vector<std::u16string_view> partes;
    std::size_t inicio = 0;
    for (std::size_t i = 0; i <= texto.size(); ++i) {
        if (i == texto.size() || separadores.find(texto[i]) != std::u16string_view::npos) {
            partes.push_back(texto.substr(inicio, i - inicio));
            inicio = i + 1;
        }
    }
    return partes;
}

// Quotes the trimmed text between « and » for error messages.
std::string citado(std::u16string_view texto) {
    return "«" + aUtf8(recortar(texto)) + "»";
}

std::optional<int> leerDia(std::u16string_view palabra) {
    const std::u16string plegada = plegar(palabra);
    for (int d = 0; d < kDias; ++d) {
        const auto i = static_cast<std::size_t>(d);
        // Three forms match: the full folded name, its three-letter short form, or that short form
        // followed by a dot, such as "martes", "mar" or "mar.".
        if (plegada == kDiasPlegados[i] || plegada == kDiasCortos[i] ||
            plegada == std::u16string(kDiasCortos[i]) + u".") {
            return d;
        }
    }
    return std::nullopt;
}

// "3", "3ª", "3a", "3º", "3°", "3o", "3." -> 2 (0-based).
std::optional<int> leerHora(std::u16string_view texto) {
    // Only a single digit from 1 to 9 is accepted, followed by at most one suffix character after
    // trimming; "10" fails because '0' is not a suffix.
    texto = recortar(texto);
    if (texto.empty() || texto[0] < u'1' || texto[0] > u'9') {
        return std::nullopt;
    }
    const std::u16string_view sufijo = recortar(texto.substr(1));
    static constexpr std::u16string_view kSufijos = u"ªº°aAoO.";
    if (sufijo.size() > 1 ||
        (sufijo.size() == 1 && kSufijos.find(sufijo[0]) == std::u16string_view::npos)) {
        return std::nullopt;
    }
    // Example: "3ª" gives '3' - '1' = 2.
    return texto[0] - u'1';
}

} // namespace

std::optional<HorasDisponibles::Casillas> HorasDisponibles::leer(std::u16string_view texto,
                                                                 std::string& error) {
    Casillas casillas{};
    for (const std::u16string_view parte : partir(texto, u";\n\r")) {
        const std::u16string_view item = recortar(parte);
        if (item.empty()) {
            continue;
        }
        // The day word runs up to the first blank or digit, so "Lunes1ª" splits into "Lunes" and
        // "1ª".
        std::size_t finDia = 0;
        while (finDia < item.size() && !esBlanco(item[finDia]) &&
               (item[finDia] < u'0' || item[finDia] > u'9')) {
            ++finDia;
        }
        const auto dia = leerDia(item.substr(0, finDia));
        // The item is trimmed, so an empty day word means it starts with a digit.
        if (finDia == 0) {
            error = "falta el día antes de " + citado(item) + " (por ejemplo, \"Lunes 1ª-4ª\")";
            return std::nullopt;
        }
        if (!dia) {
            error = citado(item.substr(0, finDia)) +
                    " no es un día de la semana (Lunes, Martes, Miércoles, Jueves, Viernes o "
                    "Sábado)";
            return std::nullopt;
        }
        const std::u16string_view horas = recortar(item.substr(finDia));
        if (horas.empty()) {
            for (int h = 0; h < kHoras; ++h) {
                casillas[static_cast<std::size_t>(casilla(*dia, h))] = true;
            }
            continue;
        }
        for (const std::u16string_view elemento : partir(horas, u",")) {
            // Both the hyphen and the en dash mark a range: "2ª–4ª" covers hours 1 to 3.
            const auto guion = elemento.find_first_of(u"-–");
            const std::u16string_view desdeTexto = elemento.substr(0, guion);
            const auto desde = leerHora(desdeTexto);
            // A hour with no dash is read as a range of one hour.
            const auto hasta =
                guion == std::u16string_view::npos ? desde : leerHora(elemento.substr(guion + 1));
            if (!desde || !hasta) {
                // The message names whichever side could not be read.
                error = citado(!desde ? desdeTexto : elemento.substr(guion + 1)) +
                        " no es una hora de clase (de 1ª a 9ª)";
                return std::nullopt;
            }
            if (*hasta < *desde) {
                error = "el rango " + citado(elemento) + " va de una hora a otra anterior";
                return std::nullopt;
            }
            // Hours listed more than once just set the same slot again.
            for (int h = *desde; h <= *hasta; ++h) {
                casillas[static_cast<std::size_t>(casilla(*dia, h))] = true;
            }
        }
    }
    return casillas;
}

std::u16string HorasDisponibles::escribir(const Casillas& casillas) {
    std::u16string texto;
    for (int d = 0; d < kDias; ++d) {
        std::u16string horas;
        int cuantas = 0;
        // Walks one day's slots and turns each run of set hours into one name or a "from-to" pair.
        // Example: hours 0, 1, 2 and 4 give kNombresHoras[0]-kNombresHoras[2], kNombresHoras[4].
        for (int h = 0; h < kHoras;) {
            if (!casillas[static_cast<std::size_t>(casilla(d, h))]) {
                ++h;
                continue;
            }
            int fin = h;
            while (fin + 1 < kHoras && casillas[static_cast<std::size_t>(casilla(d, fin + 1))]) {
                ++fin;
            }
            if (!horas.empty()) {
                horas += u", ";
            }
            horas += kNombresHoras[static_cast<std::size_t>(h)];
            if (fin > h) {
                horas += u"-";
                horas += kNombresHoras[static_cast<std::size_t>(fin)];
            }
            cuantas += fin - h + 1;
            h = fin + 1;
        }
        // A day with no slots set is left out of the text.
        if (cuantas == 0) {
            continue;
        }
        if (!texto.empty()) {
            texto += u"; ";
        }
        texto += kNombresDias[static_cast<std::size_t>(d)];
        // A full day is written as the bare day name, which leer reads back as every hour.
        if (cuantas < kHoras) {
            texto += u" " + horas;
        }
    }
    return texto;
}

} // namespace tavisco::hojas
