#include "examples/generador/IngresoEscuela.h"

#include "editor/store/ArbolIndice.h"
#include "model/ClaveGrupo.h"
#include "model/Codificacion.h"
#include "model/Factibilidad.h"
#include "model/Mayusculas.h"
#include "model/TextoFijo.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

namespace tavisco::ejemplo {

namespace {

void exigir(bool condicion, const std::string& que) {
    if (!condicion) {
        throw std::runtime_error("el editor no aceptaría " + que);
    }
}

// "Añadir" on the groups' page: the name once (case aside), the list kept sorted.
void agregarGrupo(AlmacenProyecto& almacen, const std::u16string& nombre) {
    auto& grupos = almacen.grupos();
    const bool yaEsta = std::any_of(grupos.begin(), grupos.end(), [&](const std::u16string& g) {
        return mayusculas(g) == mayusculas(nombre);
    });
    if (yaEsta) {
        return;
    }
    grupos.push_back(nombre);
    std::stable_sort(grupos.begin(), grupos.end(), [](const auto& a, const auto& b) {
        return ArbolIndice::compararTextos(a, b) < 0;
    });
    almacen.marcarCambios();
}

// "Añadir" on the teachers' page; returns the id the store gave the teacher and its tree node.
std::int32_t agregarProfesor(AlmacenProyecto& almacen, Turno turno, const Profesor& profesor,
                             NodoIndice*& nodo) {
    const std::u16string apellido = textoDe(profesor.apellido);
    const std::u16string nombre = textoDe(profesor.nombre);
    RegistrosTurno& registros = almacen.registros();
    exigir(registros.agregarProfesor(apellido, nombre), "al profesor " + aUtf8(apellido));
    registros.cargarProfesores();
    registros.cargarAsignaturas();
    nodo = almacen.arbol().agregar(almacen.arbol().nodoTurno(static_cast<int>(turno)),
                                   ArbolIndice::textoProfesor(apellido, nombre));
    almacen.guardarIndice();
    registros.descartarResultado();
    almacen.marcarCambios();
    for (const Profesor& p : registros.profesores()) {
        if (p.id != 0 && igualesPorNombre(p.apellido, profesor.apellido) &&
            igualesPorNombre(p.nombre, profesor.nombre)) {
            registros.fijarProfesorActual(p.id);
            return p.id;
        }
    }
    throw std::runtime_error("el profesor " + aUtf8(apellido) + " no quedó en su archivo");
}

// "Aplicar" on the subjects' page for a new subject of the current teacher.
void agregarAsignatura(AlmacenProyecto& almacen, const Asignatura& generada,
                       const std::u16string& grupo, std::int32_t profesor, NodoIndice* nodo) {
    const std::u16string nombre = textoDe(generada.nombre);
    Asignatura a = asignaturaEnBlanco();
    copiarTexto(a.nombre, nombre);
    copiarTexto(a.grupo, grupo);
    a.claveGrupo = claveGrupo(grupo);
    a.horasSemanales = generada.horasSemanales;
    a.maxDiaria = generada.maxDiaria;
    int marcadas = 0;
    for (int s = 0; s < kCasillas; ++s) {
        if (generada.disponible[s] == kLibre) {
            a.disponible[s] = kLibre;
            ++marcadas;
        }
    }
    a.horasDisponibles = marcadas;
    a.contiguidad = generada.contiguidad;
    a.profesor = profesor;
    const std::string que = "la asignatura " + aUtf8(nombre) + " de " + aUtf8(grupo);
    exigir(a.horasSemanales >= 1 && a.maxDiaria >= 1 && a.maxDiaria <= 9 &&
               marcadas >= a.horasSemanales && esFactible(a),
           que);

    RegistrosTurno& registros = almacen.registros();
    exigir(registros.guardarAsignatura(a), que + " como nueva");
    registros.cargarProfesores();
    registros.cargarAsignaturas();
    almacen.arbol().agregar(nodo, ArbolIndice::textoAsignatura(nombre, grupo));
    almacen.guardarIndice();
    registros.descartarResultado();
    almacen.marcarCambios();
}

} // namespace

void ingresarEscuela(AlmacenProyecto& almacen, Turno turno, const banco::Escuela& escuela) {
    almacen.seleccionarTurno(turno);

    std::map<std::uint64_t, std::u16string> grupoDeClave;
    for (const std::u16string& g : escuela.grupos) {
        agregarGrupo(almacen, g);
        grupoDeClave[claveGrupo(g)] = g;
    }

    // The generator's files list teachers by id and subjects teacher by teacher: each teacher is
    // entered with all of his or her subjects before the next one.
    for (const Profesor& p : escuela.profesores) {
        NodoIndice* nodo = nullptr;
        const std::int32_t id = agregarProfesor(almacen, turno, p, nodo);
        for (const Asignatura& a : escuela.asignaturas) {
            if (a.numero == 0 || a.profesor != p.id) {
                continue;
            }
            const auto grupo = grupoDeClave.find(a.claveGrupo);
            exigir(grupo != grupoDeClave.end(), "una asignatura sin grupo");
            agregarAsignatura(almacen, a, grupo->second, id, nodo);
        }
    }
}

} // namespace tavisco::ejemplo
