#include "examples/generador/IngresoEscuela.h"

#include "model/ClaveGrupo.h"
#include "model/Codificacion.h"
#include "model/Factibilidad.h"
#include "model/TextoFijo.h"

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

// The first message of a refusal, for the error that ends the build.
std::string motivo(const Resultado& r) {
    return r.avisos.empty() ? std::string() : ": " + r.avisos.front().texto;
}

// "Añadir" on the groups' page.
void agregarGrupo(DocumentoProyecto& documento, const std::u16string& nombre) {
    exigir(documento.agregarGrupo(nombre).resultado.hecho, "el grupo " + aUtf8(nombre));
}

// "Añadir" on the teachers' page; returns the id the document gave the teacher.
std::int32_t agregarProfesor(DocumentoProyecto& documento, const Profesor& profesor) {
    const std::u16string apellido = textoDe(profesor.apellido);
    const std::u16string nombre = textoDe(profesor.nombre);
    const auto alta = documento.agregarProfesor(apellido, nombre);
    exigir(alta.resultado.hecho && alta.nodo.has_value(),
           "al profesor " + aUtf8(apellido) + motivo(alta.resultado));
    return alta.nodo->profesor;
}

// "Aplicar" on the subjects' page for a new subject of the teacher.
void agregarAsignatura(DocumentoProyecto& documento, const Asignatura& generada,
                       const std::u16string& grupo, std::int32_t profesor) {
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
    const auto guardado = documento.guardarAsignatura(a);
    exigir(guardado.resultado.hecho && guardado.nueva && guardado.nodo.has_value(),
           que + " como nueva" + motivo(guardado.resultado));
}

} // namespace

void ingresarEscuela(DocumentoProyecto& documento, Turno turno, const banco::Escuela& escuela) {
    exigir(documento.seleccionarTurno(turno).hecho, "el turno " + std::to_string(turno));

    std::map<std::uint64_t, std::u16string> grupoDeClave;
    for (const std::u16string& g : escuela.grupos) {
        agregarGrupo(documento, g);
        grupoDeClave[claveGrupo(g)] = g;
    }

    // The generator's files list teachers by id and subjects teacher by teacher: each teacher is
    // entered with all of his or her subjects before the next one.
    for (const Profesor& p : escuela.profesores) {
        const std::int32_t id = agregarProfesor(documento, p);
        for (const Asignatura& a : escuela.asignaturas) {
            if (a.numero == 0 || a.profesor != p.id) {
                continue;
            }
            const auto grupo = grupoDeClave.find(a.claveGrupo);
            exigir(grupo != grupoDeClave.end(), "una asignatura sin grupo");
            agregarAsignatura(documento, a, grupo->second, id);
        }
    }
}

} // namespace tavisco::ejemplo
