/*
 * Builds a timetable web page as UTF-16 text by joining fixed HTML fragments with the caller's
 * texts, then turns the finished page into the bytes of the file. agregarBloque appends one week's
 * table to the body held in cuerpo_, and every block is headed by the date and time given at
 * construction. texto wraps whatever body has accumulated in the head and foot, inserting the
 * title and the maker's address twice. escapar and bytes are static helpers: the caller applies
 * the first to data texts before handing them to a block, and the second to the text texto
 * returns.
 */
#include "editor/results/PaginaWeb.h"

#include "editor/shell/Enlaces.h"
#include "model/Codificacion.h"

#include <cstdint>

namespace tavisco::results {

namespace {

// The page's fixed texts, between the parts that change.
constexpr std::u16string_view kCabeza1 =
    u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"> <html> <head> <meta "
    u"http-equiv=\"Content-Type\" content=\"text/html; charset=\"ISO-8859-1\"> <title>";
// Closes the title and opens the generator meta content; texto puts the maker's full address
// between this fragment and kCabeza5.
constexpr std::u16string_view kCabeza3 = u"</title> <meta name=\"generator\" content=\"Tavisco - ";
constexpr std::u16string_view kCabeza5 =
    u"\"> <style type=\"text/css\"> body { margin-top:0px; margin-left:0px; background-color: "
    u"#FFFFFF;} .centretext { font-family: Arial, Verdana, Helvetica; font-size: 12px; "
    u"font-weight: normal; line-height: 20pt } .diatext { font-family: Arial, Verdana, Helvetica; "
    u"font-size: 12px; font-weight: bold; line-height: 20pt } .headertext{ font-family: Arial, "
    u"Verdana, Helvetica; font-size: 16px; font-weight: normal; line-height: 20pt } div.box { "
    u"width:776px; padding:10px; border:2px solid green; margin:0px; font-family: Arial, Verdana, "
    u"Helvetica; font-size: 13px; font-weight: normal; text-align:justify; "
    u"text-justify:inter-word; background-color: #FFFFFF; } </style> </head> <body "
    u"leftmargin=\"0\" topmargin=\"0\" marginheight=\"0\"> ";
// Each block opens an outer table holding a boxed inner table; the first inner row, right-aligned,
// receives fechaHora_ right after this fragment.
constexpr std::u16string_view kBloque1 =
    u"<p>&nbsp</p> <table align=\"center\" cellSpacing=\"0\" cellPadding=\"1\" width=\"800\" "
    u"border=\"0\" bgcolor=\"#ffffff\"> <TR> <TD colspan=\"7\"> <div class=\"box\"> \t<table "
    u"align=\"center\" cellSpacing=\"0\" cellPadding=\"1\" width=\"776\" border=\"0\" "
    u"bgcolor=\"#ffffff\"> \t<tr><td class=\"centretext\" align=\"right\"> ";
constexpr std::u16string_view kBloque3 =
    u"</td></tr> \t<tr><td class=\"headertext\" align=\"left\"> <b> ";
constexpr std::u16string_view kBloque5 =
    u"</b></td></tr> \t<tr><td class=\"headertext\" align=\"left\"> ";
// Closes the heading box and starts the timetable with a header row of a blank corner cell and six
// weekday names; every row agregarBloque writes has one hour cell followed by kDias day cells
// under them.
constexpr std::u16string_view kBloque7 =
    u"</td></tr> \t</table> </DIV> </TD> </TR> </table> <table align=\"center\" cellSpacing=\"0\" "
    u"cellPadding=\"1\" width=\"800\" border=\"1\" bordercolor=\"green\" bgcolor=\"#ffffff\"> "
    u"\t<tr><td class=\"diatext\" width=\"30\">&nbsp;</td> \t\t<td class=\"diatext\">Lunes</td> "
    u"\t\t<td class=\"diatext\">Martes</td> \t\t<td class=\"diatext\">Mi&eacute;rcoles</td> "
    u"\t\t<td class=\"diatext\">Jueves</td> \t\t<td class=\"diatext\">Viernes</td> \t\t<td "
    u"class=\"diatext\">S&aacute;bado</td> \t</tr> ";
// A row is kFilaInicio, the hour label, kFilaPrimera (ordinal sign and the first day cell), then
// kFilaSeparador before each further day, and kFilaFin.
constexpr std::u16string_view kFilaInicio = u"\t<tr><td class=\"centretext\" width=\"30\">&nbsp;";
constexpr std::u16string_view kFilaPrimera = u"&ordf;</td> \t\t<td class=\"centretext\"> ";
constexpr std::u16string_view kFilaSeparador = u"</td> \t\t<td class=\"centretext\"> ";
constexpr std::u16string_view kFilaFin = u"</td></tr> ";
constexpr std::u16string_view kBloqueFin = u"</table> &nbsp; ";
// The foot ends in a link whose target is the full address and whose visible text is the address
// as direccionVisible shortens it.
constexpr std::u16string_view kPie1 =
    u"<table align=\"center\" width=\"800\" border=\"0\"><tr><td style=\"border-top: 1px solid "
    u"gray; border-bottom: 1px solid gray; font-family: Arial, Verdana, Helvetica; font-size: "
    u"10px; font-weight: normal; text-align: right;\">Generado por Programa Tavisco - <a href=\"";
constexpr std::u16string_view kPie3 = u"\">";
constexpr std::u16string_view kPie5 = u"</a></td></tr></table></body></html>";

// The maker's web address as the page's reader sees it: without scheme and final slash.
std::u16string direccionVisible(std::u16string_view direccion) {
    for (std::u16string_view esquema : {u"https://", u"http://"}) {
        if (direccion.substr(0, esquema.size()) == esquema) {
            direccion.remove_prefix(esquema.size());
        }
    }
    // Only one trailing slash is removed; an empty address stays empty and the back() check is
    // skipped.
    if (!direccion.empty() && direccion.back() == u'/') {
        direccion.remove_suffix(1);
    }
    return std::u16string(direccion);
}

// Writes a decimal numeric character reference in ASCII, so it survives the one-byte encoding:
// code point 321 gives "&#321;".
void agregarReferencia(std::string& salida, std::uint32_t puntoCodigo) {
    salida += "&#" + std::to_string(puntoCodigo) + ";";
}

} // namespace

PaginaWeb::PaginaWeb(std::u16string fechaHora) : fechaHora_(std::move(fechaHora)) {}

// The outer loop runs over hours and the inner over days, so HTML rows are hours and columns are
// days, while each cell is fetched through casilla(dia, hora).
void PaginaWeb::agregarBloque(std::u16string_view h1, std::u16string_view h2,
                              const TextosSemana& celdas) {
    cuerpo_ += kBloque1;
    cuerpo_ += fechaHora_;
    cuerpo_ += kBloque3;
    cuerpo_ += h1;
    cuerpo_ += kBloque5;
    cuerpo_ += h2;
    cuerpo_ += kBloque7;
    for (int hora = 0; hora < kHoras; ++hora) {
        cuerpo_ += kFilaInicio;
        // The label is one UTF-16 unit counted up from '1': hour 0 shows "1", hour 1 shows "2".
        cuerpo_ += static_cast<char16_t>(u'1' + hora);
        cuerpo_ += kFilaPrimera;
        for (int dia = 0; dia < kDias; ++dia) {
            if (dia > 0) {
                cuerpo_ += kFilaSeparador;
            }
            // Texts are inserted as they are, so they must already be HTML; an empty text leaves
            // the cell empty.
            cuerpo_ += celdas[static_cast<std::size_t>(casilla(dia, hora))];
        }
        cuerpo_ += kFilaFin;
    }
    cuerpo_ += kBloqueFin;
}

std::u16string PaginaWeb::texto(std::u16string_view titulo) const {
    // The address is converted from UTF-8 on every call and used in both the generator meta and
    // the link target.
    const std::u16string direccion = desdeUtf8(shell::kSitioAutor);
    std::u16string pagina;
    pagina += kCabeza1;
    pagina += titulo;
    pagina += kCabeza3;
    pagina += direccion;
    pagina += kCabeza5;
    pagina += cuerpo_;
    pagina += kPie1;
    pagina += direccion;
    pagina += kPie3;
    // The link text is the shortened form of the same address.
    pagina += direccionVisible(direccion);
    pagina += kPie5;
    return pagina;
}

// Only these four characters are replaced; every other unit is copied. Example: A & "B" becomes A
// &amp; &quot;B&quot;.
std::u16string PaginaWeb::escapar(std::u16string_view texto) {
    std::u16string escapado;
    // Reserving the input size is enough when nothing is replaced; each entity grows the result
    // further.
    escapado.reserve(texto.size());
    for (const char16_t c : texto) {
        switch (c) {
        case u'&':
            escapado += u"&amp;";
            break;
        case u'<':
            escapado += u"&lt;";
            break;
        case u'>':
            escapado += u"&gt;";
            break;
        case u'"':
            escapado += u"&quot;";
            break;
        default:
            escapado += c;
        }
    }
    return escapado;
}

std::string PaginaWeb::bytes(std::u16string_view texto) {
    std::string salida;
    salida.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i];
        // Units up to 0xFF are ISO-8859-1 characters with the same value, so they become that byte
        // directly.
        if (c <= 0xFF) {
            salida += static_cast<char>(c);
        } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < texto.size() && texto[i + 1] >= 0xDC00 &&
                   texto[i + 1] <= 0xDFFF) {
            // A high surrogate followed by a low one gives one code point: for 0xD83D 0xDE00,
            // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written as "&#128512;".
            agregarReferencia(salida, 0x10000u + ((static_cast<std::uint32_t>(c) - 0xD800u) << 10) +
                                          (static_cast<std::uint32_t>(texto[i + 1]) - 0xDC00u));
            // Skips the low surrogate already consumed in the pair.
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // A surrogate without its partner, a high one at the end or before a non-low unit, or
            // a lone low one, becomes "&#65533;".
            agregarReferencia(salida, 0xFFFD);
        } else {
            // Any other unit above 0xFF is one code point: U+0141 becomes "&#321;".
            agregarReferencia(salida, c);
        }
    }
    return salida;
}

} // namespace tavisco::results
