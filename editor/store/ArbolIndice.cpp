/*
 * Holds the index tree as nodes owned through vectors of unique_ptr, each node knowing its parent
 * and the vector it lies in, and keeps every sibling list ordered by compararTextos, whose
 * per-unit keys come from clave. agregar inserts one node after its equal siblings. leer rebuilds
 * the whole tree from file bytes by appending in file order and then stable-sorting each list,
 * which gives the same order. enOrden and the key search walk the tree in preorder with an
 * explicit stack, and escribir turns that walk back into tab-indented lines, so reading its output
 * rebuilds the same shape.
 */
#include "editor/store/ArbolIndice.h"

#include "editor/store/TextoLineas.h"
#include "model/Mayusculas.h"

#include <algorithm>
#include <cstdint>

namespace tavisco {

namespace {

// The collation key of one unit: punctuation and blanks first, then digits, then letters with
// case and accents folded (ñ right after n), then everything else by its value.
std::uint32_t clave(char16_t c) {
    // Digit keys lie above every ASCII non-letter (whose key is its raw value below 0x80) and
    // below every letter key: '0' maps to 0x1030, '9' to 0x1039.
    if (c >= u'0' && c <= u'9') {
        return 0x1000u + c;
    }
    // Each capital gets an even key, leaving an odd gap after every letter: 'A' is 0x2000, 'N' is
    // 0x201A, 'O' is 0x201C.
    auto letra = [](char16_t base) { return 0x2000u + (base - u'A') * 2u; };
    if (c >= u'a' && c <= u'z') {
        return letra(static_cast<char16_t>(c - u'a' + u'A'));
    }
    if (c >= u'A' && c <= u'Z') {
        return letra(c);
    }
    // ASCII that is neither a digit nor a letter keeps its own value, so blanks and punctuation
    // sort before digits.
    if (c < 0x80) {
        return c;
    }
    // ñ and Ñ take 0x201B, the gap between n (0x201A) and o (0x201C).
    if (c == u'ñ' || c == u'Ñ') {
        return letra(u'N') + 1;
    }
    // Latin-1 letters with accents, folded to their base letter.
    static constexpr std::u16string_view kBases[] = {u"AÀÁÂÃÄÅàáâãäå", u"CÇç",         u"EÈÉÊËèéêë",
                                                     u"IÌÍÎÏìíîï",     u"OÒÓÔÕÖòóôõö", u"UÙÚÛÜùúûü",
                                                     u"YÝýÿ"};
    // The search starts at index 1 because the first unit of each string is the base capital,
    // already handled as ASCII. A match returns that base's key, so 'é' keys exactly as 'E'.
    for (const auto bases : kBases) {
        if (bases.find(c, 1) != std::u16string_view::npos) {
            return letra(bases.front());
        }
    }
    // Any other unit goes above every letter key, ordered by its code.
    return 0x10000u + c;
}

// Deeper lines of a foreign file hang at this level, so no file builds an unbounded chain.
constexpr std::size_t kNivelMaximo = 8;

} // namespace

// Counts the steps up to a root by following parents, so each call walks the whole chain.
int NodoIndice::nivel() const {
    int n = 0;
    for (const NodoIndice* p = padre_; p != nullptr; p = p->padre_) {
        ++n;
    }
    return n;
}

int NodoIndice::imagen() const {
    switch (nivel()) {
    case 0:
        return 11;
    case 1:
        return 3;
    default:
        return 1;
    }
}

// Finds the node by identity in the vector lista_ points to. lista_ addresses the vector object,
// not its elements, so it stays valid when siblings are inserted or removed.
int NodoIndice::posicion() const {
    const auto& hermanos = *lista_;
    for (std::size_t i = 0; i < hermanos.size(); ++i) {
        if (hermanos[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const std::string& ArbolIndice::textoInicial() {
    static const std::string texto = "1 - Turno ma\xF1"
                                     "ana\r\n2 - Turno tarde\r\n3 - Turno noche\r\n";
    return texto;
}

std::u16string ArbolIndice::textoTurno(int turno) {
    switch (turno) {
    case 1:
        return u"1 - Turno mañana";
    case 2:
        return u"2 - Turno tarde";
    case 3:
        return u"3 - Turno noche";
    default:
        return {};
    }
}

std::u16string ArbolIndice::textoProfesor(std::u16string_view apellido,
                                          std::u16string_view nombre) {
    return std::u16string(apellido) + u", " + std::u16string(nombre);
}

std::u16string ArbolIndice::textoAsignatura(std::u16string_view nombre, std::u16string_view grupo) {
    return std::u16string(nombre) + u" \u00B7 " + std::u16string(grupo);
}

// Example: for "Perez" against "pérez", every key and both lengths match, so the mayuscula pass
// decides. If that also ties, the raw UTF-16 comparison puts 'P' (0x50) before 'p' (0x70).
int ArbolIndice::compararTextos(std::u16string_view a, std::u16string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ka = clave(a[i]);
        const auto kb = clave(b[i]);
        if (ka != kb) {
            return ka < kb ? -1 : 1;
        }
    }
    // A text that is a prefix under the fold comes first: "Ana" against "Ana María" matches on 3
    // units, then 3 < 9 gives -1.
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    // Equal but for accents or case: accents decide first, then case.
    for (std::size_t i = 0; i < n; ++i) {
        const auto ma = mayuscula(a[i]);
        const auto mb = mayuscula(b[i]);
        if (ma != mb) {
            return ma < mb ? -1 : 1;
        }
    }
    // Only texts with identical units reach 0 here.
    const int directo = a.compare(b);
    return directo < 0 ? -1 : (directo > 0 ? 1 : 0);
}

ArbolIndice::ArbolIndice() {
    for (int turno = 1; turno <= 3; ++turno) {
        agregar(nullptr, textoTurno(turno));
    }
}

NodoIndice* ArbolIndice::nodoTurno(int turno) const {
    return buscar(nullptr, textoTurno(turno));
}

// Matches exact units, not the fold: "perez" does not find "Perez".
NodoIndice* ArbolIndice::buscar(const NodoIndice* padre, std::u16string_view texto) const {
    const auto& lista = padre != nullptr ? padre->hijos_ : raices_;
    for (const auto& nodo : lista) {
        if (nodo->texto_ == texto) {
            return nodo.get();
        }
    }
    return nullptr;
}

NodoIndice* ArbolIndice::agregar(NodoIndice* padre, std::u16string texto) {
    auto& lista = padre != nullptr ? padre->hijos_ : raices_;
    auto nodo = std::make_unique<NodoIndice>();
    nodo->texto_ = std::move(texto);
    nodo->padre_ = padre;
    nodo->lista_ = &lista;
    // upper_bound yields the first sibling that sorts strictly after the new text, so a node equal
    // to existing ones goes after all of them.
    const auto lugar = std::upper_bound(
        lista.begin(), lista.end(), nodo->texto_,
        [](const std::u16string& t, const auto& n) { return compararTextos(t, n->texto_) < 0; });
    // Insertion only moves unique_ptrs. Each node's hijos_ stays inside its own heap object, so
    // its children's lista_ pointers remain valid.
    return lista.insert(lugar, std::move(nodo))->get();
}

void ArbolIndice::eliminar(const NodoIndice* nodo) {
    if (nodo == nullptr) {
        return;
    }
    // Erasing the owning unique_ptr destroys the node and, through its hijos_, its whole subtree.
    auto& lista = nodo->padre_ != nullptr ? nodo->padre_->hijos_ : raices_;
    std::erase_if(lista, [nodo](const auto& n) { return n.get() == nodo; });
}

void ArbolIndice::eliminarHijos(const NodoIndice* nodo) {
    if (nodo != nullptr) {
        // The tree owns every node: the one given is one of its own.
        const_cast<NodoIndice*>(nodo)->hijos_.clear();
    }
}

// Builds the full preorder list first, then scans it.
const NodoIndice* ArbolIndice::buscar(const ClaveNodo& clave) const {
    for (const NodoIndice* n : enOrden()) {
        if (n->clave() == clave) {
            return n;
        }
    }
    return nullptr;
}

// Children are pushed in reverse so the leftmost pops first, which gives preorder with an explicit
// stack. The search stops at the first match.
NodoIndice* ArbolIndice::buscar(const ClaveNodo& clave) {
    std::vector<NodoIndice*> pila;
    for (auto it = raices_.rbegin(); it != raices_.rend(); ++it) {
        pila.push_back(it->get());
    }
    while (!pila.empty()) {
        NodoIndice* nodo = pila.back();
        pila.pop_back();
        if (nodo->clave_ == clave) {
            return nodo;
        }
        for (auto it = nodo->hijos_.rbegin(); it != nodo->hijos_.rend(); ++it) {
            pila.push_back(it->get());
        }
    }
    return nullptr;
}

// Same reverse-push preorder as the search: a node is emitted before any of its children, and
// siblings keep their sorted order.
std::vector<const NodoIndice*> ArbolIndice::enOrden() const {
    std::vector<const NodoIndice*> salida;
    std::vector<const NodoIndice*> pila;
    for (auto it = raices_.rbegin(); it != raices_.rend(); ++it) {
        pila.push_back(it->get());
    }
    while (!pila.empty()) {
        const NodoIndice* nodo = pila.back();
        pila.pop_back();
        salida.push_back(nodo);
        for (auto it = nodo->hijos_.rbegin(); it != nodo->hijos_.rend(); ++it) {
            pila.push_back(it->get());
        }
    }
    return salida;
}

void ArbolIndice::leer(std::string_view bytes) {
    auto texto = TextoLineas::decodificar(bytes);
    codificacion_ = texto.codificacion;
    // Clearing destroys every previous node, so pointers into the old tree become invalid. The new
    // nodes carry the default sinRegistro key.
    raices_.clear();
    std::vector<NodoIndice*> ultimos; // the last node read at each level
    for (auto& linea : TextoLineas::lineas(texto.texto)) {
        std::size_t tabuladores = 0;
        while (tabuladores < linea.size() && linea[tabuladores] == u'\t') {
            ++tabuladores;
        }
        // A line of only tabs, like an empty one, makes no node and leaves ultimos unchanged.
        if (tabuladores == linea.size()) {
            continue;
        }
        // Example: after "A" (ultimos holds 1 entry), a line "\t\t\tB" gets min(3, 1, 8) = 1 and
        // hangs under A. The resize and push then leave one entry per level down to the new node.
        const std::size_t nivel = std::min({tabuladores, ultimos.size(), kNivelMaximo});
        NodoIndice* padre = nivel == 0 ? nullptr : ultimos[nivel - 1];
        ultimos.resize(nivel);
        // Appended in file order and sorted once below: the same order as inserting each node
        // after its equal siblings, without a quadratic cost on a long file.
        auto& lista = padre != nullptr ? padre->hijos_ : raices_;
        auto nodo = std::make_unique<NodoIndice>();
        nodo->texto_ = linea.substr(tabuladores);
        nodo->padre_ = padre;
        nodo->lista_ = &lista;
        ultimos.push_back(lista.emplace_back(std::move(nodo)).get());
    }
    // Worklist over every sibling list. stable_sort keeps file order among equal texts, matching
    // agregar's placement after the equals.
    std::vector<std::vector<std::unique_ptr<NodoIndice>>*> pendientes{&raices_};
    while (!pendientes.empty()) {
        auto* lista = pendientes.back();
        pendientes.pop_back();
        std::stable_sort(lista->begin(), lista->end(), [](const auto& a, const auto& b) {
            return compararTextos(a->texto_, b->texto_) < 0;
        });
        for (auto& nodo : *lista) {
            pendientes.push_back(&nodo->hijos_);
        }
    }
}

std::string ArbolIndice::escribir(CodificacionIndice codificacion) const {
    std::u16string texto;
    for (const NodoIndice* nodo : enOrden()) {
        // The level comes from the parent chain, so the tabs written match the depth leer
        // rebuilds.
        texto.append(static_cast<std::size_t>(nodo->nivel()), u'\t');
        texto += nodo->texto();
        texto += u"\r\n";
    }
    return TextoLineas::codificar(texto, codificacion);
}

} // namespace tavisco
