#include "hojas/AplicacionImportacion.h"

#include "editor/entry/analisis/GruposTurno.h"
#include "editor/store/ArbolIndice.h"
#include "model/Codificacion.h"
#include "model/TextoFijo.h"

#include <algorithm>
#include <stdexcept>

namespace tavisco::hojas {

ResumenImportacion aplicarImportacion(AlmacenProyecto& almacen, const Importacion& importacion,
                                      ModoImportacion modo) {
    if (!importacion.correcta()) {
        throw std::logic_error("aplicarImportacion: la importación tiene errores");
    }
    RegistrosTurno& registros = almacen.registros();
    ArbolIndice& arbol = almacen.arbol();
    NodoIndice* nodoTurno = arbol.nodoTurno(static_cast<int>(almacen.turnoActual()));
    if (nodoTurno == nullptr) {
        nodoTurno = arbol.agregar(nullptr,
                                  ArbolIndice::textoTurno(static_cast<int>(almacen.turnoActual())));
    }
    if (modo == ModoImportacion::reemplazar) {
        almacen.seleccionar(nullptr);
        arbol.eliminarHijos(nodoTurno);
        registros.vaciarTurno();
        almacen.grupos().clear();
    }

    ResumenImportacion resumen;
    auto& grupos = almacen.grupos();
    for (const std::u16string& g : importacion.gruposNuevos) {
        if (!analisis::contieneGrupo(grupos, g)) {
            grupos.push_back(g);
            ++resumen.grupos;
        }
    }
    std::stable_sort(grupos.begin(), grupos.end(), [](const auto& a, const auto& b) {
        return ArbolIndice::compararTextos(a, b) < 0;
    });

    for (const ProfesorImportado& p : importacion.profesoresNuevos) {
        if (!registros.agregarProfesor(p.apellido, p.nombre)) {
            throw std::runtime_error("No se pudo agregar al profesor " + aUtf8(p.apellido) + ", " +
                                     aUtf8(p.nombre) + ".");
        }
        ++resumen.profesores;
    }
    registros.cargarProfesores();

    for (const AsignaturaImportada& importada : importacion.asignaturas) {
        const ProfesorImportado& p = importada.profesor;
        const auto profesor = std::find_if(
            registros.profesores().begin(), registros.profesores().end(), [&](const Profesor& r) {
                return r.id != 0 && igualesPorNombre(textoDe(r.apellido), p.apellido) &&
                       igualesPorNombre(textoDe(r.nombre), p.nombre);
            });
        if (profesor == registros.profesores().end()) {
            throw std::runtime_error("El profesor " + aUtf8(p.apellido) + ", " + aUtf8(p.nombre) +
                                     " no quedó en su archivo.");
        }
        Asignatura registro = importada.registro;
        registro.profesor = profesor->id;
        if (!registros.guardarAsignatura(registro)) {
            throw std::runtime_error("No se pudo guardar la asignatura " +
                                     aUtf8(textoDe(registro.nombre)) + " (línea " +
                                     std::to_string(importada.linea) + ").");
        }
        ++resumen.asignaturas;
    }
    registros.cargarProfesores();
    registros.cargarAsignaturas();

    // The tree: every teacher of the shift with a node, every new subject under its teacher.
    const auto nodoProfesor = [&](const ProfesorImportado& p) {
        const std::u16string texto = ArbolIndice::textoProfesor(p.apellido, p.nombre);
        NodoIndice* nodo = arbol.buscar(nodoTurno, texto);
        return nodo != nullptr ? nodo : arbol.agregar(nodoTurno, texto);
    };
    for (const ProfesorImportado& p : importacion.profesoresNuevos) {
        nodoProfesor(p);
    }
    for (const AsignaturaImportada& importada : importacion.asignaturas) {
        NodoIndice* nodo = nodoProfesor(importada.profesor);
        const std::u16string texto =
            ArbolIndice::textoAsignatura(textoDe(importada.registro.nombre), importada.grupo);
        if (arbol.buscar(nodo, texto) == nullptr) {
            arbol.agregar(nodo, texto);
        }
    }
    almacen.guardarIndice();
    registros.descartarResultado();
    almacen.marcarCambios();
    return resumen;
}

} // namespace tavisco::hojas
