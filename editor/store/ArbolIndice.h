#pragma once

#include "editor/store/ClaveNodo.h"
#include "editor/store/CodificacionIndice.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavisco {

// The main window's tree as a model of its own: three shift nodes at level 0, teachers at level 1
// ("Apellido, Nombre"), subjects at level 2 ("Nombre · Grupo"). The Qt tree shows it; the store
// edits it and keeps it in "indice.dat".
//
// Children are always kept sorted by their text with compararTextos (below), as a sorted tree
// view keeps them: a node added or read from a file takes its place among its siblings, after the
// siblings that compare equal.

class NodoIndice {
public:
    const std::u16string& texto() const { return texto_; }
    NodoIndice* padre() const { return padre_; }
    const std::vector<std::unique_ptr<NodoIndice>>& hijos() const { return hijos_; }
    // 0 for a shift, 1 for a teacher, 2 for a subject (deeper nodes from a foreign file count on).
    int nivel() const;
    // The image (and selected image) of the node: 11 at level 0, 3 at level 1, 1 deeper.
    int imagen() const;
    // Position among the siblings (among the roots for a shift node).
    int posicion() const;
    // What the node stands for (see ClaveNodo). Set by whoever knows the records (the project
    // document); a node just read from a file stands for nothing yet (a sinRegistro key).
    const ClaveNodo& clave() const { return clave_; }

private:
    friend class ArbolIndice;
    std::u16string texto_;
    ClaveNodo clave_{ClaveNodo::Tipo::sinRegistro, 0, 0, -1, {}, 0, {}};
    NodoIndice* padre_ = nullptr;
    const std::vector<std::unique_ptr<NodoIndice>>* lista_ = nullptr; // the siblings' list
    std::vector<std::unique_ptr<NodoIndice>> hijos_;
};

class ArbolIndice {
public:
    // The 52 bytes of a new project's index, in Windows-1252 without byte-order mark:
    // "1 - Turno mañana\r\n2 - Turno tarde\r\n3 - Turno noche\r\n".
    static const std::string& textoInicial();

    // Texts of the shift nodes: "1 - Turno mañana", "2 - Turno tarde", "3 - Turno noche".
    static std::u16string textoTurno(int turno);
    // "Apellido, Nombre" and "Asignatura · Grupo" (middle dot U+00B7).
    static std::u16string textoProfesor(std::u16string_view apellido, std::u16string_view nombre);
    static std::u16string textoAsignatura(std::u16string_view nombre, std::u16string_view grupo);

    // The order of siblings. A sorted tree view orders its nodes with the user's collation; we
    // decide it the same way everywhere (and the Qt tree must not re-sort): texts are compared
    // unit by unit with letters folded to their base capital, accents and case ignored (a á A Á
    // alike, ñ after n, digits before letters, punctuation and blanks before digits, a prefix
    // before the longer text); texts equal under that fold are ordered by their accents (case
    // folded: "perez" before "Pérez"), then by their UTF-16 units ("Perez" before "perez"), so
    // the order is total. Returns <0, 0 or >0.
    static int compararTextos(std::u16string_view a, std::u16string_view b);

    // A tree holding the three shift nodes.
    ArbolIndice();
    ArbolIndice(const ArbolIndice&) = delete;
    ArbolIndice& operator=(const ArbolIndice&) = delete;

    const std::vector<std::unique_ptr<NodoIndice>>& raices() const { return raices_; }
    // The shift node of turno 1..3 by its text, or nullptr when the tree lacks it.
    NodoIndice* nodoTurno(int turno) const;
    // The first child of `padre` (nullptr: a root) whose text equals `texto`, or nullptr.
    NodoIndice* buscar(const NodoIndice* padre, std::u16string_view texto) const;

    // The first node, in tree order, whose key is `clave`, or nullptr.
    const NodoIndice* buscar(const ClaveNodo& clave) const;
    NodoIndice* buscar(const ClaveNodo& clave);
    // Adds a node under `padre` (nullptr: a root) at its sorted place; returns it.
    NodoIndice* agregar(NodoIndice* padre, std::u16string texto);
    void fijarClave(NodoIndice* nodo, ClaveNodo clave) { nodo->clave_ = std::move(clave); }
    // Removes `nodo` with its children; the pointer and those of its children become invalid.
    void eliminar(const NodoIndice* nodo);
    void eliminarHijos(const NodoIndice* nodo);
    // Every node, a node before its children, in tree order.
    std::vector<const NodoIndice*> enOrden() const;

    // Replaces the content by an index text: byte-order mark EF BB BF -> UTF-8, FF FE -> UTF-16LE,
    // otherwise Windows-1252. One node per line; its level is its number of leading tabs (a line
    // more than one level deeper than the one before it is taken one level deeper, and no node
    // lies deeper than level 8); lines end with CR LF, LF or CR; empty lines are skipped. Never
    // fails: any bytes give some tree. The encoding found becomes the tree's current encoding.
    void leer(std::string_view bytes);
    // The index text of the tree in `codificacion`: a byte-order mark for the UTF encodings, then
    // a line per node, one tab per level, the text and CR LF.
    std::string escribir(CodificacionIndice codificacion) const;
    CodificacionIndice codificacion() const { return codificacion_; }

private:
    std::vector<std::unique_ptr<NodoIndice>> raices_;
    CodificacionIndice codificacion_ = CodificacionIndice::cp1252;
};

} // namespace tavisco
