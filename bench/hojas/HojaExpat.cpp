/*
 * Reads an xlsx sheet with expat in two passes over in-memory XML that share one Estado. The
 * shared-strings part fills `cadenas` first, and then the sheet pass resolves type "s" cells by
 * their index into it. The handlers reach Estado through expat's user data. They gather character
 * data only while inside a text element and place each cell when it closes. An exception raised
 * while placing a cell is stored and the parser is stopped; parsear rethrows it after freeing the
 * parser, so it never passes through expat's C callbacks.
 */
#include "bench/hojas/HojaExpat.h"

#include "hojas/CeldasHoja.h"
#include "hojas/LectorXlsx.h"
#include "model/Codificacion.h"

#include <expat.h>

#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace tavisco::banco {

namespace {

// Drops a namespace prefix, so "x:row" becomes "row". A name without ':' is returned whole.
std::string_view local(const XML_Char* nombre) {
    const char* dospuntos = std::strrchr(nombre, ':');
    return dospuntos != nullptr ? dospuntos + 1 : nombre;
}

// expat passes attributes as one null-terminated array of name/value pairs, hence the step of 2.
// Returns nullptr when the attribute is absent.
const char* atributo(const XML_Char** atributos, std::string_view buscado) {
    for (int i = 0; atributos[i] != nullptr; i += 2) {
        if (local(atributos[i]) == buscado) {
            return atributos[i + 1];
        }
    }
    return nullptr;
}

struct Estado {
    XML_Parser parser = nullptr;
    std::exception_ptr error;
    // shared strings
    std::vector<std::u16string> cadenas;
    // sheet
    hojas::CeldasHoja celdas;
    std::size_t fila = 0;
    std::size_t columna = 0;
    std::string tipo;
    std::string texto;
    bool enTexto = false;
};

// Reads the letters before the first non-capital as a base-26 number starting at 1. "C7" gives 3,
// so column 2, and "AA1" gives 27, so column 26. A reference with no letters gives column 0.
std::size_t columnaDe(const char* ref) {
    std::size_t c = 0;
    for (; *ref >= 'A' && *ref <= 'Z'; ++ref) {
        c = c * 26 + static_cast<std::size_t>(*ref - 'A' + 1);
    }
    return c == 0 ? 0 : c - 1;
}

// Only <si> clears the buffer, so an item made of several <t> runs is concatenated into one
// string.
void XMLCALL abreCadena(void* datos, const XML_Char* nombre, const XML_Char**) {
    auto* e = static_cast<Estado*>(datos);
    const auto n = local(nombre);
    if (n == "si") {
        e->texto.clear();
    } else if (n == "t") {
        e->enTexto = true;
    }
}

void XMLCALL cierraCadena(void* datos, const XML_Char* nombre) {
    auto* e = static_cast<Estado*>(datos);
    const auto n = local(nombre);
    // One string is pushed for each <si>, in order, so positions in `cadenas` are the
    // shared-string indices the sheet uses.
    if (n == "si") {
        e->cadenas.push_back(desdeUtf8(e->texto));
    } else if (n == "t") {
        e->enTexto = false;
    }
}

// expat may split one element's text over several calls, so the text is appended, not assigned.
void XMLCALL texto(void* datos, const XML_Char* s, int largo) {
    auto* e = static_cast<Estado*>(datos);
    if (e->enTexto) {
        e->texto.append(s, static_cast<std::size_t>(largo));
    }
}

void XMLCALL abreHoja(void* datos, const XML_Char* nombre, const XML_Char** atributos) {
    auto* e = static_cast<Estado*>(datos);
    const auto n = local(nombre);
    if (n == "row") {
        const char* r = atributo(atributos, "r");
        // The "r" attribute is 1-based. A row without it takes the position after the previous
        // row.
        e->fila = r != nullptr ? std::strtoul(r, nullptr, 10) - 1 : e->fila + 1;
        e->columna = 0;
    } else if (n == "c") {
        const char* r = atributo(atributos, "r");
        // A cell without a reference keeps the running column, which each closed cell advances by
        // one.
        if (r != nullptr) {
            e->columna = columnaDe(r);
        }
        const char* t = atributo(atributos, "t");
        e->tipo = t != nullptr ? t : "";
        e->texto.clear();
    } else if (n == "v" || n == "t") {
        e->enTexto = true;
    }
}

void XMLCALL cierraHoja(void* datos, const XML_Char* nombre) {
    auto* e = static_cast<Estado*>(datos);
    const auto n = local(nombre);
    if (n == "v" || n == "t") {
        e->enTexto = false;
    } else if (n == "c") {
        hojas::Celda celda;
        if (e->tipo == "s") {
            // A shared-string index outside `cadenas` gives empty text, not an error.
            const std::size_t i = std::strtoul(e->texto.c_str(), nullptr, 10);
            celda.texto = i < e->cadenas.size() ? e->cadenas[i] : std::u16string();
        } else if (e->tipo == "inlineStr" || e->tipo == "str") {
            celda.texto = desdeUtf8(e->texto);
        } else {
            // Any other type, including a cell with no "t", is formatted through the reader's
            // number routine.
            celda.texto = hojas::LectorXlsx::textoNumero(e->texto);
        }
        try {
            e->celdas.poner(e->fila, e->columna, std::move(celda));
        } catch (...) {
            // The row bound stops the stream at once: no more of the file is read.
            e->error = std::current_exception();
            XML_StopParser(e->parser, XML_FALSE);
        }
        ++e->columna;
    }
}

// The whole buffer goes to expat in one final call.
void parsear(Estado& e, std::string_view xml, XML_StartElementHandler abre,
             XML_EndElementHandler cierra) {
    XML_Parser parser = XML_ParserCreate("UTF-8");
    e.parser = parser;
    XML_SetUserData(parser, &e);
    XML_SetElementHandler(parser, abre, cierra);
    XML_SetCharacterDataHandler(parser, texto);
    const auto estado = XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), XML_TRUE);
    XML_ParserFree(parser);
    // Stopping the parser makes XML_Parse report failure, so the stored exception is checked
    // first; otherwise its message would be replaced by the generic damaged-file error.
    if (e.error) {
        std::rethrow_exception(e.error);
    }
    if (estado != XML_STATUS_OK) {
        throw hojas::ErrorHoja("El archivo XLSX está dañado: XML no válido.");
    }
}

} // namespace

hojas::TablaHoja leerHojaExpat(std::string_view xmlHoja, std::string_view xmlCadenas) {
    Estado e;
    // A workbook with no shared-strings part skips the first pass, and any "s" cell then reads as
    // empty.
    if (!xmlCadenas.empty()) {
        parsear(e, xmlCadenas, abreCadena, cierraCadena);
    }
    parsear(e, xmlHoja, abreHoja, cierraHoja);
    return e.celdas.tabla();
}

} // namespace tavisco::banco
