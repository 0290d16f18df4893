/*
 * Applies a checked import inside one editable step of the project document. aplicarImportacion
 * refuses an import with errors, then runs aplicar inside documento.editar and turns a failed step
 * into a std::runtime_error. aplicar works on the working set's shift records, index tree and
 * group list in a fixed order: optional clearing, groups merged and sorted, teachers added and
 * reloaded, subjects stored with the id of their matched teacher, then tree nodes, the index save
 * and the discard of the shift's result. Any refusal by the store throws out of the step.
 */
#include "hojas/AplicacionImportacion.h"

#include "editor/entry/analisis/GruposTurno.h"
#include "editor/store/ArbolIndice.h"
#include "model/Codificacion.h"
#include "model/TextoFijo.h"

#include <algorithm>
#include <stdexcept>

namespace tavisco::hojas {

namespace {

ResumenImportacion aplicar(ConjuntoTrabajo& conjunto, const Importacion& importacion,
                           ModoImportacion modo) {
    RegistrosTurno& registros = conjunto.registros();
    ArbolIndice& arbol = conjunto.arbol();
    const auto turno = static_cast<int>(registros.turno());
    // The shift's top node is created when the tree has none, so every node added below has a
    // parent.
    NodoIndice* nodoTurno = arbol.nodoTurno(turno);
    if (nodoTurno == nullptr) {
        nodoTurno = arbol.agregar(nullptr, ArbolIndice::textoTurno(turno));
    }
    auto& grupos = conjunto.gruposDelTurno();
    // Replacing removes the shift node's children, the shift's records and its group list; the
    // shift node itself stays.
    if (modo == ModoImportacion::reemplazar) {
        arbol.eliminarHijos(nodoTurno);
        registros.vaciarTurno();
        grupos.clear();
    }

    ResumenImportacion resumen;
    // Only groups not already in the list are added and counted; for example, a list {"1A"} with
    // new groups {"1A", "2B"} gains one group and resumen.grupos is 1.
    for (const std::u16string& g : importacion.gruposNuevos) {
        if (!analisis::contieneGrupo(grupos, g)) {
            grupos.push_back(g);
            ++resumen.grupos;
        }
    }
    // A stable sort keeps the existing order of entries that compararTextos ranks as equal.
    std::stable_sort(grupos.begin(), grupos.end(), [](const auto& a, const auto& b) {
        return ArbolIndice::compararTextos(a, b) < 0;
    });

    // Appends the store's first warning, if there is one, on its own line after the error text.
    const auto motivo = [](const Avisos& avisos) {
        return avisos.empty() ? std::string() : "\n" + avisos.front().texto;
    };
    for (const ProfesorImportado& p : importacion.profesoresNuevos) {
        const auto alta = registros.agregarProfesor(p.apellido, p.nombre);
        if (alta.estado != RegistrosTurno::Alta::Estado::agregado) {
            throw std::runtime_error("No se pudo agregar al profesor " + aUtf8(p.apellido) + ", " +
                                     aUtf8(p.nombre) + "." + motivo(alta.avisos));
        }
        ++resumen.profesores;
    }
    // The records are reloaded so that the search below sees the teachers just added, with their
    // ids.
    registros.cargarProfesores();

    for (const AsignaturaImportada& importada : importacion.asignaturas) {
        const ProfesorImportado& p = importada.profesor;
        const auto profesor = std::find_if(
            registros.profesores().begin(), registros.profesores().end(), [&](const Profesor& r) {
                // Records with id 0 are skipped; surname and first name are compared with
                // igualesPorNombre, and the first match wins.
                return r.id != 0 && igualesPorNombre(textoDe(r.apellido), p.apellido) &&
                       igualesPorNombre(textoDe(r.nombre), p.nombre);
            });
        if (profesor == registros.profesores().end()) {
            throw std::runtime_error("El profesor " + aUtf8(p.apellido) + ", " + aUtf8(p.nombre) +
                                     " no quedó en su archivo.");
        }
        Asignatura registro = importada.registro;
        // The imported record keeps all its fields except the teacher, which is replaced by the
        // stored teacher's id.
        registro.profesor = profesor->id;
        const auto guardado = registros.guardarAsignatura(registro);
        // Only a newly stored record is accepted; any other outcome stops the import, naming the
        // subject and its sheet line.
        if (guardado.estado != RegistrosTurno::Guardado::Estado::nueva) {
            throw std::runtime_error(
                "No se pudo guardar la asignatura " + aUtf8(textoDe(registro.nombre)) + " (línea " +
                std::to_string(importada.linea) + ")." + motivo(guardado.avisos));
        }
        ++resumen.asignaturas;
    }
    registros.cargarProfesores();
    registros.cargarAsignaturas();

    // The tree: every teacher of the shift with a node, every new subject under its teacher.
    const auto nodoProfesor = [&](const ProfesorImportado& p) {
        const std::u16string texto = ArbolIndice::textoProfesor(p.apellido, p.nombre);
        NodoIndice* nodo = arbol.buscar(nodoTurno, texto);
        // Finds the node or creates it, so a teacher reached both as a new teacher and through its
        // subjects gets a single node.
        return nodo != nullptr ? nodo : arbol.agregar(nodoTurno, texto);
    };
    for (const ProfesorImportado& p : importacion.profesoresNuevos) {
        nodoProfesor(p);
    }
    for (const AsignaturaImportada& importada : importacion.asignaturas) {
        NodoIndice* nodo = nodoProfesor(importada.profesor);
        const std::u16string texto =
            ArbolIndice::textoAsignatura(textoDe(importada.registro.nombre), importada.grupo);
        // A subject whose text (name with group) already hangs under its teacher is not added a
        // second time.
        if (arbol.buscar(nodo, texto) == nullptr) {
            arbol.agregar(nodo, texto);
        }
    }
    // The index is saved and the shift's result is discarded once the records have changed.
    conjunto.guardarIndice();
    conjunto.descartarResultado(registros.turno());
    return resumen;
}

} // namespace

ResumenImportacion aplicarImportacion(DocumentoProyecto& documento, const Importacion& importacion,
                                      ModoImportacion modo) {
    // A correct import is a precondition; calling with errors is a logic_error, not a runtime
    // failure.
    if (!importacion.correcta()) {
        throw std::logic_error("aplicarImportacion: la importación tiene errores");
    }
    ResumenImportacion resumen;
    // The callback always reports success, so a failure here is one that editar itself returns;
    // its first warning becomes the exception's message.
    const Resultado r = documento.editar("Importar hoja", [&](ConjuntoTrabajo& conjunto) {
        resumen = aplicar(conjunto, importacion, modo);
        return Resultado::exito();
    });
    if (!r) {
        throw std::runtime_error(r.avisos.empty() ? std::string("No se pudo importar la hoja.")
                                                  : r.avisos.front().texto);
    }
    return resumen;
}

} // namespace tavisco::hojas
