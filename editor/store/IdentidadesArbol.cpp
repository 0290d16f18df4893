/*
 * Matches each node of the index tree to a teacher or subject record and sets its ClaveNodo
 * through ArbolIndice::fijarClave. asignarClaves gathers each root's records (the given ones for
 * the current shift, the files' for the others) and runs a fresh Asignador over that root, which
 * walks the root, its teachers and their subjects in order. profesorDeNodo and asignaturaDeNodo
 * find records by text, exactly first and then by splitting. The Asignador's sets let each record
 * be claimed by one node only, the first in tree order. Every node left over gets a sinRegistro
 * key built from its path of texts.
 */
#include "editor/store/IdentidadesArbol.h"

#include "model/Codificacion.h"
#include "model/LecturaRegistros.h"
#include "model/TextoFijo.h"

#include <algorithm>
#include <map>
#include <set>

namespace tavisco {

namespace {

struct Registros {
    std::vector<Profesor> profesores;
    std::vector<Asignatura> asignaturas;
};

// A file that cannot be read leaves its list empty, so that shift's nodes of that kind all get
// sinRegistro keys instead of the load failing.
Registros leerTurno(const std::string& carpeta, Turno turno) {
    Registros r;
    auto profesores = leerArchivoRegistros<Profesor>(carpeta + archivoProfesores(turno));
    auto asignaturas = leerArchivoRegistros<Asignatura>(carpeta + archivoAsignaturas(turno));
    if (profesores.leido()) {
        r.profesores = std::move(profesores.registros);
    }
    if (asignaturas.leido()) {
        r.asignaturas = std::move(asignaturas.registros);
    }
    return r;
}

// Only spaces and tabs are removed, at both ends: u"  Lengua\t" becomes u"Lengua".
std::u16string recortado(std::u16string_view texto) {
    const auto blanco = [](char16_t c) { return c == u' ' || c == u'\t'; };
    while (!texto.empty() && blanco(texto.front())) {
        texto.remove_prefix(1);
    }
    while (!texto.empty() && blanco(texto.back())) {
        texto.remove_suffix(1);
    }
    return std::u16string(texto);
}

const Profesor* profesorDeNodo(const std::vector<Profesor>& profesores, std::u16string_view texto) {
    for (const Profesor& p : profesores) {
        // Records with id 0 are never matched. The exact text is tried on every record before any
        // split, so an exact match wins over an earlier record that matches only by name.
        if (p.id != 0 &&
            ArbolIndice::textoProfesor(textoDe(p.apellido), textoDe(p.nombre)) == texto) {
            return &p;
        }
    }
    // The text is split at the first ", ": u"A, B, C" gives apellido u"A" and nombre u"B, C".
    const auto coma = texto.find(u", ");
    if (coma == std::u16string_view::npos) {
        return nullptr;
    }
    const std::u16string apellido(texto.substr(0, coma));
    const std::u16string nombre(texto.substr(coma + 2));
    for (const Profesor& p : profesores) {
        if (p.id != 0 &&
            igualesPorNombre(std::u16string_view(p.apellido, kCapacidadTexto), apellido) &&
            igualesPorNombre(std::u16string_view(p.nombre, kCapacidadTexto), nombre)) {
            return &p;
        }
    }
    return nullptr;
}

const Asignatura* asignaturaDeNodo(const std::vector<Asignatura>& asignaturas,
                                   std::int32_t profesor, std::u16string_view texto) {
    for (const Asignatura& a : asignaturas) {
        // Only subjects of this teacher with a non-zero numero are candidates, and the exact text
        // is tried on all of them first.
        if (a.numero != 0 && a.profesor == profesor &&
            ArbolIndice::textoAsignatura(textoDe(a.nombre), textoDe(a.grupo)) == texto) {
            return &a;
        }
    }
    // The text is split at the first middle dot (U+00B7), and both sides are trimmed.
    const auto punto = texto.find(u'\u00B7');
    if (punto == std::u16string_view::npos) {
        return nullptr;
    }
    const std::u16string nombre = recortado(texto.substr(0, punto));
    std::u16string grupo = recortado(texto.substr(punto + 1));
    // The group is cut to kCapacidadTexto - 1 characters before comparing, so a longer text is
    // compared by its leading part only.
    grupo.resize(std::min<std::size_t>(grupo.size(), kCapacidadTexto - 1));
    for (const Asignatura& a : asignaturas) {
        if (a.numero != 0 && a.profesor == profesor && textoDe(a.nombre) == nombre &&
            textoDe(a.grupo) == grupo) {
            return &a;
        }
    }
    return nullptr;
}

// Assigns the keys under one root. tomados_ holds the teacher ids already claimed, asignaturas_
// the subject keys already claimed, and vistas_ how often each sinRegistro path has appeared.
class Asignador {
public:
    Asignador(ArbolIndice& arbol, const Registros& registros, Turno turno)
        : arbol_(arbol), registros_(registros), turno_(turno) {}

    void raiz(NodoIndice* nodo) {
        // A root past the third has no shift. It and everything under it get sinRegistro keys,
        // since no teacher can match.
        if (turnoValido(turno_)) {
            arbol_.fijarClave(nodo, ClaveNodo::deTurno(turno_));
        } else {
            sinRegistro(nodo, -1);
        }
        for (const auto& hijo : nodo->hijos()) {
            profesor(hijo.get());
        }
    }

private:
    void profesor(NodoIndice* nodo) {
        const Profesor* p =
            turnoValido(turno_) ? profesorDeNodo(registros_.profesores, nodo->texto()) : nullptr;
        const std::int32_t id = p != nullptr ? p->id : -1;
        // insert fails for a second node with an already claimed teacher id, and that node then
        // gets a sinRegistro key.
        if (p != nullptr && tomados_.insert(id).second) {
            arbol_.fijarClave(nodo, ClaveNodo::deProfesor(turno_, id));
        } else {
            sinRegistro(nodo, -1);
        }
        // Subjects are matched only under a node that really got a teacher key. Otherwise -1 is
        // passed, and asignatura matches nothing because it needs a positive id.
        const std::int32_t propio = nodo->clave().tipo == ClaveNodo::Tipo::profesor ? id : -1;
        for (const auto& hijo : nodo->hijos()) {
            asignatura(hijo.get(), propio);
        }
    }

    void asignatura(NodoIndice* nodo, std::int32_t profesor) {
        const Asignatura* a =
            profesor > 0 ? asignaturaDeNodo(registros_.asignaturas, profesor, nodo->texto())
                         : nullptr;
        if (a != nullptr) {
            ClaveNodo clave =
                ClaveNodo::deAsignatura(turno_, profesor, textoDe(a->nombre), a->claveGrupo);
            // When two subject nodes resolve to the same key, only the first keeps it and the
            // later one gets sinRegistro. The search is linear over the keys taken so far.
            if (std::find(asignaturas_.begin(), asignaturas_.end(), clave) == asignaturas_.end()) {
                asignaturas_.push_back(clave);
                arbol_.fijarClave(nodo, std::move(clave));
            } else {
                sinRegistro(nodo, profesor);
            }
        } else {
            sinRegistro(nodo, profesor);
        }
        // Nodes below a subject come only from foreign files: they stand for nothing.
        for (const auto& hijo : nodo->hijos()) {
            sinRegistroConHijos(hijo.get(), profesor);
        }
    }

    void sinRegistroConHijos(NodoIndice* nodo, std::int32_t profesor) {
        sinRegistro(nodo, profesor);
        for (const auto& hijo : nodo->hijos()) {
            sinRegistroConHijos(hijo.get(), profesor);
        }
    }

    // The texts from the root make the key; a repeated path gets its occurrence number, so two
    // equal lines of a damaged index are still two nodes.
    void sinRegistro(NodoIndice* nodo, std::int32_t profesor) {
        std::u16string ruta;
        for (const NodoIndice* n = nodo; n != nullptr; n = n->padre()) {
            // The path is built from the node upwards: a teacher "X" under root "R" gives u"R\tX",
            // with no tab before the root's text.
            ruta = n->padre() != nullptr ? u"\t" + n->texto() + ruta : n->texto() + ruta;
        }
        // The first time a path is seen, vez is 0 and the path is used as it is. The second time
        // u"R\tX" becomes u"R\tX\t#1", and the third time u"R\tX\t#2".
        const int vez = vistas_[ruta]++;
        if (vez > 0) {
            ruta += u"\t#" + desdeUtf8(std::to_string(vez));
        }
        ClaveNodo clave;
        clave.tipo = ClaveNodo::Tipo::sinRegistro;
        clave.turno = turno_;
        clave.nivel = nodo->nivel();
        // A root carries teacher 0 whatever was passed; deeper nodes keep the given teacher id or
        // -1.
        clave.profesor = clave.nivel == 0 ? 0 : profesor;
        clave.ruta = std::move(ruta);
        arbol_.fijarClave(nodo, std::move(clave));
    }

    ArbolIndice& arbol_;
    const Registros& registros_;
    Turno turno_;
    std::set<std::int32_t> tomados_;
    std::vector<ClaveNodo> asignaturas_;
    std::map<std::u16string, int> vistas_;
};

} // namespace

void asignarClaves(ArbolIndice& arbol, const std::string& carpeta, Turno actual,
                   const std::vector<Profesor>& profesores,
                   const std::vector<Asignatura>& asignaturas) {
    const auto& raices = arbol.raices();
    for (std::size_t i = 0; i < raices.size(); ++i) {
        // Roots 0, 1 and 2 stand for shifts 1, 2 and 3; any later root gets 0, which stands for no
        // shift.
        const Turno turno = i < 3 ? static_cast<Turno>(i + 1) : 0;
        Registros registros;
        // The current shift uses the records passed in instead of its files; they are copied
        // because Registros owns its vectors.
        if (turno == actual) {
            registros.profesores = profesores;
            registros.asignaturas = asignaturas;
        } else if (turnoValido(turno)) {
            registros = leerTurno(carpeta, turno);
        }
        // Each root gets a new Asignador, so claims and path counts never carry over from one root
        // to the next.
        Asignador(arbol, registros, turno).raiz(raices[i].get());
    }
}

} // namespace tavisco
