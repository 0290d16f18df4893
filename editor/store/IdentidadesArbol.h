#pragma once

#include "editor/store/ArbolIndice.h"
#include "model/Asignatura.h"
#include "model/Profesor.h"
#include "model/Turno.h"

#include <string>
#include <vector>

namespace tavisco {

// Gives every node of a tree just read from "indice.dat" the key of what it stands for
// (ClaveNodo). The index holds only texts, so this is where a node meets its record, once, right
// after the tree is loaded; from then on the editor finds records by these keys.
//
// A root's shift is its position (first root shift 1, and so on; a root past the third stands for
// no shift). A teacher node is the teacher of its shift whose "Apellido, Nombre" is the node's
// text (else, for an index written by other means, the one whose names match the text split at
// its first ", ", compared as the editor compares names). A subject node is the subject of that
// teacher whose "Nombre · Grupo" is the node's text (else the one whose name and group match the
// text split at its "·", trimmed). The current shift's records are given; the other shifts' are
// read from `carpeta`. A node that matches nothing, or whose record an earlier node took, gets a
// sinRegistro key with its texts.
void asignarClaves(ArbolIndice& arbol, const std::string& carpeta, Turno actual,
                   const std::vector<Profesor>& profesores,
                   const std::vector<Asignatura>& asignaturas);

} // namespace tavisco
