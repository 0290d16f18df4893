#pragma once

#include "editor/store/CodificacionIndice.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavisco {

// The line texts of the editor's own files: the index "indice.dat" and the group lists.
class TextoLineas {
public:
    struct Texto {
        std::u16string texto;
        CodificacionIndice codificacion;
    };

    // Decodes a file: byte-order mark EF BB BF -> UTF-8, FF FE -> UTF-16LE, otherwise
    // Windows-1252. The mark is not part of the text. Never fails.
    static Texto decodificar(std::string_view bytes);
    // Encodes `texto` with the mark of its encoding (none for Windows-1252).
    static std::string codificar(std::u16string_view texto, CodificacionIndice codificacion);

    // The lines of a text: ended by CR LF, LF or CR; a last line without end counts; the end of
    // the text after a line end makes no empty last line.
    static std::vector<std::u16string> lineas(std::u16string_view texto);

    // A group list as stored: UTF-8 with byte-order mark, every line (the last one too) ended by
    // CR LF.
    static std::string escribirLista(const std::vector<std::u16string>& lineas);
    // Reads a group list in any of the encodings above.
    static std::vector<std::u16string> leerLista(std::string_view bytes);
};

} // namespace tavisco
