#pragma once

namespace tavisco {

// How one of the editor's text files (the index, a group list) was stored. The writer of the
// current tree uses the encoding of the text the tree was last loaded from (Windows-1252 until one
// is loaded).
enum class CodificacionIndice { cp1252, utf8ConMarca, utf16ConMarca };

} // namespace tavisco
